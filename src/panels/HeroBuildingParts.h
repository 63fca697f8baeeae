#pragma once
// Small pieces the hero-building panels (tavern, hero house, hero picker,
// barracks, smithy) lay out and fill alike: quality frames, star rows, texts
// in a quality's colour, list entries read safely, names read as numbers.
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/TextFormat.h"
#include "data/GameConfig.h"
#include "engine/GameObject.h"
#include "engine/ui/Builder.h"
#include "engine/ui/RichText.h"

namespace herobuildings {

inline engine::GameObject* Obj(engine::Component* c) { return c ? c->gameObject() : nullptr; }
inline std::string Key(const std::optional<std::string>& text) { return text.value_or(""); }

// Element `index` of a list, or "" outside it.
inline std::string Entry(const std::vector<std::string>& list, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)] : "";
}

// An object's name read as a whole decimal number, or nullopt.
inline std::optional<int32_t> NameNumber(const engine::GameObject* obj) {
    if (!obj) return std::nullopt;
    const std::string& name = obj->name();
    int32_t value = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
}

// One frame image per quality from 1 up, named "q1".."q6" (UIBase::SetQuality shows one).
inline void QualityFrames(engine::GameObject* parent) {
    for (int q = 1; q <= 6; ++q)
        engine::ui::MakeImage(parent, "q" + std::to_string(q), engine::ui::Place::Fill(),
                              "ui_frame_q" + std::to_string(q))
            ->raycastTarget = false;
}

// A row of seven star images (UIBase::SetStars shows the first n).
inline engine::GameObject* StarRow(engine::GameObject* parent, const engine::ui::Place& place) {
    using namespace engine::ui;
    HorizontalLayoutGroup* stars = MakeRow(parent, "Stars", place, 0);
    stars->childAlignment = Anchor::Center;
    for (int i = 0; i < 7; ++i)
        MakeImage(Obj(stars), "Star" + std::to_string(i), Place::Center(18, 18), "ui_star")->raycastTarget =
            false;
    return Obj(stars);
}

inline engine::ui::Text* Label(engine::GameObject* parent, const std::string& name,
                               const engine::ui::Place& place, float size = 28,
                               engine::ui::Anchor align = engine::ui::Anchor::Center) {
    return engine::ui::MakeText(parent, name, place, "", size, engine::ui::Theme::Get().textLight, align);
}

// A name in its quality's colour, the outline (if any) tinted with the quality's outline colour.
inline void SetQualityName(engine::ui::Text* text, const std::string& name, int32_t quality) {
    if (!text) return;
    const auto& colours = GameConfig::QualityColor;
    const bool known = quality >= 0 && static_cast<size_t>(quality) < colours.size();
    text->SetText(known ? FormatText(colours[static_cast<size_t>(quality)], name) : name);
    const auto& outlines = GameConfig::QualityOutlineColor;
    engine::Color c;
    if (auto* outline = text->gameObject()->GetComponent<engine::ui::Outline>())
        if (quality >= 0 && static_cast<size_t>(quality) < outlines.size() &&
            engine::ui::RichText::ParseColor(outlines[static_cast<size_t>(quality)], c))
            outline->effectColor = c;
}

// A name put through the quality colour format, as texts that embed it take it.
inline std::string QualityColoured(const std::string& name, int32_t quality) {
    const auto& colours = GameConfig::QualityColor;
    return quality >= 0 && static_cast<size_t>(quality) < colours.size()
               ? FormatText(colours[static_cast<size_t>(quality)], name)
               : name;
}

}  // namespace herobuildings
