// The configuration text, the hero names and the stored switches of GameConfig.
#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "data/FileTools.h"
#include "data/GameConfig.h"
#include "data/GameTables.h"
#include "data/LocalizationManager.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/storage/KeyValueStore.h"

using engine::KeyValueStore;
using engine::RecordStatus;

namespace {

constexpr const char* kConfigFile = "gameconfig.txt";
constexpr const char* kNamesFile = "heronames.txt";
// ParseConfigText has one case per index 0 to 19, except the skipped 4 and 5, so this count and
// the switch must change together.
constexpr size_t kConfigLines = 20;
// Three languages times four lists: male first, female first, male last, female last.
constexpr size_t kNameLines = 12;
// A head-icon range wider than this is a broken file, not a list to build.
constexpr int64_t kMaxHeadIcons = 10000;

// Always yields at least one piece: an empty text gives one empty piece, and "a,,b" gives "a", ""
// and "b". The pieces are views into `text`, so its characters must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        pieces.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// The value of a "label:value" line: from the first colon to the second or the end.
std::optional<std::string_view> ValueOf(std::string_view line) {
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view rest = line.substr(colon + 1);
    // Without a second colon, find returns npos and substr keeps the whole rest. "a:b:c" gives
    // "b", so a value can't contain a colon itself.
    return rest.substr(0, rest.find(':'));
}

std::string_view Trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// An optional sign and decimal digits; white space around it is ignored.
std::optional<int32_t> ParseInt(std::string_view s) {
    s = Trim(s);
    // from_chars accepts a minus but no plus, so the plus is dropped here. "+-5" keeps its plus
    // and is therefore refused.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    int32_t value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end check refuses trailing characters: "12x" stops after "12" and fails, as does a
    // number beyond 32 bits through `ec`.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// All or nothing: one bad piece rejects the list. An empty value also fails, because Split returns
// one empty piece for it, and so does a trailing comma.
std::optional<std::vector<int32_t>> ParseIntList(std::string_view value) {
    std::vector<int32_t> list;
    for (auto piece : Split(value, ',')) {
        auto n = ParseInt(piece);
        if (!n) return std::nullopt;
        list.push_back(*n);
    }
    return list;
}

std::optional<float> ParseFloat(std::string_view s) {
    s = Trim(s);
    if (s.size() > 1 && s.front() == '+' && s[1] != '-') s.remove_prefix(1);
    float value = 0;
    // The fixed format takes no exponent: "1e3" stops at the "e" and then fails the end check.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Pieces are copied into strings of their own, so the result outlives the parsed text. Unlike
// numbers, they are not trimmed.
std::vector<std::string> Texts(std::string_view value) {
    std::vector<std::string> texts;
    for (auto piece : Split(value, ',')) texts.emplace_back(piece);
    return texts;
}

RecordStatus LineFault(const char* file, size_t line, const std::string& what) {
    std::string text = std::string(file) + " line " + std::to_string(line + 1) + ": " + what;
    engine::Log::Error(text);
    return RecordStatus::Fail(text);
}

}  // namespace

void GameConfig::ResetConfig() {
    GameTables::Current().configText = {};
    GameTables::Current().heroNames = {};
}

RecordStatus GameConfig::LoadConfig() {
    // A names failure does not stop the configuration from being read; when both fail, the names'
    // reason is the one returned.
    RecordStatus names = LoadHeroNames();
    auto text = FileTools::GetFile(kConfigFile);
    RecordStatus config =
        text ? ParseConfigText(*text) : RecordStatus::Fail(std::string(kConfigFile) + " is missing");
    // Must follow ParseConfigText, which resets the values and sets OpenGuide from the data; run
    // earlier, the setting would be overwritten. It applies even when the parse failed.
    ApplyOpenGuideSetting();
    if (!names) return names;
    return config;
}

void GameConfig::ApplyOpenGuideSetting() {
    // "openGuide" (0/1) overrides the data's switch: tests and players skip the tutorial with it.
    auto value = engine::Settings::Find("openGuide");
    // An empty setting counts as absent and gives no warning.
    if (!value || value->empty()) return;
    if (*value == "1" || *value == "true")
        OpenGuide = true;
    else if (*value == "0" || *value == "false")
        OpenGuide = false;
    else
        engine::Log::Warning("setting openGuide=" + *value +
                             " is neither 0 nor 1: the data's switch holds (" + (OpenGuide ? "on" : "off") +
                             ")");
}

RecordStatus GameConfig::ParseConfigText(const std::string& text) {
    // Starting from the defaults matters on a second load: the walker groups and head icons are
    // appended and would otherwise pile up.
    GameTables::Current().configText = {};

    auto lines = Split(text, '\n');
    if (lines.size() < kConfigLines) {
        std::string why = std::string(kConfigFile) + " has " + std::to_string(lines.size()) + " lines, " +
                          std::to_string(kConfigLines) + " needed";
        engine::Log::Error(why);
        return RecordStatus::Fail(why);
    }
    // Only a warning, since ParseInt and ParseFloat trim the '\r' away; the yes/no cases compare
    // the exact text.
    if (text.find('\r') != std::string::npos)
        engine::Log::Warning(std::string(kConfigFile) +
                             " has carriage returns: a yes/no value followed by one reads as no");

    for (size_t i = 0; i < kConfigLines; ++i) {
        // Skipped before ValueOf, so these two lines need no colon, but they still have to be
        // there to keep the later indexes right.
        if (i == 4 || i == 5) continue;  // not read by the game
        auto value = ValueOf(lines[i]);
        if (!value) return LineFault(kConfigFile, i, "no ':' between label and value");
        // Assigns only after the whole list has parsed, so a faulty line leaves its field at the
        // default.
        auto ints = [&](std::vector<int32_t>& into) {
            auto list = ParseIntList(*value);
            if (list) into = std::move(*list);
            return list.has_value();
        };
        auto notNumbers = [&] {
            return LineFault(kConfigFile, i, "\"" + std::string(*value) + "\" is not a list of numbers");
        };
        switch (i) {
            case 0:
                if (!ints(heroExpItems)) return notNumbers();
                break;
            case 1:
                if (!ints(heroBreakItems)) return notNumbers();
                break;
            case 2:
                if (!ints(roadPrice)) return notNumbers();
                break;
            case 3: {
                // The lists are stored one by one: if the second is faulty, the first stays set.
                // Anything after the third is ignored.
                auto lists = Split(*value, '|');
                if (lists.size() < 3)
                    return LineFault(kConfigFile, i, "three shop lists separated by '|' needed");
                std::vector<int32_t>* shops[] = {&shopitem0, &shopitem1, &shopitem2};
                for (int k = 0; k < 3; ++k) {
                    auto list = ParseIntList(lists[k]);
                    if (!list) return notNumbers();
                    *shops[k] = std::move(*list);
                }
                break;
            }
            case 6:
                // '|' separates groups and ',' the models in one: "a,b|c" becomes {a, b} and {c}.
                for (auto group : Split(*value, '|')) npcResNames.push_back(Texts(group));
                break;
            case 7:
                OpenGuide = *value == "true";
                break;
            case 8: {
                auto list = ParseIntList(*value);
                if (!list) return notNumbers();
                // copy_n below reads exactly as many values as the array holds, so a shorter list
                // must stop here; extra values are dropped.
                if (list->size() < adsSpeedup.size())
                    return LineFault(kConfigFile, i, "six advert values needed");
                std::copy_n(list->begin(), adsSpeedup.size(), adsSpeedup.begin());
                break;
            }
            case 9: {
                auto rate = ParseFloat(*value);
                if (!rate)
                    return LineFault(kConfigFile, i, "\"" + std::string(*value) + "\" is not a number");
                StrengthCostRate = *rate;
                break;
            }
            case 10:
                if (!ints(initRoads)) return notNumbers();
                break;
            case 11:
                if (!ints(initStructures)) return notNumbers();
                break;
            case 12: {
                auto list = ParseIntList(*value);
                if (!list) return notNumbers();
                if (list->size() < 2)
                    return LineFault(kConfigFile, i, "the first and the last head icon needed");
                // Widened to 64 bits so that the subtraction can't overflow, nor `++id` when the
                // last icon is the largest 32-bit number.
                int64_t first = (*list)[0], last = (*list)[1];
                if (last - first >= kMaxHeadIcons)
                    return LineFault(kConfigFile, i, "head icon range too wide");
                // Both ends are included: "5,8" gives 5, 6, 7 and 8. A first icon above the last
                // leaves the list empty.
                for (int64_t id = first; id <= last; ++id)
                    HeadIconsItemIds.push_back(static_cast<int32_t>(id));
                break;
            }
            case 13:
                AdsAppId = std::string(*value);
                break;
            case 14:
                AdsUnitId = std::string(*value);
                break;
            case 15: {
                auto n = ParseInt(*value);
                if (!n) return notNumbers();
                AdsRewardDiamondCount = *n;
                break;
            }
            case 16:
                ShowAds = *value == "true";
                break;
            case 17: {
                auto n = ParseInt(*value);
                if (!n) return notNumbers();
                noviceGiftId = *n;
                break;
            }
            // ParseIntList would refuse an empty value, hence the test before it; trimming makes
            // blanks or a lone '\r' count as empty too.
            case 18:
                // Nothing after the colon: no prosperity gifts.
                if (!Trim(*value).empty() && !ints(propsGift)) return notNumbers();
                break;
            case 19:
                CanUseGMTool = *value == "true";
                break;
        }
    }
    return RecordStatus::Ok();
}

RecordStatus GameConfig::LoadHeroNames() {
    auto text = FileTools::GetFile(kNamesFile);
    if (!text) return RecordStatus::Fail(std::string(kNamesFile) + " is missing");
    return ParseHeroNames(*text);
}

RecordStatus GameConfig::ParseHeroNames(const std::string& text) {
    GameTables::Current().heroNames = {};
    auto lines = Split(text, '\n');
    // Lines 0-3 simplified Chinese, 4-7 English, 8-11 traditional Chinese; all are read.
    std::vector<std::string_view> values;
    // A fault ends the loop but not the method: the names read up to there are still handed out
    // below, and the failure is returned with them.
    RecordStatus status = RecordStatus::Ok();
    for (size_t i = 0; i < kNameLines; ++i) {
        if (i >= lines.size()) {
            status = LineFault(kNamesFile, i, "missing; " + std::to_string(kNameLines) + " lines needed");
            break;
        }
        auto value = ValueOf(lines[i]);
        if (!value) {
            status = LineFault(kNamesFile, i, "no ':' between label and names");
            break;
        }
        values.push_back(*value);
    }
    size_t block = static_cast<size_t>(LocalizationManager::GetInstance().TripleIndex()) * 4;
    std::vector<std::string>* lists[] = {&maleFirstNames, &femaleFirstNames, &maleLastNames,
                                         &femaleLastNames};
    // After a fault the block may be incomplete. With six good lines and index 1, both first-name
    // lists are filled and the last-name lists stay empty.
    for (size_t k = 0; k < 4; ++k)
        if (block + k < values.size()) *lists[k] = Texts(values[block + k]);
    return status;
}

std::string GameConfig::GetRandomName(int32_t sexy) {
    const auto& firsts = sexy == 1 ? femaleFirstNames : maleFirstNames;
    const auto& lasts = sexy == 1 ? femaleLastNames : maleLastNames;
    // The index runs from 0 to count - 2: the last name of a list is never drawn.
    auto pick = [](const std::vector<std::string>& names) -> std::string {
        // An empty list, as after a failed load, has no valid index; the name then simply lacks
        // that part.
        if (names.empty()) return "";
        return names[static_cast<size_t>(
            engine::Random::FreshRange(0, static_cast<int32_t>(names.size()) - 1))];
    };
    // Drawn in a statement of its own so that the first name always takes its random number before
    // the last name.
    std::string first = pick(firsts);
    return first + "·" + pick(lasts);
}

int32_t GameConfig::GetHeadiconIndex(int32_t headiconId) {
    // For icons read as "5,8", id 7 gives 2. The result 0 means either the first icon or an
    // unknown id, so callers can't tell them apart.
    for (size_t i = 0; i < HeadIconsItemIds.size(); ++i)
        if (HeadIconsItemIds[i] == headiconId) return static_cast<int32_t>(i);
    return 0;
}

bool GameConfig::IsMusicOn() { return KeyValueStore::GetInt(MUSICSTATE, 1) == 1; }

void GameConfig::IsMusicOn(bool on) {
    // Stored before the callback runs, so IsMusicOn already gives the new state inside it.
    KeyValueStore::SetInt(MUSICSTATE, on ? 1 : 0);
    // Calling an empty std::function throws, so with no audio player installed the switch is only
    // stored.
    if (musicSwitched) musicSwitched(on);
}

bool GameConfig::IsSoundOn() { return KeyValueStore::GetInt(SOUNDSTATE, 1) == 1; }

// No callback here, unlike music: the new state takes effect when IsSoundOn is next asked.
void GameConfig::IsSoundOn(bool on) { KeyValueStore::SetInt(SOUNDSTATE, on ? 1 : 0); }

int32_t GameConfig::DoubleCoinsTime() { return KeyValueStore::GetInt(DOUBLECOINSTIME, 0); }

// Overwrites the stored seconds; a caller that extends the buff has to add the remaining time
// itself.
void GameConfig::DoubleCoinsTime(int32_t seconds) { KeyValueStore::SetInt(DOUBLECOINSTIME, seconds); }

std::string GameConfig::tipsfile() {
    return LocalizationManager::GetInstance().GetValue({"tips", "tips_en", "tips_ct"});
}

// Leaves out the platform's folder, so on a phone this is the parent of FileTools::DataFolder, not
// the same place.
std::string GameConfig::RootPath() { return engine::Application::persistentDataPath() + "/"; }
