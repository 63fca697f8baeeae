// The bag's slots, its room check, the two-phase add, removals and the
// "new" mark.
#include <gtest/gtest.h>

#include <vector>

#include "army/Bag.h"
#include "core/EventCenter.h"
#include "core/PlayerData.h"
#include "data/GameItemTemplate.h"
#include "support/SaveRecordsTest.h"

namespace {

// Fills small bags by hand, runs one add, removal or room check, and compares the slots left
// behind. SetUp registers three item kinds before each test, EmptyBag and Put build the starting
// slots, and Counts turns the result into a plain vector. The checks go through both the room
// check and the adds, which have to agree on what fits. Tests that really add something call
// NewPlayer first. NewEquipListener catches what the bag announces through EventCenter, so it has
// to exist before the calls it listens to.
constexpr int32_t kStackOf10 = 990101;  // an item of the test's own: ten to a slot
constexpr int32_t kOtherStack = 990102;
constexpr int32_t kSingle = 990103;  // does not stack
constexpr int32_t kEquip = 2001;

// Keeps every announced flag in order. EventCenter is given this object's address, so the listener
// must stay where it was built, and the destructor has to remove it or later events would reach a
// dead object.
struct NewEquipListener {
    std::vector<bool> heard;
    void On(bool b) { heard.push_back(b); }
    NewEquipListener() {
        EventCenter::AddListener(EventCenter::EventType::GetNewEquip, this, &NewEquipListener::On);
    }
    ~NewEquipListener() {
        EventCenter::RemoveListener(EventCenter::EventType::GetNewEquip, this, &NewEquipListener::On);
    }
};

class BagTest : public testsupport::SaveRecordsTest {
protected:
    void SetUp() override {
        SaveRecordsTest::SetUp();
        AddItemTemplate(kStackOf10, 10);
        AddItemTemplate(kOtherStack, 10);
        AddItemTemplate(kSingle, 1);
    }
    // The three kinds differ only in id and maxCount, so any difference in how they fill slots
    // comes from the stack limit alone.
    static void AddItemTemplate(int32_t id, int32_t maxCount) {
        GameItemTemplate t;
        t.id = id;
        t.itemType = EnumValue(GameConfig::ItemTypes::Yuanliao);
        t.maxCount = maxCount;
        ItemTemplateManager::gameItems.TryAdd(id, std::move(t));
    }
    static Bag EmptyBag(size_t slots) {
        Bag bag;
        bag.grids.resize(slots);
        return bag;
    }
    // Writes the slot directly, past the stack limit, the mark and the event of a real add. The id
    // is asked for while the slot is still unfilled, so the first Put into an empty bag gets id 1.
    static void Put(Bag& bag, size_t slot, int32_t templateId, int32_t count) {
        bag.grids[slot].item = std::make_shared<GameItem>(0, bag.GetItemNewInstanceId(), templateId);
        bag.grids[slot].count = count;
    }
    // An empty slot reads as -1, whatever count it still holds, which keeps it apart from a slot
    // whose item has a count of 0.
    static std::vector<int32_t> Counts(const Bag& bag) {
        std::vector<int32_t> counts;
        for (const auto& g : bag.grids) counts.push_back(g.item ? g.count : -1);
        return counts;
    }
};

TEST_F(BagTest, ANewBagGetsTheSlotsOfItsFirstLevelAndGrowsByLevels) {
    Bag bag;
    bag.InitBagGrids();
    EXPECT_EQ(bag.grids.size(), 40u);
    bag.UpgradeBag();
    EXPECT_EQ(bag.extendsCount, 1);
    EXPECT_EQ(bag.grids.size(), 50u);
    size_t levels = TemplateDataManager::bagConfig->grids.size();
    // Runs past the last level on purpose. With 5 levels, the index is already 1, three of the
    // seven calls bring it to 4 and the other four change nothing.
    for (size_t i = 0; i < levels + 2; ++i) bag.UpgradeBag();
    EXPECT_EQ(bag.extendsCount, static_cast<int32_t>(levels) - 1);
    EXPECT_EQ(bag.grids.size(), static_cast<size_t>(TemplateDataManager::bagConfig->grids.back().gridcount));
}

TEST_F(BagTest, TheRoomCheckFillsSlotsInOrderAndChangesNothing) {
    Bag bag = EmptyBag(2);
    Put(bag, 1, kStackOf10, 9);
    // A takes the empty first slot in the check, so B finds no room
    EXPECT_FALSE(bag.CheckBagIsFull(std::vector<OnhookGrid>{{kStackOf10, 1}, {kOtherStack, 1}}));
    // Slot 0 takes 10 and the stack of 9 takes one more, so 11 is the exact limit and 12 leaves
    // one over.
    EXPECT_TRUE(bag.CheckBagIsFull(std::vector<OnhookGrid>{{kStackOf10, 11}}));
    EXPECT_FALSE(bag.CheckBagIsFull(std::vector<OnhookGrid>{{kStackOf10, 12}}));
    EXPECT_EQ(Counts(bag), (std::vector<int32_t>{-1, 9}));

    Bag full = EmptyBag(1);
    Put(full, 0, kOtherStack, 10);
    // gold needs no room, diamonds do, equipment a slot a piece
    EXPECT_TRUE(full.CheckBagIsFull(std::vector<OnhookGrid>{{GameConfig::GOLDCOINID, 1000}}));
    EXPECT_FALSE(full.CheckBagIsFull(std::vector<OnhookGrid>{{GameConfig::DIAMONDID, 1}}));
    Bag one = EmptyBag(1);
    EXPECT_TRUE(one.CheckBagIsFull(std::vector<OnhookGrid>{{kEquip, 1}}));
    EXPECT_FALSE(one.CheckBagIsFull(std::vector<OnhookGrid>{{kEquip, 3}}));
    EXPECT_TRUE(EmptyBag(3).CheckBagIsFull(std::vector<OnhookGrid>{{kEquip, 3}}));
    // An entry of zero pieces claims no slot, so the one after it still fits. In the next check
    // the first piece has claimed the only slot and the second is refused, though either alone
    // would fit.
    EXPECT_TRUE(one.CheckBagIsFull(std::vector<OnhookGrid>{{kEquip, 0}, {kEquip, 1}}));
    EXPECT_FALSE(one.CheckBagIsFull(std::vector<OnhookGrid>{{kEquip, 1}, {kEquip, 1}}));
    EXPECT_FALSE(one.CheckBagIsFull(std::vector<OnhookGrid>{{kSingle, 2}}));
    // The second id has no template registered here; its five pieces ask for no room and do not
    // fail the check.
    EXPECT_TRUE(one.CheckBagIsFull(std::vector<OnhookGrid>{{kSingle, 0}, {987654, 5}}));
    Bag none;
    EXPECT_FALSE(none.CheckBagIsFull(std::vector<OnhookGrid>{{kEquip, 1}}));
    EXPECT_TRUE(none.CheckBagIsFull(std::vector<OnhookGrid>{{GameConfig::GOLDCOINID, 1}}));
}

TEST_F(BagTest, AStackSpreadsOverSlotsAsOneItemAndComesOutAllOrNothing) {
    NewPlayer();
    Bag bag = EmptyBag(5);
    bag.AddGameItem(kStackOf10, 25, false);
    EXPECT_EQ(Counts(bag), (std::vector<int32_t>{10, 10, 5, -1, -1}));
    // The slots of one stack share a single GameItem, so the 25 pieces have one instance id
    // between them.
    EXPECT_EQ(bag.grids[0].item, bag.grids[2].item);
    EXPECT_EQ(bag.GetItemCountByTemplateId(kStackOf10), 25);
    EXPECT_TRUE(SaveExists());

    EXPECT_FALSE(bag.DelGameItemByTemplateId(kStackOf10, 26, true));
    EXPECT_EQ(bag.GetItemCountByTemplateId(kStackOf10), 25);
    // Removal works from the front: slot 0 gives its 10 and is emptied, slot 1 gives 5 and keeps
    // 5, and slot 2 is not touched.
    EXPECT_TRUE(bag.DelGameItemByTemplateId(kStackOf10, 15, true));
    EXPECT_EQ(Counts(bag), (std::vector<int32_t>{-1, 5, 5, -1, -1}));

    // an empty slot before a part-filled one takes the next add
    Bag mixed = EmptyBag(2);
    Put(mixed, 1, kStackOf10, 9);
    mixed.AddGameItem(kStackOf10, 2, false);
    EXPECT_EQ(Counts(mixed), (std::vector<int32_t>{2, 9}));

    // what does not fit is not added at all
    Bag small = EmptyBag(1);
    small.AddGameItem(kStackOf10, 11, false);
    EXPECT_EQ(Counts(small), (std::vector<int32_t>{-1}));
}

TEST_F(BagTest, EquipmentTakesOneSlotWithTheNewMark) {
    NewPlayer();
    NewEquipListener listener;
    Bag bag = EmptyBag(2);
    // Announces false, since nothing is in the bag yet. The add then announces true by itself and
    // the second check repeats it, which makes the three flags compared below.
    bag.CheckBagIsHasNewEquip();
    bag.AddGameEquip(kEquip, 1, true);
    ASSERT_NE(bag.grids[0].item, nullptr);
    EXPECT_EQ(bag.grids[0].item->itemType, GameConfig::ITEMTYPE_EQUIP);
    EXPECT_EQ(bag.grids[0].item->InstanceId, 1);
    EXPECT_FLOAT_EQ(bag.grids[0].timeMark, static_cast<float>(kClock));
    bag.CheckBagIsHasNewEquip();
    EXPECT_EQ(listener.heard, (std::vector<bool>{false, true, true}));

    // taken out of its slot, the mark goes with it
    bag.DelGameItemByBagGrid(bag.grids[0], 1);
    EXPECT_EQ(bag.grids[0].item, nullptr);
    bag.CheckBagIsHasNewEquip();
    // Only the last flag is compared, so the test does not depend on whether the removal announces
    // something too.
    EXPECT_EQ(listener.heard.back(), false);

    // worn equipment comes back without a mark
    auto worn = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 9, kEquip);
    // The same object goes back in with its id 9 instead of a fresh one, and the next new id
    // therefore has to be 10.
    bag.AddGameInsEquip(worn);
    EXPECT_EQ(bag.grids[0].item, worn);
    EXPECT_EQ(bag.grids[0].timeMark, 0);
    EXPECT_EQ(bag.GetItemNewInstanceId(), 10);
    EXPECT_TRUE(bag.DelGameItemByInsId(9, 1, true));
    EXPECT_FALSE(bag.DelGameItemByInsId(9, 1, true));
}

