#pragma once
// A soldier type's fighting record at one level, made from its soldier-upgrade
// template on demand and never saved.
#include <string>
#include <vector>

#include "army/RoleData.h"

class SoldierData : public RoleData {
public:
    std::vector<std::string> actions;  // animation names by action
};
