/*
 * Measures how much room containers need and places their children, one axis at a time. A group
 * adds up or compares its children's sizes through LayoutUtility and keeps the totals with
 * SetTotals; it offers them as layout sizes itself, so a nested group is measured like any other
 * child. Placing reads those totals back along with the group's real size, so measuring must come
 * first for the same axis. LayoutRebuilder drives that order over a list of objects. Positions
 * count from the top-left until SetChildAlongAxis turns them into anchored positions.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "engine/GameObject.h"

namespace engine::ui {
namespace {

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAxis(Vector2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

// The winning value of one layout property among the object's components.
template <class Get>
float LayoutProperty(const RectTransform* rt, Get get, float fallback) {
    if (!rt || !rt->gameObject()) return fallback;
    float value = fallback;
    int best = INT_MIN;
    for (const auto& part : rt->parts().layoutElements) {
        const ILayoutElement* e = part.Get();
        if (!e) continue;
        int prio = e->layoutPriority();
        if (prio < best) continue;
        float v = get(*e);
        // A negative size leaves best untouched, so a high-priority component without an opinion
        // does not block the others. Sizes 50 and 80 at priority 0 with -1 at priority 1 give 80;
        // if the last one were 20, it would win although it is smaller.
        if (v < 0) continue;
        if (prio > best) {
            value = v;
            best = prio;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

bool IgnoresLayout(const RectTransform* rt) {
    const LayoutElement* le = rt->parts().layoutElement.Get();
    return le && le->ignoreLayout;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rt, int axis) {
    return LayoutProperty(
        rt, [axis](const ILayoutElement& e) { return e.minSize(axis); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rt, int axis) {
    float pref = LayoutProperty(
        rt, [axis](const ILayoutElement& e) { return e.preferredSize(axis); }, 0);
    // A minimum of 80 with a preferred size of 50 gives 80, so PlaceAlong can rely on preferred
    // being at least the minimum.
    return std::max(GetMinSize(rt, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rt, int axis) {
    return LayoutProperty(
        rt, [axis](const ILayoutElement& e) { return e.flexibleSize(axis); }, 0);
}

// ---------------------------------------------------------------- LayoutGroup

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    if (!gameObject()) return out;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf()) continue;
        RectTransform* rt = RectTransform::Of(child.get());
        if (rt && !IgnoresLayout(rt)) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::CalculateLayoutInput(int axis) { Measure(axis, LayoutChildren()); }

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    Vector2 a = AnchorPoint(childAlignment);
    return axis == 0 ? a.x : 1 - a.y;  // rows count from the top
}

// Adds the aligned share of the spare room to the leading padding. A width of 300 with 10 of
// padding on each side and 200 of content leaves 80, so centred content starts at 10 + 40 = 50.
// Content that is too large makes the surplus negative and, when centred, sticks out on both
// sides.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = Axis(rt()->size(), axis);
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    // With both anchors on the parent's top-left corner, sizeDelta is the child's full size and
    // the position is measured from that corner.
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child->sizeDelta();
    if (size >= 0) {
        SetAxis(sd, axis, size);
        child->SetSizeDelta(sd);
    } else {
        size = Axis(sd, axis);
    }
    // The anchored position belongs to the child's pivot, and y points up while pos counts down.
    // At pos 10 with size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    Vector2 ap = child->anchoredPosition();
    Vector2 pivot = child->pivot();
    if (axis == 0)
        ap.x = pos + size * pivot.x;
    else
        ap.y = -pos - size * (1 - pivot.y);
    child->SetAnchoredPosition(ap);
}

// ---------------------------------------------------------------- rows and columns

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, bool control, bool expand,
                                                 float& min, float& preferred, float& flexible) const {
    if (!control) {
        min = Axis(child->sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Children that ask for no flexible room still get a weight of 1 and share the spare space,
    // while one that asks for 2 keeps its 2.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::MeasureAlong(int axis, bool vertical,
                                                   const std::vector<RectTransform*>& children) {
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = pad, totalPref = pad, totalFlex = 0;
    // True when the axis runs across the line of children: x for a column, y for a row.
    bool across = vertical != (axis == 1);
    for (RectTransform* child : children) {
        float mn, pr, fl;
        ChildSizes(child, axis, control, expand, mn, pr, fl);
        if (across) {
            totalMin = std::max(mn + pad, totalMin);
            totalPref = std::max(pr + pad, totalPref);
            totalFlex = std::max(fl, totalFlex);
        } else {
            totalMin += mn + spacing;
            totalPref += pr + spacing;
            totalFlex += fl;
        }
    }
    // Each child added a gap, but the last has none after it. Three children of 50 with spacing 10
    // and 20 of padding in total give 20 + 180 - 10 = 190.
    if (!across && !children.empty()) {
        totalMin -= spacing;
        totalPref -= spacing;
    }
    totalPref = std::max(totalMin, totalPref);
    SetTotals(axis, totalMin, totalPref, totalFlex);
}

void HorizontalOrVerticalLayoutGroup::PlaceAlong(int axis, bool vertical,
                                                 const std::vector<RectTransform*>& children) {
    float size = Axis(rt()->size(), axis);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float align = AlignmentOnAxis(axis);
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    bool across = vertical != (axis == 1);
    if (across) {
        float inner = size - pad;
        for (RectTransform* child : children) {
            float mn, pr, fl;
            ChildSizes(child, axis, control, expand, mn, pr, fl);
            // The child takes the inner room, held between its minimum and its preferred size, or
            // the group's full size if it is flexible. With 180 inside, a minimum of 50 and a
            // preferred size of 100, it gets 100, or 180 when flexible. The max keeps the upper
            // bound from falling below the lower, which std::clamp requires.
            float required = std::clamp(inner, mn, std::max(mn, fl > 0 ? size : pr));
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(child, axis, start, required);
            } else {
                float offsetInCell = (required - Axis(child->sizeDelta(), axis)) * align;
                SetChildAlongAxis(child, axis, start + offsetInCell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    // Room beyond the preferred total shifts the whole run by the alignment when no child is
    // flexible. Otherwise it is shared by weight: 100 spare over a total weight of 2 gives 50 per
    // unit.
    float surplus = size - preferredSize(axis);
    if (surplus > 0) {
        if (flexibleSize(axis) == 0)
            pos = StartOffset(axis, preferredSize(axis) - pad);
        else
            flexMultiplier = surplus / flexibleSize(axis);
    }
    // Between the two totals each child gets the same fraction of its own range: totals of 100 and
    // 200 in a size of 150 give 0.5. Equal totals would divide by zero, so they keep 0.
    float minMaxLerp = 0;
    if (minSize(axis) != preferredSize(axis))
        minMaxLerp = mathf::Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
    for (RectTransform* child : children) {
        float mn, pr, fl;
        ChildSizes(child, axis, control, expand, mn, pr, fl);
        float childSize = mathf::Lerp(mn, pr, minMaxLerp) + fl * flexMultiplier;
        if (control) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - Axis(child->sizeDelta(), axis)) * align;
            SetChildAlongAxis(child, axis, pos + offsetInCell);
        }
        // The step is the cell's size, so an uncontrolled child in a widened cell does not pull
        // the next one closer.
        pos += childSize + spacing;
    }
}

// ---------------------------------------------------------------- grid

void GridLayoutGroup::Measure(int axis, const std::vector<RectTransform*>& children) {
    int n = static_cast<int>(children.size());
    int count = std::max(1, constraintCount);
    if (axis == 0) {
        int minColumns, prefColumns;
        if (constraint == Constraint::FixedColumnCount) {
            minColumns = prefColumns = count;
        } else if (constraint == Constraint::FixedRowCount) {
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            minColumns = prefColumns = (n + count - 1) / count;
        } else {
            // A free grid can shrink to one column but prefers a roughly square shape, so 7
            // children ask for 3 columns.
            minColumns = 1;
            prefColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        }
        SetTotals(0, padding.horizontal() + (cellSize.x + spacing.x) * minColumns - spacing.x,
                  padding.horizontal() + (cellSize.x + spacing.x) * prefColumns - spacing.x, -1);
        return;
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = (n + count - 1) / count;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        // The column count follows from the group's actual width, so the width must be placed
        // before the height is measured. One spacing is added because the last column has no gap:
        // without padding, 320 holds (320 + 10) / 110 = 3 cells of 100 with gaps of 10. The 0.001
        // keeps an exact fit from losing a column to rounding.
        float width = rt()->size().x;
        int columns =
            std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                    std::max(0.001f, cellSize.x + spacing.x))));
        rows = (n + columns - 1) / columns;
    }
    float space = padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y;
    SetTotals(1, space, space, -1);
}

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
    Vector2 s = rt()->size();
    int count = std::max(1, constraintCount);
    auto fit = [](float room, float cell, float gap) {
        if (cell + gap <= 0) return INT_MAX;
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = std::max(1, (n + columns - 1) / columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = std::max(1, (n + rows - 1) / rows);
    } else {
        columns = fit(s.x - padding.horizontal(), cellSize.x, spacing.x);
        rows = fit(s.y - padding.vertical(), cellSize.y, spacing.y);
    }
}

void GridLayoutGroup::SetLayout(int axis) {
    std::vector<RectTransform*> children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns, rows;
    CellCounts(n, columns, rows);
    int perRow = columns;
    // Alignment counts the columns in use, so two children in a grid of five columns are centred
    // as a block of two.
    int usedColumns = std::clamp(columns, 1, n);
    int usedRows = std::clamp(rows, 1, (n + perRow - 1) / perRow);
    Vector2 required{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                     usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    float start = StartOffset(axis, axis == 0 ? required.x : required.y);
    for (int i = 0; i < n; ++i) {
        // Rows are filled first under FixedRowCount too. With 3 per row, index 7 lands in column 1
        // of row 2, both counted from 0.
        int col = i % perRow, row = i / perRow;
        if (axis == 0)
            SetChildAlongAxis(children[i], 0, start + (cellSize.x + spacing.x) * col, cellSize.x);
        else
            SetChildAlongAxis(children[i], 1, start + (cellSize.y + spacing.y) * row, cellSize.y);
    }
}

// ---------------------------------------------------------------- fitter

void ContentSizeFitter::SetLayout(int axis) {
    Fit fit = axis == 0 ? horizontalFit : verticalFit;
    if (fit == Fit::Unconstrained) return;
    RectTransform* rt = RectTransform::Of(gameObject());
    if (!rt) return;
    // The size comes from components on the same object, such as a layout group measured just
    // before; if none has an opinion, it becomes 0.
    float size =
        fit == Fit::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
}

// ---------------------------------------------------------------- passes

void LayoutRebuilder::Run(const std::vector<GameObject*>& nodes) {
    // Each node must have a RectTransform, and the list must be in tree order because both walks
    // below rely on it. The pointers lead into those rectangles, which have to outlive the run.
    std::vector<const UiParts*> parts;
    parts.reserve(nodes.size());
    for (GameObject* o : nodes) parts.push_back(&RectTransform::Of(o)->parts());
    for (int axis = 0; axis < 2; ++axis) {
        // Measure: children before parents (the reverse of tree order).
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            for (const auto& g : (*it)->layoutGroups)
                if (LayoutGroup* group = g.Get()) group->CalculateLayoutInput(axis);
        // Place: parents before children; an object's own fitter before its group.
        for (const UiParts* p : parts) {
            // The group then places its children within the size the fitter has just set.
            for (const auto& f : p->fitters)
                if (ContentSizeFitter* fitter = f.Get()) fitter->SetLayout(axis);
            for (const auto& g : p->layoutGroups)
                if (LayoutGroup* group = g.Get()) group->SetLayout(axis);
        }
    }
}

void LayoutRebuilder::ForceRebuild(RectTransform* root) {
    if (!root || !root->gameObject()) return;
    std::vector<GameObject*> nodes;
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
        if (!o->activeInHierarchy()) return;
        if (RectTransform* rt = RectTransform::Of(o)) {
            const UiParts& p = rt->parts();
            if (!p.layoutGroups.empty() || !p.fitters.empty()) nodes.push_back(o);
        }
        // Visiting children after their parent has been added yields the tree order that Run
        // needs.
        for (const auto& child : o->children()) visit(child.get());
    };
    visit(root->gameObject());
    Run(nodes);
}

}  // namespace engine::ui
