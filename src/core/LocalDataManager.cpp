/*
 * Keeps small pieces of the player's progress as text in the key-value store, and reads and writes
 * whole files in the persistent folder. The id members are references into the loaded game. The
 * structure and hero lists are read from the store again on each get, while the opened products
 * are worked on in memory after LoadOpenProductIds and written back on each addition. Some changes
 * also tell the bottom menu or the quest manager.
 */
#include "core/LocalDataManager.h"

#include <algorithm>
#include <charconv>

#include "data/FileTools.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/records/RecordJson.h"
#include "engine/storage/Files.h"
#include "engine/storage/KeyValueStore.h"
#include "mainscreen/QuestionManager.h"
#include "mainscreen/UI_MainMenu_Bottom.h"

using engine::KeyValueStore;
using engine::Log;

namespace {

// "5,7" -> 5, 7; empty pieces skipped. A piece that is not a number spoils the
// whole list: it reads as empty, with an error line.
std::vector<int32_t> ReadCommaList(const std::string& key) {
    std::string text = KeyValueStore::GetString(key);
    std::vector<int32_t> list;
    size_t start = 0;
    while (start <= text.size()) {
        // A missing comma counts as the end of the text, so the last piece is handled like the
        // others and start then passes the size, ending the loop. Empty text gives one empty piece
        // and so an empty list.
        size_t comma = std::min(text.find(',', start), text.size());
        std::string_view piece(text.data() + start, comma - start);
        if (!piece.empty()) {
            int32_t value = 0;
            auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            // Both checks are needed: "12a" parses as 12 but stops early, and a number too large
            // for int32_t sets ec. A leading space is refused too.
            if (ec != std::errc() || end != piece.data() + piece.size()) {
                Log::Error("stored list " + key + " holds \"" + std::string(piece) +
                           "\", not a number: read as empty");
                return {};
            }
            list.push_back(value);
        }
        start = comma + 1;
    }
    return list;
}

void WriteCommaList(const std::string& key, const std::vector<int32_t>& list) {
    std::string text;
    // An empty list is stored as empty text, which ReadCommaList turns back into an empty list.
    for (size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + std::to_string(list[i]);
    KeyValueStore::SetString(key, text);
}

// HadLocalData, ReadFile and SaveFile all resolve names here, so a refused name is logged and
// reaches no file call.
std::optional<std::string> PersistentFile(const std::string& name) {
    auto path = engine::Files::SafeJoin(engine::Application::persistentDataPath(), name);
    if (!path) Log::Error("\"" + name + "\" is not a file name of the persistent folder");
    return path;
}

}  // namespace

const std::vector<int32_t>& LocalDataManager::OpenStructures() {
    // Overwrites the shared member, so a reference kept from an earlier call changes as well.
    openStructureIds = ReadCommaList(STRUCTUREFLAG);
    return openStructureIds;
}

void LocalDataManager::OpenStructures(const std::vector<int32_t>& list) {
    WriteCommaList(STRUCTUREFLAG, list);
    // The list is stored even when the menu bar does not exist; only the red point is skipped.
    if (auto* bar = UI_MainMenu_Bottom::Instance()) bar->SetRedPointEnabled_Structures(!list.empty());
}

const std::vector<int32_t>& LocalDataManager::AddHeroInsIds() {
    addHeroInsIds = ReadCommaList(ADDHEROINSFLAG);
    return addHeroInsIds;
}

void LocalDataManager::AddHeroInsIds(const std::vector<int32_t>& list) {
    WriteCommaList(ADDHEROINSFLAG, list);
    if (auto* bar = UI_MainMenu_Bottom::Instance()) bar->SetRedPointEnabled_Hero(!list.empty());
}

void LocalDataManager::AddHeroInsId(int32_t insId) {
    // A copy, since the getter returns the shared member. An id already listed is not added twice,
    // but the list is still written and the red point set.
    std::vector<int32_t> list = AddHeroInsIds();
    if (std::find(list.begin(), list.end(), insId) == list.end()) list.push_back(insId);
    AddHeroInsIds(list);
}

std::vector<int32_t> LocalDataManager::TimelimitedShop() { return ReadCommaList(TimelimitedCommodity); }

void LocalDataManager::TimelimitedShop(const std::vector<int32_t>& list) {
    WriteCommaList(TimelimitedCommodity, list);
}

int32_t LocalDataManager::PiaoFuBoxTodayGetNum() { return KeyValueStore::GetInt(PiaoFuBoxTodayGetNumKey, 0); }

void LocalDataManager::PiaoFuBoxTodayGetNum(int32_t count) {
    KeyValueStore::SetInt(PiaoFuBoxTodayGetNumKey, count);
}

void LocalDataManager::SaveGuideFile(const GuideProgress* guide) {
    // A null guide is stored as empty text, which GetGuideProgress reports as no progress.
    std::string text = guide ? engine::RecordJson::Write(*guide) : "";
    Log::Info("SaveGuideFile++++ " + text);
    KeyValueStore::SetString(guidesaveflag, text);
}

std::optional<GuideProgress> LocalDataManager::GetGuideProgress() {
    std::string text = KeyValueStore::GetString(guidesaveflag);
    Log::Info("GuideProgress===== " + text);
    if (text.empty()) return std::nullopt;
    auto progress = engine::RecordJson::Read<GuideProgress>(text);
    if (!progress) {
        Log::Error("stored tutorial progress cannot be read (" + progress.error() + "): starting without it");
        return std::nullopt;
    }
    return std::move(*progress);
}

void LocalDataManager::LoadOpenProductIds() {
    std::string text = KeyValueStore::GetString(openedProducts);
    // Nothing stored leaves the list in memory untouched rather than clearing it.
    if (text.empty()) return;
    auto ids = engine::RecordJson::Read<std::vector<int32_t>>(text);
    if (!ids) {
        Log::Error("stored product list cannot be read (" + ids.error() + "): kept as it was");
        return;
    }
    openProductIds = std::move(*ids);
}

void LocalDataManager::CheckOpenProductItemQuestion() {
    // Looping over a copy keeps the iteration valid if a quest reaction opens another product.
    const std::vector<int32_t> ids = openProductIds;
    for (int32_t id : ids) QuestionManager::Instance()->AddOpenProduct(id);
}

void LocalDataManager::AddOpenProductItemId(int32_t itemId) {
    // An id already open stops here, so it is neither written nor reported to the quests again.
    if (std::find(openProductIds.begin(), openProductIds.end(), itemId) != openProductIds.end()) return;
    openProductIds.push_back(itemId);
    KeyValueStore::SetString(openedProducts, engine::RecordJson::Write(openProductIds));
    QuestionManager::Instance()->AddOpenProduct(itemId);
}

bool LocalDataManager::HadLocalData(const std::string& filename) {
    auto path = PersistentFile(filename);
    return path && engine::Files::Exists(*path);
}

std::string LocalDataManager::ReadFile(const std::string& path) {
    auto full = PersistentFile(path);
    if (!full) return "";
    // Empty text can mean a refused name, a failed read or an empty file; HadLocalData tells
    // whether the file exists.
    return engine::Files::ReadText(*full).value_or("");
}

// The content comes first and the path second; both are strings, so swapped arguments still
// compile.
bool LocalDataManager::SaveFile(const std::string& context, const std::string& path) {
    auto full = PersistentFile(path);
    if (!full) return false;
    if (!FileTools::CreateFile(*full, std::string_view(context))) {
        Log::Error("cannot write " + *full);
        return false;
    }
    return true;
}

void LocalDataManager::Init() {
    // Blank text reads back as an empty list or no progress. The time-limited shop list, the box
    // count and the id lists in memory are not reset.
    for (const auto* key : {&STRUCTUREFLAG, &ADDHEROINSFLAG, &guidesaveflag, &openedProducts})
        KeyValueStore::SetString(*key, "");
}
