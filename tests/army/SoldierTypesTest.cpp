// Soldier types: the template of a type's level, its fighting record and
// power, training counts with the gain popup outside the tutorial, the
// records a barracks brings, and a type the list lacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "army/SoldierData.h"
#include "army/SoldierUpgradeInstance.h"
#include "city/StructureData.h"
#include "core/GameMain.h"
#include "core/PlayerDataHooks.h"
#include "data/GameSoldierUpgradeTemplate.h"
#include "support/LogCapture.h"
#include "support/SaveRecordsTest.h"

namespace {

using testsupport::LogCapture;

// Tests of soldier upgrade records and the numbers read through them. The first walks from a
// record to its template to a fighting record, the second changes a trained count and watches the
// save and the popup, and the third lets a barracks fill gaps in the player's list. They share
// PlayerDataHooks::screen, a static set of callbacks, so what one test installs has to be cleared
// after it.
class SoldierTypesTest : public testsupport::SaveRecordsTest {
protected:
    static constexpr int32_t kBarracks = 100027;
    void TearDown() override {
        // The hooks a test installs capture its locals by reference, and those locals are gone by
        // now. Clearing the hooks before the base teardown means nothing that runs there can call
        // into them.
        PlayerDataHooks::screen = {};
        SaveRecordsTest::TearDown();
    }
};

TEST_F(SoldierTypesTest, ATypesLevelReadsItsTemplateAndItsFightingRecord) {
    struct Case {
        int32_t type, level, templateId;  // templateId -1: beyond the data
    };
    // Levels count up from a type's first id: type 1 starts at 100, so level 3 is 102. Level 5000
    // runs past the data and must give null, not the template of another type.
    for (const Case& c : std::vector<Case>{{0, 1, 1}, {1, 3, 102}, {2, 1, 298}, {3, 1, 199}, {1, 5000, -1}}) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " level " + std::to_string(c.level));
        SoldierUpgradeInstance record =
            SoldierUpgradeInstance::Make(c.type, GameConfig::SoldierIds[static_cast<size_t>(c.type)]);
        // Make receives the type's first id, and the level is set only afterwards. GetTemplate
        // must therefore work from the level rather than hand back the id it was made with.
        record.Level = c.level;
        const GameSoldierUpgradeTemplate* t = record.GetTemplate();
        if (c.templateId < 0) {
            EXPECT_EQ(t, nullptr);
            continue;
        }
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->id, c.templateId);
        const SoldierData data = t->GetSoldierData();
        EXPECT_EQ(data.templateId, c.templateId);
        // The order hp, attack, defense, crit, critSub matters to callers that read these values
        // by position.
        EXPECT_EQ(data.GetAllPropertyValue(),
                  (std::vector<int32_t>{data.hp, data.attack, data.defense, data.crit, data.critSub}));
        EXPECT_EQ(data.roleModelId, 0);
        EXPECT_EQ(data.stayStructureInsId, -1);
        EXPECT_EQ(data.power(), data.GetHeroPowerValue());
    }
    // The archers of level 3 (hp 56, attack 19, defense 4, crit 10, critSub 1):
    // 56 + 9.5 + 8 + 0.75 + 5 = 79.25, rounded up.
    EXPECT_EQ(SoldierUpgradeTemplateManager::GetGameItemTemplate(102)->GetSoldierData().power(), 80);

    SoldierData plain;
    plain.hp = 100;
    plain.attack = 20;
    plain.defense = 10;
    // Attack counts half and defense double: 100 + 10 + 20 = 130, with nothing added for zero
    // criticals.
    EXPECT_EQ(plain.power(), 130);
    engine::GameObject* figure = engine::GameObject::Create("soldier");
    plain.SetSoldier(figure);
    EXPECT_EQ(plain.GetSoldier(), figure);
    engine::GameObject::DestroyImmediate(figure);
    // The record notices that its figure was destroyed and answers null, so a caller can test the
    // result instead of holding a dead pointer.
    EXPECT_EQ(plain.GetSoldier(), nullptr);
}

