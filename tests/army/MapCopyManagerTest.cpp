// The stage list of a new player.
#include <gtest/gtest.h>

#include "army/MapCopyManager.h"
#include "army/MapcopyLevelInstance.h"
#include "data/MapcopyLevelTemplate.h"
#include "support/SaveRecordsTest.h"

namespace {

class MapCopyManagerTest : public testsupport::SaveRecordsTest {};

TEST_F(MapCopyManagerTest, ANewPlayerGetsEveryStageInChapterOrderTheFirstOfEachUnlocked) {
    PlayerData& player = NewPlayer();
    MapCopyManager::Instance()->InitLevels(0);
    std::vector<int32_t> ids, unlocked;
    for (const ChapterConfig& chapter : MapcopyLevelTemplateManager::mapcopyChapters) {
        ids.insert(ids.end(), chapter.GetLevelIds().begin(), chapter.GetLevelIds().end());
        unlocked.push_back(chapter.GetLevelIds().front());
    }
    ASSERT_EQ(player.mapcopylevels.size(), ids.size());
    EXPECT_EQ(ids.size(), 24u);
    for (size_t i = 0; i < ids.size(); ++i) {
        const MapcopyLevelInstance& stage = *player.mapcopylevels[i];
        EXPECT_EQ(stage.templateId, ids[i]);
        bool first = std::find(unlocked.begin(), unlocked.end(), ids[i]) != unlocked.end();
        EXPECT_EQ(stage.lockState, first ? 1 : 0) << ids[i];
        EXPECT_EQ(stage.onhookState, 0);
    }
    // a loaded list is kept as it is
    player.mapcopylevels.resize(3);
    MapCopyManager::Instance()->InitLevels(100);
    EXPECT_EQ(player.mapcopylevels.size(), 3u);
    EXPECT_EQ(MapCopyManager::GetMapcopy(ids[2]).get(), player.mapcopylevels[2].get());
    EXPECT_EQ(MapCopyManager::GetMapcopy(ids[5]), nullptr);
}

}  // namespace
