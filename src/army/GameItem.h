#pragma once
// One item or equipment instance in the bag or on a hero.
#include <cstdint>
#include <vector>

class GameItemTemplate;
class GameEquipTemplate;

class GameItem {
public:
    int32_t itemType = 0;  // GameConfig::ITEMTYPE_ITEM 0 or ITEMTYPE_EQUIP 1
    int32_t InstanceId = 0;
    int32_t templateId = 0;
    std::vector<int32_t> properties = std::vector<int32_t>(10, 0);  // ten values, never changed

    GameItem() = default;
    GameItem(int32_t _itemtype, int32_t insId, int32_t _templateId)
        : itemType(_itemtype), InstanceId(insId), templateId(_templateId) {}

    // The templates, looked up by templateId on first use and kept.
    const GameItemTemplate* GetItemTemplate() const;
    const GameEquipTemplate* GetEquipTemplate() const;
    void SetItemTemplate(const GameItemTemplate* t) { itemTemplate = t; }

    template <class V>
    void Visit(V& v) {
        v.Field("itemType", itemType);
        v.Field("InstanceId", InstanceId);
        v.Field("templateId", templateId);
        v.Field("properties", properties);
    }

private:
    mutable const GameItemTemplate* itemTemplate = nullptr;
    mutable const GameEquipTemplate* equipTemplate = nullptr;
};
