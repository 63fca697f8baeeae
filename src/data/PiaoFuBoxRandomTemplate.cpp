/*
 * Loads the salvage box loot and, for each kept record, parses its three "|"-separated texts into
 * the matching number lists.
 */
#include "data/PiaoFuBoxRandomTemplate.h"

#include "data/RecordLists.h"
#include "data/TemplateFileReader.h"

using engine::RecordStatus;

RecordStatus PiaoFuBoxRandomTemplate::Init() {
    struct List {
        const std::string* text;
        std::vector<int32_t>* out;
        const char* field;
    };
    for (List list :
         {List{&itemarray, &itemarrayList, "itemarray"}, List{&weightarray, &weightarrayLst, "weightarray"},
          List{&erveryitemcount, &erveryitemcountLst, "erveryitemcount"}}) {
        // Visit can also fill the lists directly; an empty text leaves such a list as it was read.
        if (list.text->empty()) continue;
        // ParseInts appends, so old values must go first.
        list.out->clear();
        if (auto s = RecordLists::ParseInts(*list.text, '|', *list.out, list.field); !s) return s;
    }
    return RecordStatus::Ok();
}

RecordStatus PiaoFuBoxRandomTemplateManager::LoadPiaoFuBoxTemplateData() {
    return TemplateFileReader::LoadTable(
        dataPath, "id", PiaoFuBoxConfig, [](const PiaoFuBoxRandomTemplate& t) { return t.id; },
        TemplateFileReader::SetUp::KeptRecords, [](PiaoFuBoxRandomTemplate& t) { return t.Init(); });
}
