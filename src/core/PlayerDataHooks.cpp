/*
 * Passes what the game records report to whoever can act on it, by two routes. Screen calls go
 * through the std::function members of the static `screen`, each tested before use, so the records
 * also work with no screen at all. Quest, mail, save, map and clock calls go straight to the
 * managers, whose headers are included here and so stay out of the records' own includes. Nothing
 * is queued: a call made while its hook is empty is not repeated once the hook is installed. A
 * hook that captures its owner must be emptied before that owner goes away.
 */
#include "core/PlayerDataHooks.h"

#include <algorithm>

#include "army/OnhookGrid.h"
#include "city/MapBuildingManager.h"
#include "core/GameDataManager.h"
#include "core/LoadedGame.h"
#include "core/LocalDataManager.h"
#include "core/NetworkManager.h"
#include "engine/Log.h"
#include "mainscreen/MailManager.h"
#include "mainscreen/QuestionManager.h"

using engine::Log;

// The amount is logged whether or not a label is installed, unlike a toast, which is logged only
// when no hook takes it.
void PlayerDataHooks::RefreshCoinLabel(int32_t goldCoin) {
    Log::Info("coin label: " + std::to_string(goldCoin));
    if (screen.coinLabel) screen.coinLabel(goldCoin);
}

void PlayerDataHooks::RefreshDiamondLabel(int32_t diamond) {
    Log::Info("diamond label: " + std::to_string(diamond));
    if (screen.diamondLabel) screen.diamondLabel(diamond);
}

void PlayerDataHooks::ShowRemind(const std::string& text) {
    if (screen.remind)
        screen.remind(text);
    else
        Log::Info("toast: " + text);
}

void PlayerDataHooks::ShowGetItemTip(ItemTipType type, const std::string& iconName,
                                     const std::string& itemName, int32_t count, int32_t quality) {
    // The log line carries the tip type as its number, for example 3 for equip; icon and quality
    // reach only the hook.
    Log::Info("gain tip " + std::to_string(static_cast<int32_t>(type)) + ": " + itemName + " x" +
              std::to_string(count) + " ");
    if (screen.itemTip) screen.itemTip(type, iconName, itemName, count, quality);
}

void PlayerDataHooks::ShowCommonHint(const std::string& title, const std::string& entryName,
                                     const std::string& iconName, int32_t count) {
    if (screen.commonHint)
        screen.commonHint(title, entryName, iconName, count);
    else
        Log::Info("common hint: " + title + ": " + entryName + " x" + std::to_string(count));
}

void PlayerDataHooks::ShowCommonHint2(const std::string& title, const std::string& entryName,
                                      const std::string& iconName, int32_t count) {
    if (screen.commonHint2)
        screen.commonHint2(title, entryName, iconName, count);
    else
        Log::Info("common hint: " + title + ": " + entryName + " x" + std::to_string(count));
}

void PlayerDataHooks::CheckExtendMap() {
    if (screen.checkExtendMap) screen.checkExtendMap();
}

// The emptiness test must come first, since calling an empty std::function throws. Without a hook
// the answer is false, as if no guide ran.
bool PlayerDataHooks::IsGuideRunning() { return screen.guideRunning && screen.guideRunning(); }

void PlayerDataHooks::PlayHeroLevelUpEffect() {
    if (screen.heroLevelUp) screen.heroLevelUp();
}

void PlayerDataHooks::InitQuestPanel() {
    if (screen.questPanelInit) screen.questPanelInit();
}

void PlayerDataHooks::SetQuestRedPoint(int32_t questType, bool show) {
    if (screen.questRedPoint) screen.questRedPoint(questType, show);
}

void PlayerDataHooks::CheckQuestRedPoints() {
    if (screen.questRedPoints) screen.questRedPoints();
}

void PlayerDataHooks::SetMainTaskContent(const QuestionInstance& quest) {
    if (screen.mainTaskContent) screen.mainTaskContent(quest);
}

