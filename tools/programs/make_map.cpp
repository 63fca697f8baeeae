// make_map: writes the shipped city map, content/map.xml, through the game's
// own map-file writer.
//
//   build/make_map                      # writes <source>/content/map.xml
//   build/make_map --out /tmp/map.xml   # or another file
//
// The map is 60 x 60 tiles. The open land (area 0) lies in the middle with the
// starting city on it; the four purchasable areas grow it one strip at a time,
// so the open land is always a rectangle with a wall ring one tile outside it
// (wall layer k around areas 0..k). The land beyond area 4 is wild forest that
// is never sold. Ponds, lakes and rocks are blocked tiles; trees grow on the
// locked land. Everything is drawn from a fixed seed, so the file only changes
// when this program does.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "city/MapData.h"
#include "devtools/MapFileWriter.h"

namespace {

constexpr int kSize = 60;
constexpr int kWild = 5;        // never sold
constexpr int kAreaCount = 5;   // the area records 0..4 of areaextend.json
constexpr int kTownHallX = 30;  // the first building "100210,30,30"
constexpr int kTownHallY = 30;

struct Box {
    int x0, x1, y0, y1;  // inclusive
    bool Contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// The areas by number, and the open land after each purchase.
const Box kAreas[] = {{24, 43, 22, 37}, {44, 51, 22, 37}, {24, 51, 38, 51}, {8, 23, 22, 51}, {8, 51, 8, 21}};
const Box kOpen[] = {{24, 43, 22, 37}, {24, 51, 22, 37}, {24, 51, 22, 51}, {8, 51, 22, 51}, {8, 51, 8, 51}};

// Wall piece codes.
constexpr int kGateRowA = 0, kGateColA = 1, kGateRowB = 2, kGateColB = 3;  // gates in a row / a column
constexpr int kWallRow = 4, kWallCol = 5;                                  // straight: along y / along x
constexpr int kCornerB = 6, kCornerL = 7, kCornerT = 8, kCornerR = 9;

class Rng {
public:
    explicit Rng(uint32_t seed) : s_(seed) {
        for (int i = 0; i < 8; ++i) Next();  // the first draws of a small seed are alike
    }
    double Next() {
        s_ = s_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(s_ >> 11) / 9007199254740992.0;
    }

private:
    uint64_t s_;
};

template <class T>
MapData::Grid<T> Filled(T value) {
    return MapData::Grid<T>(kSize, std::vector<T>(kSize, value));
}

// The ring of wall pieces one tile outside a rectangle, with a two-tile gate in the middle of each side.
MapData::Grid<int32_t> WallRing(const Box& open) {
    auto wall = Filled<int32_t>(-1);
    int x0 = open.x0 - 1, x1 = open.x1 + 1, y0 = open.y0 - 1, y1 = open.y1 + 1;
    for (int y = y0 + 1; y < y1; ++y) wall[x0][y] = wall[x1][y] = kWallRow;
    for (int x = x0 + 1; x < x1; ++x) wall[x][y0] = wall[x][y1] = kWallCol;
    wall[x0][y0] = kCornerL;
    wall[x1][y0] = kCornerT;
    wall[x1][y1] = kCornerR;
    wall[x0][y1] = kCornerB;
    int ym = (y0 + y1) / 2, xm = (x0 + x1) / 2;
    for (int x : {x0, x1}) {
        wall[x][ym] = kGateRowA;
        wall[x][ym + 1] = kGateRowB;
    }
    for (int y : {y0, y1}) {
        wall[xm][y] = kGateColA;
        wall[xm + 1][y] = kGateColB;
    }
    return wall;
}

MapData MakeCity() {
    Rng rng(20240517);
    auto area = Filled<int32_t>(kWild);
    for (int k = kAreaCount - 1; k >= 0; --k)
        for (int x = kAreas[k].x0; x <= kAreas[k].x1; ++x)
            for (int y = kAreas[k].y0; y <= kAreas[k].y1; ++y) area[x][y] = k;

    // Blocked ground: a pond and two rocks in the open land, lakes and ridges beyond.
    auto collider = Filled<int32_t>(0);
    auto tiles = Filled<TileInfo>(TileInfo("map_tile_ground_1", TileInfo::FLIP_NONE));
    auto block = [&](const Box& b, const char* sprite, bool roundCorners) {
        for (int x = b.x0; x <= b.x1; ++x)
            for (int y = b.y0; y <= b.y1; ++y) {
                bool corner = (x == b.x0 || x == b.x1) && (y == b.y0 || y == b.y1);
                if (roundCorners && corner) continue;
                collider[x][y] = 1;
                tiles[x][y] = TileInfo(sprite, TileInfo::FLIP_NONE);
            }
    };
    block({25, 27, 34, 36}, "map_tile_water_1", false);  // the pond by the west gate
    block({42, 43, 35, 36}, "map_tile_rock_1", false);
    block({26, 27, 23, 23}, "map_tile_rock_1", false);
    block({48, 49, 25, 27}, "map_tile_rock_1", false);  // area 1
    block({31, 37, 43, 48}, "map_tile_water_1", true);  // area 2: the lake
    block({12, 14, 29, 33}, "map_tile_rock_1", true);   // area 3: a ridge
    block({18, 24, 11, 15}, "map_tile_water_1", true);  // area 4: the northern lake
    block({2, 5, 40, 44}, "map_tile_water_1", true);    // wild land
    block({54, 57, 12, 15}, "map_tile_rock_1", true);

    // The ground: grass of a few kinds, the paved square of the town, dirt tracks to the gates.
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            if (collider[x][y]) continue;
            double r = rng.Next();
            const char* sprite = area[x][y] == kWild ? (r < 0.6 ? "map_tile_ground_2" : "map_tile_ground_1")
                                 : r < 0.12          ? "map_tile_ground_3"
                                 : r < 0.40          ? "map_tile_ground_2"
                                                     : "map_tile_ground_1";
            tiles[x][y] = TileInfo(sprite, rng.Next() < 0.5 ? TileInfo::FLIP_X : TileInfo::FLIP_NONE);
        }
    const Box square{29, 41, 28, 32};
    for (int x = square.x0; x <= square.x1; ++x)
        for (int y = square.y0; y <= square.y1; ++y) {
            bool edge = x == square.x0 || x == square.x1 || y == square.y0 || y == square.y1;
            tiles[x][y] = TileInfo(edge ? "map_tile_paving_2" : "map_tile_paving_1", TileInfo::FLIP_NONE);
        }
    auto dirt = [&](const Box& b) {
        for (int x = b.x0; x <= b.x1; ++x)
            for (int y = b.y0; y <= b.y1; ++y)
                if (!collider[x][y]) tiles[x][y] = TileInfo("map_tile_dirt_1", TileInfo::FLIP_NONE);
    };
    dirt({42, 43, 29, 30});  // to the gates of the first wall ring
    dirt({24, 28, 29, 30});
    dirt({33, 34, 22, 27});
    dirt({33, 34, 33, 37});

