#include "army/ActorsManager.h"

#include <random>
#include <string>

#include "core/MathTools.h"
#include "engine/Log.h"

int32_t ActorsManager::GetRandomNum(std::span<const int32_t> weights) {
    int64_t total = 0;
    for (int32_t w : weights) total += w;
    int64_t r = 0;
    if (total > 0) {
        std::mt19937 generator(static_cast<uint32_t>(MathTools::GetRandomSeed()));
        r = std::uniform_int_distribution<int64_t>(0, total - 1)(generator);
    }
    int64_t sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (sum >= r) {
            engine::Log::Info("sum_temp = :" + std::to_string(sum) + "  randomRatio = :" + std::to_string(r));
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}
