/*
 * Feeds key, text and pointer events into the test window's queue and checks what an input field
 * makes of them once a frame has run. The fixture builds fields by hand, with a label and a
 * placeholder below them, so no layout file is needed. The tests follow caret and selection
 * editing, the clipboard, password masking, and the passing of focus between fields, the pointer
 * and hidden nodes.
 */
#include "TestEngine.h"

#include "platform/resource/LayoutFields.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

struct InputFieldTest : ::testing::Test {
    TestEngine t;

    // The node is switched off while it is put together, so the field has its children and its
    // configured placeholder before it wakes. With both anchors at the corner, center is a plain
    // position on the canvas.
    InputField& Field(const std::string& name, Vec2 center) {
        Node& node = t.mid().AddChild(name);
        node.rect().anchorMin = node.rect().anchorMax = {0, 0};
        node.rect().position = center;
        node.rect().size = {400, 60};
        node.SetActive(false);
        node.AddComponent<Image>();
        node.AddChild("Text").AddComponent<Text>();
        node.AddChild("Placeholder").AddComponent<Text>().setText("Name");
        auto& field = node.AddComponent<InputField>();
        pugi::xml_document xml;
        xml.load_string(R"(<InputField placeholder="Placeholder"/>)");
        field.Configure(LayoutFields(xml.first_child(), "test", name, nullptr));
        node.SetActive(true);
        return field;
    }
    // This method hides the enum of the same name, so the parameter type needs its namespace. In
    // Key::Left the lookup before the colons ignores functions and still finds the enum.
    void Key(Platform::Key key, bool shift = false, bool control = false) {
        t.window.Push(KeyEvent{key, true, false, {shift, control, false}});
    }
    void Type(const std::string& text) { t.window.Push(TextInputEvent{text}); }
    // Both events are only queued; they take effect in the next Frame, in the order pushed along
    // with keys and text.
    void Click(Vec2 at) {
        t.window.Push(PointerEvent{PointerPhase::Down, at, 0});
        t.window.Push(PointerEvent{PointerPhase::Up, at, 0});
    }
};

TEST_F(InputFieldTest, PressingFocusesTypingEditsAtTheCaretAndTheLabelFollows) {
    InputField& field = Field("Name", {500, 500});
    Node* placeholder = field.node().Find("Placeholder");
    EXPECT_TRUE(placeholder->activeSelf());
    Click({500, 500});
    Type("Ada");
    t.Frame();
    EXPECT_TRUE(field.isFocused());
    EXPECT_TRUE(t.window.textInput());
    EXPECT_EQ(field.text(), "Ada");
    EXPECT_FALSE(placeholder->activeSelf());
    // From "Ada" two steps left put the caret after "A"; "x" gives "Axda", two backspaces leave
    // "da", and the end adds "é!". Two steps left and a delete then remove "é" whole, although it
    // takes two bytes in UTF-8.
    Key(Key::Left);
    Key(Key::Left);
    Type("x");
    Key(Key::Backspace);
    Key(Key::Backspace);
    Key(Key::End);
    Type("é!");
    Key(Key::Left);
    Key(Key::Left);
    Key(Key::Delete);
    t.Frame();
    EXPECT_EQ(field.text(), "da!");
    EXPECT_EQ(field.node().Find("Text")->GetComponent<Text>()->text(), "da!");
}

TEST_F(InputFieldTest, SelectionReplaceCopyCutAndPaste) {
    InputField& field = Field("Name", {500, 500});
    field.Focus();
    Type("hello world");
    Key(Key::Home);
    Key(Key::Right, true);
    Key(Key::Right, true);
    t.Frame();
    EXPECT_EQ(field.selectedText(), "he");
    // Cutting "he" leaves "llo world", and the paste at the end gives "llo worldhe".
    Key(Key::X, false, true);
    Key(Key::End);
    Key(Key::V, false, true);
    t.Frame();
    EXPECT_EQ(field.text(), "llo worldhe");
    Key(Key::A, false, true);
    // Typing over a selection replaces it, so nothing of the old text remains.
    Type("new");
    t.Frame();
    EXPECT_EQ(field.text(), "new");
}

TEST_F(InputFieldTest, PasswordModeMasksAndKeepsTheClipboardClean) {
    InputField& field = Field("Password", {500, 500});
    field.setPassword(true);
    field.Focus();
    Type("s3cré");
    Key(Key::A, false, true);
    Key(Key::C, false, true);
    t.Frame();
    EXPECT_EQ(field.text(), "s3cré");
    // Five bullets for five characters: the mask counts characters, not the six bytes they take in
    // UTF-8.
    EXPECT_EQ(field.DisplayText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
    EXPECT_EQ(field.node().Find("Text")->GetComponent<Text>()->text(), field.DisplayText());
    EXPECT_EQ(t.window.GetClipboardText(), "");
}

TEST_F(InputFieldTest, TabMovesFocusEnterSubmitsAndLimitsAndControlCharactersHold) {
    InputField& user = Field("User", {500, 300});
    InputField& pass = Field("Pass", {500, 500});
    user.setCharacterLimit(4);
    std::string submitted;
    std::string ended;
    auto s1 = pass.onSubmit.Subscribe([&](const std::string& v) { submitted = v; });
    auto s2 = user.onEndEdit.Subscribe([&](const std::string& v) { ended = v; });
    Click({500, 300});
    // The tab inside typed text is dropped before the limit of 4 is applied, so "abc" still has
    // room for "d" and "efg" is cut.
    Type("abc\tdefg");
    // The Tab key, unlike a tab in text, ends the edit of the first field and moves the focus, so
    // "pw" lands in the second.
    Key(Key::Tab);
    Type("pw");
    Key(Key::Enter);
    t.Frame();
    EXPECT_EQ(user.text(), "abcd");
    EXPECT_EQ(ended, "abcd");
    EXPECT_TRUE(pass.isFocused());
    EXPECT_EQ(submitted, "pw");
    // With shift held, Tab goes back to the previous field.
    Key(Key::Tab, true);
    t.Frame();
    EXPECT_TRUE(user.isFocused());
    Click({1500, 900}); // nothing there: focus is dropped
    t.Frame();
    EXPECT_EQ(t.engine.input().focused(), nullptr);
    EXPECT_FALSE(t.window.textInput());
}

TEST_F(InputFieldTest, HidingTheFocusedFieldDropsTheFocus) {
    InputField& field = Field("Name", {500, 500});
    field.Focus();
    field.node().SetActive(false);
    t.Frame();
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(t.engine.input().focused(), nullptr);
}

} // namespace
