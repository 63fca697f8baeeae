#pragma once
// An item kind of "item.json": currencies, materials, goods, boxes, head
// icons, gift boxes. The table `ItemTemplateManager::gameItems` holds them by id.
#include <cstdint>
#include <string>
#include <vector>

#include "data/GameConfig.h"
#include "data/RecordTable.h"
#include "engine/records/RecordResult.h"

class GameItemTemplate {
public:
    int32_t id = 0;
    std::string namecn, nameen, namect;
    int32_t itemType = 0;  // GameConfig::ItemTypes
    int32_t materailtype = 0;
    std::string icon;
    int32_t canUse = 0;
    int32_t itemLevel = 0;
    int32_t canSell = 0;
    int32_t price_Coin = 0;  // gold per item; for prosperity gifts the prosperity that opens them
    int32_t buyType = 0;
    int32_t shopPrice = 0;
    int32_t canUseInitiative = 0;
    int32_t canMerge = 0;
    int32_t mergeTime = 0;
    int32_t maxCount = 0;  // per bag slot; below 2 the item does not stack
    int32_t quality = 0;
    int32_t stars = 0;
    std::string openNeedItems;
    int32_t storageUnit = 0;
    std::string itemFromcn, itemFromen, itemFromct;
    std::string descriptioncn, descriptionen, descriptionct;
    std::string usedescription;
    std::string useFuncArr;  // "0", "2|<exp>" or "1|<kind,id,count,...>"
    // Derived by InitEffect.
    GameConfig::ItemUseEffect useEffect = GameConfig::ItemUseEffect::NONE;
    std::vector<int32_t> useValues;

    // Texts of the current language.
    const std::string& name() const;
    const std::string& itemFrom() const;
    const std::string& description() const;

    // Set-up on every record read: the use effect and its values.
    engine::RecordStatus InitEffect();
    // The item ids of openNeedItems; empty when the text is empty (or not a list of numbers).
    std::vector<int32_t> GetNeedItems() const;
    // Equipment, type 3, chests, head icons and gift boxes show a quality frame.
    bool CanShowQuality() const;
    bool CanShowStars() const;

    template <class V>
    void Visit(V& v) {
        v.Field("id", id);
        v.Field("namecn", namecn);
        v.Field("nameen", nameen);
        v.Field("namect", namect);
        v.Field("itemType", itemType);
        v.Field("materailtype", materailtype);
        v.Field("icon", icon);
        v.Field("canUse", canUse);
        v.Field("itemLevel", itemLevel);
        v.Field("canSell", canSell);
        v.Field("price_Coin", price_Coin);
        v.Field("buyType", buyType);
        v.Field("shopPrice", shopPrice);
        v.Field("canUseInitiative", canUseInitiative);
        v.Field("canMerge", canMerge);
        v.Field("mergeTime", mergeTime);
        v.Field("maxCount", maxCount);
        v.Field("quality", quality);
        v.Field("stars", stars);
        v.Field("openNeedItems", openNeedItems);
        v.Field("storageUnit", storageUnit);
        v.Field("itemFromcn", itemFromcn);
        v.Field("itemFromen", itemFromen);
        v.Field("itemFromct", itemFromct);
        v.Field("descriptioncn", descriptioncn);
        v.Field("descriptionen", descriptionen);
        v.Field("descriptionct", descriptionct);
        v.Field("usedescription", usedescription);
        v.Field("useFuncArr", useFuncArr);
        v.Field("useEffect", useEffect);
        v.Field("useValues", useValues);
    }
};

class ItemTemplateManager {
public:
    ItemTemplateManager() = delete;
    static RecordTable<GameItemTemplate>& gameItems;

    // Reads "item.json" into gameItems.
    static engine::RecordStatus loadItemTemplateData();
    static const GameItemTemplate* GetGameItemTemplate(int32_t id) { return gameItems.Find(id); }
    // Ids of the props (7) and materials (13), in table order: the limited-time shop's choice.
    static std::vector<int32_t> GetLimitTimeitemIds();
};
