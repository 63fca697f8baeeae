/*
 * Holds the typed text as UTF-8, edits it at its end by whole code points and mirrors it into the
 * label, the placeholder and the caret. Activating or deactivating only changes the event system's
 * selection; OnSelect and OnDeselect switch the focus flag that lets keyboard events in. Edits
 * refresh the label before listeners are told, so a listener finds the display up to date.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include <cmath>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

// Judges one code point against the text before it. Since typing goes to the end, a minus fits
// only in an empty field, and "1.5" takes more digits but no second point.
bool InputField::Accepts(char32_t cp, const std::u32string& cur) const {
    if (cp < 32 && !(multiLine && cp == '\n')) return false;
    switch (contentType) {
        case ContentType::IntegerNumber:
            return (cp >= '0' && cp <= '9') || (cp == '-' && cur.empty());
        case ContentType::DecimalNumber:
            return (cp >= '0' && cp <= '9') || (cp == '-' && cur.empty()) ||
                   (cp == '.' && cur.find(U'.') == std::u32string::npos);
        case ContentType::Alphanumeric:
            return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        default:
            return true;
    }
}

// The limit counts code points and not bytes, so a cut never splits a character's encoding. Zero
// or less means no limit.
std::string InputField::Limit(std::string text) const {
    if (characterLimit <= 0) return text;
    std::u32string cps = DecodeUtf8(text);
    if (static_cast<int>(cps.size()) <= characterLimit) return text;
    cps.resize(characterLimit);
    return EncodeUtf8(cps);
}

// The comparison comes after the limit: with a limit of 3, setting "abcd" over "abc" changes
// nothing and notifies nobody.
void InputField::SetText(std::string text) {
    text = Limit(std::move(text));
    if (text == text_) return;
    text_ = std::move(text);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limit(std::move(text));
    UpdateLabel();
}

// Refused characters are skipped and the rest kept, so pasting "1a2" into an integer field adds
// "12". Each is checked against the text grown so far, and listeners hear once for the whole
// piece.
void InputField::Insert(std::string_view typed) {
    std::u32string cur = DecodeUtf8(text_);
    bool changed = false;
    for (char32_t cp : DecodeUtf8(typed)) {
        if (characterLimit > 0 && static_cast<int>(cur.size()) >= characterLimit) break;
        if (cp == '\r') cp = '\n';
        if (!Accepts(cp, cur)) continue;
        cur.push_back(cp);
        changed = true;
    }
    if (!changed) return;
    text_ = EncodeUtf8(cur);
    UpdateLabel();
    // Restarting the blink puts the caret in its visible half while the player types.
    run_.blinkStart = Time::unscaledTime();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::u32string cur = DecodeUtf8(text_);
    cur.pop_back();
    text_ = EncodeUtf8(cur);
    UpdateLabel();
    run_.blinkStart = Time::unscaledTime();
    onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent.Get()) {
        t->richText = false;  // what the player types is shown as typed
        // One star stands for each code point; counting bytes would show too many for accented
        // letters.
        if (contentType == ContentType::Password)
            t->SetText(std::string(DecodeUtf8(text_).size(), '*'));
        else
            t->SetText(text_);
    }
    if (Graphic* p = placeholder.Get()) {
        bool show = text_.empty();
        if (p->gameObject()->activeSelf() != show) p->gameObject()->SetActive(show);
    }
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Graphic* c = caret.Get();
    if (!c) return;
    // The caret is on for the first half of each second: 1.2 s after the start it shows, at 1.7 s
    // it is hidden.
    bool blinkOn = std::fmod(Time::unscaledTime() - run_.blinkStart, 1.0f) < 0.5f;
    bool show = run_.focused && blinkOn && !readOnly;
    if (c->gameObject()->activeSelf() != show) c->gameObject()->SetActive(show);
    Text* t = textComponent.Get();
    RectTransform* crt = c->rectTransform();
    if (!show || !t || !crt) return;
    Rect at = t->CaretAtEnd();
    RectTransform* trt = t->rectTransform();
    Vector2 pivot = trt ? trt->pivot() : Vector2{0.5f, 0.5f};
    // With the anchors at the text's pivot and the caret's own pivot in its lower-left corner, the
    // position set below places that corner.
    crt->SetAnchors(pivot, pivot);
    crt->SetPivot({0, 0});
    // The width follows the font but stays at least 2: size 40 gives 3.2, size 20 would give 1.6
    // and gets 2.
    crt->SetSizeDelta({std::max(2.0f, t->fontSize * 0.08f), at.height});
    crt->SetAnchoredPosition({at.x + 1, at.y});
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    EventSystem::SetSelected(gameObject());
}

// The check keeps this field from clearing a selection that has moved to another object.
void InputField::DeactivateInputField() {
    if (EventSystem::currentSelected() == gameObject()) EventSystem::SetSelected(nullptr);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Comes before the flag is cleared, because OnDeselect does nothing, not even onEndEdit, once
    // the field is unfocused.
    DeactivateInputField();
    run_.focused = false;
    UpdateCaret();
    Selectable::OnDisable();
}

void InputField::Update() {
    Selectable::Update();
    // A field disabled while in use gives up the selection here.
    if (run_.focused && !IsInteractable()) DeactivateInputField();
    UpdateCaret();
}

void InputField::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnSelect() {
    if (run_.focused) return;
    run_.focused = true;
    run_.blinkStart = Time::unscaledTime();
    UpdateCaret();
}

// The guard gives one onEndEdit per focus, and the flag is cleared first so a listener sees the
// field as no longer focused.
void InputField::OnDeselect() {
    if (!run_.focused) return;
    run_.focused = false;
    UpdateCaret();
    onEndEdit.Invoke(text_);
}

// Returns true when the field uses up the event. Without focus, and for events other than text and
// key presses, it returns false.
bool InputField::OnKeyboardEvent(const InputEvent& e) {
    if (!run_.focused) return false;
    if (e.type == InputEventType::TextInput) {
        if (!readOnly) Insert(e.text);
        return true;
    }
    if (e.type != InputEventType::KeyDown) return false;
    if (e.key == "backspace") {
        if (!readOnly) Backspace();
    } else if (e.key == "return" || e.key == "keypad enter") {
        if (multiLine && !readOnly)
            Insert("\n");
        else
            DeactivateInputField();
    } else if (e.key == "escape") {
        // Escape ends editing but keeps what was typed.
        DeactivateInputField();
    } else if (e.key == "v" && e.ctrl) {
        if (!readOnly && !Application::isHeadless() && SDL_HasClipboardText()) {
            char* clip = SDL_GetClipboardText();
            if (clip) {
                Insert(clip);
                // SDL hands over its own allocation, which must go back through SDL_free once
                // Insert has read it.
                SDL_free(clip);
            }
        }
    }
    // Keys typed into a field are not shortcuts of the game.
    return true;
}

}  // namespace engine::ui