// Pieces that do not stack come as that many pieces: a slot, an id and a mark
// each, all of them or none.
TEST_F(BagTest, PiecesThatDoNotStackComeAllOrNoneEachWithItsOwnIdAndMark) {
    NewPlayer();
    struct Case {
        const char* what;
        int32_t templateId;
        bool equipment;
        size_t freeSlots;
        bool fits;
    };
    const Case cases[] = {
        {"3 pieces of equipment, 2 free slots", kEquip, true, 2, false},
        {"3 pieces of equipment, 3 free slots", kEquip, true, 3, true},
        {"3 single items, 2 free slots", kSingle, false, 2, false},
        {"3 single items, 4 free slots", kSingle, false, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewEquipListener listener;
        // One slot more than the free ones, for the stack that holds id 1. The new pieces are thus
        // expected from slot 1 on, with ids from 2.
        Bag bag = EmptyBag(c.freeSlots + 1);
        Put(bag, 0, kStackOf10, 4);  // id 1
        EXPECT_EQ(bag.CheckBagIsFull(std::vector<OnhookGrid>{{c.templateId, 3}}), c.fits);
        if (c.equipment)
            bag.AddGameEquip(c.templateId, 3, false);
        else
            bag.AddGameItem(c.templateId, 3, false);
        std::vector<int32_t> ids;
        for (size_t i = 1; i < bag.grids.size(); ++i) {
            const BagGrid& g = bag.grids[i];
            if (!g.item) continue;
            ids.push_back(g.item->InstanceId);
            EXPECT_EQ(g.count, 1);
            EXPECT_EQ(g.item->templateId, c.templateId);
            EXPECT_FLOAT_EQ(g.timeMark, static_cast<float>(kClock));
        }
        const std::vector<int32_t> expectedIds =
            c.fits ? std::vector<int32_t>{2, 3, 4} : std::vector<int32_t>{};
        // Three pieces make one announcement, not three, and a refused add makes none. Single
        // items that are no equipment announce as well.
        const std::vector<bool> expectedHeard = c.fits ? std::vector<bool>{true} : std::vector<bool>{};
        EXPECT_EQ(ids, expectedIds);
        EXPECT_EQ(listener.heard, expectedHeard);
    }
}

TEST_F(BagTest, NewIdsCountTheEquipmentHeroesWear) {
    PlayerData& player = NewPlayer();
    Put(player.bag, 0, kStackOf10, 1);
    Put(player.bag, 1, kStackOf10, 1);
    // Leaves the ids 1 and 4. The next one is 5, one above the largest; the gap at 2 and 3 is not
    // filled.
    player.bag.grids[1].item->InstanceId = 4;
    EXPECT_EQ(player.bag.GetItemNewInstanceId(), 5);
    auto hero = SampleHero();
    hero->equipIds[2] = std::make_shared<GameItem>(GameConfig::ITEMTYPE_EQUIP, 5, kEquip);
    player.herosData.push_back(hero);
    EXPECT_EQ(player.bag.GetItemNewInstanceId(), 6);
    // A bag that is not the player's knows no heroes.
    Bag other = EmptyBag(1);
    EXPECT_EQ(other.GetItemNewInstanceId(), 1);
    // So taking the worn piece off and adding a new one leaves two distinct ids.
    player.bag.AddGameEquip(kEquip, 1, false);
    // The new piece above took id 6 because the hero still wore 5. Had it been given 5 too,
    // removal by id could not tell the two apart.
    player.bag.AddGameInsEquip(hero->equipIds[2]);
    EXPECT_TRUE(player.bag.DelGameItemByInsId(6, 1, true));
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(kEquip), 1);
    EXPECT_TRUE(player.bag.DelGameItemByInsId(5, 1, true));
    EXPECT_EQ(player.bag.GetItemCountByTemplateId(kEquip), 0);
}

TEST_F(BagTest, ADryRunChangesNoSlot) {
    Bag bag = EmptyBag(3);
    Put(bag, 0, kStackOf10, 4);
    auto item = std::make_shared<GameItem>(0, 5, kStackOf10);
    // The last argument makes it a dry run. There is room for 6 + 10 + 10 = 26 pieces, so 10 would
    // fit and 40 would not.
    EXPECT_TRUE(bag.AddGameItem(item, 10, false, true));
    EXPECT_FALSE(bag.AddGameItem(item, 40, false, true));
    EXPECT_EQ(Counts(bag), (std::vector<int32_t>{4, -1, -1}));
    // Outside a dry run, adding zero pieces still counts as success, while a null item is refused.
    EXPECT_TRUE(bag.AddGameItem(item, 0, true, false));
    EXPECT_FALSE(bag.AddGameItem(nullptr, 1, true, false));
}

}  // namespace
