#pragma once
// A stage of "mapcopy.json" with its enemy armies, battle rewards and idle
// drops, and a chapter of stages of "mapcopyconfig.json".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/MapCopyOwn.h"
#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class MapcopyLevelTemplate {
public:
    int32_t id = 0;
    int32_t ChapterNumber = 0;
    int32_t mapcopyNum = 0;  // number within the chapter
    std::string nameCn, nameCt, nameEn;
    std::string onhookmap;
    int32_t type = 0;
    int32_t fightNeedPower = 0;
    int32_t fightStrengthUse = 0;  // strength each hero spends on a push-through battle
    std::string descriptionCn, descriptionCt, descriptionEn;
    int32_t hangNeedPower = 0, hangStrengthUse = 0;
    int32_t unlockLevelId = 0;  // the stage unlocked when this one is passed; -1 for none
    int32_t openCondition = 0, openValume = 0, isPlot = 0;
    std::string leftHead, leftText, rightHead, rightText;
    int32_t outPutTime = 0;
    std::string monstersStr;  // "soldier template id,count" by "|", entry k for soldier type k
    std::string producesStr;  // "item id,count,weight" by "|"
    int32_t bossid = 0;       // soldier template of the boss; 0 for none
    int32_t hangupherocount = 0;
    int32_t strength2time = 0;       // strength per hour of an idle battle
    std::string hangupproduceitems;  // (item id, count, weight) triples by "," and "|"

    const std::string& name() const;
    const std::string& description() const;
    // The derived lists, the same objects on every call.
    const std::vector<MapCopyOwn>& Monsters() const { return monsters; }
    const std::vector<MapCopyOwn>& ProduceItems() const { return produceItems; }
    const std::vector<MapCopyOwn>& HangupProduceItems() const { return mapcopyhangupproduceitems; }

    // Set-up on kept records: SetMonsters, SetProduces and the idle drops.
    engine::RecordStatus Init();
    engine::RecordStatus SetMonsters();
    engine::RecordStatus SetProduces();

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("ChapterNumber", ChapterNumber);
        v.Field("mapcopyNum", mapcopyNum);
        v.Field("nameCn", nameCn);
        v.Field("nameCt", nameCt);
        v.Field("nameEn", nameEn);
        v.Field("onhookmap", onhookmap);
        v.Field("type", type);
        v.Field("fightNeedPower", fightNeedPower);
        v.Field("fightStrengthUse", fightStrengthUse);
        v.Field("descriptionCn", descriptionCn);
        v.Field("descriptionCt", descriptionCt);
        v.Field("descriptionEn", descriptionEn);
        v.Field("hangNeedPower", hangNeedPower);
        v.Field("hangStrengthUse", hangStrengthUse);
        v.Field("unlockLevelId", unlockLevelId);
        v.Field("openCondition", openCondition);
        v.Field("openValume", openValume);
        v.Field("isPlot", isPlot);
        v.Field("leftHead", leftHead);
        v.Field("leftText", leftText);
        v.Field("rightHead", rightHead);
        v.Field("rightText", rightText);
        v.Field("outPutTime", outPutTime);
        v.Field("monstersStr", monstersStr);
        v.Field("producesStr", producesStr);
        v.Field("bossid", bossid);
        v.Field("hangupherocount", hangupherocount);
        v.Field("strength2time", strength2time);
        v.Field("hangupproduceitems", hangupproduceitems);
    }

private:
    std::vector<MapCopyOwn> monsters;
    std::vector<MapCopyOwn> produceItems;
    std::vector<MapCopyOwn> mapcopyhangupproduceitems;
};

class ChapterConfig {
public:
    int32_t id = 0;
    int32_t limitCenterLevel = 0;
    std::string mapcopyNameCn, mapcopyNameCt, mapcopyNameEn;
    std::string descriptionCn, descriptionCt, descriptionEn;
    std::string levels;  // the chapter's stage ids in order, by ","

    const std::string& mapcopyName() const;
    const std::string& description() const;
    // The stage ids, parsed on the first call; every call gets the same list.
    // A part that is no number leaves the list empty (and is logged).
    const std::vector<int32_t>& GetLevelIds() const;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("limitCenterLevel", limitCenterLevel);
        v.Field("mapcopyNameCn", mapcopyNameCn);
        v.Field("mapcopyNameCt", mapcopyNameCt);
        v.Field("mapcopyNameEn", mapcopyNameEn);
        v.Field("descriptionCn", descriptionCn);
        v.Field("descriptionCt", descriptionCt);
        v.Field("descriptionEn", descriptionEn);
        v.Field("levels", levels);
    }

private:
    mutable std::optional<std::vector<int32_t>> LevelIds;
};

class MapcopyLevelTemplateManager {
public:
    MapcopyLevelTemplateManager() = delete;
    static RecordTable<MapcopyLevelTemplate>& mapcopyLevels;
    // Walked in order: the player's chapter is counted by position here.
    static RecordTable<ChapterConfig>& mapcopyChapters;

    // Reads "mapcopy.json", then "mapcopyconfig.json".
    static engine::RecordStatus LoadMapcopyTemplateData();
    static const MapcopyLevelTemplate* GetMapcopyLevelTemplate(int32_t id) { return mapcopyLevels.Find(id); }
};
