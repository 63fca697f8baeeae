#pragma once
// The saved record of one museum collection: how many of each of its items
// have been collected, and how many complete sets were rewarded.
#include <cstdint>
#include <vector>

class GameMuseumTemplate;

class MuseumItemData {
public:
    int32_t museumTemplateId = 0;
    std::vector<int32_t> itemHadCount;  // one count per item of the template's itemIds
    int32_t hadGetCount = 0;            // complete sets rewarded so far

    // A collection with nothing collected yet, as the museum panel makes it.
    static MuseumItemData Make(const GameMuseumTemplate& museum);

    // The collection's template, or null.
    const GameMuseumTemplate* GetTemplate() const;
    bool IsOwnItem(int32_t gameItemId) const;
    // One more of the item at its first place in the collection; nothing when it is not part of it.
    void AddItem(int32_t itemTemplateId) { AddItem(itemTemplateId, 1); }
    void AddItem(int32_t itemTemplateId, int32_t count);
    // Complete sets: the smallest of the counts (0 without counts, and 0 while the record
    // has fewer counts than its collection has items).
    int32_t HadGetAllCount() const;
    // Whether anything has been collected.
    bool CanShow() const;

    template <class V>
    void Visit(V& v) {
        v.Field("museumTemplateId", museumTemplateId);
        v.Field("itemHadCount", itemHadCount);
        v.Field("hadGetCount", hadGetCount);
    }
};