// The quest registry is looked up on each call, here and in the forwards below, so no pointer to
// it is kept between calls.
void PlayerDataHooks::Quests::AddHeroUpgrade(int32_t count) {
    QuestionManager::Instance()->AddHeroUpgrade(count);
}
void PlayerDataHooks::Quests::AddHeroBreak(int32_t count) {
    QuestionManager::Instance()->AddHeroBreak(count);
}
void PlayerDataHooks::Quests::AddHaveHeroCount_Quality(int32_t quality, int32_t count) {
    QuestionManager::Instance()->AddHaveHeroCount_Quality(quality, count);
}
void PlayerDataHooks::Quests::AddHaveHeroCount_Star(int32_t star, int32_t count) {
    QuestionManager::Instance()->AddHaveHeroCount_Star(star, count);
}
void PlayerDataHooks::Quests::AddEventGameItem(int32_t itemId, int32_t count) {
    QuestionManager::Instance()->AddEventGameItem(itemId, count);
}
void PlayerDataHooks::Quests::AddEquip(int32_t equipId, int32_t count) {
    QuestionManager::Instance()->AddEquip(equipId, count);
}
void PlayerDataHooks::Quests::AddUseBagItem(int32_t itemId, int32_t count) {
    QuestionManager::Instance()->AddUseBagItem(itemId, count);
}
void PlayerDataHooks::Quests::AddRecoverHeroStrength(int32_t count) {
    QuestionManager::Instance()->AddRecoverHeroStrength(count);
}
void PlayerDataHooks::Quests::AddWearEquip(int32_t equipType, int32_t count) {
    QuestionManager::Instance()->AddWearEquip(equipType, count);
}
void PlayerDataHooks::Quests::AddStructure(int32_t structureType, int32_t level, int32_t count) {
    QuestionManager::Instance()->AddStructure(structureType, level, count);
}
void PlayerDataHooks::Quests::AddCreateStructure(int32_t structureType, int32_t count) {
    QuestionManager::Instance()->AddCreateStructure(structureType, count);
}

// The event is passed by reference, so whatever the registry changes in it is seen by the caller.
void PlayerDataHooks::Quests::GetReward(QuestEventArgs& e) { QuestionManager::Instance()->GetReward(e); }
void PlayerDataHooks::Quests::GetChildReward(QuestEventArgs& e) {
    QuestionManager::Instance()->GetChildReward(e);
}

// The span only views the caller's items, which must stay alive until the call returns.
void PlayerDataHooks::AddMaillIByBagFull(std::span<const OnhookGrid> items) {
    MailManager::AddMaillIByBagFull(items);
}

void PlayerDataHooks::AddHeroInsId(int32_t insId) { LocalDataManager::AddHeroInsId(insId); }

void PlayerDataHooks::SavePlayerData() { GameDataManager::SavePlayerData(); }

engine::GameObject* PlayerDataHooks::MapParent() { return MapBuildingManager::Instance().GetMapParent(); }

int32_t PlayerDataHooks::HighestWornEquipInstanceId(const Bag& bag) {
    const PlayerData* player = LoadedGame::Current().player.get();
    // Bags are compared by address, not by content: a copy of the player's bag, or any bag while
    // no player is loaded, gives 0.
    if (!player || &player->bag != &bag) return 0;
    // Starting from 0 means that heroes wearing nothing also give 0. With worn ids 7, 12 and 9 the
    // result is 12.
    int32_t highest = 0;
    for (const auto& hero : player->herosData) {
        if (!hero) continue;
        // Despite its name, equipIds holds pointers to the worn pieces, and an empty slot is null.
        for (const auto& worn : hero->equipIds)
            if (worn) highest = std::max(highest, worn->InstanceId);
    }
    return highest;
}

int32_t PlayerDataHooks::GetCurrentTime() {
    // The optional itself is tested, not its number, so a clock held at 0 counts as held. While
    // held, each call returns the same second.
    if (heldClock) return *heldClock;
    return NetworkManager::GetCurrentTime();
}
