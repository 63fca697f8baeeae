#pragma once
// A road tile on the city map: a copy of a road template under the map root
// with this component, linked both ways to its record. It chooses its sprite
// from its four neighbours (a road, or a building's door facing it, joins),
// shows its edit markers (the green or red highlight, the arrows of a chain's
// first tile) and links to the tiles before and after it in the chain it was
// drawn in.
//
//   RoadNode* tile = RoadNode::Create("roadstart1", record);   // its cell laid as road
//   tile->CheckOtherRoadTile();                                 // the sprite its neighbours give
//   tile->SetDestroyState();                                    // picked for removal
//
// Neighbour directions, also the digits of a neighbour code, the arrows and the
// marker's signs: 0 (x, y - 1) up-left, 1 (x + 1, y) up-right, 2 (x, y + 1)
// down-right, 3 (x - 1, y) down-left.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "city/RoadNodeSerialize.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SpriteRenderer.h"

class RoadNode : public engine::ComponentT<RoadNode> {
public:
    const char* TypeName() const override { return "RoadNode"; }

    // Marker tints.
    static constexpr engine::Color kBuildColor{0, 1, 0, 0.2f};
    static constexpr engine::Color kDestroyColor{1, 0, 0, 0.2f};
    static constexpr engine::Color kArrowColor{1, 0, 0, 0.5f};
    // The markers among the tile's children: the four arrows, then the highlight.
    static constexpr int kHighlightChild = 4;

    std::shared_ptr<RoadNodeSerialize> roadNodeSerialize;  // its record (the record links back)
    std::array<int32_t, 4> flags{};                        // the neighbour code last computed
    engine::Handle<RoadNode> PreviousNode, NextNode;       // the chain it was drawn in
    engine::Handle<engine::SpriteRenderer> sprite;

    // A tile of the road template `templateName` for the record, standing on the
    // record's cell under the map root, on the layer taps ignore, named after the
    // record, its cell laid as road. Null (logged) when the template does not exist.
    static RoadNode* Create(const std::string& templateName,
                            const std::shared_ptr<RoadNodeSerialize>& record);

    RoadNodeSerialize& Record() const { return *roadNodeSerialize; }

    // ---- markers
    void SetBuildState();
    void SetDestroyState();
    void ClearState();
    // On a chain's first tile: the arrow towards the next tile shown, the others hidden.
    void CheckFirstState();
    // Whether the highlight shows, and in which tint (tests, the scene dump).
    bool HighlightShown() const;
    engine::Color HighlightColor() const;

    // ---- the record and the sprite
    // The object's name and the renderer's mirror flags into the record.
    void UpdateRoadNodeData();
    // The four-digit neighbour code of the tile's cell (kept in flags).
    std::string GetFlag();
    // The code of any cell: a neighbour is road when its flag is 1; the up-left one also
    // when it is a door facing right (5), the up-right one when a door facing left (4). A
    // neighbour beyond the map's edge is clamped onto the edge, and one clamped onto the
    // cell itself is no road.
    static std::string NeighbourCode(int32_t x, int32_t y);
    // The sprite and horizontal mirror of the template its code and level name; the
    // name goes into the record.
    void CheckOtherRoadTile();

    // ---- the chain
    // 1 in the direction of the next (previous) tile of the chain, else 0; all 0 without one.
    std::array<int32_t, 4> GetNextNodeDir() const;
    std::array<int32_t, 4> GetPreviousNodeDir() const;
    // The direction 0..3 in which `to` lies seen from `from`, or -1 when it is no neighbour line.
    static int32_t DirectionOf(engine::Vector3Int from, engine::Vector3Int to);

    // ---- place
    engine::Vector3Int MapPos() const;
    // The centre of the cell's tile in the scene, where walkers and cars are put.
    engine::Vector3 WorldPos() const;
    // Taps pass through road tiles.
    void SetIgnoreLayer();

private:
    engine::SpriteRenderer* Marker(int child) const;
    void ShowHighlight(engine::Color tint);
};
