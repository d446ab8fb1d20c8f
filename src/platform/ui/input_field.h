// Single-line text entry.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/event.h"
#include "platform/ui/widget.h"

namespace engine {

/// A single line of UTF-8 text the player types while the field has keyboard focus.
/// Focus comes from a pointer press on the field (or activate()); it ends with "return",
/// "escape" (which restores the text the edit started with), a press elsewhere, or the
/// field being hidden. onEndEdit follows every end of an edit.
class InputField : public ComponentOf<InputField, Widget> {
public:
    int characterLimit = 0;           ///< characters (code points); 0 = no limit
    std::string placeholder;          ///< shown, greyed, while the text is empty
    bool interactable = true;
    float fontSize = 14;              ///< reference pixels
    Color textColor = Color::rgb8(50, 50, 50);
    Color placeholderColor = Color(0.5f, 0.5f, 0.5f, 0.8f);
    Color backgroundColor = Color::white();
    Event<std::string> onValueChanged;  ///< after every change of the text
    Event<std::string> onEndEdit;       ///< when an edit ends, with the final text

    const std::string& text() const { return text_; }
    /// Replaces the text (invalid bytes and control characters dropped, cut to the limit);
    /// notifies onValueChanged when it changes. The caret goes to the end.
    void setText(const std::string& t);
    void setTextWithoutNotify(const std::string& t);
    /// Caret as a byte offset into text(), always on a character boundary.
    std::size_t caret() const { return caret_; }
    void setCaret(std::size_t byteOffset);

    bool isFocused() const { return focused_; }
    /// Takes keyboard focus (ending another field's edit).
    void activate();
    /// Gives focus up, ending the edit.
    void deactivate();

    // --- editing, driven by UiSystem while focused ------------------------------
    /// Inserts typed text at the caret, within the character limit.
    void insertText(const std::string& utf8);
    /// Applies an edit key: "backspace", "delete", "left", "right", "home", "end".
    /// "return" and "escape" end the edit. Returns false for other keys.
    bool editKey(const std::string& key);
    /// Called by UiSystem when the field gains (true) or loses (false) focus.
    void focusChanged(bool focused, bool revert = false);

    WidgetKind kind() const override { return WidgetKind::InputField; }
    std::string visibleText() const override { return text_; }
    bool handlesPointer() const override { return true; }
    bool acceptsInput() const override { return interactable; }

private:
    void set(const std::string& t, bool notify);

    std::string text_;
    std::size_t caret_ = 0;
    FreshFlag focused_;
    std::string original_;  ///< the text when the edit began (escape restores it)
};

}  // namespace engine
