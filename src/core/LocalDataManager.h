#pragma once
// Small lists and counters kept in the platform's key-value store (the "new"
// marks of the build menu and the hero list, the item shop's offer, the
// floating boxes taken today, the products unlocked so far, the tutorial's
// progress), and whole text files in the app's persistent folder (the save
// file "playerdata").
//
//   LocalDataManager::AddHeroInsId(hero.instanceId);        // marks the hero button
//   const auto& ids = LocalDataManager::OpenStructures();   // as stored now
//   LocalDataManager::SaveFile(saveText, "playerdata");
//
// The id lists are stored as decimal numbers joined by "," ("" for none); the
// product list as a JSON array ("[12,40]").
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mainscreen/GuideProgress.h"

class LocalDataManager {
public:
    LocalDataManager() = delete;
    static inline const std::string STRUCTUREFLAG = "openStructureIds";
    static inline const std::string ADDHEROINSFLAG = "addHeroInsIds";
    static inline const std::string TimelimitedCommodity = "TimelimitedCommodityIds";
    static inline const std::string guidesaveflag = "guidesaveflag";
    static inline const std::string openedProducts = "openedProductIds";
    static inline const std::string PiaoFuBoxTodayGetNumKey = "PiaoFuBoxTodayGetNum";

    // Item ids of the products some building has unlocked: those loaded at the start plus those added since.
    static std::vector<int32_t>& openProductIds;

    // Building template ids the last town-hall upgrade unlocked. Reading
    // replaces the list with what is stored and returns it; writing stores a
    // list and switches the build button's mark on when it is not empty.
    static const std::vector<int32_t>& OpenStructures();
    static void OpenStructures(const std::vector<int32_t>& list);
    // Instance ids of the heroes gained since the hero list was last closed; the hero button's mark.
    static const std::vector<int32_t>& AddHeroInsIds();
    static void AddHeroInsIds(const std::vector<int32_t>& list);
    static void AddHeroInsId(int32_t insId);
    // The item shop's offer: the time of its last draw, then the ids on offer.
    static std::vector<int32_t> TimelimitedShop();
    static void TimelimitedShop(const std::vector<int32_t>& list);
    // Floating boxes taken today.
    static int32_t PiaoFuBoxTodayGetNum();
    static void PiaoFuBoxTodayGetNum(int32_t count);
    // The tutorial's progress; null or nothing stores / reads as none.
    static void SaveGuideFile(const GuideProgress* guide);
    static std::optional<GuideProgress> GetGuideProgress();
    // Replaces openProductIds with the stored list, when one is stored.
    static void LoadOpenProductIds();
    // Records a newly unlocked product (stored at once) and tells the quests.
    static void AddOpenProductItemId(int32_t itemId);
    // Tells the quests of every product made so far.
    static void CheckOpenProductItemQuestion();

    // Files of the persistent folder, by name.
    static bool HadLocalData(const std::string& filename);
    // The whole file, a leading byte-order mark skipped; the empty text when it does not exist.
    static std::string ReadFile(const std::string& path);
    // Replaces the file with the text (UTF-8, no byte-order mark); the old
    // file stays whole until the new one is complete.
    static bool SaveFile(const std::string& context, const std::string& path);
    // Empties the mark lists, the tutorial's progress and the product list in the store (developer console).
    static void Init();

private:
    static std::vector<int32_t>& openStructureIds;
    static std::vector<int32_t>& addHeroInsIds;
};
