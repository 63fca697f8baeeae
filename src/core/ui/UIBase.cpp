/*
 * Plays one sound when a panel is enabled and another when it is disabled, stops its routines when
 * it is destroyed, and supplies the static helpers with which panels fill their widgets. Overloads
 * that take an object or child indices look up the widget and pass on to a simpler overload, so
 * null checks and line-break handling sit in one place. The helpers keep no state between calls.
 * Most time helpers split seconds into parts and join them with the language's words or formats.
 */
#include "core/ui/UIBase.h"

#include <ctime>

#include "core/AudioManager.h"
#include "core/GameTools.h"
#include "core/TextFormat.h"
#include "data/GameConfig.h"
#include "data/TextConstant.h"
#include "engine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

using engine::GameObject;
using engine::ui::Text;

void UIBase::OnEnable() { AudioManager::PlayAudioEffectB(AudioManager::OPENUI); }

void UIBase::OnDisable() {
    // No player left means the scene is being torn down: nothing could be heard,
    // and asking for one would make a new player in a dying scene.
    if (AudioManager::EffectChannelB()) AudioManager::PlayAudioEffectB(AudioManager::CLOSEUI);
}

void UIBase::OnDestroy() { engine::Routines::StopAll(this); }

std::string UIBase::ReplaceLineBreaks(std::string content) {
    // The search resumes just past the break it wrote, so replaced text is not scanned again.
    for (size_t at = content.find("\\n"); at != std::string::npos; at = content.find("\\n", at + 1))
        content.replace(at, 2, "\n");
    return content;
}

namespace {
Text* TextOf(const GameObject* obj) { return obj ? obj->GetComponent<Text>() : nullptr; }

// Follows one child index per level: {2, 0} takes child 2 and then that child's child 0.
GameObject* Descend(GameObject* obj, std::initializer_list<int> path) {
    for (int i : path) obj = GameTools::GetChildTrans(obj, i);
    return obj;
}

std::string Unit(const std::optional<std::string>& word) { return word.value_or(""); }
}  // namespace

void UIBase::SetText(Text* text, int num) {
    if (text) text->SetText(std::to_string(num));
}
void UIBase::SetText(GameObject* obj, int num) { SetText(TextOf(obj), num); }

void UIBase::SetText(Text* text, const std::string& content) {
    if (text) text->SetText(ReplaceLineBreaks(content));
}
void UIBase::SetText(GameObject* obj, const std::string& content) { SetText(TextOf(obj), content); }

void UIBase::SetText(Text* text, const std::string& content, int quality) {
    if (!text) return;
    std::string shown = ReplaceLineBreaks(content);
    const auto& colours = GameConfig::QualityColor;
    // A quality outside the colour table, -1 included, leaves the text plain instead of indexing
    // past the table.
    if (quality != -1 && quality >= 0 && quality < static_cast<int>(colours.size())) {
        shown = FormatText(colours[static_cast<size_t>(quality)], shown);
        if (auto* outline = text->gameObject()->GetComponent<engine::ui::Outline>()) {
            engine::Color c;
            const auto& outlines = GameConfig::QualityOutlineColor;
            // The outline table is checked on its own because it may be shorter than the colour
            // table; a colour that does not parse leaves the outline as it is.
            if (quality < static_cast<int>(outlines.size()) &&
                engine::ui::RichText::ParseColor(outlines[static_cast<size_t>(quality)], c))
                outline->effectColor = c;
        }
    }
    text->SetText(shown);
}

void UIBase::SetText(GameObject* obj, int child, const std::string& content) {
    SetText(Descend(obj, {child}), content);
}
void UIBase::SetText(GameObject* obj, int child, int child2, const std::string& content) {
    SetText(Descend(obj, {child, child2}), content);
}
void UIBase::SetText(GameObject* obj, int child, int child2, int child3, const std::string& content) {
    SetText(Descend(obj, {child, child2, child3}), content);
}

