#pragma once
// Automatic layout: rows, columns and grids that place their children, and a
// fitter that sizes a rectangle to its content. Each frame runs two passes per
// axis, width first: measure (children before parents), then place (parents
// before children), so a text's height can follow the width it was given.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Sizes a component asks for in a layout (negative: no opinion).
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    // Called before the sizes of an axis are read (0 x, 1 y).
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float minSize(int /*axis*/) const { return -1; }
    virtual float preferredSize(int /*axis*/) const { return -1; }
    virtual float flexibleSize(int /*axis*/) const { return -1; }
    // Among the components of one object, the highest priority with an opinion wins.
    virtual int layoutPriority() const { return 0; }
};

// Sets sizes and positions: layout groups (of their children) and fitters (of themselves).
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayout(int axis) = 0;
};

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rt, int axis);
    static float GetPreferredSize(const RectTransform* rt, int axis);
    static float GetFlexibleSize(const RectTransform* rt, int axis);
};

// Overrides the sizes of its object in a layout, or takes it out of one.
class LayoutElement : public ComponentT<LayoutElement>, public ILayoutElement {
public:
    const char* TypeName() const override { return "LayoutElement"; }
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int priority = 1;
    float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
    float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
    int layoutPriority() const override { return priority; }
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    Padding() = default;
    explicit Padding(float all) : left(all), right(all), top(all), bottom(all) {}
    Padding(float l, float r, float t, float b) : left(l), right(r), top(t), bottom(b) {}
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    Padding padding;
    Anchor childAlignment = Anchor::TopLeft;

    void CalculateLayoutInput(int axis) override;
    float minSize(int axis) const override { return totalMin_[axis]; }
    float preferredSize(int axis) const override { return totalPreferred_[axis]; }
    float flexibleSize(int axis) const override { return totalFlexible_[axis]; }

    // The children that take part: active, with a rectangle, not ignoring layout.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    virtual void Measure(int axis, const std::vector<RectTransform*>& children) = 0;
    void SetTotals(int axis, float min, float preferred, float flexible);
    float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float AlignmentOnAxis(int axis) const;
    // Puts a child at `pos` from the group's top-left along an axis, optionally with a size.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1) const;
    RectTransform* rt() const { return RectTransform::Of(gameObject()); }

private:
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

// Shared by rows and columns.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    // The group sets its children's sizes (from their layout sizes) instead of leaving them.
    bool childControlWidth = false, childControlHeight = false;
    // Spare room is shared among the children.
    bool childForceExpandWidth = false, childForceExpandHeight = false;

protected:
    void MeasureAlong(int axis, bool vertical, const std::vector<RectTransform*>& children);
    void PlaceAlong(int axis, bool vertical, const std::vector<RectTransform*>& children);

private:
    void ChildSizes(RectTransform* child, int axis, bool control, bool expand, float& min, float& preferred,
                    float& flexible) const;
};

class HorizontalLayoutGroup : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    const char* TypeName() const override { return "HorizontalLayoutGroup"; }
    void SetLayout(int axis) override { PlaceAlong(axis, false, LayoutChildren()); }

protected:
    void Measure(int axis, const std::vector<RectTransform*>& c) override { MeasureAlong(axis, false, c); }
};

class VerticalLayoutGroup : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    const char* TypeName() const override { return "VerticalLayoutGroup"; }
    void SetLayout(int axis) override { PlaceAlong(axis, true, LayoutChildren()); }

protected:
    void Measure(int axis, const std::vector<RectTransform*>& c) override { MeasureAlong(axis, true, c); }
};

// Cells of one size in rows from the top-left, left to right.
class GridLayoutGroup : public ComponentT<GridLayoutGroup, LayoutGroup> {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    const char* TypeName() const override { return "GridLayoutGroup"; }
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void SetLayout(int axis) override;

protected:
    void Measure(int axis, const std::vector<RectTransform*>& children) override;

private:
    void CellCounts(int childCount, int& columns, int& rows) const;
};

// Sizes its own rectangle to what its content asks for.
class ContentSizeFitter : public ComponentT<ContentSizeFitter>, public ILayoutController {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    const char* TypeName() const override { return "ContentSizeFitter"; }
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
    void SetLayout(int axis) override;
};

// Runs the layout passes over a list of layout objects given in tree order.
class LayoutRebuilder {
public:
    static void Run(const std::vector<GameObject*>& nodesInTreeOrder);
    // Lays out one sub-tree now (a panel that needs its content's size this frame).
    static void ForceRebuild(RectTransform* root);
};

}  // namespace engine::ui
