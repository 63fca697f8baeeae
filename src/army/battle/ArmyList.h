#pragma once
// One side's army lines, indexed by soldier type: 0 infantry (the front),
// 1 archer, 2 gunner, 3 cavalry (the rear).
#include <memory>
#include <vector>

class ArmyClazz;
using ArmyList = std::vector<std::unique_ptr<ArmyClazz>>;