TEST_F(SoldierTypesTest, TrainingSavesAndShowsItsGainOnlyOutsideTheTutorial) {
    NewPlayer();
    std::vector<std::string> shown;
    bool guide = false;
    // The lambda captures guide by reference, so flipping the local later switches the tutorial on
    // or off without installing the hook again.
    PlayerDataHooks::screen.guideRunning = [&] { return guide; };
    PlayerDataHooks::screen.commonHint2 = [&](const std::string&, const std::string& name,
                                              const std::string& icon, int32_t count) {
        shown.push_back(name + "|" + icon + "|" + std::to_string(count));
    };
    SoldierUpgradeInstance archers = SoldierUpgradeInstance::Make(1, 100);
    guide = true;
    archers.AddCount(5);
    EXPECT_EQ(archers.SoldierCount(), 5);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(SaveExists());
    // Removing the file makes the next SaveExists prove that the second AddCount saved, not the
    // first.
    RemoveSave();
    guide = false;
    archers.AddCount(3);
    EXPECT_EQ(archers.SoldierCount(), 8);
    ASSERT_EQ(shown.size(), 1u);
    // The popup carries the gain of 3, not the new total of 8, and takes its name from the
    // template the record was made with.
    EXPECT_EQ(shown[0], SoldierUpgradeTemplateManager::GetGameItemTemplate(100)->name() + "|" +
                            GameConfig::SoldierIcon + "|3");
    EXPECT_TRUE(SaveExists());
    RemoveSave();
    archers.DelCount(2);
    EXPECT_EQ(archers.SoldierCount(), 6);
    EXPECT_TRUE(SaveExists());
    // ChangeCount sets the total outright: 6 becomes 40, not 46.
    archers.ChangeCount(40);
    EXPECT_EQ(archers.SoldierCount(), 40);
}

TEST_F(SoldierTypesTest, ABarracksBringsOnlyTheTypesThePlayerLacksAndAMissingTypeIsNone) {
    PlayerData& player = NewPlayer();
    LogCapture log;
    EXPECT_EQ(SoldierUpgradeInstance::OfType(player.soldierUpgradeInstances, 0), nullptr);
    EXPECT_TRUE(log.Contains("no record of soldier type 0"));

    // A save that kept only the infantry (trained) and the gunners.
    player.soldierUpgradeInstances = {SoldierUpgradeInstance::Make(0, 1),
                                      SoldierUpgradeInstance::Make(2, 298)};
    // With the gunners at place 1, a type no longer equals its place in the list. The 12 trained
    // men show whether filling the gaps disturbs a record already there.
    player.soldierUpgradeInstances[0].soldierCount = 12;
    // The first barracks adds the two absent types. The second finds all four present and must add
    // nothing, or the size below would exceed 4.
    for (int i = 0; i < 2; ++i) {
        StructureData barracks;
        barracks.InitBuildData(kBarracks);
    }
    auto& records = player.soldierUpgradeInstances;
    ASSERT_EQ(records.size(), 4u);
    std::vector<int32_t> templates;
    for (const auto& r : records) templates.push_back(r.templateId);
    // Existing records keep their places, and the absent types are appended in type order: 100 for
    // type 1, then 199 for type 3.
    EXPECT_EQ(templates, (std::vector<int32_t>{1, 298, 100, 199}));
    EXPECT_EQ(records[0].soldierCount, 12);
    EXPECT_EQ(records[2].InstanceId, 1);
    EXPECT_EQ(records[2].Level, 1);
    // OfType returns a pointer into the vector itself, so anything that makes the list grow can
    // invalidate it.
    EXPECT_EQ(SoldierUpgradeInstance::OfType(records, 3), &records[3]);
    EXPECT_EQ(SoldierUpgradeInstance::OfType(records, 1), &records[2]);  // not the gunners at place 1
    EXPECT_EQ(SoldierUpgradeInstance::OfType(records, 2), &records[1]);
    EXPECT_EQ(SoldierUpgradeInstance::OfType(records, -1), nullptr);
    EXPECT_EQ(SoldierUpgradeInstance::OfType(records, 4), nullptr);
}

}  // namespace
