#pragma once
// A save text is the city's JSON and the player's JSON joined by the first "|"
// outside a text.
#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace testsupport {

// The city half and the player half; a text without the bar is all city.
std::pair<std::string, std::string> SaveHalves(const std::string& save);

// Both halves parsed. A save without the bar fails the test and reads as two nulls.
std::pair<nlohmann::json, nlohmann::json> SaveJsonHalves(const std::string& save);

}  // namespace testsupport
