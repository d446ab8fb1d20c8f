/*
 * Tests text entry from focus to the end of an edit: typed text and keys reach the field only
 * while it is focused, and leaving the field reports the result through onEndEdit. The fixture
 * keeps every onValueChanged text in values and every onEndEdit text in ends, so tests can check
 * how often each fired and with what. Positions inside the text are bytes, while deleting, moving
 * and limits work on whole UTF-8 characters.
 */
#include "ui_test_support.h"

#include <vector>

using namespace uitest;

class InputFieldTest : public UiFixture {
protected:
    InputField* field = nullptr;
    std::vector<std::string> ends, values;
    void SetUp() override {
        UiFixture::SetUp();
        field = add<InputField>("Nome", {100, 100, 300, 40});
        field->onEndEdit.add([this](std::string s) { ends.push_back(s); });
        field->onValueChanged.add([this](std::string s) { values.push_back(s); });
    }
    // Focuses the way a player does, with a press inside the field, which spans 100 to 400 across
    // and 100 to 140 down.
    void focus() { click({150, 120}); }
};

TEST_F(InputFieldTest, TypingNeedsFocusFromAPress) {
    type("abc");
    EXPECT_EQ(field->text(), "");
    focus();
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(world.ui().focused(), field);
    type("Boto");
    EXPECT_EQ(field->text(), "Boto");
}

// Removing a single byte from "ã" would leave a broken sequence, so each backspace has to step
// back over the full character.
TEST_F(InputFieldTest, BackspaceRemovesAWholeAccentedCharacter) {
    focus();
    type("São João");
    EXPECT_EQ(field->text(), "São João");
    tap("backspace");
    tap("backspace");
    EXPECT_EQ(field->text(), "São Jo");
    tap("backspace");
    tap("backspace");
    tap("backspace");
    tap("backspace");
    EXPECT_EQ(field->text(), "Sã");
    tap("backspace");
    EXPECT_EQ(field->text(), "S");  // "ã" went in one keystroke, leaving valid UTF-8
    tap("backspace");
    tap("backspace");  // on empty text: harmless
    EXPECT_EQ(field->text(), "");
}

TEST_F(InputFieldTest, CaretMovesByCharactersAndEditsInPlace) {
    focus();
    type("açaí");
    tap("left");
    tap("left");
    EXPECT_EQ(field->caret(), 3u);  // after "aç" (1 + 2 bytes)
    // The caret ends up after the inserted "ê", so the delete that follows removes the "a" ahead
    // of it.
    type("ê");
    EXPECT_EQ(field->text(), "açêaí");
    tap("delete");
    EXPECT_EQ(field->text(), "açêí");
    tap("home");
    tap("delete");
    EXPECT_EQ(field->text(), "çêí");
    tap("end");
    tap("backspace");
    EXPECT_EQ(field->text(), "çê");
}

// Text and keys share one queue. Applying all text first would give "abc" and then "ab" instead of
// "ac".
TEST_F(InputFieldTest, EventsInOneFrameApplyInTheirOrder) {
    focus();
    input().text("ab");
    input().keyDown("backspace");
    input().keyUp("backspace");
    input().text("c");
    step();
    EXPECT_EQ(field->text(), "ac");
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field->characterLimit = 4;
    focus();
    // Three characters leave room for one more, so only the first "é" of the next input is kept,
    // although the text is already six bytes long.
    type("ããã");
    type("ééé");
    EXPECT_EQ(field->text(), "ãããé");
    // The limit applies to text set from code as well, cutting six characters to four.
    field->setText("ôôôôôô\n");
    EXPECT_EQ(field->text(), "ôôôô");
}

TEST_F(InputFieldTest, ReturnEndsTheEditOnce) {
    focus();
    type("Ia");
    type("ra");
    tap("return");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Iara"}));
    type("x");  // no focus: ignored
    EXPECT_EQ(field->text(), "Iara");
    // One notification for each piece of typed text, not one for each character; the ignored "x"
    // adds none.
    EXPECT_EQ(values, (std::vector<std::string>{"Ia", "Iara"}));
}

TEST_F(InputFieldTest, PressElsewhereOrHidingEndsTheEdit) {
    int clicks = 0;
    add<Button>("ok", {500, 100, 100, 40})->onClick.add([&] { ++clicks; });
    focus();
    type("Tambaqui");
    click({550, 120});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Tambaqui"}));
    EXPECT_EQ(clicks, 1);  // the press still clicks what it hit

    focus();
    // Deactivating the object ends the edit at the next step, and the UI must not keep pointing at
    // a hidden field.
    field->object().setActive(false);
    step();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(world.ui().focused(), nullptr);
    EXPECT_EQ(ends.size(), 2u);
}

TEST_F(InputFieldTest, EscapeRestoresTheTextTheEditStartedWith) {
    field->setText("Boto");
    focus();
    type(" Rosa");
    tap("escape");
    EXPECT_EQ(field->text(), "Boto");
    // Cancelling still reports an end of edit, carrying the restored text instead of the typed
    // one.
    EXPECT_EQ(ends, (std::vector<std::string>{"Boto"}));
}

TEST_F(InputFieldTest, NotInteractableNeverTakesFocus) {
    field->interactable = false;
    focus();
    EXPECT_FALSE(field->isFocused());
    // Activation from code obeys interactable just as a press does.
    field->activate();
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, ActivateFromCodeMovesFocusBetweenFields) {
    auto* other = add<InputField>("Outro", {100, 200, 300, 40});
    field->activate();
    type("a");
    // Only one field can hold focus, so activating the second ends the first one's edit and
    // reports its text.
    other->activate();
    EXPECT_FALSE(field->isFocused());
    EXPECT_TRUE(other->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"a"}));
    type("b");
    EXPECT_EQ(other->text(), "b");
}
