/*
 * Cuts a save text at its first bar outside strings, giving the halves as text or as parsed JSON.
 */
#include "support/SaveHalves.h"

#include <gtest/gtest.h>

#include "engine/records/JsonText.h"

namespace testsupport {

std::pair<std::string, std::string> SaveHalves(const std::string& save) {
    const size_t bar = engine::JsonText::FindOutsideStrings(save, '|');
    if (bar == std::string::npos) return {save, ""};
    return {save.substr(0, bar), save.substr(bar + 1)};
}

std::pair<nlohmann::json, nlohmann::json> SaveJsonHalves(const std::string& save) {
    const size_t bar = engine::JsonText::FindOutsideStrings(save, '|');
    EXPECT_NE(bar, std::string::npos) << "a save without the bar between its halves";
    // The expectation above does not end the function. Without this return npos + 1 would wrap to
    // 0 and the whole text would be parsed as the player's half.
    if (bar == std::string::npos) return {};
    return {nlohmann::json::parse(save.substr(0, bar)), nlohmann::json::parse(save.substr(bar + 1))};
}

}  // namespace testsupport
