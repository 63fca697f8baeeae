/*
 * Keeps what the player owns and has reached, and answers questions about it: currencies, items,
 * heroes, stages, quests, prosperity gifts, advert buffs and the city's steam and water. Rewards
 * come in through AddRewardItem or AddBag, which pass each id on to the currency, museum, head
 * icon or bag code that holds it. Labels, tips, quest counters and saving are reached through
 * PlayerDataHooks, and the museum and new-hero news go out through EventCenter. Many changes ask
 * for a save themselves, but AddQuestion, RemoveQuestion, DelHero, CheckPropGiftState and
 * AddGoldCoinForBankTakeout do not, so their callers have to see to it.
 */
#include "core/PlayerData.h"

#include <algorithm>
#include <limits>

#include "army/Hero.h"
#include "core/AnalyticsEvents.h"
#include "core/EventCenter.h"
#include "core/LoadedGame.h"
#include "core/PlayerDataHooks.h"
#include "data/BuildingTemplate.h"
#include "data/GameConfig.h"
#include "data/GameEquipTemplate.h"
#include "data/GameItemTemplate.h"
#include "data/GameMuseumTemplate.h"
#include "data/GameQuestTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "data/TextConstant.h"
#include "engine/Log.h"

namespace {

using Tip = PlayerDataHooks::ItemTipType;

// Currencies stop at the ends of their 32-bit range instead of wrapping.
int32_t Saturated(int64_t value) {
    // The callers add in 64 bits first, so nothing has wrapped before the clamp: 2147483600 + 100
    // = 2147483700 becomes 2147483647.
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::string FirstItemTypeDesc() {
    std::vector<std::string> names = TextConstant::itemTypeDesc();
    return names.empty() ? std::string() : names[0];
}

// Icon and name of a currency item for the popups and tips.
struct ItemLook {
    std::string icon;
    std::string name;
    int32_t quality = 0;
};
// An id without a template gives empty texts and quality 0, so a popup can still be shown.
ItemLook LookOf(int32_t itemId) {
    ItemLook look;
    if (const GameItemTemplate* t = ItemTemplateManager::GetGameItemTemplate(itemId)) {
        look.icon = t->icon;
        look.name = t->name();
        look.quality = t->quality;
    }
    return look;
}

}  // namespace

// One entry per configured head icon, 1 for owned and 0 for not; the first icon is owned from the
// start.
PlayerData::PlayerData() {
    playerHeadsState.assign(GameConfig::HeadIconsItemIds.size(), 0);
    if (!playerHeadsState.empty()) playerHeadsState[0] = 1;
}

// A list shorter than the configured icons is padded with 0. It is never cut, so the marks of
// owned icons stay.
void PlayerData::LengthenHeadsState() {
    if (playerHeadsState.size() < GameConfig::HeadIconsItemIds.size())
        playerHeadsState.resize(GameConfig::HeadIconsItemIds.size(), 0);
}

// ------------------------------------------------------------------ currencies and items

void PlayerData::AddGoldCoin(int32_t count, bool showCommonHint, bool showNormailTip) {
    // One operand is widened before the addition; a sum of two 32-bit values could overflow before
    // Saturated sees it.
    goldCoin = Saturated(static_cast<int64_t>(goldCoin) + count);
    PlayerDataHooks::RefreshCoinLabel(goldCoin);
    ItemLook gold = LookOf(GameConfig::GOLDCOINID);
    if (showCommonHint)
        PlayerDataHooks::ShowCommonHint(TextConstant::common_hint_gettitle().value_or(""),
                                        FirstItemTypeDesc(), gold.icon, count);
    // The hint and the tip are separate choices, and a caller may ask for both, one or neither.
    // AddBag only ever asks for the tip.
    if (showNormailTip) PlayerDataHooks::ShowGetItemTip(Tip::glod, gold.icon, gold.name, count, gold.quality);
    PlayerDataHooks::SavePlayerData();
}

// Uses the second form of the hint and asks for no save, unlike AddGoldCoin; the new balance is
// stored with the next save asked for elsewhere.
void PlayerData::AddGoldCoinForBankTakeout(int32_t count) {
    goldCoin = Saturated(static_cast<int64_t>(goldCoin) + count);
    PlayerDataHooks::RefreshCoinLabel(goldCoin);
    PlayerDataHooks::ShowCommonHint2(TextConstant::common_hint_gettitle().value_or(""), FirstItemTypeDesc(),
                                     LookOf(GameConfig::GOLDCOINID).icon, count);
}

void PlayerData::AddDiamond(int32_t count, bool showCommonHint, bool showNormailTip) {
    diamond = Saturated(static_cast<int64_t>(diamond) + count);
    PlayerDataHooks::RefreshDiamondLabel(diamond);
    ItemLook look = LookOf(GameConfig::DIAMONDID);
    if (showCommonHint)
        PlayerDataHooks::ShowCommonHint(TextConstant::common_hint_gettitle().value_or(""),
                                        TextConstant::common_hint_diamond().value_or(""), look.icon, count);
    if (showNormailTip)
        PlayerDataHooks::ShowGetItemTip(Tip::diamond, look.icon, look.name, count, look.quality);
    PlayerDataHooks::SavePlayerData();
}

// All or nothing: with 50 coins, a price of 80 leaves -30, so the result is false and neither
// balance, label nor save is touched. A price of exactly 50 is paid and leaves 0. The clamp
// matters only for a negative count, which raises the balance.
bool PlayerData::DelGoldCoin(int32_t count) {
    int64_t left = static_cast<int64_t>(goldCoin) - count;
    if (left < 0) return false;
    goldCoin = Saturated(left);
    PlayerDataHooks::RefreshCoinLabel(goldCoin);
    PlayerDataHooks::SavePlayerData();
    return true;
}

bool PlayerData::DelDiamond(int32_t count) {
    int64_t left = static_cast<int64_t>(diamond) - count;
    if (left < 0) return false;
    diamond = Saturated(left);
    PlayerDataHooks::RefreshDiamondLabel(diamond);
    PlayerDataHooks::SavePlayerData();
    return true;
}

// The id is looked up as an item first and as equipment second; one found in neither adds nothing,
// yet the map check and the save still follow. With isSave false, currencies and museum pieces are
// saved all the same, because the methods they are passed to ask for it themselves.
void PlayerData::AddBag(int32_t templateId, int32_t count, bool isSave, bool isTip) {
    if (const GameItemTemplate* item = ItemTemplateManager::GetGameItemTemplate(templateId)) {
        if (item->itemType == EnumValue(GameConfig::ItemTypes::Shoucangpin)) {
            AddItem2Museum(templateId, count, isTip);
        } else if (item->itemType == EnumValue(GameConfig::ItemTypes::Headicon)) {
            LengthenHeadsState();
            // A negative index becomes a huge number in the cast, so the single test below refuses
            // it as well. An icon is only marked as owned; count and isTip play no part.
            auto index = static_cast<size_t>(GameConfig::GetHeadiconIndex(templateId));
            if (index < playerHeadsState.size()) playerHeadsState[index] = 1;
        } else if (templateId == GameConfig::DIAMONDID) {
            AddDiamond(count, false, isTip);
        } else if (templateId == GameConfig::GOLDCOINID) {
            AddGoldCoin(count, false, isTip);
        } else {
            bag.AddGameItem(templateId, count, isTip);
        }
    } else if (GameEquipTemplateManager::GetGameEquipTemplate(templateId)) {
        bag.AddGameEquip(templateId, count, isTip);
    }
    PlayerDataHooks::CheckExtendMap();
    if (isSave) PlayerDataHooks::SavePlayerData();
}

// Coins and diamonds are paid at once, whether or not the bag has room. The other items stay
// together: either all of them go into the bag or all of them go out by mail.
void PlayerData::AddRewardItem(std::span<const MapCopyOwn> data) {
    std::vector<OnhookGrid> items;
    for (const MapCopyOwn& entry : data) {
        if (entry.id == GameConfig::GOLDCOINID || entry.id == GameConfig::DIAMONDID)
            AddBag(entry.id, entry.count, false, false);
        else
            items.emplace_back(entry.id, entry.count);
    }
    // Despite its name, CheckBagIsFull returns true when the items fit; DelHero reads it the same
    // way.
    if (bag.CheckBagIsFull(items)) {
        // Passes isSave false, since one save after the loop covers the whole reward.
        for (const OnhookGrid& item : items) AddBag(item.itemId, item.count, false, true);
    } else {
        PlayerDataHooks::AddMaillIByBagFull(items);
        PlayerDataHooks::ShowRemind(TextConstant::BagIsFullForMail().value_or(""));
    }
    PlayerDataHooks::SavePlayerData();
}

// There is no break, so a piece that belongs to several museum sets is counted in each of them.
void PlayerData::AddItem2Museum(int32_t templateId, int32_t count, bool isTip) {
    for (MuseumItemData& museum : museumItems)
        if (museum.IsOwnItem(templateId)) museum.AddItem(templateId, count);
    if (isTip) {
        ItemLook look = LookOf(templateId);
        PlayerDataHooks::ShowGetItemTip(Tip::collect, look.icon, look.name, count, look.quality);
    }
    // Has to follow the additions, as it compares the new counts with the rewards already taken.
    CheckMuseumHadNotReward();
    PlayerDataHooks::SavePlayerData();
}

// A reward is waiting when some set has taken fewer rewards than it has earned. The message is
// sent in both cases, since the 0 is what clears a mark set by an earlier 1.
void PlayerData::CheckMuseumHadNotReward() const {
    bool waiting = std::any_of(museumItems.begin(), museumItems.end(),
                               [](const MuseumItemData& m) { return m.hadGetCount < m.HadGetAllCount(); });
    EventCenter::Broadcast(EventCenter::EventType::ChangeStructureState,
                           EventCenter::IntArray{EnumValue(GameConfig::SMALLTYPES::Museum), waiting ? 1 : 0});
}

// ------------------------------------------------------------------ heroes

void PlayerData::AddHero(std::shared_ptr<HeroData> hero) {
    if (!hero) return;
    herosData.push_back(hero);
    // Without an empty hero house the hero still joins the list, and its house tip is left as it
    // was.
    if (StructureData* house = LoadedGame::Current().city.FindEmptyHeroHouse()) {
        hero->SetHeroNeedHouseTip(false);
        house->SetHerohouseFinded(*hero);
    }
    PlayerDataHooks::AddHeroInsId(hero->instanceId);
    // The figure, its model and the map's parent object may each be missing; the hero is then
    // added without moving anything in the scene.
    if (Hero* figure = hero->GetHero())
        if (engine::Skeleton* model = figure->model.Get())
            if (engine::GameObject* root = PlayerDataHooks::MapParent())
                model->gameObject()->SetParent(root, false);
    EventCenter::Broadcast(EventCenter::EventType::GetNewHero, hero->instanceId);
    PlayerDataHooks::Quests::AddHaveHeroCount_Star(hero->stars, 1);
    // Counted twice on purpose: once under the hero's own quality and once under 0, which stands
    // for any quality, as in GetHeroCount.
    PlayerDataHooks::Quests::AddHaveHeroCount_Quality(hero->quality, 1);
    PlayerDataHooks::Quests::AddHaveHeroCount_Quality(0, 1);
    PlayerDataHooks::SavePlayerData();
}

// Returns a shared pointer, so a caller can go on using the hero even after DelHero has taken it
// off the list.
std::shared_ptr<HeroData> PlayerData::GetHero(int32_t insId) const {
    for (const auto& hero : herosData)
        if (hero && hero->instanceId == insId) return hero;
    return nullptr;
}

// Empty entries in the list are not counted.
int32_t PlayerData::GetHeroCount() const {
    return static_cast<int32_t>(
        std::count_if(herosData.begin(), herosData.end(), [](const auto& h) { return h != nullptr; }));
}

// Quality 0 asks for all heroes, so it cannot be used to count those whose own quality is 0.
// GetHeroCountByStars treats 0 stars in the same way.
int32_t PlayerData::GetHeroCount(int32_t quality) const {
    if (quality == 0) return GetHeroCount();
    return static_cast<int32_t>(std::count_if(
        herosData.begin(), herosData.end(), [quality](const auto& h) { return h && h->quality == quality; }));
}

int32_t PlayerData::GetHeroCountByStars(int32_t stars) const {
    if (stars == 0) return GetHeroCount();
    return static_cast<int32_t>(std::count_if(herosData.begin(), herosData.end(),
                                              [stars](const auto& h) { return h && h->stars == stars; }));
}

// Both refusals, an unknown id and a bag without room, come before the first change, so a false
// result leaves hero, bag and building as they were.
bool PlayerData::DelHero(int32_t insId) {
    auto it = std::find_if(herosData.begin(), herosData.end(),
                           [insId](const auto& h) { return h && h->instanceId == insId; });
    if (it == herosData.end()) return false;
    // This copy keeps the hero alive through the steps below, even once the list no longer holds
    // it.
    std::shared_ptr<HeroData> hero = *it;
    // What the hero wears goes back to the bag, so the bag must take all of it first.
    std::vector<OnhookGrid> worn;
    for (const auto& piece : hero->equipIds)
        if (piece) worn.push_back(OnhookGrid{piece->templateId, 1});
    if (!bag.CheckBagIsFull(worn)) {
        PlayerDataHooks::ShowRemind(TextConstant::BagIsFull().value_or(""));
        return false;
    }
    // Released from its building whether or not the city shows it (a working hero has no figure).
    hero->ExpelHero();
    // The pointer to the figure is cleared right after, so the hero does not keep pointing at a
    // destroyed object.
    if (Hero* figure = hero->GetHero()) engine::GameObject::Destroy(figure->gameObject());
    hero->SetHero(nullptr);
    for (auto& piece : hero->equipIds)
        if (piece) {
            // The very piece the hero wore goes back, not a new one made from its template. The
            // slot is then emptied so that hero and bag do not both hold it.
            bag.AddGameInsEquip(piece);
            piece.reset();
        }
    // Runs after the slots are emptied, so that the attributes are worked out without the
    // equipment.
    hero->InitHeroEquipAttr();
    // Searched for again because `it` would be invalid if one of the calls above had changed the
    // list.
    herosData.erase(std::find(herosData.begin(), herosData.end(), hero));
    return true;
}

// No hero is changed here: the id is ignored, and only the quest counter and the save are touched.
// HeroBreak works the same way.
void PlayerData::HeroUpgrade(int32_t) {
    PlayerDataHooks::Quests::AddHeroUpgrade(1);
    PlayerDataHooks::SavePlayerData();
}

void PlayerData::HeroBreak(int32_t) {
    PlayerDataHooks::Quests::AddHeroBreak(1);
    PlayerDataHooks::SavePlayerData();
}

// ------------------------------------------------------------------ stages

std::shared_ptr<MapcopyLevelInstance> PlayerData::FindMapcopy(int32_t templateId) const {
    // The silent search, for callers to whom a missing stage is normal; GetMapcopy adds a log
    // line.
    for (const auto& stage : mapcopylevels)
        if (stage && stage->templateId == templateId) return stage;
    return nullptr;
}

std::shared_ptr<MapcopyLevelInstance> PlayerData::GetMapcopy(int32_t templateId) const {
    auto stage = FindMapcopy(templateId);
    // The text says that no idle data for the stage was found in the player's stage list.
    if (!stage) engine::Log::Info("没有在 GameMain.player.mapcopylevels 找到关卡挂机数据");
    return stage;
}

// Returns a position counted from 1, not the id of a chapter. With three chapters, the first
// passed and an unpassed stage recorded in the second, it gives 2; with all passed it gives 3. A
// level without a record is skipped, and an empty chapter list gives 0.
int32_t PlayerData::GetPlayerCurrChapterID() const {
    const auto& chapters = MapcopyLevelTemplateManager::mapcopyChapters;
    int32_t number = 0;
    for (const ChapterConfig& chapter : chapters) {
        ++number;
        for (int32_t levelId : chapter.GetLevelIds()) {
            auto stage = FindMapcopy(levelId);
            if (stage && stage->lockState != MapcopyLevelInstance::LOCKSTATE_PASSLEVEL) return number;
        }
    }
    return static_cast<int32_t>(chapters.size());
}

// True once every level of the given chapter is passed; 0 or an unknown chapter sets no condition.
// Here a level without a record counts as not passed, unlike in GetPlayerCurrChapterID.
bool PlayerData::MapcopyCanShow(int32_t chapterId) const {
    if (chapterId == 0) return true;
    const ChapterConfig* chapter = MapcopyLevelTemplateManager::mapcopyChapters.Find(chapterId);
    if (!chapter) return true;
    for (int32_t levelId : chapter->GetLevelIds()) {
        auto stage = GetMapcopy(levelId);
        if (!stage || stage->lockState != MapcopyLevelInstance::LOCKSTATE_PASSLEVEL) return false;
    }
    return true;
}

// ------------------------------------------------------------------ quests

void PlayerData::InitQuest() {
    // Filled only while the list is empty, so quests from a save are kept. The starting set is the
    // quests without a predecessor, marked by -1; the panel is set up in either case.
    if (questions.empty()) {
        for (const GameQuestTemplate& quest : GameQuestTemplateManager::questtemplates) {
            if (quest.preQuestId != -1) continue;
            AddQuestion(std::make_shared<QuestionInstance>(quest.id));
            if (quest.questType == EnumValue(GameConfig::QuestType::MainQuest))
                AnalyticsEvents::TrackBeginMainTask(quest.id);
        }
    }
    PlayerDataHooks::InitQuestPanel();
}

// Refusing an id already in the list keeps ids unique, which GetQuestion and RemoveQuestion rely
// on: both stop at the first match.
void PlayerData::AddQuestion(std::shared_ptr<QuestionInstance> ins) {
    if (!ins || GetQuestion(ins->questId)) return;
    questions.push_back(std::move(ins));
}

std::shared_ptr<QuestionInstance> PlayerData::GetQuestion(int32_t id) const {
    for (const auto& quest : questions)
        if (quest && quest->questId == id) return quest;
    return nullptr;
}

void PlayerData::RemoveQuestion(int32_t questId) {
    auto it = std::find_if(questions.begin(), questions.end(),
                           [questId](const auto& q) { return q && q->questId == questId; });
    if (it != questions.end()) questions.erase(it);
}

bool PlayerData::HadMainQuest() const {
    return std::any_of(questions.begin(), questions.end(), [](const auto& q) {
        return q && q->questType == EnumValue(GameConfig::QuestType::MainQuest);
    });
}

bool PlayerData::HadGrowupQuest() const {
    return std::any_of(questions.begin(), questions.end(), [](const auto& q) {
        return q && q->questType == EnumValue(GameConfig::QuestType::Growup);
    });
}

// ------------------------------------------------------------------ prosperity gifts

size_t PlayerData::ConfiguredGiftCount() const {
    // Gifts beyond the configured list have no item behind them and count as claimed.
    return std::min({kPropGiftCount, GameConfig::propsGift.size(), propGiftState.size()});
}

// The gift item's price_Coin is read as the prosperity it needs, not as a price. Only a gift in
// the Normal state moves on, so a claimed one is not opened again, and an opened one stays open if
// prosperity falls later.
void PlayerData::CheckPropGiftState() {
    int32_t prosperity = LoadedGame::Current().city.ProsperityValue();
    for (size_t i = 0; i < ConfiguredGiftCount(); ++i) {
        const GameItemTemplate* gift = ItemTemplateManager::GetGameItemTemplate(GameConfig::propsGift[i]);
        if (gift && prosperity >= gift->price_Coin && propGiftState[i] == GameConfig::PropGiftState_Normal)
            propGiftState[i] = GameConfig::PropGiftState_CanGet;
    }
}

bool PlayerData::CanGetPropGift() const { return GetLastGiftItemIndex() != -1; }

// Gives the lowest index that can be claimed, whatever the name suggests: with gifts 1 and 3 open
// it returns 1. The result -1 means none, and CanGetPropGift rests on that.
int32_t PlayerData::GetLastGiftItemIndex() const {
    for (size_t i = 0; i < ConfiguredGiftCount(); ++i)
        if (propGiftState[i] == GameConfig::PropGiftState_CanGet) return static_cast<int32_t>(i);
    return -1;
}

// Returns an item id, where GetLastGiftItemIndex returns a position; 0 means that no gift is still
// waiting for more prosperity.
int32_t PlayerData::GetNextGiftItemId() const {
    for (size_t i = 0; i < ConfiguredGiftCount(); ++i)
        if (propGiftState[i] == GameConfig::PropGiftState_Normal) return GameConfig::propsGift[i];
    return 0;
}

// An index outside the stored states is ignored without a save.
void PlayerData::SetPropGiftState(int32_t index, int32_t state) {
    if (index < 0 || static_cast<size_t>(index) >= propGiftState.size()) return;
    propGiftState[static_cast<size_t>(index)] = state;
    PlayerDataHooks::SavePlayerData();
}

// With no gifts configured the loop does not run and the answer is true.
bool PlayerData::IsAllPropGiftGet() const {
    for (size_t i = 0; i < ConfiguredGiftCount(); ++i)
        if (propGiftState[i] != GameConfig::PropGiftState_HadGet) return false;
    return true;
}

// ------------------------------------------------------------------ advert buffs

int32_t PlayerData::GetProduceBuffSlot(int32_t structureType) {
    // Structure types 1 to 3 use slots 0 to 2, and the cart-time types follow from slot 3 in their
    // own order. Type 2 gives 1, ADSTYPE_CARTIME_PRODUCE gives 3 and the type after it, if still
    // in the range, gives 4.
    if (structureType >= 1 && structureType <= 3) return structureType - 1;
    if (structureType >= GameConfig::ADSTYPE_CARTIME_PRODUCE &&
        structureType <= GameConfig::ADSTYPE_CARTIME_BUSSINESS)
        return structureType - GameConfig::ADSTYPE_CARTIME_PRODUCE + 3;
    return -1;
}

// Null stands both for a type without a slot and for a slot beyond the stored list, so the other
// buff methods need only one test.
const ProduceBuff* PlayerData::Buff(int32_t structureType) const {
    int32_t slot = GetProduceBuffSlot(structureType);
    if (slot < 0 || static_cast<size_t>(slot) >= produceBuffs.size()) return nullptr;
    return &produceBuffs[static_cast<size_t>(slot)];
}

void PlayerData::StartProduceBuff(int32_t structureType) {
    // Buff serves only as the range check here, since it returns a const pointer; the slot is then
    // worked out again to change the entry.
    if (!Buff(structureType)) return;
    produceBuffs[static_cast<size_t>(GetProduceBuffSlot(structureType))].StartBuff(structureType);
    PlayerDataHooks::SavePlayerData();
}

bool PlayerData::IsProduceBuffRun(int32_t structureType) const {
    const ProduceBuff* buff = Buff(structureType);
    return buff && buff->isRunning == 1;
}

// The stored ratio is a percentage: 150 gives 1.5 while the buff runs. An idle buff gives 1 for
// the cart-time types and 0 for types 1 to 3, and a type without a slot gives 0.
float PlayerData::GetProduceBuffRatio(int32_t structureType) const {
    const ProduceBuff* buff = Buff(structureType);
    if (!buff) return 0;
    if (buff->isRunning == 1) return static_cast<float>(buff->_speedupRatio) / 100.0f;
    return structureType >= GameConfig::ADSTYPE_CARTIME_PRODUCE ? 1.0f : 0.0f;
}

// Reads the stored seconds whether or not the buff is running.
int32_t PlayerData::GetProcudeBuffTime(int32_t structureType) const {
    const ProduceBuff* buff = Buff(structureType);
    return buff ? buff->SpeedupSeconds : 0;
}

// Finds the first idle slot at or after startIndex. A negative start counts as 0, and one past the
// end gives -1, the same as when all the rest are running.
int32_t PlayerData::GetProduceBuffIndex(int32_t startIndex) const {
    for (size_t i = static_cast<size_t>(std::max(startIndex, 0)); i < produceBuffs.size(); ++i)
        if (produceBuffs[i].isRunning != 1) return static_cast<int32_t>(i);
    return -1;
}

// ------------------------------------------------------------------ city totals

int32_t PlayerData::SteamValue() const {
    // Summed in 64 bits and clamped once at the end, so the total cannot wrap and a negative
    // addSteam is still set off against the others.
    int64_t total = 0;
    for (const auto& building : LoadedGame::Current().city.buildings) {
        // A building still in its creating state adds nothing yet, so the total changes when that
        // state ends.
        if (!building || building->IsCreatingAnimState()) continue;
        const BuildingTemplate* t = building->GetBuildingTemplate();
        if (t && t->IsSteamStructure()) total += t->addSteam;
    }
    return Saturated(total);
}

int32_t PlayerData::WaterValue() const {
    // Follows the same steps as SteamValue with the water fields; a change to which buildings
    // count belongs in both.
    int64_t total = 0;
    for (const auto& building : LoadedGame::Current().city.buildings) {
        if (!building || building->IsCreatingAnimState()) continue;
        const BuildingTemplate* t = building->GetBuildingTemplate();
        if (t && t->IsWaterStructure()) total += t->addWater;
    }
    return Saturated(total);
}