void UIBase::SetImage(engine::ui::Image* image, engine::SpritePtr sprite) {
    if (image) image->sprite = std::move(sprite);
}
void UIBase::SetImage(GameObject* obj, engine::SpritePtr sprite) {
    if (obj) SetImage(obj->GetComponent<engine::ui::Image>(), std::move(sprite));
}
// Giving a sprite later does not activate a hidden object again, so a caller that reuses one must
// show it itself.
void UIBase::SetImage(engine::ui::RectTransform* transform, engine::SpritePtr sprite) {
    if (!transform) return;
    if (!sprite) {
        transform->gameObject()->SetActive(false);
        return;
    }
    SetImage(transform->gameObject()->GetComponent<engine::ui::Image>(), std::move(sprite));
}
void UIBase::SetImage(GameObject* obj, int child, engine::SpritePtr sprite) {
    // Goes through the transform form, so a missing sprite hides the child, which the plain object
    // form does not do.
    SetImage(engine::ui::RectTransform::Of(Descend(obj, {child})), std::move(sprite));
}
void UIBase::SetImage(GameObject* obj, int child, int child2, engine::SpritePtr sprite) {
    SetImage(engine::ui::RectTransform::Of(Descend(obj, {child, child2})), std::move(sprite));
}
void UIBase::SetImage(GameObject* obj, int child, int child2, int child3, engine::SpritePtr sprite) {
    SetImage(engine::ui::RectTransform::Of(Descend(obj, {child, child2, child3})), std::move(sprite));
}

void UIBase::SetButton(engine::ui::Button* button, std::function<void()> action) {
    if (!button) return;
    // Old listeners go first, so a panel that is filled twice does not run its action twice per
    // click; an empty action leaves the button without any.
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}

void UIBase::SetActive(GameObject* obj, bool IsActive) {
    if (obj) obj->SetActive(IsActive);
}

void UIBase::SetQuality(GameObject* obj, int quality) {
    if (!obj) return;
    // Quality 3 shows child 2 alone; a quality above the child count shows none.
    for (int i = 0; i < obj->childCount(); ++i) obj->GetChild(i)->SetActive(quality != 0 && i == quality - 1);
}

void UIBase::SetStars(GameObject* obj, int star) {
    if (!obj) return;
    for (int i = 0; i < obj->childCount(); ++i) obj->GetChild(i)->SetActive(i < star);
}

void UIBase::SetScrollViewText(engine::ui::ScrollRect* scrollView, Text* text, const std::string& context) {
    std::string s = ReplaceLineBreaks(context);
    // One pass from the left, as a plain replace does: three breaks become two.
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // The extra ++i steps over the second break of a pair, so it cannot pair up again with a
        // third.
        if (s[i] == '\n' && i + 1 < s.size() && s[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    if (text) text->SetText(out);
    if (scrollView) scrollView->SetVerticalNormalizedPosition(1);
}

std::string UIBase::GetTimeWithHourAndMin(int seconds) {
    // The operators run left to right: 3900 gives h = 1, then 3900 % 3600 = 300 and 300 / 60 = 5.
    int h = seconds / 3600, m = seconds % 3600 / 60;
    std::string out;
    if (h > 0) out += std::to_string(h) + Unit(TextConstant::common_hour());
    if (m > 0) out += std::to_string(m) + Unit(TextConstant::common_min());
    return out;
}

std::string UIBase::GetTime(int seconds) {
    // Zero would skip every part below and return an empty text, so it takes the minutes format
    // instead.
    if (seconds == 0) return FormatText(Unit(TextConstant::common_mins()), 0, 0);
    int h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    std::string out;
    if (h > 0) out += std::to_string(h) + Unit(TextConstant::common_hour());
    if (m > 0) out += std::to_string(m) + Unit(TextConstant::common_min());
    // With an hour present the seconds are dropped: 3605 gives the hour part alone.
    if (h == 0 && s > 0) out += std::to_string(s) + Unit(TextConstant::common_sec());
    return out;
}

std::string UIBase::GetTime2(int seconds) {
    int h = seconds / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    if (h > 0) return FormatText(Unit(TextConstant::common_hourmin()), h, m);
    // No full hour is left here, so 59 takes the seconds format and 60 the minutes format with 1
    // and 0.
    if (seconds % 3600 < 60) return FormatText(Unit(TextConstant::common_secformat()), s);
    return FormatText(Unit(TextConstant::common_mins()), m, s);
}

std::string UIBase::GetTime3(int64_t seconds) {
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Far beyond any calendar year (a mail's time is up to 19 digits of milliseconds).
    if (!localtime_r(&t, &local)) return "";
    char buffer[64];
    // A result of 0 means the text did not fit and the buffer cannot be relied on.
    if (std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local) == 0) return "";
    return buffer;
}
