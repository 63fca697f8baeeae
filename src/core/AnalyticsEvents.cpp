/*
 * Turns game events into calls on engine::Analytics, each with an event name and, for nearly all,
 * a list of text pairs. The small helpers above the methods format numbers, look up record names
 * and build the pairs shared by stage and quest events. Nothing is stored here: a timed event is a
 * BeginEvent and a later EndEvent that must arrive at the same name, so both sides have to build
 * it in the same way.
 */
#include "core/AnalyticsEvents.h"

#include "data/GameConfig.h"
#include "data/GameQuestTemplate.h"
#include "data/GameSkillTemplate.h"
#include "data/MapcopyLevelTemplate.h"
#include "engine/platform/Analytics.h"

using engine::Analytics;
using engine::AnalyticsPairs;

namespace {

std::string N(int32_t value) { return std::to_string(value); }

// A missing record gives empty text instead of stopping the report, so the event still goes out
// with its id. The quest and skill lookups work alike.
std::string StageName(int32_t levelId) {
    auto stage = MapcopyLevelTemplateManager::GetMapcopyLevelTemplate(levelId);
    return stage ? stage->nameCn : std::string();
}

std::string QuestName(int32_t questId) {
    auto quest = GameQuestTemplateManager::GetGameQuestTemplate(questId);
    return quest ? quest->nameCn : std::string();
}

std::string SkillName(int32_t skillId) {
    auto skill = GameSkillTemplateManager::GetGameSkillTemplate(skillId);
    return skill ? skill->namecn : std::string();
}

AnalyticsPairs Stage(int32_t levelId) { return {{"levelid", N(levelId)}, {"levelname", StageName(levelId)}}; }

AnalyticsPairs Quest(int32_t taskId) { return {{"questid", N(taskId)}, {"questname", QuestName(taskId)}}; }

}  // namespace

// The level is part of the event name, so each level is timed as an event of its own: level 5
// begins "CityTownLevel_5", and only an end call with 5 closes it.
void AnalyticsEvents::TrackBeginCityTownLevel(int32_t level) {
    Analytics::BeginEvent("CityTownLevel_" + N(level), {{"currentlevel", N(level)}});
}

void AnalyticsEvents::TrackEndCityTownLevel(int32_t level) {
    Analytics::EndEvent("CityTownLevel_" + N(level), {{"currentlevel", N(level)}});
}

// The level passed in is the one before the upgrade: 4 reports currentlevel 4 and nextlevel 5. A
// speedup type other than ADS is reported as Diamond.
void AnalyticsEvents::TrackCityTownUpgrade_Diamond(int32_t level, SPEEDUPTYPE speedupType) {
    Analytics::Event(
        std::string("CityTownUpgradeSpeedup_") + (speedupType == SPEEDUPTYPE::ADS ? "Ads" : "Diamond"),
        {{"currentlevel", N(level)}, {"nextlevel", N(level + 1)}});
}

void AnalyticsEvents::TrackProsperityGift(int32_t giftId) {
    Analytics::Event("ProsperityGift", {{"giftid", N(giftId)}});
}

void AnalyticsEvents::TrackProsperityValue(int32_t proValue) {
    Analytics::Event("Prosperity", {{"prosperity", N(proValue)}});
}

void AnalyticsEvents::TrackSteamValue(int32_t curSteamValue) {
    Analytics::Event("SteamValue", {{"steamvalue", N(curSteamValue)}});
}

void AnalyticsEvents::TrackWaterValue(int32_t curWaterValue) {
    Analytics::Event("WaterValue", {{"watervalue", N(curWaterValue)}});
}

void AnalyticsEvents::TrackBeginMainTask(int32_t taskId) { Analytics::BeginEvent("MainTask", Quest(taskId)); }

void AnalyticsEvents::TrackEndMainTask(int32_t taskId) { Analytics::EndEvent("MainTask", Quest(taskId)); }

void AnalyticsEvents::TrackDayTask(int32_t taskId) { Analytics::Event("DayTask", Quest(taskId)); }

