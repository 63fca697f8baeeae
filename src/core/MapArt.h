#pragma once
// The drawn art of the city map: ground tiles, road tiles, wall pieces, trees,
// the lock mask and the cars. Each painter fills an empty buffer of the size
// its style names; the pictures follow the tile projection (a tile is 360 x 180
// pixels, 100 pixels a world unit), so pieces of neighbouring tiles meet.
#include <cstdint>
#include <string>

#include "engine/Math.h"
#include "engine/PixelBuffer.h"

namespace mapart {

// Size of a tile on the map, in pixels.
constexpr int kTileW = 360;
constexpr int kTileH = 180;
// A ground tile's picture reaches this far past the tile's edges, so that
// neighbouring tiles overlap and no background shows between them.
constexpr int kGroundBleed = 2;

enum class Ground { Grass, Meadow, Paving, Dirt, Water, Rock };
// A ground tile of kTileW + 2 * kGroundBleed by kTileH + kGroundBleed, its
// centre at the middle of the picture; `seed` varies the detail.
void PaintGround(engine::PixelBuffer& px, Ground kind, engine::Color base, uint32_t seed);

// A road tile standing on its bottom corner: road towards each neighbour whose
// digit of the four-digit code (up-left, up-right, down-right, down-left) is 1.
void PaintRoad(engine::PixelBuffer& px, const std::string& code, engine::Color paving);
// The road marker: a ring with four sign arrows.
void PaintRoadSign(engine::PixelBuffer& px);

// Wall pieces stand on the tile's bottom corner; the picture is kTileW wide
// and kWallH high.
constexpr int kWallH = 300;
enum class WallPiece { Gate, Straight, CornerB, CornerL, CornerT, CornerR };
// `alongY`: a straight piece or gate running along a tile row (from the upper
// left to the lower right on screen), else along a column.
void PaintWall(engine::PixelBuffer& px, WallPiece piece, bool alongY, engine::Color stone);

// Trees stand on the tile's bottom corner with their trunk on the tile's centre.
enum class TreeKind { Oak, Pine, Poplar, Bush, Copper };
constexpr int kTreeW = 240;
constexpr int kTreeH = 360;
void PaintTree(engine::PixelBuffer& px, TreeKind kind, engine::Color leaves);

// The darkening diamond laid over locked land (drawn translucent by the map).
void PaintLockMask(engine::PixelBuffer& px, engine::Color base);

// A little steam wagon; larger classes are longer and carry more brass.
void PaintCar(engine::PixelBuffer& px, int carClass, engine::Color body);

}  // namespace mapart
