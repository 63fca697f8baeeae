/*
 * Each record names its stored members once, in a Visit template that serves reading and writing
 * alike: Field hands the visitor a name and a reference, while Property hands it a getter and, if
 * writable, a setter. The order of the Field calls is the order of the members in the written
 * text. Default values are part of what the tests check, because the reader leaves them in place
 * for missing members. Equality compares content, following shared pointers to the items behind
 * them.
 */
#pragma once
// Small records shaped like the game's save and data records, for the record tests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testrecords {

struct Item {
    int32_t id = 0;
    int32_t count = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("count", count);
    }
    bool operator==(const Item&) const = default;
};

// The timer takes no part in Visit but does take part in the default comparison, so two buffs can
// write the same text and still be unequal.
struct Buff {
    int32_t SpeedupSeconds = 120;
    int32_t _speedupRatio = 10;
    float timer = 0;  // not stored
    int32_t isRunning = 0;
    template <class V>
    void Visit(V& v) {
        v.Field("SpeedupSeconds", SpeedupSeconds);
        v.Field("_speedupRatio", _speedupRatio);
        v.Field("isRunning", isRunning);
    }
    bool operator==(const Buff&) const = default;
};

struct Role {
    int32_t level = 1;
    int32_t quality = 1;
    std::optional<std::string> name;
    template <class V>
    void Visit(V& v) {
        v.Field("level", level);
        v.Field("quality", quality);
        v.Field("name", name);
    }
    bool operator==(const Role&) const = default;
};

// Adds its own members after those of Role and derives two read-only values from the level and
// quality.
struct Hero : Role {
    int32_t exp = 0;
    float upgradeRatio = 0;
    std::vector<std::shared_ptr<Item>> equipIds;
    // For level 12 and quality 3 this is (360 + 270) * 3 = 1890.
    int32_t ExpMax() const { return (level * 30 + 270) * quality; }
    int32_t Power() const { return level * 10; }
    template <class V>
    void Visit(V& v) {
        // This Visit hides the one in Role, so the base members must be passed on explicitly, and
        // first, to come before Hero's own.
        Role::Visit(v);
        v.Property("expMax", [&] { return ExpMax(); });
        v.Field("exp", exp);
        v.Field("upgradeRatio", upgradeRatio);
        v.Field("equipIds", equipIds);
        v.Property("power", [&] { return Power(); });
    }
    // Written by hand because a default comparison would compare the addresses in equipIds, and a
    // record read back always has new items.
    bool operator==(const Hero& o) const {
        // The cast picks Role's comparison; without it this operator would call itself forever.
        // Comparing the sizes here keeps the index into the other list in range below.
        if (!(static_cast<const Role&>(*this) == o) || exp != o.exp || upgradeRatio != o.upgradeRatio ||
            equipIds.size() != o.equipIds.size())
            return false;
        for (size_t i = 0; i < equipIds.size(); ++i) {
            // Both entries must be null or both set, so the next line can dereference the two
            // together.
            if (!equipIds[i] != !o.equipIds[i]) return false;
            if (equipIds[i] && !(*equipIds[i] == *o.equipIds[i])) return false;
        }
        return true;
    }
};

struct Bag {
    int32_t extendLevel = 1;
    std::vector<Item> grids;
    template <class V>
    void Visit(V& v) {
        v.Field("extendLevel", extendLevel);
        v.Field("grids", grids);
    }
    bool operator==(const Bag&) const = default;
};

struct Player {
    Bag bag;
    int32_t goldCoin = 50000;
    int32_t diamond = 200;
    std::optional<std::string> playerHeadIcon;
    std::vector<int32_t> playerHeadsState = {1, 0, 0};
    std::vector<Hero> herosData;
    // Two default buffs, which a text without the member keeps and a null clears.
    std::vector<Buff> produceBuffs = std::vector<Buff>(2);
    float GoldcoinAverageValue = 0;
    std::optional<std::vector<int32_t>> stepIndexes;
    std::string townName;
    std::shared_ptr<Item> lastReward;
    // Derived from the list, so a heroCount in a text can never disagree with the heroes read.
    int32_t HeroCount() const { return static_cast<int32_t>(herosData.size()); }
    template <class V>
    void Visit(V& v) {
        v.Field("bag", bag);
        v.Field("goldCoin", goldCoin);
        v.Field("diamond", diamond);
        v.Field("playerHeadIcon", playerHeadIcon);
        v.Field("playerHeadsState", playerHeadsState);
        v.Field("herosData", herosData);
        v.Field("produceBuffs", produceBuffs);
        v.Field("GoldcoinAverageValue", GoldcoinAverageValue);
        v.Field("stepIndexes", stepIndexes);
        v.Field("townName", townName);
        v.Field("lastReward", lastReward);
        v.Property("heroCount", [&] { return HeroCount(); });
    }
    // Spelled out because of lastReward, which is compared by the item it points to; two unset
    // rewards are equal.
    bool operator==(const Player& o) const {
        return bag == o.bag && goldCoin == o.goldCoin && diamond == o.diamond &&
               playerHeadIcon == o.playerHeadIcon && playerHeadsState == o.playerHeadsState &&
               herosData == o.herosData && produceBuffs == o.produceBuffs &&
               GoldcoinAverageValue == o.GoldcoinAverageValue && stepIndexes == o.stepIndexes &&
               townName == o.townName && !lastReward == !o.lastReward &&
               (!lastReward || *lastReward == *o.lastReward);
    }
};

// A data record as the data files hold it: numbers and texts only.
struct ItemTemplate {
    int32_t id = 0;
    std::string namecn, nameen, namect;
    int32_t itemType = 0;
    int32_t maxCount = 1;
    std::vector<int32_t> useValues;
    // The name property is a read-only view of nameen, so the same text is offered to the visitor
    // under both names.
    std::string Name() const { return nameen; }
    template <class V>
    void Visit(V& v) {
        v.Property("name", [&] { return Name(); });
        v.Field("id", id);
        v.Field("namecn", namecn);
        v.Field("nameen", nameen);
        v.Field("namect", namect);
        v.Field("itemType", itemType);
        v.Field("maxCount", maxCount);
        v.Field("useValues", useValues);
    }
};

// A record with a writable property.
struct Counter {
    // The property works in halves of this value: 8 is shown as 4, and setting 21 stores 42. An
    // odd number loses its last unit on the way, as 9 is shown as 4 and comes back as 8.
    int32_t raw = 0;
    template <class V>
    void Visit(V& v) {
        v.Property(
            "value", [&] { return raw / 2; }, [&](int32_t x) { raw = x * 2; });
    }
};

}  // namespace testrecords
