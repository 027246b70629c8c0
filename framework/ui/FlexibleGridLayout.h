#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Kavri {

// A grid whose cells share the rectangle: rows and columns follow from the child count (or
// one of them is fixed), and the cell width and height follow from the rectangle when fitted.
class FlexibleGridLayout : public engine::LayoutGroup {
    ENGINE_OBJECT(FlexibleGridLayout, engine::LayoutGroup, "Kavri::FlexibleGridLayout")
public:
    enum class FitType { UNIFORM = 0, WIDTH = 1, HEIGHT = 2, FIXED_ROWS = 3, FIXED_COLUMNS = 4 };
    ENGINE_NESTED_ENUM(FitType, UNIFORM, WIDTH, HEIGHT, FIXED_ROWS, FIXED_COLUMNS)

    FlexibleGridLayout() = default;

    void CalculateLayoutInputHorizontal() override;

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    const engine::Vector2& cellSize() const { return m_cellSize; }

    engine::Vector2 spacing;

private:
    // Rows and columns for `children`; false when there is nothing to lay out.
    bool CountCells(int children);

    FitType m_fitType = FitType::UNIFORM;
    bool m_fitX = false;
    bool m_fitY = false;
    int m_rows = 0;
    int m_columns = 0;
    engine::Vector2 m_cellSize;

    ENGINE_FIELDS(m_fitType, spacing, m_fitX, m_fitY, m_rows, m_columns, m_cellSize)
};

} // namespace Kavri
