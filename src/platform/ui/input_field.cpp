/*
 * Edits one line of UTF-8 text with a caret held as a byte offset. Focus requests go to UiSystem,
 * and focusChanged starts an edit by saving the text or ends it with onEndEdit. Typed text and
 * edit keys change the text in place, while whole replacements pass through set.
 */
#include "platform/ui/input_field.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/utf8.h"

namespace engine {

void InputField::set(const std::string& t, bool notify) {
    std::string clean = utf8::sanitize(t);
    if (characterLimit > 0) clean = utf8::truncate(clean, static_cast<std::size_t>(characterLimit));
    // The caret moves to the end even when the text turns out unchanged and no event follows.
    caret_ = clean.size();
    if (clean == text_) return;
    text_ = std::move(clean);
    if (notify) onValueChanged.invoke(text_);
}

void InputField::setText(const std::string& t) { set(t, true); }
void InputField::setTextWithoutNotify(const std::string& t) { set(t, false); }

void InputField::setCaret(std::size_t byteOffset) { caret_ = utf8::snapToBoundary(text_, byteOffset); }

void InputField::activate() {
    if (objectPtr()) object().world().ui().setFocus(this);
}

void InputField::deactivate() {
    if (focused_ && objectPtr()) object().world().ui().setFocus(nullptr);
}

void InputField::focusChanged(bool focused, bool revert) {
    // Repeated calls with the same state stop here, so one edit saves one original and raises
    // onEndEdit once.
    if (focused == focused_) return;
    focused_ = focused;
    if (focused) {
        original_ = text_;
        caret_ = text_.size();
        return;
    }
    // Restoring comes before onEndEdit so that its listeners receive the restored text.
    if (revert) set(original_, true);
    onEndEdit.invoke(text_);
}

void InputField::insertText(const std::string& utf8) {
    if (!interactable) return;
    std::string add = utf8::sanitize(utf8);
    if (add.empty()) return;
    if (characterLimit > 0) {
        std::size_t have = utf8::length(text_);
        std::size_t limit = static_cast<std::size_t>(characterLimit);
        if (have >= limit) return;
        // Only the remaining room is filled: with a limit of 5 and "abc" present, typing "wxyz"
        // inserts "wx".
        add = utf8::truncate(add, limit - have);
    }
    caret_ = utf8::snapToBoundary(text_, caret_);
    text_.insert(caret_, add);
    caret_ += add.size();
    onValueChanged.invoke(text_);
}

bool InputField::editKey(const std::string& key) {
    caret_ = utf8::snapToBoundary(text_, caret_);
    if (key == "backspace") {
        // The key counts as handled even when there is nothing to erase or the field is not
        // interactable.
        if (!interactable || caret_ == 0) return true;
        std::size_t from = utf8::previousBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        onValueChanged.invoke(text_);
        return true;
    }
    if (key == "delete") {
        if (!interactable || caret_ >= text_.size()) return true;
        std::size_t to = utf8::nextBoundary(text_, caret_);
        text_.erase(caret_, to - caret_);
        onValueChanged.invoke(text_);
        return true;
    }
    if (key == "left") {
        caret_ = utf8::previousBoundary(text_, caret_);
        return true;
    }
    if (key == "right") {
        caret_ = utf8::nextBoundary(text_, caret_);
        return true;
    }
    if (key == "home") {
        caret_ = 0;
        return true;
    }
    if (key == "end") {
        caret_ = text_.size();
        return true;
    }
    if (key == "return" || key == "escape") {
        // Going through UiSystem lets its focus change together with the field's; without an
        // object the field ends the edit itself.
        if (objectPtr() && focused_)
            object().world().ui().setFocus(nullptr, key == "escape");
        else
            focusChanged(false, key == "escape");
        return true;
    }
    return false;
}

}  // namespace engine
