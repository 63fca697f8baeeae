#pragma once
// A one-line (or multi-line) text entry: tap it to focus, type (SDL text
// input through the engine's input events), Backspace deletes, Return or a
// tap elsewhere ends the edit. Shows a placeholder while empty and a blinking
// caret while focused.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class InputField : public ComponentT<InputField, Selectable>,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IKeyboardHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Password };
    const char* TypeName() const override { return "InputField"; }
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    // A thin image the field moves to the end of the text (a child of the text).
    Handle<Graphic> caret;
    int characterLimit = 0;  // characters (not bytes); 0: none
    ContentType contentType = ContentType::Standard;
    bool multiLine = false;
    bool readOnly = false;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return run_.focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnSelect() override;
    void OnDeselect() override;
    bool OnKeyboardEvent(const InputEvent& e) override;

private:
    // Focus and caret blink; a copy starts unfocused.
    struct Run {
        bool focused = false;
        float blinkStart = 0;
        Run() = default;
        Run(const Run&) {}
        Run& operator=(const Run&) { return *this; }
    };
    void Insert(std::string_view typed);
    void Backspace();
    bool Accepts(char32_t cp, const std::u32string& current) const;
    std::string Limit(std::string text) const;
    void UpdateLabel();
    void UpdateCaret();
    std::string text_;
    Run run_;
};

}  // namespace engine::ui
