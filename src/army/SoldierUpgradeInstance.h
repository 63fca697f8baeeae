#pragma once
// The player's record of one soldier type: its level (that of the barracks)
// and how many soldiers are trained. The save also carries SoldierCount.
#include <cstdint>
#include <vector>

class GameSoldierUpgradeTemplate;

class SoldierUpgradeInstance {
public:
    int32_t InstanceId = 0;  // the soldier type, equal to the record's place in the list
    int32_t Level = 1;
    int32_t templateId = 0;  // the type's level-1 template
    int32_t soldierCount = 0;

    static SoldierUpgradeInstance Make(int32_t soldierType, int32_t firstTemplateId) {
        SoldierUpgradeInstance record;
        record.InstanceId = soldierType;
        record.templateId = firstTemplateId;
        return record;
    }

    // The record of a soldier type (0 infantry .. 3 cavalry) in the player's list: the one at
    // its place, else the first of that type; none (logged) when the list lacks it, as before
    // a barracks.
    static SoldierUpgradeInstance* OfType(std::vector<SoldierUpgradeInstance>& records, int32_t soldierType);

    int32_t SoldierCount() const { return soldierCount; }
    // The template of the current level: templateId + Level - 1, or null.
    const GameSoldierUpgradeTemplate* GetTemplate() const;
    // Trained soldiers: saves, and outside the tutorial shows the gain popup.
    void AddCount(int32_t count);
    void DelCount(int32_t count);
    void ChangeCount(int32_t count) { soldierCount = count; }

    template <class V>
    void Visit(V& v) {
        v.Property("SoldierCount", [this] { return SoldierCount(); });
        v.Field("InstanceId", InstanceId);
        v.Field("Level", Level);
        v.Field("templateId", templateId);
        v.Field("soldierCount", soldierCount);
    }
};
