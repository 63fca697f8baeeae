// The shipped tutorial: the three language files hold the same guides and steps, and the
// guides meet what the game's restart table expects of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "data/GuideUnit.h"
#include "support/TempDir.h"

namespace {

using Guides = std::map<int32_t, GuideUnit>;

// Parses the shipped tutorial scripts and checks them as data. One test holds the three language
// files against one another through Shape, which masks the words a player reads. The other two
// read only the English file, so what they find about step types, next guides, building ids and
// tiles carries over to the other languages through that comparison. Each test parses its files
// anew through Read and shares no state with the others.
constexpr int32_t kOpenUi = 0, kClickBtn = 1, kFinger = 2, kText = 3, kMapTile = 12, kClickStructure = 14,
                  kFocusInput = 16, kPreviewText = 19, kMovie = 23, kRunGuide = 24;
constexpr int32_t kAcChoice = 2, kAcNone = 6;

// A failed parse is recorded with EXPECT, since ASSERT cannot be used in a function that returns a
// value. The test has then already failed, so a loop over an empty map cannot pass unnoticed.
Guides Read(const std::string& name) {
    Guides guides;
    const std::string text =
        testsupport::ReadFile(std::filesystem::path(QUORVANE_DEFAULT_CONTENT_DIR) / name);
    auto status = GuideScripts::Parse(text, name, guides);
    EXPECT_TRUE(status) << status.error();
    return guides;
}

bool IsText(const GuideStepUnit& s) { return s.stepType == kText || s.stepType == kPreviewText; }

// Everything of a step but the words a player reads.
std::string Shape(const GuideStepUnit& s) {
    // The bars keep neighbouring numbers apart: direction 1 with posType 23 gives 1|23, direction
    // 12 with posType 3 gives 12|3. Only types 3 and 19 have their stepString masked; for any
    // other type it must be the same in each language.
    return std::to_string(s.stepType) + "|" + (IsText(s) ? std::string("<text>") : s.stepString) + "|" +
           s.buttonStr + "|" + std::to_string(s.direction) + "|" + std::to_string(s.posType) + "|" +
           std::to_string(s.animationType) + "|" + std::to_string(s.animationScaleType) + "|" +
           std::to_string(s.stepAfterCondition) + "|" + std::to_string(s.waitTime) + "|" + s.afterBtnParams +
           "|" + std::to_string(s.showNpcIndex) + "|" + s.mapTilePoses;
}

TEST(GuideContentTest, TheThreeFilesHoldTheSameGuidesButForTheirTexts) {
    const Guides cn = Read("guides.xml"), en = Read("guides_en.xml"), ct = Read("guides_ct.xml");
    ASSERT_EQ(cn.size(), 20u);
    for (int32_t id = 1; id <= 20; ++id) {
        ASSERT_TRUE(cn.count(id) && en.count(id) && ct.count(id)) << "guide " << id;
        const auto& a = cn.at(id).steps;
        const auto& b = en.at(id).steps;
        const auto& c = ct.at(id).steps;
        // One index walks all three lists, so unequal lengths must stop the test before the loop.
        ASSERT_EQ(a.size(), b.size()) << "guide " << id;
        ASSERT_EQ(a.size(), c.size()) << "guide " << id;
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(Shape(a[i]), Shape(b[i])) << "guide " << id << " step " << i;
            EXPECT_EQ(Shape(a[i]), Shape(c[i])) << "guide " << id << " step " << i;
            if (IsText(a[i])) {
                EXPECT_FALSE(a[i].stepString.empty() || b[i].stepString.empty() || c[i].stepString.empty())
                    << "guide " << id << " step " << i << " has no words in a language";
                // Only English is held to differ from the first file: a short traditional Chinese
                // text can be written with the same characters as the simplified one.
                EXPECT_NE(a[i].stepString, b[i].stepString)
                    << "guide " << id << " step " << i << " untranslated";
            }
        }
    }
}

TEST(GuideContentTest, EveryStepNamesWhatItNeeds) {
    for (const auto& [id, guide] : Read("guides_en.xml")) {
        ASSERT_FALSE(guide.steps.empty()) << "guide " << id;
        const GuideStepUnit& last = guide.steps.back();
        EXPECT_EQ(last.stepType, kRunGuide) << "guide " << id << " ends with a run of the next";
        // posType of the closing step is the id of the next guide, or -1 for none. It must be
        // larger than the guide's own id, so these links lead forward and cannot form a ring. For
        // guide 20 no number is both above 20 and at most 20, which leaves only -1.
        EXPECT_TRUE(last.posType == -1 || (last.posType > id && last.posType <= 20)) << "guide " << id;
        for (size_t i = 0; i < guide.steps.size(); ++i) {
            const GuideStepUnit& s = guide.steps[i];
            const std::string where = "guide " + std::to_string(id) + " step " + std::to_string(i);
            if (s.stepType == kClickBtn || s.stepType == kFocusInput) {
                EXPECT_FALSE(s.stepString.empty() || s.buttonStr.empty()) << where;
            }
            if (s.stepType == kOpenUi) {
                EXPECT_FALSE(s.stepString.empty()) << where;
            }
            if (s.stepType == kText) {
                EXPECT_TRUE(s.direction >= 0 && s.direction <= 6) << where;
            }
            if (s.stepType == kMovie) {
                EXPECT_EQ(s.stepString.find_first_of("/\\."), std::string::npos) << where << ": a plain name";
            }
            if (s.stepType == kMapTile) {
                int commas = 0;
                // Each comparison adds 0 or 1. One pair such as 42,30 has one comma and three
                // pairs have five, so whole pairs give an odd count; 42,30,41 has two and fails.
                for (char ch : s.mapTilePoses) commas += ch == ',';
                EXPECT_TRUE(!s.mapTilePoses.empty() && commas % 2 == 1) << where << ": whole pairs";
            }
            // A lit object's finger waits for its click.
            if (s.stepType == kClickBtn && i + 1 < guide.steps.size() &&
                guide.steps[i + 1].stepType == kFinger) {
                EXPECT_EQ(guide.steps[i + 1].stepAfterCondition, kAcNone) << where;
            }
            if (s.stepType == kRunGuide) {
                // Together with the check on the last step this allows exactly one run step in a
                // guide.
                EXPECT_EQ(i + 1, guide.steps.size()) << where << ": runs last";
            }
        }
    }
}