    std::vector<MapData::Grid<int32_t>> walls;
    for (const Box& open : kOpen) walls.push_back(WallRing(open));

    // Trees on the land that is not open from the start: thick in the wild, in groves elsewhere.
    auto trees = Filled<int32_t>(-1);
    for (int x = 0; x < kSize; ++x)
        for (int y = 0; y < kSize; ++y) {
            if (area[x][y] == 0 || collider[x][y] || tiles[x][y].spriteName == "map_tile_dirt_1") continue;
            double grove =
                0.5 + 0.25 * std::sin(x * 0.55) * std::cos(y * 0.45) + 0.25 * std::sin((x + y) * 0.23);
            double chance = area[x][y] == kWild ? 0.45 + 0.3 * grove : 0.1 + 0.5 * grove * grove;
            if (rng.Next() >= chance) continue;
            double kind = rng.Next();
            int code = area[x][y] == kWild ? (kind < 0.5    ? 1
                                              : kind < 0.8  ? 0
                                              : kind < 0.93 ? 2
                                                            : 4)
                                           : (kind < 0.35   ? 0
                                              : kind < 0.55 ? 3
                                              : kind < 0.75 ? 2
                                              : kind < 0.9  ? 1
                                                            : 4);
            trees[x][y] = code;
        }

    MapData map;
    map.map = std::move(tiles);
    map.areaData = std::move(area);
    map.wallsData = std::move(walls);
    map.colliders = std::move(collider);
    map.buildings = "100210," + std::to_string(kTownHallX) + "," + std::to_string(kTownHallY);
    map.zhuangshi = std::move(trees);
    return map;
}

// The starting city (town hall, road and three buildings) needs x 30..40, y 29..31 open and free.
bool StartingCityFits(const MapData& map) {
    for (int x = 30; x <= 40; ++x)
        for (int y = 29; y <= 31; ++y)
            if ((*map.areaData)[x][y] != 0 || (*map.colliders)[x][y] != 0 ||
                (*map.wallsData)[0][x][y] != -1) {
                std::fprintf(stderr, "make_map: the starting city's tile (%d, %d) is not free open land\n", x,
                             y);
                return false;
            }
    return true;
}

const char* const kUsage =
    "usage: make_map [--out FILE]\n"
    "  Writes the shipped city map through the game's map writer.\n"
    "  --out FILE   where to write it (default: content/map.xml of the source tree)\n"
    "  --help       this text\n";

}  // namespace

int main(int argc, char** argv) {
    std::string out = (std::filesystem::path(QUORVANE_DEFAULT_CONTENT_DIR) / "map.xml").string();
    bool outGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        std::string error;
        if (arg == "--out") {
            if (i + 1 >= argc || argv[i + 1][0] == '-') error = "--out needs a file name";
        } else if (!arg.empty() && arg[0] == '-') {
            error = "unknown option '" + arg + "'";
        } else if (outGiven) {
            error = "only one output file, not also '" + arg + "'";
        }
        if (!error.empty()) {
            std::fprintf(stderr, "make_map: %s\n%s", error.c_str(), kUsage);
            return 2;
        }
        // "--out FILE", or the file alone as older scripts give it.
        out = arg == "--out" ? argv[++i] : arg;
        outGiven = true;
    }
    MapData map = MakeCity();
    if (!StartingCityFits(map)) return 1;
    engine::RecordStatus s = MapFileWriter::Save(map, out, kAreaCount);
    if (!s) {
        std::fprintf(stderr, "make_map: %s\n", s.error().c_str());
        return 1;
    }
    std::printf("make_map: wrote %s (%d x %d tiles, %d areas)\n", out.c_str(), kSize, kSize, kAreaCount);
    return 0;
}
