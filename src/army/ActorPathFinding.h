#pragma once
// The walker of a hero's city figure: every hero record owns one and steps it
// each frame (HeroData::update). It keeps no state of its own; the hero's
// AiState (GameConfig::HeroAiState) and its figure hold it all.
class HeroData;

class ActorPathFinding {
public:
    // The per-frame step.
    void updateHeroAi(HeroData& hero);
};