// Guides a restart moves on from at a step: the city-changing tap comes right before it.
TEST(GuideContentTest, TheThresholdsAndTargetsOfTheRestartTable) {
    const Guides guides = Read("guides_en.xml");
    struct Threshold {
        int32_t guide, step;
        const char* panel;  // the lit object whose tap comes right before the step ("" any)
        const char* object;
    };
    const Threshold thresholds[] = {
        {2, 17, "UI_BuildingOption", "btn_ok"},
        {3, 18, "UI_MainMenu_Bottom", "btn_createroad_ok"},
        {4, 17, "UI_BuildingOption", "btn_ok"},
        {5, 17, "UI_BuildingOption", "btn_ok"},
        {6, 10, "", ""},
        {7, 7, "UI_build_townhall_rename", "BtnOK"},
        {8, 10, "UI_BuildingOption", "btn_ok"},
        {9, 9, "", ""},
        {15, 10, "UI_pve_tuitu_hero", "BtnStartCombat"},
        {16, 34, "UI_pve_tuitu", "BtnEndQuit"},
        {17, 10, "", ""},
        {18, 22, "UI_pve_guaji_main1", "BtnStart"},
        {19, 17, "UI_hero_individual", "BtnUpgrade"},
    };
    for (const Threshold& t : thresholds) {
        const auto& steps = guides.at(t.guide).steps;
        // step is an index from 0, and the step at the threshold itself must exist: row {2, 17}
        // needs at least 18 steps.
        ASSERT_GT(steps.size(), static_cast<size_t>(t.step)) << "guide " << t.guide;
        if (*t.panel) {
            // The lit object right before the threshold, or before the finger on it.
            size_t at = static_cast<size_t>(t.step) - 1;
            // For row {2, 17} at starts at 16 and drops to 15 if step 16 is a finger. at is
            // unsigned, so a row with a panel needs a step of 2 or more; the smallest here is 7.
            if (steps[at].stepType == kFinger) --at;
            const GuideStepUnit& lit = steps[at];
            EXPECT_EQ(lit.stepType, kClickBtn) << "guide " << t.guide;
            EXPECT_EQ(lit.stepString, t.panel) << "guide " << t.guide;
            EXPECT_EQ(lit.buttonStr, t.object) << "guide " << t.guide;
        }
    }
    // Guides 6, 9 and 17 restart by pairs from step 2: their thresholds close the last pair.
    for (int32_t id : {6, 9, 17}) EXPECT_EQ(guides.at(id).steps.size() > 9, true) << id;
    EXPECT_EQ(guides.at(9).steps[9].stepType, kRunGuide);
    EXPECT_EQ(guides.at(9).steps[9].posType, -1);
    EXPECT_EQ(guides.at(20).steps.back().posType, -1);

    // What the guides build, and where.
    const std::map<int32_t, std::pair<int32_t, std::string>> builds = {
        {2, {100011, "42,30"}}, {4, {100227, ""}}, {5, {100259, ""}}, {8, {100027, ""}}};
    for (const auto& [id, what] : builds) {
        // The set folds repeated clicks on one building into a single entry, so a second kind of
        // building is what fails the check. tiles keeps the string of the last map step.
        std::set<int32_t> kinds;
        std::string tiles;
        for (const GuideStepUnit& s : guides.at(id).steps) {
            if (s.stepType == kClickStructure) kinds.insert(s.posType);
            if (s.stepType == kMapTile) tiles = s.mapTilePoses;
        }
        EXPECT_EQ(kinds, std::set<int32_t>{what.first}) << "guide " << id;
        if (!what.second.empty()) {
            EXPECT_EQ(tiles, what.second) << "guide " << id;
        }
        EXPECT_FALSE(tiles.empty()) << "guide " << id;
    }
    std::string roads;
    for (const GuideStepUnit& s : guides.at(3).steps)
        if (s.stepType == kMapTile) roads = s.mapTilePoses;
    EXPECT_EQ(roads, "41,31,42,31,43,31");

    // Guide 14's choice: fight now (15) or later (20).
    bool choice = false;
    // Each matching step overwrites choice, so the last one decides, while the movie check further
    // down is met by any step.
    for (const GuideStepUnit& s : guides.at(14).steps)
        if (s.stepType == kText && s.direction == 6 && s.stepAfterCondition == kAcChoice)
            choice = s.afterBtnParams == "15,20";
    EXPECT_TRUE(choice);
    // The opening plays its movie.
    bool movie = false;
    for (const GuideStepUnit& s : guides.at(1).steps)
        movie |= s.stepType == kMovie && s.stepString == "guide_intro";
    EXPECT_TRUE(movie);
}

}  // namespace
