// The page's keydown events as the program's keys: a table of DOM events and
// what each must give.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "services/key.h"
#include "hosts/web/web_key_mapping.h"

namespace fractales {
namespace {

using Kind = HostAction::Kind;

// The browser keeps the key; the page takes it but it does nothing.
const DomKeyMeaning kBrowsers{false, std::nullopt};
const DomKeyMeaning kNothing{true, std::nullopt};

struct DomCase {
  std::string key;
  std::string code;
  bool ctrl = false;
  bool alt = false;
  bool meta = false;
  DomKeyMeaning expected;
};

void PrintTo(const DomCase& c, std::ostream* out) {
  *out << (c.ctrl ? "Ctrl+" : "") << (c.alt ? "Alt+" : "") << (c.meta ? "Meta+" : "") << c.key << " (" << c.code << ")";
}

DomKeyMeaning Gives(const KeyPress& press) { return DomKeyMeaning{true, HostAction::Keyboard(press)}; }
DomKeyMeaning Gives(const Key& key) { return Gives(KeyPress::Of(key)); }
DomKeyMeaning Gives(char c) { return Gives(Key::Character(c)); }
DomKeyMeaning Does(Kind kind) { return DomKeyMeaning{true, HostAction::Command(kind)}; }
DomKeyMeaning Keypad(int digit) { return Gives(KeyPress::KeypadDigit(digit)); }

class WebKeyMappingTest : public testing::TestWithParam<DomCase> {};

TEST_P(WebKeyMappingTest, GivesWhatTheWindowGives) {
  const DomCase& c = GetParam();
  const DomKeyMeaning meaning = MapDomKey(DomKeyEvent{c.key, c.code, c.ctrl, c.alt, c.meta});
  EXPECT_EQ(meaning.usedByPage, c.expected.usedByPage);
  EXPECT_EQ(meaning.action, c.expected.action);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, WebKeyMappingTest,
    testing::Values(
        // Characters by `key`, in code page 437 where it has them.
        DomCase{"2", "Digit2", false, false, false, Gives('2')}, DomCase{"x", "KeyX", false, false, false, Gives('x')},
        DomCase{"F", "KeyF", false, false, false, Gives('F')}, DomCase{" ", "Space", false, false, false, Gives(' ')},
        DomCase{"ñ", "Semicolon", false, false, false, Gives('\xA4')},
        DomCase{"ç", "Backslash", false, false, false, Gives('\x87')},
        DomCase{"á", "KeyA", false, false, false, Gives('\xA0')},
        // AltGr arrives as Ctrl+Alt on some systems and types the key's third character.
        DomCase{"@", "Digit2", true, true, false, Gives('@')},
        DomCase{"€", "KeyE", true, true, false, kNothing},
        DomCase{"ő", "BracketLeft", false, false, false, kNothing},
        // Named keys.
        DomCase{"Enter", "Enter", false, false, false, Gives('\r')},
        DomCase{"Escape", "Escape", false, false, false, Gives('\x1B')},
        DomCase{"Backspace", "Backspace", false, false, false, Gives('\b')},
        DomCase{"Tab", "Tab", false, false, false, Gives('\t')},
        DomCase{"ArrowUp", "ArrowUp", false, false, false, Gives(Key::Extended(scan::kUp))},
        DomCase{"PageDown", "PageDown", false, false, false, Gives(Key::Extended(scan::kPageDown))},
        DomCase{"Delete", "Delete", false, false, false, Gives(Key::Extended(scan::kDelete))},
        DomCase{"F2", "F2", false, false, false, Gives(Key::Extended(scan::kF1 + 1))},  // F1 is the keys' overlay
        DomCase{"F10", "F10", false, false, false, Gives(Key::Extended(68))},
        DomCase{"F12", "F12", false, false, false, Gives(Key::Extended(scan::kF12))},
        DomCase{"F13", "F13", false, false, false, kBrowsers},
        // Ctrl+letter gives its control code; other Ctrl keys stay the browser's.
        DomCase{"c", "KeyC", true, false, false, Gives('\x03')}, DomCase{"Z", "KeyZ", true, false, false, Gives('\x1A')},
        DomCase{"+", "Equal", true, false, false, kBrowsers},
        // The keypad by `code`, through the program's Num Lock.
        DomCase{"4", "Numpad4", false, false, false, Keypad(4)},
        DomCase{"ArrowLeft", "Numpad4", false, false, false, Keypad(4)},
        DomCase{"Insert", "Numpad0", false, false, false, Keypad(0)},
        DomCase{".", "NumpadDecimal", false, false, false, Gives(KeyPress::KeypadDecimal())},
        DomCase{"Enter", "NumpadEnter", false, false, false, Gives('\r')},
        DomCase{"/", "NumpadDivide", false, false, false, Gives('/')},
        DomCase{"-", "NumpadSubtract", false, false, false, Gives('-')},
        DomCase{"NumLock", "NumLock", false, false, false, Gives(KeyPress::NumLockKey())},
        // The page's own commands never reach the program.
        DomCase{"Enter", "Enter", false, true, false, Does(Kind::kToggleFullscreen)},
        DomCase{"Enter", "NumpadEnter", false, true, false, Does(Kind::kToggleFullscreen)},
        DomCase{"F5", "F5", true, false, false, Does(Kind::kSaveScreen)},
        DomCase{"F10", "F10", true, false, false, Does(Kind::kToggleProjector)},
        DomCase{"F1", "F1", false, false, false, Does(Kind::kToggleHelp)},
        DomCase{"?", "Minus", false, false, false, Does(Kind::kToggleHelp)},
        DomCase{"F11", "F11", true, false, false, Does(Kind::kSlowerPace)},
        DomCase{"F12", "F12", true, false, false, Does(Kind::kFasterPace)},
        // Modifier keys alone, dead keys, Alt and Meta combinations: the browser's.
        DomCase{"Shift", "ShiftLeft", false, false, false, kBrowsers},
        DomCase{"Control", "ControlLeft", true, false, false, kBrowsers},
        DomCase{"Dead", "BracketLeft", false, false, false, kBrowsers},
        DomCase{"ArrowLeft", "ArrowLeft", false, true, false, kBrowsers},
        DomCase{"r", "KeyR", false, false, true, kBrowsers}));

}  // namespace
}  // namespace fractales
