// The grid path search on plain grids: what it refuses, what it answers when
// nothing joins the cells, the shortest path it finds (checked against a
// breadth-first count on random grids), and the -1 marks it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "city/AStar.h"
#include "core/LoadedGame.h"

using engine::Vector2Int;

namespace {

using Grid = std::vector<std::vector<int32_t>>;

// A grid from rows of text, [x][y] = row x, column y: '#' blocked, '.' open.
Grid Parse(const std::vector<std::string>& rows) {
    // Each string becomes one g[x] and each character one y, so "#..." as the first row gives g[0]
    // = {1, 0, 0, 0}. Search takes the width from g[0], so a grid needs at least one row and all
    // rows the same length.
    Grid g(rows.size());
    for (size_t x = 0; x < rows.size(); ++x)
        for (char c : rows[x]) g[x].push_back(c == '#' ? 1 : 0);
    return g;
}

// The grid is passed by reference because the search writes its -1 marks into it; a test that
// needs the unmarked grid keeps its own copy.
int32_t Search(Grid& g, Vector2Int from, Vector2Int to, std::vector<RoadStep>& path) {
    AStar search(g, static_cast<int32_t>(g.size()), static_cast<int32_t>(g[0].size()));
    return search.search(from, to, path);
}

std::vector<Vector2Int> Cells(const std::vector<RoadStep>& path) {
    std::vector<Vector2Int> cells;
    for (const RoadStep& s : path) cells.push_back(s.cell);
    return cells;
}

// Steps of the shortest four-way path, or -1.
int32_t BreadthFirst(const Grid& g, Vector2Int from, Vector2Int to) {
    const int32_t rows = static_cast<int32_t>(g.size()), cols = static_cast<int32_t>(g[0].size());
    // Cells are stored flat at x * cols + y, so with 4 columns the cell (2, 3) is entry 11. -1
    // means not reached yet.
    std::vector<int32_t> dist(static_cast<size_t>(rows * cols), -1);
    std::queue<Vector2Int> q;
    dist[static_cast<size_t>(from.x * cols + from.y)] = 0;
    q.push(from);
    while (!q.empty()) {
        Vector2Int c = q.front();
        q.pop();
        // Cells leave the queue in order of distance, so the count is already the shortest when
        // the target comes up. A start on its target returns 0.
        if (c == to) return dist[static_cast<size_t>(c.x * cols + c.y)];
        for (Vector2Int d : {Vector2Int{0, -1}, Vector2Int{0, 1}, Vector2Int{-1, 0}, Vector2Int{1, 0}}) {
            Vector2Int n = c + d;
            // The bounds are tested before the grid is read, and that order must stay. Only 1
            // blocks, so a cell marked -1 would count as open.
            if (n.x < 0 || n.y < 0 || n.x >= rows || n.y >= cols || g[n.x][n.y] == 1) continue;
            int32_t& dn = dist[static_cast<size_t>(n.x * cols + n.y)];
            if (dn >= 0) continue;
            // The distance is set before the cell is queued, so no other neighbour can queue it
            // again.
            dn = dist[static_cast<size_t>(c.x * cols + c.y)] + 1;
            q.push(n);
        }
    }
    return -1;
}

class AStarTest : public ::testing::Test {
protected:
    // The tiles of a path are looked up in the loaded game's (empty) road list.
    void TearDown() override { LoadedGame::Forget(); }
};

TEST_F(AStarTest, RequestsOutsideTheGridOrOnABlockedCellAreRefusedAndLeaveTheGridAlone) {
    const Grid start = Parse({"#...", "....", "...."});  // 3 rows, 4 columns
    struct Case {
        const char* what;
        Vector2Int from, to;
    };
    // Valid cells have x 0 to 2 and y 0 to 3, so the cases use the first value past each edge: -1,
    // x 3 and y 4.
    const Case cases[] = {
        {"start on a blocked cell", {0, 0}, {2, 3}},
        {"target on a blocked cell", {2, 3}, {0, 0}},
        {"target x -1", {1, 1}, {-1, 0}},
        {"target x = row", {1, 1}, {3, 0}},
        {"target y = column", {1, 1}, {0, 4}},
        {"target y -1", {1, 1}, {0, -1}},
        {"start x -1", {-1, 1}, {1, 1}},
        {"start y -1", {1, -1}, {1, 1}},
        {"start x = row", {3, 1}, {1, 1}},
        {"start y = column", {1, 4}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so a mark left by one request cannot affect the next.
        Grid g = start;
        std::vector<RoadStep> path{{{9, 9}, {}}};  // made new whatever the answer
        EXPECT_EQ(Search(g, c.from, c.to, path), AStar::ERROR);
        EXPECT_TRUE(path.empty());
        EXPECT_EQ(g, start);
    }
}

TEST_F(AStarTest, CellsNothingJoinsGiveNoPathAndNoMarks) {
    // The blocked column y = 2 runs through all three rows, so the left and right halves never
    // touch.
    const Grid start = Parse({"..#..", "..#..", "..#.."});
    Grid g = start;
    std::vector<RoadStep> path;
    EXPECT_EQ(Search(g, {0, 0}, {2, 4}, path), AStar::NOPATH);
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(g, start);
}

TEST_F(AStarTest, AStartOnItsTargetIsAPathOfOneCell) {
    Grid g = Parse({"...", "...", "..."});
    std::vector<RoadStep> path;
    ASSERT_EQ(Search(g, {1, 2}, {1, 2}, path), AStar::FINDED);
    EXPECT_EQ(Cells(path), (std::vector<Vector2Int>{{1, 2}}));
    EXPECT_EQ(path[0].Get(), nullptr);  // no road tile stands on a plain grid
    EXPECT_EQ(g[1][2], -1);
}

TEST_F(AStarTest, AStraightRoadIsWalkedInOrderMarkedAndSearchedAgainOverItsMarks) {
    Grid g = Parse({"#####", ".....", "#####"});
    std::vector<RoadStep> path;
    ASSERT_EQ(Search(g, {1, 0}, {1, 4}, path), AStar::FINDED);
    const std::vector<Vector2Int> straight = {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}};
    EXPECT_EQ(Cells(path), straight);
    for (int y = 0; y < 5; ++y) EXPECT_EQ(g[1][y], -1) << y;
    EXPECT_EQ(g[0][2], 1);
    // -1 is open: the same road is found again, both ways.
    ASSERT_EQ(Search(g, {1, 4}, {1, 0}, path), AStar::FINDED);
    // The path still held the five cells of the first search; equality shows that the new result
    // replaces them instead of being added behind them.
    EXPECT_EQ(Cells(path), std::vector<Vector2Int>(straight.rbegin(), straight.rend()));
}

TEST_F(AStarTest, ARingIsWalkedTheShortWayRound) {
    // The ring bordering x 0..4, y 0..3: from (0, 2) to (4, 2) by y = 3 takes 7 cells, by y = 0 nine.
    Grid g = Parse({"....", ".##.", ".##.", ".##.", "...."});
    std::vector<RoadStep> path;
    ASSERT_EQ(Search(g, {0, 2}, {4, 2}, path), AStar::FINDED);
    EXPECT_EQ(Cells(path), (std::vector<Vector2Int>{{0, 2}, {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {4, 2}}));
    EXPECT_EQ(g[0][0], 0);  // the long way is not marked
}

TEST_F(AStarTest, PathsOnRandomGridsAreShortestUnbrokenAndMarkedExactly) {
    // The fixed seed gives the same 300 grids on each run, and taking remainders avoids the
    // standard distributions, whose results differ between libraries.
    std::mt19937 random(20240917);
    for (int round = 0; round < 300; ++round) {
        // Sides run from 2 to 15 cells, chosen separately, so swapped rows and columns would show
        // up.
        const int rows = 2 + static_cast<int>(random() % 14), cols = 2 + static_cast<int>(random() % 14);
        Grid start(static_cast<size_t>(rows), std::vector<int32_t>(static_cast<size_t>(cols), 0));
        for (auto& column : start)
            for (auto& cell : column) cell = random() % 100 < 35 ? 1 : 0;
        const Vector2Int from{static_cast<int>(random() % rows), static_cast<int>(random() % cols)};
        const Vector2Int to{static_cast<int>(random() % rows), static_cast<int>(random() % cols)};
        // Both ends are opened after the random fill, which leaves about 35 in 100 cells blocked.
        // No request can then be refused, and the answer is either a path or NOPATH.
        start[from.x][from.y] = start[to.x][to.y] = 0;
        SCOPED_TRACE("round " + std::to_string(round));
        Grid g = start;
        std::vector<RoadStep> path;
        const int32_t steps = BreadthFirst(start, from, to);
        const int32_t result = Search(g, from, to, path);
        if (steps < 0) {
            EXPECT_EQ(result, AStar::NOPATH);
            EXPECT_EQ(g, start);
            continue;
        }
        ASSERT_EQ(result, AStar::FINDED);
        // The path lists both ends, so it has one cell more than it has steps; a start on its
        // target has 0 steps and 1 cell.
        ASSERT_EQ(static_cast<int32_t>(path.size()), steps + 1);
        EXPECT_EQ(path.front().cell, from);
        EXPECT_EQ(path.back().cell, to);
        Grid expected = start;
        for (size_t i = 0; i < path.size(); ++i) {
            const Vector2Int c = path[i].cell;
            EXPECT_EQ(start[c.x][c.y], 0);
            if (i > 0) {
                // A distance of exactly 1 rules out diagonal moves, jumps and a cell repeated in
                // succession.
                EXPECT_EQ(std::abs(c.x - path[i - 1].cell.x) + std::abs(c.y - path[i - 1].cell.y), 1);
            }
            expected[c.x][c.y] = -1;
        }
        // Comparing whole grids catches a missing mark as well as a stray one on a cell that was
        // explored but is not on the path.
        EXPECT_EQ(g, expected);
    }
}

TEST_F(AStarTest, TheEstimateCountsCellsNotSteps) {
    // 3 cells in x and 2 in y make 5; scaled by COST_STRAIGHT it would be 50.
    EXPECT_EQ(AStar::countH({1, 2}, {4, 0}), 5);
    EXPECT_EQ(AStar::COST_STRAIGHT, 10);
}

}  // namespace
