#pragma once
// Canvases hold the UI. A root canvas covers the screen in reference units
// (1920x1080 landscape, scaled to the window's height); a canvas nested inside
// it can take its own place in the drawing order (`overrideSorting`). Widgets
// under a canvas take pointer hits only while that canvas has a raycaster.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Targets.h"

namespace engine::ui {

class Canvas : public ComponentT<Canvas> {
public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;
    const char* TypeName() const override { return "Canvas"; }

    // Canvases draw in ascending order (root canvases, and nested ones that override sorting).
    int sortingOrder = 0;
    // A nested canvas draws in its own place in the order instead of inside its parent's.
    bool overrideSorting = false;
    // Only display 0 is shown (a canvas moved elsewhere is neither drawn nor hit).
    int targetDisplay = 0;

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;

    void Awake() override;
    // A root canvas covers the screen: centred on it, one unit a scale factor's worth of pixels.
    void PlaceOnScreen();

    // Screen pixels per reference unit: the window's height over 1080.
    static float ScaleFactor();
    // The root canvas's size in reference units (height 1080, width from the window's shape).
    static Vector2 ReferenceSize();
    static const std::vector<Canvas*>& All();
    // Runs layout and positions now (normally done before drawing and hit tests).
    static void ForceUpdateCanvases();
};

// Lets the widgets of its canvas take pointer hits.
class GraphicRaycaster : public ComponentT<GraphicRaycaster> {
public:
    const char* TypeName() const override { return "GraphicRaycaster"; }
};

// Fades, disables and hides from pointers a whole sub-tree.
class CanvasGroup : public ComponentT<CanvasGroup>, public AlphaTarget {
public:
    const char* TypeName() const override { return "CanvasGroup"; }
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups above this one have no say below it.
    bool ignoreParentGroups = false;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }

    // Whether the groups above and on `obj` allow interaction.
    static bool AllowsInteraction(const GameObject* obj);
};

// Clips the graphics below it to its rectangle (nested masks intersect).
class RectMask : public ComponentT<RectMask> {
public:
    const char* TypeName() const override { return "RectMask"; }
};

}  // namespace engine::ui
