#pragma once
// The road input mode (game state 2). While choosing, taps do nothing and
// drags pan the camera; while drawing, a tap or the start of a drag lays the
// first pending tile with the road marker on it, and dragging on from the
// chain's end lays one neighbouring tile at a time (dragging back onto the
// tile before the end takes the end back, never below two tiles); while
// deleting, every registered tile touched is picked for removal. The bottom
// bar holds the chain and the picks, prices them and confirms or cancels.
//
//   RoadControl::Instance().Attach();          // game state 2: choosing
//   RoadControl::Instance().CurrentRoadLevel = 0;
//   RoadControl::Instance().IsCreate(true);    // the bar's road-kind button
//
// One object a loaded game, made on first use.
#include <cstdint>

#include "city/IControl.h"
#include "engine/Math.h"
#include "engine/Object.h"

class RoadList;
class RoadSignCheck;

class RoadControl : public IControl {
public:
    // The loaded game's road mode, made on first use.
    static RoadControl& Instance();
    RoadControl() = default;
    ~RoadControl() override;
    RoadControl(const RoadControl&) = delete;
    RoadControl& operator=(const RoadControl&) = delete;

    int32_t CurrentRoadLevel = -1;  // the level of the tiles drawn; -1 until the bar sets one
    int32_t dragFingerIndex = -1;   // the finger that began the current drag, -1 when none

    // Drawing mode; leaving it destroys the road marker.
    void IsCreate(bool on);
    void IsDelete(bool on) { isDeleteRoad = on; }
    bool isCreatingRoad() const { return isCreatingRoad_; }
    bool isDeleteRoad = false;
    // The road marker while drawing, or none.
    RoadSignCheck* roadFlag() const;

    // Leaves drawing and deleting, then becomes the input mode.
    void Attach();
    void Detach() override;
    void OnTap(const engine::Gesture& gesture) override;
    void OnDoubleTap(const engine::Gesture&) override {}
    void OnLongPress(const engine::Gesture&) override {}
    void OnDrag(const engine::Gesture& gesture) override;
    void OnPinch(const engine::Gesture&) override {}

    // The first touch of a tap or a drag on a cell of the map.
    void EditRoadStart(const engine::Gesture& gesture, engine::Vector2 cell);
    // A drag going on over a cell.
    void EditRoad(const engine::Gesture& gesture, engine::Vector2 cell);
    // Whether the gold covers the pending tiles so far (true without a bottom bar).
    bool hadEnoughMoney() const;
    // The chain being drawn: the bottom bar's, or none without a bar.
    static RoadList* Chain();

private:
    // A first tile on the cell and the marker on it.
    void StartChain(engine::Vector2Int cell);
    void PickForRemoval(engine::Vector2 cell);
    void MoveMarker(engine::Vector2Int cell);

    bool isCreatingRoad_ = false;
    engine::Handle<RoadSignCheck> roadFlag_;
};
