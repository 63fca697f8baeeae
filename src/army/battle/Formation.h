#pragma once
// Where the figures of a battle stand. Each side has a position grid of 5
// rows by 16 columns of world points (column 0 its front); each army line
// takes a few columns of it and keeps a formation grid of 5 rows by 4
// columns counted from its first column, 1 where a figure stands and 0 where
// the cell is free. The line and its figures share that grid; the figures
// mark it as they close ranks and fall.
#include <array>
#include <cstdint>

#include "engine/Math.h"

// A side's position grid: [row][column].
using ArmyPosGrid = std::array<std::array<engine::Vector3, 16>, 5>;

// The states of a battle figure (SoliderScr).
enum class SoliderState : int32_t {
    None = 0,
    StandNone = 1,
    TakeOutWeapon = 2,
    Stand = 3,
    Buff = 4,
    Move = 5,
    Fight = 6,
    Death = 7,
    Wait = 8,
};

struct FormationCell {
    int32_t row = 0;
    int32_t column = 0;  // from the line's first column
    bool operator==(const FormationCell&) const = default;
};

class FormationGrid {
public:
    static constexpr int32_t kRows = 5;
    static constexpr int32_t kColumns = 4;

    bool Contains(FormationCell c) const {
        return c.row >= 0 && c.row < kRows && c.column >= 0 && c.column < kColumns;
    }
    // 0 for a cell outside the grid.
    int32_t At(FormationCell c) const { return Contains(c) ? cells_[c.row][c.column] : 0; }
    void Set(FormationCell c, int32_t value) {
        if (Contains(c)) cells_[c.row][c.column] = value;
    }
    bool IsFree(FormationCell c) const { return Contains(c) && cells_[c.row][c.column] == 0; }
    void Clear() { cells_ = {}; }
    int32_t Taken() const {
        int32_t n = 0;
        for (const auto& row : cells_)
            for (int32_t v : row) n += v != 0;
        return n;
    }

private:
    std::array<std::array<int32_t, kColumns>, kRows> cells_{};
};
