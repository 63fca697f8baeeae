// The named texts: each property reads its own key, lists split at commas,
// built-in texts exist before any file, and the shipped language files hold
// every text the code names in all three languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/LanguageTestSupport.h"
#include "data/TextConstant.h"
#include "engine/storage/KeyValueStore.h"

using engine::KeyValueStore;
using Kind = TextConstant::Entry::Kind;

namespace {

// Both folder macros have no definition here: the build must supply them, and without them the
// file does not compile. The tests of the shipped files read from these folders directly or copy
// out of them.
const std::filesystem::path kContent = QUORVANE_DEFAULT_CONTENT_DIR;
const std::filesystem::path kAssetsData = std::filesystem::path(QUORVANE_DEFAULT_ASSETS_DIR) / "Data";
// The number is what gets stored under LASTLANGUAGE, and the name is the file that
// LanguageFileName() must then give. The same numbers index the inner map of places further down,
// so 10 is English there.
constexpr std::pair<int, const char*> kLanguages[] = {
    {6, "Chinese.txt"}, {10, "English.txt"}, {41, "ChineseTraditional.txt"}};

// Every property of the table, called through its own name.
std::map<std::string, std::optional<std::string>> AllKeyTexts() {
    std::map<std::string, std::optional<std::string>> out;
// The table is included with TEXT_KEY turned into an assignment and the other two macros into
// nothing, so just the key rows leave code. #Property makes the map's index and
// TextConstant::Property() calls the accessor of that name. All three macros must exist before the
// include and be undefined after it, because the next two functions give them other bodies.
#define TEXT_KEY(Property, key) out[#Property] = TextConstant::Property();
#define TEXT_LIST(Property, key, count)
#define TEXT_BUILTIN(Property, cn, en, ct)
#include "data/TextKeys.def"
#undef TEXT_KEY
#undef TEXT_LIST
#undef TEXT_BUILTIN
    return out;
}
std::map<std::string, std::vector<std::string>> AllListTexts() {
    std::map<std::string, std::vector<std::string>> out;
// Here the list rows leave code. The map takes the pieces as the accessor split them, so a wrong
// split shows up in the tests that use this map.
#define TEXT_KEY(Property, key)
#define TEXT_LIST(Property, key, count) out[#Property] = TextConstant::Property();
#define TEXT_BUILTIN(Property, cn, en, ct)
#include "data/TextKeys.def"
#undef TEXT_KEY
#undef TEXT_LIST
#undef TEXT_BUILTIN
    return out;
}
// The values are plain strings and not optionals as in AllKeyTexts: a built-in text has a value
// even when no language file does.
std::map<std::string, std::string> AllBuiltinTexts() {
    std::map<std::string, std::string> out;
#define TEXT_KEY(Property, key)
#define TEXT_LIST(Property, key, count)
#define TEXT_BUILTIN(Property, cn, en, ct) out[#Property] = TextConstant::Property();
#include "data/TextKeys.def"
#undef TEXT_KEY
#undef TEXT_LIST
#undef TEXT_BUILTIN
    return out;
}

// The lines of a text file (no line ends with a line feed of its own).
std::vector<std::string> RecordLines(const std::string& text) {
    // A text with n line feeds gives n + 1 lines: "a\nb" gives "a" and "b", and an empty text
    // gives one empty line. A line feed at the very end would thus add an empty line, which fails
    // the check for '=' in the last test.
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The result is a set, so order and repetition do not count: "{1} of {0}, {1}" gives {0} and {1}.
// A translation may therefore move or repeat a place, but not drop or add one.
std::set<std::string> Places(const std::string& text) {
    // Static, so that the pattern is compiled once although this runs for each key and list in
    // three languages.
    static const std::regex place(R"(\{\d+\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), place); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

class TextConstantTest : public testsupport::LanguageTest {};

TEST_F(TextConstantTest, TheTableHoldsEveryNamedText) {
    int keys = 0, lists = 0, builtins = 0;
    std::set<std::string> properties, names;
    for (const auto& e : TextConstant::Entries()) {
        EXPECT_TRUE(properties.insert(e.property).second) << e.property;
        // Built-in entries leave the loop before the key check, so their keys may repeat; their
        // property names were already checked above.
        if (e.kind == Kind::Builtin) {
            ++builtins;
            continue;
        }
        EXPECT_TRUE(names.insert(e.key).second) << "key " << e.key << " twice";
        (e.kind == Kind::Key ? keys : lists)++;
    }
    // These totals pin the table down. Whoever adds or removes a text must change the matching
    // number here, and the size 10 in the test of the built-in texts as well.
    EXPECT_EQ(keys, 348);
    EXPECT_EQ(lists, 36);
    EXPECT_EQ(builtins, 10);
}

TEST_F(TextConstantTest, EachPropertyReadsTheKeyOfItsOwnName) {
    // A language file whose every text names its key; lists get their number of entries.
    std::string file = "ChooseLanguage=the property's own spelling is not the key\n";
    for (const auto& e : TextConstant::Entries()) {
        if (e.kind == Kind::Key) file += std::string(e.key) + "=text of " + e.key + "\n";
        if (e.kind == Kind::List) {
            file += std::string(e.key) + "=";
            // A list of unfixed length has a negative count in the table, so max() gives it one
            // entry. With key k and count 3 the line becomes k=k0,k1,k2.
            for (int i = 0; i < std::max(e.count, 1); ++i)
                file += (i ? "," : "") + std::string(e.key) + std::to_string(i);
            file += "\n";
        }
    }
    // The file has to be in place before Relaunch(), and the two maps may be filled only after it,
    // since the texts come from what the launch has read.
    WriteDataFile("English.txt", file);
    Relaunch();
    auto keyTexts = AllKeyTexts();
    auto listTexts = AllListTexts();
    for (const auto& e : TextConstant::Entries()) {
        if (e.kind == Kind::Key) {
            EXPECT_EQ(keyTexts.at(e.property), "text of " + std::string(e.key)) << e.property;
        }
        if (e.kind == Kind::List) {
            const auto& list = listTexts.at(e.property);
            // ASSERT and not EXPECT, because back() on an empty list is undefined. The last piece
            // is then compared by number: a list of three must end in k2, which proves both the
            // order and the end of the split.
            ASSERT_EQ(static_cast<int>(list.size()), std::max(e.count, 1)) << e.property;
            EXPECT_EQ(list.back(), std::string(e.key) + std::to_string(list.size() - 1));
        }
    }
    // The file's first line uses the property's spelling, ChooseLanguage, while the table's key is
    // all lower case. Getting the second text proves that the key decides and that its case
    // matters.
    EXPECT_EQ(TextConstant::ChooseLanguage(), "text of chooselanguage");
}

TEST_F(TextConstantTest, ListsSplitAtEveryCommaAndKeepTheirPieces) {
    WriteDataFile("English.txt", "roadtypename=Dirt Road, Cobbles,,Brass\nMusic=Music");
    Relaunch();
    // Pieces are not trimmed: the blank before Cobbles stays, and two commas in a row give an
    // empty piece between them.
    EXPECT_EQ(TextConstant::roadtypename(), (std::vector<std::string>{"Dirt Road", " Cobbles", "", "Brass"}));
    // A missing key: nothing for a text, empty entries for a list, never a failure.
    EXPECT_EQ(TextConstant::NotEnoughCoin(), std::nullopt);
    // A missing list has as many empty entries as its table count says, seven here, so code that
    // indexes into it still finds an entry.
    EXPECT_EQ(TextConstant::ClazzDesc(), std::vector<std::string>(7));
    EXPECT_EQ(TextConstant::Music(), "Music");
}

TEST_F(TextConstantTest, BuiltInTextsNeedNoLanguageFile) {
    for (auto [locale, retry, ok] :
         {std::tuple{"en_US.UTF-8", "Retry", "OK"}, std::tuple{"zh_CN.UTF-8", "重试", "确定"},
          std::tuple{"zh_TW.UTF-8", "重試", "確定"}}) {
        // The stored values go first, because a language number left in the store decides the
        // language. Only then can the locale decide, and both must be settled before Relaunch().
        KeyValueStore::DeleteAll();
        SetDeviceLocale(locale);
        Relaunch();
        EXPECT_EQ(TextConstant::gameinit_retrybtn(), retry);
        EXPECT_EQ(TextConstant::commonbtn_ok(), ok);
    }
    // The state of the last round still holds here, so the traditional text is expected.
    EXPECT_EQ(TextConstant::gameinit_newrestitle(), "有新的資源需要更新");
    EXPECT_EQ(AllBuiltinTexts().size(), 10u);
}

// The shipped language files, as the game reads them in each language.
TEST_F(TextConstantTest, TheShippedFilesHoldEveryTextInAllThreeLanguages) {
    for (auto [lan, name] : kLanguages) {
        // copy_file throws when its source is missing, so this check has to stop the test with a
        // readable message before that.
        ASSERT_TRUE(std::filesystem::exists(kContent / name)) << name;
        std::filesystem::copy_file(kContent / name, dir_ / name);
    }
    std::map<std::string, std::map<int, std::set<std::string>>> places;  // key -> language -> places
    for (auto [lan, name] : kLanguages) {
        SCOPED_TRACE(name);
        // Storing the number before the launch picks the language. The next check makes sure that
        // the texts read below really come from this file, since otherwise one file could pass for
        // all three.
        KeyValueStore::SetInt(LocalizationManager::LASTLANGUAGE, lan);
        ASSERT_EQ(Relaunch().LanguageFileName(), name);
        auto keyTexts = AllKeyTexts();
        auto listTexts = AllListTexts();
        for (const auto& e : TextConstant::Entries()) {
            if (e.kind == Kind::Key) {
                const auto& text = keyTexts.at(e.property);
                ASSERT_TRUE(text.has_value()) << name << " lacks " << e.key;
                // find_first_not_of gives npos for an empty text and also for one made of blanks
                // alone, so both count as empty.
                EXPECT_NE(text->find_first_not_of(' '), std::string::npos)
                    << name << ": " << e.key << " is empty";
                places[e.key][lan] = Places(*text);
            } else if (e.kind == Kind::List) {
                // The list accessor covers a missing key with empty entries, so the raw text is
                // asked for first to tell a missing list from a badly filled one.
                ASSERT_TRUE(TextConstant::Text(e.key).has_value()) << name << " lacks " << e.key;
                const auto& list = listTexts.at(e.property);
                // A negative count means the table fixes no length; such a list must merely have
                // no empty entries.
                if (e.count >= 0) {
                    EXPECT_EQ(static_cast<int>(list.size()), e.count) << name << ": " << e.key;
                }
                for (const auto& entry : list)
                    EXPECT_FALSE(entry.empty()) << name << ": " << e.key << " has an empty entry";
                // Places are taken from the unsplit text, so a translation may have a place in
                // another entry of the list and still match.
                places[e.key][lan] = Places(*TextConstant::Text(e.key));
            }
        }
    }
    for (const auto& [key, byLanguage] : places) {
        // This check guards the at() calls below, which throw for a missing language. English is
        // the common measure: both Chinese files are compared with it and so with each other.
        ASSERT_EQ(byLanguage.size(), 3u) << key;
        EXPECT_EQ(byLanguage.at(6), byLanguage.at(10))
            << key << ": {n} places differ between Chinese and English";
        EXPECT_EQ(byLanguage.at(41), byLanguage.at(10))
            << key << ": {n} places differ between traditional Chinese and English";
    }
}

TEST_F(TextConstantTest, ShippedTextFilesUseLineFeedsOnlyAndTheTipsMatch) {
    std::vector<std::filesystem::path> files;
    for (auto [lan, name] : kLanguages) files.push_back(kContent / name);
    std::map<std::string, size_t> tipCounts;
    for (const char* tips : {"tips", "tips_en", "tips_ct"}) files.push_back(kAssetsData / tips);
    for (const auto& path : files) {
        SCOPED_TRACE(path.string());
        std::string text = testsupport::ReadFile(path);
        // Checked before text.back() below, which is undefined on an empty string.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\r'), std::string::npos) << "carriage return";
        // A byte-order mark would stick to the front of the first line and become part of the
        // first key or tip.
        EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF") << "byte-order mark";
        EXPECT_NE(text.back(), '\n') << "the last line would be empty";
        if (path.parent_path() == kAssetsData) {
            // Since the last line has no line feed, two feeds mean three tips. The check for
            // "\n\n" belongs to it: an empty tip would be counted like a real one.
            size_t count = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
            EXPECT_EQ(text.find("\n\n"), std::string::npos) << "an empty tip";
            tipCounts[path.filename().string()] = count;
        }
    }
    EXPECT_EQ(tipCounts.at("tips"), tipCounts.at("tips_en"));
    EXPECT_EQ(tipCounts.at("tips_ct"), tipCounts.at("tips_en"));
}

TEST_F(TextConstantTest, TheShippedLanguageFilesHoldOnlyTheTableAndWellFormedTexts) {
    std::set<std::string> known;
    for (const auto& e : TextConstant::Entries())
        if (e.kind != Kind::Builtin) known.insert(e.key);
    const std::regex place(R"(\{\d+\})"), colour(R"(<color=#[0-9A-Fa-f]{6}>|</color>)");
    for (auto [lan, name] : kLanguages) {
        const std::string text = testsupport::ReadFile(kContent / name);
        std::set<std::string> seen;
        int number = 0;
        for (const std::string& line : RecordLines(text)) {
            const std::string where = std::string(name) + ":" + std::to_string(++number);
            // The first '=' ends the key, so a value may hold further ones. The check must stop
            // the test, because npos + 1 wraps to 0 and the whole line would be taken as value.
            const size_t equals = line.find('=');
            ASSERT_NE(equals, std::string::npos) << where << ": a line without '='";
            const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
            EXPECT_TRUE(seen.insert(key).second) << where << ": " << key << " twice";
            // Together with the test that looks up each text, this makes the files and the table
            // match exactly: nothing is missing and nothing is left over.
            EXPECT_TRUE(known.count(key)) << where << ": " << key << " is no text of the table";
            // Braces only as {n} places; colour tags open and close in pairs.
            const std::string bare = std::regex_replace(value, place, "");
            EXPECT_EQ(bare.find_first_of("{}"), std::string::npos) << where << ": a stray brace in " << key;
            // For "<color=#FF0000>a</color>" the depth goes 1, 0 and tags ends at 2. The check
            // inside the loop is needed because a closing tag before an opening one would also end
            // at 0.
            int depth = 0, tags = 0;
            for (std::sregex_iterator it(value.begin(), value.end(), colour), end; it != end; ++it, ++tags) {
                depth += it->str() == "</color>" ? -1 : 1;
                EXPECT_GE(depth, 0) << where << ": " << key << " closes a colour it never opened";
            }
            EXPECT_EQ(depth, 0) << where << ": " << key << " leaves a colour open";
            // A '<' of another tag, or of a colour without exactly six hex digits, is counted on
            // the left but not in tags, so the numbers differ.
            EXPECT_EQ(static_cast<int>(std::count(value.begin(), value.end(), '<')), tags)
                << where << ": " << key << " holds a '<' that is no colour tag";
            // The places of a format text run from {0} without a gap.
            std::set<int> numbers;
            // substr(1) cuts the opening brace and stoi stops at the closing one, so "{12}" gives
            // 12. A set of ints sorts 10 after 9, where strings would put it before 2.
            for (std::sregex_iterator it(value.begin(), value.end(), place), end; it != end; ++it)
                numbers.insert(std::stoi(it->str().substr(1)));
            // Places {0} and {2} fail at the second step, where 1 is expected. A value without
            // places passes, as the loop has nothing to do.
            int expected = 0;
            for (int n : numbers)
                EXPECT_EQ(n, expected++) << where << ": the places of " << key << " have a gap";
        }
    }
    for (const char* tips : {"tips", "tips_en", "tips_ct"}) {
        const std::string text = testsupport::ReadFile(kAssetsData / tips);
        const size_t count = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
        EXPECT_GE(count, 20u) << tips;
        EXPECT_LE(count, 30u) << tips;
    }
}

}  // namespace
