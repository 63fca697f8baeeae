#pragma once
// What a hero's strength still needs: the time to full as the hero panels show
// it and the diamonds that fill it at once. Shared by the hero detail panel,
// the hero house and the building hero picker.
//
//   SetText(txtTime, UIBase::GetTime2(HeroStrengthRefill::TimeToFull(hero)));
//   pay->Open(GameConfig::DIAMONDID, HeroStrengthRefill::Price(hero), hint, refill);
//
// The time counts whole recovery steps: recoverStrengthTime x ((strengthMax -
// strength) / recoverStrengthValue, truncated) - restTimer. Where that gives 0
// or less (less than one step missing) the time of the running step is shown,
// recoverStrengthTime - restTimer, never below 0. The price is
// ceil(StrengthCostRate x n) in single precision, n the started 10-second
// steps of the whole-step time; with less than one recovery step missing (or
// no recovery) n is 1: a hero below full pays for one step, never less, and a
// price is never negative.
#include <cstdint>

class HeroData;

class HeroStrengthRefill {
public:
    HeroStrengthRefill() = delete;
    // The recovery time as reckoned in whole steps; 0 or less when under one step is missing.
    static int32_t RecoverTime(const HeroData& hero);
    // Seconds shown until full; 0 for a full hero.
    static int32_t TimeToFull(const HeroData& hero);
    // The 10-second steps a refill pays for; 0 for a full hero, else at least 1.
    static int32_t Steps(const HeroData& hero);
    // Diamonds that fill the hero up; 0 for a full hero.
    static int32_t Price(const HeroData& hero);
};
