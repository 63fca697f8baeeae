#pragma once
// What the quest rows, the quest panel's main item and the prosperity gifts
// share: which rewards need room in the bag, the reward buttons' looks, the
// item tip of a reward and the toasts.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "army/OnhookGrid.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"

class QuestPanelTools {
public:
    QuestPanelTools() = delete;

    // Whether an id goes to the purse or unlocks a head icon rather than into the bag.
    static bool NeedsNoRoom(int32_t itemId);
    // The pairs that go into the bag: all but gold, diamonds and head icons. Equipment counts a
    // slot per piece; an id in neither table is left out, with a log line naming `who`.
    static std::vector<OnhookGrid> BagItems(std::span<const OnhookGrid> rewards, const std::string& who);
    // Whether the bag takes every pair that goes into it (an empty list always fits).
    static bool BagTakes(std::span<const OnhookGrid> rewards, const std::string& who);

    // The icon of an item or equipment id; null for an id of neither.
    static engine::SpritePtr IconOf(int32_t id);
    static int32_t QualityOf(int32_t id);
    // A reward button: its icon (child 0) and "x" with the amount (child 1); its quality
    // frames, when given, show the frame of the reward's quality.
    static void ShowReward(engine::GameObject* button, int32_t itemId, int32_t amount,
                           engine::GameObject* frames = nullptr);
    // The item tip at the button: nothing for gold, diamonds and an id without an item record.
    static void ShowItemTip(int32_t itemId, const engine::GameObject* button);
    // A short toast of that text ("" when the key is missing).
    static void Toast(const std::optional<std::string>& text);
    static void Toast(const std::string& text);
};
