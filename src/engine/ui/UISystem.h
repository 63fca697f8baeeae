#pragma once
// The engine system of the UI: each frame it places the canvases, runs
// layout, draws every shown canvas in sorting order (within a canvas the tree
// depth-first, children over parents) and turns pointer and key events into
// UI events.
#include <map>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectMask;

class UISystem : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;
    // Adds the system to the engine unless it is there already.
    static UISystem* Install();
    static UISystem* Instance();

    const char* Name() const override { return "UI"; }
    int RenderOrder() const override { return SystemOrder::RenderUI; }
    // A press that begins over a raycast target is the UI's, and so are that
    // pointer's moves and its release; a wheel step over one too. Everything
    // else goes on to the gesture recogniser and the game.
    bool OnInputEvent(const InputEvent& e) override;
    void LayOut() override;
    void Render(GraphicsDevice& device) override;
    void Shutdown() override;

    // Places the canvases, syncs rectangles, runs layout and collects what to draw.
    void Prepare();
    std::vector<RaycastHit> RaycastAll(Vector2 screen, bool prepare = true);
    int lastDrawnGraphics() const { return drawn_; }

    // Event state (the EventSystem facade reads these).
    GameObject* selected() const { return selected_.Get(); }
    void SetSelected(GameObject* obj);
    float dragThreshold() const;
    void SetDragThreshold(float px) { dragThreshold_ = px; }
    bool IsDragging(int pointerId) const;

private:
    struct DrawItem {
        Graphic* graphic;
        float alpha;
        int clip;
        bool hittable;
    };
    struct Pass {
        Canvas* canvas;
        int order;
        std::vector<DrawItem> items;
    };
    struct ClipNode {
        RectMask* mask;
        int parent;
        Rect screen;
    };
    struct VisitState {
        float alpha = 1;
        int clip = -1;
        bool blocks = true;
        bool raycaster = false;
    };
    struct PointerState {
        PointerEventData data;
        bool pressed = false;
        bool taken = false;  // the press began over a raycast target: its moves and release are the UI's
    };

    void Visit(GameObject* o, size_t pass, VisitState st);
    // Each answers whether the UI takes the event (the game's input then never sees it).
    bool ProcessPress(const InputEvent& e);
    bool ProcessMove(const InputEvent& e);
    bool ProcessRelease(const InputEvent& e, bool cancel);
    bool ProcessScroll(const InputEvent& e);
    bool ProcessKey(const InputEvent& e);
    void ProcessDrag(PointerEventData& pd);
    void HandleEnterExit(PointerEventData& pd, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* hit);
    GameObject* RaycastTop(Vector2 screen);

    std::vector<Pass> passes_;
    std::vector<size_t> order_;
    std::vector<ClipNode> clips_;
    std::vector<GameObject*> layoutNodes_;
    std::map<int, PointerState> pointers_;
    Handle<GameObject> selected_;
    float dragThreshold_ = -1;
    int drawn_ = 0;
    int64_t laidOutFrame_ = -1;  // the frame whose LayOut prepared what Render draws
};

}  // namespace engine::ui
