/*
 * Builds the countdown bar and turns a remaining and a total time in seconds into its text and
 * fill. Build lays out the nodes and stores handles to them; Init empties the fill and sets the
 * name, and UpdateUI refreshes the rest through the helpers TimeText and Fill, which touch no
 * state. A part whose handle finds nothing is skipped.
 */
#include "panels/UI_building_time.h"

#include <algorithm>
#include <cstdio>

#include "engine/Layers.h"
#include "engine/ui/Builder.h"

using namespace engine;
using namespace engine::ui;

void UI_building_time::Build(GameObject& root) {
    const Theme& th = Theme::Get();
    root.SetLayer(Layers::UI);
    Place at = Place::At(Anchor::BottomLeft, 300, 96);
    at.pivot = {0.5f, 0};
    root.AddComponent<RectTransform>()->Apply(at);
    auto* bar = root.AddComponent<UI_building_time>();
    Image* back = MakeImage(&root, "img_bg", Place::BottomStrip(34), "ui_bar");
    back->raycastTarget = false;
    bar->img_progressBar = MakeFill(&root, "img_progressBar", Place::BottomStrip(34), "ui_bar_fill",
                                    Image::FillMethod::Horizontal, 0);
    Text* time = MakeText(&root, "text_time", Place::BottomStrip(34), "00:00:00", 24, th.textLight);
    AddOutline(time);
    bar->text_time = time;
    Text* name = MakeText(&root, "text_name", Place::TopStrip(50), "", 26, th.parchment);
    AddOutline(name);
    bar->text_name = name;
}

void UI_building_time::Start() {
    if (Image* fill = img_progressBar.Get()) fill->fillAmount = 0;
}

void UI_building_time::Init(const std::string& name) {
    if (Image* fill = img_progressBar.Get()) fill->fillAmount = 0;
    if (Text* t = text_name.Get()) t->SetText(name);
}

std::string UI_building_time::TimeText(int32_t time) {
    // A countdown overshot by an advert shows 00:00:00 for the moment it lasts.
    time = std::max(time, 0);
    char text[32];
    // Hours are not split into days: 3725 gives 01:02:05 and 360000 gives 100:00:00, which the
    // buffer still holds.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", time / 3600, (time % 3600) / 60, time % 60);
    return text;
}

float UI_building_time::Fill(int32_t time, int32_t maxTime) {
    if (maxTime <= 0) return 1;
    // With 30 of 120 seconds left this is 90 / 120 = 0.75; a time above maxTime stays at 0 and a
    // negative one at 1.
    return std::clamp(static_cast<float>(maxTime - time) / static_cast<float>(maxTime), 0.0f, 1.0f);
}

void UI_building_time::UpdateUI(int32_t time, int32_t maxTime) {
    if (Text* t = text_time.Get()) t->SetText(TimeText(time));
    if (Image* fill = img_progressBar.Get()) fill->fillAmount = Fill(time, maxTime);
}
