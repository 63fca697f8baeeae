#pragma once
// The loot of the floating salvage boxes for one chapter ("randomitems.json"),
// looked up with the 1-based position of the player's current chapter.
#include <cstdint>
#include <string>
#include <vector>

#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class PiaoFuBoxRandomTemplate {
public:
    int32_t id = 0;               // chapter number, from 1
    std::string itemarray;        // item ids by "|"
    std::string weightarray;      // one weight per item
    std::string erveryitemcount;  // one count per item
    int32_t limitarray = 0;       // boxes a day
    // Derived, parallel: box i yields erveryitemcountLst[i] of itemarrayList[i], drawn by weightarrayLst.
    std::vector<int32_t> itemarrayList;
    std::vector<int32_t> weightarrayLst;
    std::vector<int32_t> erveryitemcountLst;

    // Set-up on kept records.
    engine::RecordStatus Init();

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("itemarray", itemarray);
        v.Field("weightarray", weightarray);
        v.Field("erveryitemcount", erveryitemcount);
        v.Field("limitarray", limitarray);
        v.Field("itemarrayList", itemarrayList);
        v.Field("weightarrayLst", weightarrayLst);
        v.Field("erveryitemcountLst", erveryitemcountLst);
    }
};

class PiaoFuBoxRandomTemplateManager {
public:
    PiaoFuBoxRandomTemplateManager() = delete;
    static inline std::string dataPath = "randomitems.json";
    static RecordTable<PiaoFuBoxRandomTemplate>& PiaoFuBoxConfig;

    // Reads the file named by dataPath into PiaoFuBoxConfig.
    static engine::RecordStatus LoadPiaoFuBoxTemplateData();
    static const PiaoFuBoxRandomTemplate* GetRandomTemplate(int32_t id) { return PiaoFuBoxConfig.Find(id); }
};
