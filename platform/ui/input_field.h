#pragma once
// A one-line text field. A tap on it starts the editing (and the system's text input, with a
// phone's on-screen keyboard); typed text goes in at the caret, backspace takes out the whole
// character before it, Left and Right move the caret, Return or a tap elsewhere ends the editing.
// It draws its text left-aligned and centred in height inside its rectangle, with the caret;
// a background is an Image on the same object, added before it.
#include <string>

#include "platform/event.h"
#include "platform/event_system.h"
#include "platform/ui/graphic.h"

namespace wx {

class InputField : public Graphic, public IPointerClickHandler {
public:
    InputField() { color = Color::Black(); }

    std::string text;         // UTF-8
    std::string placeholder;  // shown, faded, while the text is empty and not being edited
    int characterLimit = 0;   // characters, not bytes; 0: no limit
    float fontSize = 40;      // canvas units
    float padding = 12;       // from the left and right edges, canvas units
    bool interactable = true;

    // After every change of the text, and once the editing ends (with the final text).
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool isFocused() const { return focused_; }
    // In characters from the start.
    int caretPosition() const;
    void ActivateInputField();
    void DeactivateInputField();
    // The field being edited, if any (one at a time).
    static InputField* focused();

    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void DrawUI(UIDrawContext& ctx) override;
    std::string labelText() const override { return text; }
    void Inspect(Inspector& ins) const override;

private:
    void Type(const std::string& typed);
    bool focused_ = false;
    size_t caret_ = 0;  // byte offset, always at a character's start
    double blinkFrom_ = 0;
};

// Characters in UTF-8 text (malformed bytes count one each).
int Utf8Length(const std::string& s);

}  // namespace wx
