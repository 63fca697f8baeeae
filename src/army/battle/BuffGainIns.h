#pragma once
// The passive-skill effects on one battle unit for the current round: rebuilt
// from nothing at every round start, so they last one round. Never saved.
#include <cstdint>
#include <vector>

class BuffGainIns {
public:
    std::vector<int32_t> usrBuffIds;  // every passive applied this round, repeats kept (the line's icons)
    float Damage_Up = 0;              // percent added to the damage the unit deals
    float Crit_Up = 0;                // percent added to its critical value
    float CritSub_Up = 0;             // percent added to its critical resistance
    float otehr_Damange = 0;          // percent added to the damage it takes
    float otehr_Mitigation = 0;       // percent taken off the damage it takes
    int32_t PenetrateNum = 0;         // lines a piercing strike reaches; 0 means 2
    int32_t PenetrateDamage = 0;      // the highest applied; no rule reads it
    int32_t ThornsDamageDefen = 0;    // percent taken off a charge's recoil

    void ResetData() { *this = BuffGainIns{}; }
};
