#pragma once
// The listener that hands quest rewards over: each reward the registry
// raises goes to the player (gold and diamonds to the purse, collectibles to
// the museum, head icons unlocked, everything else into the bag), with a gain
// tip and a save. One per city scene, on its singleton root; it listens from
// the moment it is made, so it is there before the first claim.
#include "core/SceneSingleton.h"

class QuestEventArgs;

class QuestNotification : public SceneSingleton<QuestNotification> {
public:
    const char* TypeName() const override { return "QuestNotification"; }
    void Awake() override;
    void OnDestroy() override;
    void OnReward(const void* sender, QuestEventArgs& e);
};
