#pragma once
// The analytics service. The desktop stand-in appends one JSON line per call
// to "<persistent>/.engine/analytics.jsonl" (time, kind, event name, text
// pairs, user and channel) and, with debug output on, logs it too. Sending
// never fails visibly and never blocks for long.
//
//   Analytics::Start(appKey, "TapTap");
//   Analytics::SetUserId(deviceId);
//   Analytics::Event("GetServerTime");
//   Analytics::BeginEvent("MainTask", {{"questid", "3"}, {"questname", name}});
#include <string>
#include <utility>
#include <vector>

namespace engine {

using AnalyticsPairs = std::vector<std::pair<std::string, std::string>>;

class Analytics {
public:
    static void SetDebugMode(bool on);
    static void Start(const std::string& appKey, const std::string& channel);
    static bool started();
    static void SetUserId(const std::string& userId);
    // The service's own identifier of this device, made once and kept in the persistent folder.
    static std::string DeviceId();

    static void Event(const std::string& name, const AnalyticsPairs& pairs = {});
    static void BeginEvent(const std::string& name, const AnalyticsPairs& pairs = {});
    static void EndEvent(const std::string& name, const AnalyticsPairs& pairs = {});

    // Where the lines go.
    static std::string LogPath();
    static void Reset();
};

}  // namespace engine
