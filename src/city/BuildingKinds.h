#pragma once
// The building kinds: the component each packaged building model carries,
// chosen by its template's small type (`BuildingKinds::AddKind`). A kind fills
// only the base's operations it needs; most only choose the panel a tap opens.
// The producing kinds and their animations are in ProductionKinds.h.
#include <cstdint>
#include <string>

#include "city/ProductionKinds.h"
#include "city/Structure.h"

namespace engine {
class GameObject;
}

class BuildingKinds {
public:
    BuildingKinds() = delete;
    // Adds the kind's component for a small type to a model's root (the plain base for a
    // type without a kind of its own) and gives it back.
    static Structure* AddKind(engine::GameObject& root, int32_t smallType);
};

// Steam buildings: nothing beyond the base.
class SteamBuilding : public Structure {
public:
    const char* TypeName() const override { return "SteamBuilding"; }
};

// Water buildings supply water through the base and the data.
class WaterBuilding : public Structure {
public:
    const char* TypeName() const override { return "WaterBuilding"; }
};

// Housing: homes raise prosperity through the base and the data and open no panel
// (a tap shows the information bubble).
class House : public Structure {
public:
    const char* TypeName() const override { return "House"; }
};
class Gaojigongyu : public Structure {  // apartments
public:
    const char* TypeName() const override { return "Gaojigongyu"; }
};
class Huayuanxiaoqu : public Structure {  // garden estate
public:
    const char* TypeName() const override { return "Huayuanxiaoqu"; }
};
class Bieshu : public Structure {  // villa
public:
    const char* TypeName() const override { return "Bieshu"; }
};
class Haozhai : public Structure {  // mansion
public:
    const char* TypeName() const override { return "Haozhai"; }
};

// Shops sell their goods for the bank's coins; each opens the shop panel bound to itself.
class Zhongcanting : public Structure {  // noodle house
public:
    const char* TypeName() const override { return "Zhongcanting"; }
    void OpenStructureUI() override;
};
class Xicanting : public Structure {  // bistro
public:
    const char* TypeName() const override { return "Xicanting"; }
    void OpenStructureUI() override;
};
class Riliaodian : public Structure {  // tea house
public:
    const char* TypeName() const override { return "Riliaodian"; }
    void OpenStructureUI() override;
};
class Dangaodian : public Structure {  // bakery
public:
    const char* TypeName() const override { return "Dangaodian"; }
    void OpenStructureUI() override;
};
class Yaodian : public Structure {  // apothecary
public:
    const char* TypeName() const override { return "Yaodian"; }
    void OpenStructureUI() override;
};
class Jiuzhuang : public Structure {  // winery
public:
    const char* TypeName() const override { return "Jiuzhuang"; }
    void OpenStructureUI() override;
};
class Wuqidian : public Structure {  // gunsmith
public:
    const char* TypeName() const override { return "Wuqidian"; }
    void OpenStructureUI() override;
};
class Fangjudian : public Structure {  // armourer
public:
    const char* TypeName() const override { return "Fangjudian"; }
    void OpenStructureUI() override;
};
class Xiedian : public Structure {  // cobbler
public:
    const char* TypeName() const override { return "Xiedian"; }
    void OpenStructureUI() override;
};
class Maozidian : public Structure {  // hatter
public:
    const char* TypeName() const override { return "Maozidian"; }
    void OpenStructureUI() override;
};
class Tianpindian : public Structure {  // sweet shop
public:
    const char* TypeName() const override { return "Tianpindian"; }
    void OpenStructureUI() override;
};

// The tavern: its offer of three heroes, rolled again every 1200 s while it
// stands (normal or upgrading), at a new day and for a bought refresh. The
// record rules are static so that the login and the catch-up can use them on
// a record the map does not show.
class Jiuguan : public Structure {
public:
    const char* TypeName() const override { return "Jiuguan"; }
    static constexpr int32_t kOfferedHeroes = 3;
    static constexpr int32_t kGuideHeroGuideId = 13;

    float delay = 0;  // frame time towards the next whole second

    JiuguanData& jiuguanData() { return Data().jiuguanData; }
    void updateOwn() override;
    void OpenStructureUI() override;
    void RandomHeros() { RandomHeros(Data()); }
    void ResetRefreshCount() { Data().jiuguanData.refreshCount = 0; }
    bool CanRefresh() const { return true; }

    // A new offer: three heroes rolled with the weights of the tavern's level (a level
    // without its row takes the last, logged), instance ids b, b + 1, b + 2 from the
    // player's next one on (during the tutorial's guide 13 the first is the tutorial's
    // hero), the countdown back to 1200 s.
    static void RandomHeros(StructureData& tavern);
    // The countdown advanced by whole seconds, online and offline alike: reaching 0
    // rolls a new offer, and the countdown goes on from 1200 (the seconds past
    // several run-outs give one roll).
    static void Advance(StructureData& tavern, int32_t seconds);
    // The catch-up after time away.
    static void CheckOffline(StructureData& tavern, int32_t seconds) { Advance(tavern, seconds); }
    // The new day: no refreshes made yet, a fresh countdown and offer.
    static void ChangeDayProcess(StructureData& tavern);
};

// A hero house lodges one hero, who rests there.
class HeroHouse : public Structure {
public:
    const char* TypeName() const override { return "HeroHouse"; }
    void OpenStructureUI() override;
};

// The barracks trains the soldiers.
class Junying : public Structure {
public:
    const char* TypeName() const override { return "Junying"; }
    void OpenStructureUI() override;
};

// The smithy forges equipment.
class Tiejiangpu : public Structure {
public:
    const char* TypeName() const override { return "Tiejiangpu"; }
    void OpenStructureUI() override;
};

// The warehouse: its panel, and the full sign while an item of the player's
// warehouse is at its limit (the base hears the warehouse broadcasts for it).
class WareHouse : public Structure {
public:
    const char* TypeName() const override { return "WareHouse"; }
    void OpenStructureUI() override;
};
