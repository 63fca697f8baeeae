#include "army/ActorPathFinding.h"

#include "army/HeroData.h"
#include "engine/Log.h"

void ActorPathFinding::updateHeroAi(HeroData&) {
    // Called every frame for every hero: one line for the whole run.
    static bool told = false;
    if (told) return;
    told = true;
    engine::Log::Info("heroes: walking in the city is not built yet");
}
