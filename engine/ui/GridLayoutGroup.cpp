/*
 * Lays children out in equal cells in two steps per axis: the Calculate methods report the sizes
 * the grid wants, then the SetLayout methods place the children through SetCells. Column and row
 * counts come from the constraint or from the space available. SetCells works out the full grid on
 * each pass but writes one axis. Flexible height depends on the current width, so the horizontal
 * pass has to be finished before the vertical input is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/core/RectTransform.h"
#include "engine/math/Mathf.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

ENGINE_REGISTER(GridLayoutGroup)

namespace {

// Cells that fit `available` units with the given cell size and spacing (at least 1).
int CellsThatFit(float available, float cell, float spacing) {
    // n cells have n - 1 gaps, so one spacing is added before dividing: 320 units with cells of
    // 100 and spacing 10 give 330 / 110 = 3. The extra 0.001 keeps float error from turning an
    // exact fit into 2.
    const float step = cell + spacing;
    // Written as a negation so that NaN is caught along with zero and negative steps. Callers must
    // cope with INT_MAX.
    if (!(step > 0.0f)) {
        return INT_MAX;
    }
    const float count = std::floor((available + spacing + 0.001f) / step);
    // The cap keeps the conversion to int in range.
    return count >= 1.0f ? static_cast<int>(Mathf::Min(count, 1e6f)) : 1;
}

// Rounds up, so 7 children in rows of 3 need 3 rows. Testing the remainder avoids count + per - 1,
// which would overflow when per is INT_MAX.
int DivideUp(int count, int per) {
    return per > 0 ? count / per + (count % per != 0 ? 1 : 0) : count;
}

} // namespace

int GridLayoutGroup::Count() const {
    return static_cast<int>(RectChildren().size());
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = Count();
    const int fixed = std::max(1, m_constraintCount);
    int minColumns = 1;
    int preferredColumns = 1;
    switch (m_constraint) {
    case GridConstraint::FixedColumnCount:
        minColumns = preferredColumns = fixed;
        break;
    case GridConstraint::FixedRowCount:
        minColumns = preferredColumns = std::max(1, DivideUp(count, fixed));
        break;
    // The minimum stays one column, while the preferred width aims at a square: 7 children prefer
    // 3 columns, as the root is about 2.65.
    case GridConstraint::Flexible:
        preferredColumns =
            std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count)))));
        break;
    }
    const float padding = static_cast<float>(m_padding.Horizontal());
    // Each column brings one spacing and the last is taken back: three columns of 100 with spacing
    // 10 need 320 plus padding.
    SetLayoutInputForAxis(padding + (m_cellSize.x + m_spacing.x) * minColumns - m_spacing.x,
                          padding + (m_cellSize.x + m_spacing.x) * preferredColumns - m_spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = Count();
    const int fixed = std::max(1, m_constraintCount);
    int rows = 1;
    switch (m_constraint) {
    case GridConstraint::FixedColumnCount:
        rows = DivideUp(count, fixed);
        break;
    case GridConstraint::FixedRowCount:
        rows = fixed;
        break;
    case GridConstraint::Flexible: {
        const RectTransform* self = GetRectTransform();
        const float width = self ? self->Size().x : 0.0f;
        const int columns = CellsThatFit(width - static_cast<float>(m_padding.Horizontal()),
                                         m_cellSize.x, m_spacing.x);
        rows = DivideUp(count, std::max(1, columns));
        break;
    }
    }
    // An empty grid has 0 rows unless the row count is fixed. With no rows there is no spacing to
    // take back, and the height is just the padding.
    rows = std::max(rows, count > 0 ? 1 : 0);
    const float padding = static_cast<float>(m_padding.Vertical());
    const float height =
        padding + (m_cellSize.y + m_spacing.y) * rows - (rows > 0 ? m_spacing.y : 0.0f);
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCells(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCells(1);
}

void GridLayoutGroup::SetCells(int axis) {
    const RectTransform* self = GetRectTransform();
    const std::vector<RectTransform*> children = RectChildren();
    const int count = static_cast<int>(children.size());
    if (!self || count == 0) {
        return;
    }
    const Vector2 size = self->Size();
    const int fixed = std::max(1, m_constraintCount);
    int cellsX = 1;
    int cellsY = 1;
    switch (m_constraint) {
    case GridConstraint::FixedColumnCount:
        cellsX = fixed;
        cellsY = DivideUp(count, cellsX);
        break;
    case GridConstraint::FixedRowCount:
        cellsY = fixed;
        cellsX = DivideUp(count, cellsY);
        break;
    case GridConstraint::Flexible:
        cellsX = CellsThatFit(size.x - static_cast<float>(m_padding.Horizontal()), m_cellSize.x,
                              m_spacing.x);
        cellsY = CellsThatFit(size.y - static_cast<float>(m_padding.Vertical()), m_cellSize.y,
                              m_spacing.y);
        break;
    }
    // Relies on the order of GridCorner: odd values are the right corners, and values from 2 up
    // are the lower ones. Reordering the enum would break this.
    const int cornerX = static_cast<int>(m_startCorner) % 2;
    const int cornerY = static_cast<int>(m_startCorner) / 2;
    int perMainAxis = 1;
    int actualX = 1;
    int actualY = 1;
    // perMainAxis decides where a line wraps, while actualX and actualY size the block to be
    // aligned. If 5 columns fit but there are 3 children, actualX is 3 and those three are aligned
    // without empty cells. count is at least 1 here, so the upper clamp bounds never fall below 1.
    if (m_startAxis == GridAxis::Horizontal) {
        perMainAxis = std::max(1, cellsX);
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, DivideUp(count, perMainAxis));
    } else {
        perMainAxis = std::max(1, cellsY);
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, DivideUp(count, perMainAxis));
    }
    const Vector2 required(actualX * m_cellSize.x + (actualX - 1) * m_spacing.x,
                           actualY * m_cellSize.y + (actualY - 1) * m_spacing.y);
    const float start = GetStartOffset(axis, required[axis]);
    // With 3 cells per row, child 5 gets x = 5 % 3 = 2 and y = 5 / 3 = 1. A right start corner
    // mirrors x within the block: 3 - 1 - 2 = 0.
    for (int i = 0; i < count; ++i) {
        int x = m_startAxis == GridAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = m_startAxis == GridAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) {
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        const int cell = axis == 0 ? x : y;
        // With cells of 100 and spacing 10, column 2 begins 220 units after start.
        SetChildAlongAxis(*children[static_cast<std::size_t>(i)], axis,
                          start + (m_cellSize[axis] + m_spacing[axis]) * static_cast<float>(cell),
                          m_cellSize[axis]);
    }
}

} // namespace engine
