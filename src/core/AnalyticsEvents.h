#pragma once
// Everything the game reports to the analytics service, one operation per
// tracked event. Event names, keys and values are what the analytics reports
// are built on: keep them as they are. Every value is text; names of stages,
// quests and skills are their Chinese names whatever the language, and the
// empty text when the record is missing.
#include <cstdint>
#include <string>

class AnalyticsEvents {
public:
    AnalyticsEvents() = delete;
    // How a construction or upgrade was sped up.
    enum class SPEEDUPTYPE : int32_t { DIAMOND = 0, ADS = 1 };

    // The town hall's upgrade to `level`, from its start to its end.
    static void TrackBeginCityTownLevel(int32_t level);
    static void TrackEndCityTownLevel(int32_t level);
    static void TrackCityTownUpgrade_Diamond(int32_t level, SPEEDUPTYPE speedupType);
    static void TrackProsperityGift(int32_t giftId);
    static void TrackProsperityValue(int32_t proValue);
    static void TrackSteamValue(int32_t curSteamValue);
    static void TrackWaterValue(int32_t curWaterValue);
    // A main quest, from being given to being claimed.
    static void TrackBeginMainTask(int32_t taskId);
    static void TrackEndMainTask(int32_t taskId);
    static void TrackDayTask(int32_t taskId);
    static void TrackGrowingTask(int32_t taskId);
    // A stage battle: both outcomes begin when the battle screen opens; its end ends the one that happened.
    static void TrackBeginFight(int32_t levelId);
    static void TrackEndFight(int32_t levelId, bool isWin);
    static void TrackFightWatchAds(int32_t levelId, bool isWin);
    static void TrackOnhook(int32_t levelId, int32_t timer);
    static void TrackOnhookAdsSpeedup(int32_t levelId);
    static void TrackOnhook_GetReward(int32_t levelId);
    static void TrackGetFloating();
    static void TrackExtendMap(int32_t areaIndex);
    static void TrackHeroSkills(int32_t heroQuality, int32_t skillId);
    static void TrackLoadingEnd(bool isFirst);
    static void TrackGuide(int32_t guideIndex, int32_t guideStep);
    // Tutorial 0 (the main one) or 1 (the battle tutorial), from its start to its end.
    static void TrackBeginGuide(int32_t index);
    static void TrackEndGuide(int32_t index);
    static void TrackExitGame();
    static void TrackGetServerTime();
    static void TrackUpdateResources(const std::string& name);
    static void TrackLoadResources(const std::string& name);
};
