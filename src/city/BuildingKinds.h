#pragma once
// The building kinds that have a class of their own so far. Each packaged
// building model carries one of these components (or the plain Structure);
// the other kinds come with their own behaviour.
#include "city/Structure.h"

// Steam buildings: nothing beyond the base.
class SteamBuilding : public Structure {
public:
    const char* TypeName() const override { return "SteamBuilding"; }
};

// The raw-material producers open the production panel.
class RawMaterialBuilding : public Structure {
public:
    void OpenStructureUI() override;
};

class Farm : public RawMaterialBuilding {
public:
    const char* TypeName() const override { return "Farm"; }
};

class Mine : public RawMaterialBuilding {
public:
    const char* TypeName() const override { return "Mine"; }
};

class Rangeland : public RawMaterialBuilding {
public:
    const char* TypeName() const override { return "Rangeland"; }
};

class Timbermill : public RawMaterialBuilding {
public:
    const char* TypeName() const override { return "Timbermill"; }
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

// Factories and shops open their panels (a hero can work in either).
class FactoryBuilding : public Structure {
public:
    const char* TypeName() const override { return "FactoryBuilding"; }
    void OpenStructureUI() override;
};

class BusinessBuilding : public Structure {
public:
    const char* TypeName() const override { return "BusinessBuilding"; }
    void OpenStructureUI() override;
};

// The warehouse: its panel, and the full sign while an item of the player's
// warehouse is at its limit (the base hears the warehouse broadcasts for it).
class WareHouse : public Structure {
public:
    const char* TypeName() const override { return "WareHouse"; }
    void OpenStructureUI() override;
};
