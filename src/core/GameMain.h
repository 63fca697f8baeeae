#pragma once
// The city scene's main object. So far only what the save records need of it:
// the player record, made or read at login and held for the whole game.
#include <memory>

#include "core/PlayerData.h"

class GameMain {
public:
    static inline std::unique_ptr<PlayerData> player;
};
