/*
 * Arranges children in a grid, filled row by row. The horizontal layout pass does the work for
 * both axes: CountCells settles rows and columns, the cell size follows from the rectangle on
 * fitted axes, and each child is then placed. Counts and sizes that are not computed are taken
 * from the fields as they stand.
 */
#include "framework/ui/FlexibleGridLayout.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"

#include <cmath>

namespace Kavri {

ENGINE_REGISTER(FlexibleGridLayout)

bool FlexibleGridLayout::CountCells(int children) {
    if (children == 0) {
        return false;
    }
    // These types force fitting on both axes and start from the smallest square that holds the
    // children: 5 children give ceil(2.24) = 3, so 3 by 3.
    if (m_fitType == FitType::UNIFORM || m_fitType == FitType::WIDTH ||
        m_fitType == FitType::HEIGHT) {
        m_fitX = true;
        m_fitY = true;
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(children))));
        m_rows = side;
        m_columns = side;
    }
    if (m_fitType == FitType::WIDTH || m_fitType == FitType::FIXED_COLUMNS) {
        if (m_columns < 1) {
            engine::Log::WarningF("FlexibleGridLayout on '{}' has {} columns; using 1",
                                  GetGameObject().Name(), m_columns);
            m_columns = 1;
        }
        // Division rounded up, so a part-filled last row counts: 5 children in 3 columns give (5 +
        // 2) / 3 = 2 rows. The check above keeps the divisor at 1 or more.
        m_rows = (children + m_columns - 1) / m_columns;
    }
    if (m_fitType == FitType::HEIGHT || m_fitType == FitType::FIXED_ROWS) {
        if (m_rows < 1) {
            engine::Log::WarningF("FlexibleGridLayout on '{}' has {} rows; using 1",
                                  GetGameObject().Name(), m_rows);
            m_rows = 1;
        }
        m_columns = (children + m_rows - 1) / m_rows;
    }
    return true;
}

void FlexibleGridLayout::CalculateLayoutInputHorizontal() {
    engine::LayoutGroup::CalculateLayoutInputHorizontal();
    const std::vector<engine::RectTransform*> children = RectChildren();
    // With no children there are no cells to size (and nothing to divide by).
    if (!CountCells(static_cast<int>(children.size()))) {
        return;
    }
    const engine::Rect rect = GetRectTransform()->GetRect();
    const float columns = static_cast<float>(m_columns);
    const float rows = static_cast<float>(m_rows);
    const float cellWidth = rect.width / columns - 2.0f * spacing.x / columns -
                            static_cast<float>(m_padding.left) / columns -
                            static_cast<float>(m_padding.right) / columns;
    const float cellHeight = rect.height / rows - 2.0f * spacing.y / rows -
                             static_cast<float>(m_padding.top) / rows -
                             static_cast<float>(m_padding.bottom) / rows;
    // An axis that is not fitted keeps its stored cell size.
    if (m_fitX) {
        m_cellSize.x = cellWidth;
    }
    if (m_fitY) {
        m_cellSize.y = cellHeight;
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // CountCells has left m_columns at 1 or more, so dividing is defined. With 3 columns,
        // child 4 lands in row 1, column 1.
        const int row = static_cast<int>(i) / m_columns;
        const int column = static_cast<int>(i) % m_columns;
        const float x = m_cellSize.x * static_cast<float>(column) +
                        spacing.x * static_cast<float>(column) + static_cast<float>(m_padding.left);
        const float y = m_cellSize.y * static_cast<float>(row) +
                        spacing.y * static_cast<float>(row) + static_cast<float>(m_padding.top);
        SetChildAlongAxis(*children[i], 0, x, m_cellSize.x);
        SetChildAlongAxis(*children[i], 1, y, m_cellSize.y);
    }
}

} // namespace Kavri
