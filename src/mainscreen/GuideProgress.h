#pragma once
// The tutorial's progress, kept in the key-value store between runs.
#include <cstdint>
#include <optional>
#include <vector>

struct GuideProgress {
    int32_t currentGuideId = 0;                       // the running guide
    int32_t currentGuideStepIndex = 0;                // its current step
    std::optional<std::vector<int32_t>> stepIndexes;  // none in a new record

    template <class V>
    void Visit(V& v) {
        v.Field("currentGuideId", currentGuideId);
        v.Field("currentGuideStepIndex", currentGuideStepIndex);
        v.Field("stepIndexes", stepIndexes);
    }
};
