#pragma once
// A read-only table of data records keyed by an integer: the first record of
// a key wins, and walking the table gives the records in the order they were
// added (the order of their first appearance in the data file). Callers rely
// on that order: chapters are counted by position, the tavern picks heroes in
// table order.
//
//   for (const GameItemTemplate& item : ItemTemplateManager::gameItems) ...
//   const ChapterConfig* chapter = MapcopyLevelTemplateManager::mapcopyChapters.Find(2);
//
// Records live at a fixed address for as long as the table holds them, so
// other records may point at them (a building's technologies and products).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

template <class T>
class RecordTable {
public:
    // Adds the record under `key` unless the key is taken: the kept record, or
    // nullptr when it was dropped (a dropped record is left as it was).
    T* TryAdd(int32_t key, T&& record) {
        if (index_.count(key)) return nullptr;
        records_.push_back(Entry{key, std::make_unique<T>(std::move(record))});
        T* kept = records_.back().record.get();
        index_.emplace(key, kept);
        return kept;
    }
    // The record of that key, or nullptr.
    const T* Find(int32_t key) const {
        auto it = index_.find(key);
        return it == index_.end() ? nullptr : it->second;
    }
    bool ContainsKey(int32_t key) const { return index_.count(key) != 0; }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    // By position in table order (0-based); `position` < size().
    const T& At(size_t position) const { return *records_[position].record; }
    int32_t KeyAt(size_t position) const { return records_[position].key; }
    // Only a load that starts over empties a table.
    void Clear() {
        index_.clear();
        records_.clear();
    }

private:
    struct Entry {
        int32_t key;
        std::unique_ptr<T> record;
    };

public:
    // Walks the records, in table order, as const references.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;
        const_iterator() = default;
        explicit const_iterator(typename std::vector<Entry>::const_iterator it) : it_(it) {}
        reference operator*() const { return *it_->record; }
        pointer operator->() const { return it_->record.get(); }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++it_;
            return old;
        }
        bool operator==(const const_iterator& other) const { return it_ == other.it_; }

    private:
        typename std::vector<Entry>::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(records_.begin()); }
    const_iterator end() const { return const_iterator(records_.end()); }

private:
    std::vector<Entry> records_;
    std::unordered_map<int32_t, T*> index_;
};
