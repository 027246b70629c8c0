#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
ENGINE_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)
enum class GridAxis { Horizontal, Vertical };
ENGINE_ENUM(GridAxis, Horizontal, Vertical)
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENGINE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

// Children in cells of one size, filled from the start corner along the start axis. Without a
// constraint the grid takes as many columns (or rows) as fit the rectangle; a fixed column or
// row count (at least 1) sets them. The cells as a block are placed by the child alignment.
class GridLayoutGroup : public LayoutGroup {
    ENGINE_OBJECT(GridLayoutGroup, LayoutGroup, "engine::GridLayoutGroup")
public:
    GridLayoutGroup() = default;

    const Vector2& CellSize() const { return m_cellSize; }
    void SetCellSize(const Vector2& size) { m_cellSize = size; }
    const Vector2& Spacing() const { return m_spacing; }
    void SetSpacing(const Vector2& spacing) { m_spacing = spacing; }
    GridCorner StartCorner() const { return m_startCorner; }
    void SetStartCorner(GridCorner corner) { m_startCorner = corner; }
    GridAxis StartAxis() const { return m_startAxis; }
    void SetStartAxis(GridAxis axis) { m_startAxis = axis; }
    GridConstraint Constraint() const { return m_constraint; }
    void SetConstraint(GridConstraint constraint) { m_constraint = constraint; }
    int ConstraintCount() const { return m_constraintCount; }
    void SetConstraintCount(int count) { m_constraintCount = count; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    int Count() const;
    void SetCells(int axis);

    Vector2 m_cellSize{100.0f, 100.0f};
    Vector2 m_spacing;
    GridCorner m_startCorner = GridCorner::UpperLeft;
    GridAxis m_startAxis = GridAxis::Horizontal;
    GridConstraint m_constraint = GridConstraint::Flexible;
    int m_constraintCount = 2;

    ENGINE_FIELDS(m_cellSize, m_spacing, m_startCorner, m_startAxis, m_constraint,
                  m_constraintCount)
};

} // namespace engine