void AnalyticsEvents::TrackGrowingTask(int32_t taskId) { Analytics::Event("GrowingTask", Quest(taskId)); }

// The outcome is not known yet, so both events begin with the same pairs, and TrackEndFight later
// picks one by isWin. The two names must match the ones used there.
void AnalyticsEvents::TrackBeginFight(int32_t levelId) {
    AnalyticsPairs pairs = Stage(levelId);
    Analytics::BeginEvent("FightSucc", pairs);
    Analytics::BeginEvent("FightFail", pairs);
}

void AnalyticsEvents::TrackEndFight(int32_t levelId, bool isWin) {
    Analytics::EndEvent(isWin ? "FightSucc" : "FightFail", Stage(levelId));
}

void AnalyticsEvents::TrackFightWatchAds(int32_t levelId, bool isWin) {
    Analytics::Event(isWin ? "Fight_SUCC_WatchAds" : "Fight_Fail_WatchAds", Stage(levelId));
}

void AnalyticsEvents::TrackOnhook(int32_t levelId, int32_t timer) {
    AnalyticsPairs pairs = Stage(levelId);
    // Added after levelid and levelname. The number is sent as given with no conversion, so the
    // caller must pass hours.
    pairs.emplace_back("timehours", N(timer));
    Analytics::Event("Onhook_Start", pairs);
}

void AnalyticsEvents::TrackOnhookAdsSpeedup(int32_t levelId) {
    Analytics::Event("Onhook_AdsSpeedup", Stage(levelId));
}

void AnalyticsEvents::TrackOnhook_GetReward(int32_t levelId) {
    Analytics::Event("Onhook_GetReward", Stage(levelId));
}

void AnalyticsEvents::TrackGetFloating() { Analytics::Event("GetFloating"); }

void AnalyticsEvents::TrackExtendMap(int32_t areaIndex) {
    Analytics::Event("ExtendMap", {{"areaindex", N(areaIndex)}});
}

void AnalyticsEvents::TrackHeroSkills(int32_t heroQuality, int32_t skillId) {
    const auto& qualities = GameConfig::qualityDesc;
    // The quality is used as an index into the table, so both ends are checked first; a value
    // outside it reports an empty quality and the event is still sent.
    std::string quality = heroQuality >= 0 && heroQuality < static_cast<int32_t>(qualities.size())
                              ? qualities[heroQuality]
                              : "";
    Analytics::Event("HeroInfo",
                     {{"quality", quality}, {"skillid", N(skillId)}, {"skillname", SkillName(skillId)}});
}

void AnalyticsEvents::TrackLoadingEnd(bool isFirst) {
    Analytics::Event(isFirst ? "LoadingEnd_First" : "LoadingEnd",
                     {{"loadingok", isFirst ? "第一次加载成功" : "加载成功"}});
}

void AnalyticsEvents::TrackGuide(int32_t guideIndex, int32_t guideStep) {
    Analytics::Event("Guide", {{"引导ID", N(guideIndex)}, {"当前引导第几步", N(guideStep)}});
}

// The name counts from one, so index 0 becomes "BeginGuide1". TrackEndGuide uses the same
// "BeginGuide" prefix, since an end under another name would not close this event.
void AnalyticsEvents::TrackBeginGuide(int32_t index) { Analytics::BeginEvent("BeginGuide" + N(index + 1)); }

void AnalyticsEvents::TrackEndGuide(int32_t index) { Analytics::EndEvent("BeginGuide" + N(index + 1)); }

void AnalyticsEvents::TrackExitGame() { Analytics::Event("ExitGame"); }

void AnalyticsEvents::TrackGetServerTime() { Analytics::Event("GetServerTime"); }

void AnalyticsEvents::TrackUpdateResources(const std::string& name) {
    Analytics::Event("DownloadResources", {{"downloadfile", name}});
}

void AnalyticsEvents::TrackLoadResources(const std::string& name) {
    Analytics::Event("loadresources", {{"loadfile", name}});
}
