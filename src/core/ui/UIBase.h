#pragma once
// Base component of the panels that the panel manager opens and closes.
// Showing a panel plays "uiopen" and hiding it "uiclose" (effect channel B);
// destroying it stops its routines. The helpers fill texts, images, buttons,
// quality frames, star rows and time texts, and act only on what they are
// given:
//
//   class UI_build_bank : public UIBase { ... };
//   SetText(txtCoins, bank->coins);
//   SetQuality(frame, item.quality);          // frame holds one child per quality from 1 up
//   SetText(txtTime, GetTime2(secondsLeft));
//
// A panel that needs OnEnable, OnDisable or OnDestroy of its own calls the
// base's first.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

class UIBase : public engine::Component {
public:
    const char* TypeName() const override { return "UIBase"; }

    // The panel's close or back button; each panel binds its own handler.
    engine::Handle<engine::ui::Button> btnClose_Back;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // ---- texts ("\n" typed as a backslash and an n becomes a line break)
    static void SetText(engine::ui::Text* text, int num);
    static void SetText(engine::GameObject* obj, int num);
    static void SetText(engine::ui::Text* text, const std::string& content);
    static void SetText(engine::GameObject* obj, const std::string& content);
    // Coloured by quality (-1: plain); a text with an outline takes the quality's outline colour.
    static void SetText(engine::ui::Text* text, const std::string& content, int quality);
    // The text of the child reached by one, two or three child indices.
    static void SetText(engine::GameObject* obj, int child, const std::string& content);
    static void SetText(engine::GameObject* obj, int child, int child2, const std::string& content);
    static void SetText(engine::GameObject* obj, int child, int child2, int child3,
                        const std::string& content);

    // ---- images
    static void SetImage(engine::ui::Image* image, engine::SpritePtr sprite);
    static void SetImage(engine::GameObject* obj, engine::SpritePtr sprite);
    // The transform forms: no sprite hides the object (rather than showing an empty image).
    static void SetImage(engine::ui::RectTransform* transform, engine::SpritePtr sprite);
    static void SetImage(engine::GameObject* obj, int child, engine::SpritePtr sprite);
    static void SetImage(engine::GameObject* obj, int child, int child2, engine::SpritePtr sprite);
    static void SetImage(engine::GameObject* obj, int child, int child2, int child3,
                         engine::SpritePtr sprite);

    // ---- buttons, visibility, frames and stars
    // The action becomes the button's only click listener.
    static void SetButton(engine::ui::Button* button, std::function<void()> action);
    static void SetActive(engine::GameObject* obj, bool IsActive);
    // 0 hides every child; otherwise only child quality - 1 shows.
    static void SetQuality(engine::GameObject* obj, int quality);
    // The first `star` children show, the rest hide.
    static void SetStars(engine::GameObject* obj, int star);
    // Line breaks as in SetText, each doubled line break made single, then the view scrolled to its top.
    static void SetScrollViewText(engine::ui::ScrollRect* scrollView, engine::ui::Text* text,
                                  const std::string& context);

    // ---- time texts (the unit words are the language's)
    // "1h5m": hours and minutes, seconds dropped; empty below a minute.
    static std::string GetTimeWithHourAndMin(int seconds);
    // "1h1m", "5m30s", "59s"; seconds only shown below an hour.
    static std::string GetTime(int seconds);
    // "1h 0m", "59m 59s", "59s".
    static std::string GetTime2(int seconds);
    // The Unix time in the device's time zone, "yyyy-MM-dd HH:mm:ss" (empty for a time
    // the calendar cannot show).
    static std::string GetTime3(int64_t seconds);

    // The two characters backslash and n replaced by a line break.
    static std::string ReplaceLineBreaks(std::string content);
};
