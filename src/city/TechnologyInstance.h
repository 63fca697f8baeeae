#pragma once
// The saved record of one technology chain of the technology centre.
#include <cstdint>

struct TechnologyInstance {
    int32_t instanceId = 0;      // the chain's first technology template id; never changes
    int32_t level = 0;           // level reached; 0 = not yet researched
    int32_t templateId = 0;      // the technology template of the current level
    int32_t upgradeSeconds = 0;  // seconds left of the running research; 0 when none runs

    // A chain not yet researched: its first template, level 0, no research running.
    static TechnologyInstance Make(int32_t firstTemplateId) {
        TechnologyInstance tech;
        tech.instanceId = firstTemplateId;
        tech.templateId = firstTemplateId;
        return tech;
    }
    bool IsResearching() const { return upgradeSeconds > 0; }

    template <class V>
    void Visit(V& v) {
        v.Field("instanceId", instanceId);
        v.Field("level", level);
        v.Field("templateId", templateId);
        v.Field("upgradeSeconds", upgradeSeconds);
    }
};
