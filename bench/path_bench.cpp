// The path search: the game's AStar and a plain A* written here (binary heap,
// flat arrays, the same step cost and estimate) answer the same 2000 queries
// on a 120 x 120 grid with about 30 % of its cells blocked, side by side; the
// run reports both times and their ratio, and stops at the first query whose
// result or path length differs. Then the warehouse route of every building
// of a large city (300 buildings, 2000 road tiles) on the shipped map.
#include <benchmark/benchmark.h>

#include "BenchCity.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "city/AStar.h"
#include "core/GameDataManager.h"
#include "core/LoadedGame.h"

namespace {

using engine::Vector2Int;

constexpr int kSide = 120;
constexpr int kQueries = 2000;

// The plain reference: flat arrays indexed x * columns + y, a binary heap with
// stale entries skipped, neighbours (x, y-1), (x, y+1), (x-1, y), (x+1, y).
// The number of cells of the path found, start and target included; 0 for none.
int32_t ReferenceSearch(const std::vector<uint8_t>& blocked, int rows, int cols, Vector2Int s, Vector2Int t) {
    const size_t n = static_cast<size_t>(rows) * static_cast<size_t>(cols);
    std::vector<int32_t> g(n, -1), f(n, 0);
    std::vector<uint8_t> closed(n, 0);
    struct Entry {
        int32_t f, index;
        bool operator>(const Entry& o) const { return f > o.f; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    auto at = [cols](int x, int y) {
        return static_cast<size_t>(x) * static_cast<size_t>(cols) + static_cast<size_t>(y);
    };
    const size_t first = at(s.x, s.y);
    g[first] = 0;
    open.push({0, static_cast<int32_t>(first)});
    while (!open.empty()) {
        const Entry e = open.top();
        open.pop();
        const size_t i = static_cast<size_t>(e.index);
        if (closed[i] || e.f != f[i]) continue;  // reached again more cheaply since
        const int x = static_cast<int>(i / static_cast<size_t>(cols)),
                  y = static_cast<int>(i % static_cast<size_t>(cols));
        if (x == t.x && y == t.y) return g[i] / AStar::COST_STRAIGHT + 1;
        closed[i] = 1;
        const int nx[4] = {x, x, x - 1, x + 1}, ny[4] = {y - 1, y + 1, y, y};
        for (int k = 0; k < 4; ++k) {
            if (nx[k] < 0 || ny[k] < 0 || nx[k] >= rows || ny[k] >= cols) continue;
            const size_t j = at(nx[k], ny[k]);
            if (closed[j] || blocked[j]) continue;
            const int32_t cost = g[i] + AStar::COST_STRAIGHT;
            if (g[j] >= 0 && cost >= g[j]) continue;
            g[j] = cost;
            f[j] = cost + std::abs(nx[k] - t.x) + std::abs(ny[k] - t.y);
            open.push({f[j], static_cast<int32_t>(j)});
        }
    }
    return 0;
}

void BM_PathSearchAgainstAPlainAStar(benchmark::State& state) {
    std::mt19937 random(20260917);
    std::vector<std::vector<int32_t>> grid(kSide, std::vector<int32_t>(kSide, 0));
    std::vector<uint8_t> blocked(static_cast<size_t>(kSide) * kSide, 0);
    std::vector<Vector2Int> open;
    for (int x = 0; x < kSide; ++x)
        for (int y = 0; y < kSide; ++y) {
            const bool wall = random() % 100 < 30;
            grid[x][y] = wall ? 1 : 0;
            blocked[static_cast<size_t>(x) * kSide + static_cast<size_t>(y)] = wall ? 1 : 0;
            if (!wall) open.push_back({x, y});
        }
    std::vector<std::pair<Vector2Int, Vector2Int>> queries;
    for (int i = 0; i < kQueries; ++i)
        queries.emplace_back(open[random() % open.size()], open[random() % open.size()]);

    using Clock = std::chrono::steady_clock;
    double ours = 0, reference = 0;
    int found = 0;
    std::vector<RoadStep> path;
    for (auto _ : state) {
        for (size_t q = 0; q < queries.size(); ++q) {
            const auto [from, to] = queries[q];
            const auto a = Clock::now();
            AStar search(grid, kSide, kSide);
            const int32_t result = search.search(from, to, path);
            const auto b = Clock::now();
            const int32_t cells = ReferenceSearch(blocked, kSide, kSide, from, to);
            const auto c = Clock::now();
            ours += std::chrono::duration<double>(b - a).count();
            reference += std::chrono::duration<double>(c - b).count();
            const int32_t mine = result == AStar::FINDED ? static_cast<int32_t>(path.size()) : 0;
            if ((result == AStar::FINDED) != (cells > 0) || mine != cells) {
                state.SkipWithError(("query " + std::to_string(q) + " differs: AStar " +
                                     std::to_string(result) + " with " + std::to_string(mine) +
                                     " cells, the plain search " + std::to_string(cells))
                                        .c_str());
                return;
            }
            found += cells > 0 ? 1 : 0;
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["astar_ms"] = ours * 1000 / runs;
    state.counters["plain_ms"] = reference * 1000 / runs;
    state.counters["ratio"] = reference > 0 ? ours / reference : 0;  // aim below 1.5
    state.counters["found"] = found / runs;
    LoadedGame::Forget();
}
BENCHMARK(BM_PathSearchAgainstAPlainAStar)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- the city's routes

// 300 buildings in 15 rows of 20 on the shipped map with 2000 road tiles of the three
// kinds; every tenth a warehouse.
void BM_WarehouseRouteOfEveryBuilding(benchmark::State& state) {
    benchsupport::LargeCity city("quorvane-path-bench");
    const int32_t kinds[] = {100011, 100225, 100227, 100030, 100040, 100050, 100060, 100070, 100080, 100090};
    bool laid = city.ok() && city.LayRoads(15, 2000, [](int n) { return n % 3; });
    for (int i = 0; laid && i < 300; ++i) laid = city.Place(i, kinds[i % 10]) != nullptr;
    if (!laid) return state.SkipWithError(("the city could not be laid out: " + city.error()).c_str());
    city.Finish();
    int reached = 0;
    for (auto _ : state) {
        reached = 0;
        for (const auto& b : GameDataManager::buildings())
            if (GameDataManager::GetShortestPathDepot(b->instanceId)) ++reached;
    }
    state.counters["buildings"] = static_cast<double>(GameDataManager::buildings().size());
    state.counters["roads"] = static_cast<double>(GameDataManager::roadList().size());
    state.counters["reached"] = reached;
}
BENCHMARK(BM_WarehouseRouteOfEveryBuilding)->Unit(benchmark::kMillisecond);

}  // namespace
