// Fuzzes the save reader with any bytes as a save file (or a login answer): the
// split at the first "|" outside a JSON text value and the lenient reads of the
// city and the player record. Nothing may crash, and whatever reads must write
// back to a text that reads again, without a repair, to the same text (the
// next save of a game started from it is stable).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "engine/records/JsonText.h"
#include "engine/records/RecordJson.h"

namespace {

template <class T>
void ReadWriteReadBack(std::string_view half) {
    std::vector<std::string> repairs;
    auto first = engine::RecordJson::Read<T>(half, repairs);
    if (!first) return;
    const std::string written = engine::RecordJson::Write(*first);
    std::vector<std::string> again;
    auto back = engine::RecordJson::Read<T>(written, again);
    if (!back) fuzzsupport::Broken("a record the game wrote cannot be read back: " + back.error());
    // The game's own text never needs a repair (or every start would keep a copy aside).
    if (!again.empty()) fuzzsupport::Broken("the game's own text needed a repair: " + again[0]);
    if (engine::RecordJson::Write(*back) != written)
        fuzzsupport::Broken("a record read back from the game's own text writes differently");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    size_t bar = engine::JsonText::FindOutsideStrings(text, '|');
    if (bar == std::string_view::npos) {
        ReadWriteReadBack<GameData>(text);
        ReadWriteReadBack<PlayerData>(text);
        return 0;
    }
    if (bar >= size) fuzzsupport::Broken("the bar was found past the end of the text");
    ReadWriteReadBack<GameData>(text.substr(0, bar));
    ReadWriteReadBack<PlayerData>(text.substr(bar + 1));
    return 0;
}
