#pragma once
// A chain of road tiles, first to last, each linked to the tiles before and
// after it: the road being drawn (the bottom bar's), or the starting roads of
// a new city. The chain does not own the registered records.
//
//   RoadList chain;
//   RoadNode* tile = chain.AddLast("0000", {30, 31});   // a pending tile of the road mode's level
//   chain.Delete(chain.Last());                          // its cell free again, the tile gone
//
// Every tile added or removed re-chooses the sprite of every tile of the chain
// and of every registered tile (a door or a neighbour changes a code).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

class RoadNode;

class RoadList {
public:
    RoadNode* First() const;
    RoadNode* Last() const;
    int32_t Count() const { return count_; }
    bool empty() const { return count_ == 0; }
    // The tiles from the first to the last.
    std::vector<RoadNode*> Tiles() const;

    // A new pending tile of the road mode's current level on the cell, showing the
    // sprite of `code`, appended. Null (logged) when its template does not exist.
    RoadNode* AddLast(const std::string& code, engine::Vector2Int cell);
    // Appends an existing tile: its record updated, linked after the last tile, the
    // first tile's arrows, every sprite again, the bottom bar's figures.
    void AddLast(RoadNode* tile);
    // A level-0 tile of a new city's starting roads, its record up to date at once
    // (the bottom bar is not told).
    RoadNode* AddLastForInit(const std::string& code, engine::Vector2Int cell);
    // Unlinks the tile, frees its cell, destroys it; then the sprites, the first
    // tile's arrows and the bottom bar's figures. A tile not in the chain is logged
    // and nothing changes.
    void Delete(RoadNode* tile);
    // Every tile of the chain re-chooses its sprite.
    void CheckAllRoads();

    // ---- the rest of the chain's operations
    // Links `tile` in after `node`.
    void AddAfter(RoadNode* node, RoadNode* tile);
    static RoadNode* NextNode(const RoadNode* node);
    static RoadNode* PreviousNode(const RoadNode* node);
    // The chain's cells as one log line.
    void Print() const;
    // The prosperity the chain's tiles add once registered.
    int32_t GetProsperityValue() const;
    void ClearAllRoadsState();
    // Every tile back on the layer taps reach.
    void SetDefaultLayer();

private:
    bool Contains(const RoadNode* tile) const;
    RoadNode* MakeTile(int32_t level, const std::string& code, engine::Vector2Int cell);
    void Appended(RoadNode* tile, bool tellBar);
    void Refresh(bool tellBar);

    engine::Handle<RoadNode> first_, last_;
    int32_t count_ = 0;
};
