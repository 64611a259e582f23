/*
 * Checks scripted key input from its text to the keys a program receives. ParseKeyScript turns the
 * text into events, and ScriptedKeyboard hands them out, timed by the DrawLine count of the screen
 * it is given. ReadKey stands for a program that waits and brings the next key at once, while
 * PollKey gives only what is already pressed. Both consume from the same script, so the order of
 * calls in each test matters. Keypad digits also depend on the Num Lock state, which the last
 * tests check through the script and on the model directly.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scripts/key_script.h"
#include "services/keyboard_model.h"
#include "scripts/scripted_keyboard.h"

namespace fractales {
namespace {

using ::testing::HasSubstr;

// An empty after marks a plain key, which is not the same as 0: a plain key is held until the
// program waits, 0 presses it together with the one before.
ScriptEvent KeyEvent(Key key, std::optional<std::uint64_t> after = std::nullopt) {
  return ScriptEvent{KeyPress::Of(key), after};
}

TEST(KeyScript, ParsesEveryKindOfToken) {
  struct Case {
    const char* script;
    KeyScript expected;
  };
  // A lone '}' is an ordinary character, but '{' has to be written {lbrace}. Names may be in
  // capitals, as {F12} is, and {after:N} belongs to the next key alone. The ñ, two bytes in UTF-8,
  // becomes the single code page 437 byte 0xA4.
  const Case cases[] = {
      {"2a }", {KeyEvent(Key::Character('2')), KeyEvent(Key::Character('a')), KeyEvent(Key::Character(' ')),
                KeyEvent(Key::Character('}'))}},
      {"{enter}{esc}{tab}{backspace}{lbrace}",
       {KeyEvent(Key::Character(13)), KeyEvent(Key::Character(27)), KeyEvent(Key::Character(9)),
        KeyEvent(Key::Character(8)), KeyEvent(Key::Character('{'))}},
      {"{up}{down}{left}{right}{home}{end}{pgup}{pgdn}{insert}{delete}",
       {KeyEvent(Key::Extended(72)), KeyEvent(Key::Extended(80)), KeyEvent(Key::Extended(75)),
        KeyEvent(Key::Extended(77)), KeyEvent(Key::Extended(71)), KeyEvent(Key::Extended(79)),
        KeyEvent(Key::Extended(73)), KeyEvent(Key::Extended(81)), KeyEvent(Key::Extended(82)),
        KeyEvent(Key::Extended(83))}},
      {"{f1}{f10}{f11}{F12}",
       {KeyEvent(Key::Extended(59)), KeyEvent(Key::Extended(68)), KeyEvent(Key::Extended(133)),
        KeyEvent(Key::Extended(134))}},
      {"{kp0}{kp9}{numlock}",
       {ScriptEvent{KeyPress::KeypadDigit(0), std::nullopt}, ScriptEvent{KeyPress::KeypadDigit(9), std::nullopt},
        ScriptEvent{KeyPress::NumLockKey(), std::nullopt}}},
      {"{after:20}3{after:0}{enter}x", {KeyEvent(Key::Character('3'), 20), KeyEvent(Key::Character(13), 0),
                                         KeyEvent(Key::Character('x'))}},
      {"ñ", {KeyEvent(Key::Character(static_cast<char>(0xA4)))}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const Checked<KeyScript> parsed = ParseKeyScript(c.script);
    ASSERT_TRUE(parsed) << c.script << ": " << parsed.message();
    EXPECT_EQ(*parsed, c.expected) << c.script;
  }
}

TEST(KeyScript, ABadTokenIsAnErrorThatNamesIt) {
  // Each script comes with the fragment its message must contain. An {after:N} is refused when
  // another follows it before any key, when no key follows, or when its number does not fit.
  const std::pair<const char*, const char*> cases[] = {
      {"12{foo}3", "{foo}"},
      {"{after:5}{after:6}x", "{after:6}"},
      {"1{after:3}", "{after:3}"},
      {"{after:x}1", "{after:x}"},
      {"{after:}1", "{after:}"},
      {"{after:-1}1", "{after:-1}"},
      {"{after:99999999999999999999999}1", "{after:99999999999999999999999}"},
      {"{f13}", "{f13}"},
      {"{f0}", "{f0}"},
      {"{kp10}", "{kp10}"},
      {"{}", "{}"},
      {"ab{up", "{up"},
      {"a\nb", "control character"},
      {"€", "'€'"},
  };
  for (auto [script, named] : cases) {
    const Checked<KeyScript> parsed = ParseKeyScript(script);
    ASSERT_FALSE(parsed) << "accepted " << script;
    EXPECT_EQ(parsed.failure().status, kStatusUsage) << script;
    EXPECT_THAT(parsed.message(), HasSubstr(named)) << parsed.message();
  }
}

// A scripted keyboard over a screen whose DrawLine count we advance by hand.
struct Scripted {
  explicit Scripted(const char* script) : keys(ParseKeyScript(script).value(), screen) {}
  void Draw(int lines) {
    // The line's shape is of no interest, so it is a single point: what moves the script on is the
    // number of calls.
    for (int i = 0; i < lines; ++i) screen.DrawLine({0, 0}, {0, 0});
  }
  // Must stay declared before keys: members are built in the order of declaration, and the
  // constructor of keys is handed this screen.
  ScreenModel screen;
  ScriptedKeyboard keys;
};

TEST(ScriptedKeyboard, PlainKeysArePressedOnlyWhenTheProgramWaits) {
  Scripted s("ab");
  s.Draw(100);
  EXPECT_TRUE(s.keys.PollKey().empty());  // nobody pressed anything yet
  EXPECT_EQ(s.keys.ReadKey(), 'a');
  EXPECT_TRUE(s.keys.PollKey().empty());
  EXPECT_EQ(s.keys.ReadKey(), 'b');
  // With the script used up, a wait throws instead of blocking for a key that cannot come.
  EXPECT_THROW(s.keys.ReadKey(), InputExhausted);
}

TEST(ScriptedKeyboard, AfterCountsDrawLineCallsSinceThePreviousPress) {
  Scripted s("1{after:5}2");
  s.Draw(3);
  EXPECT_EQ(s.keys.ReadKey(), '1');  // pressed at count 3
  // The 2 is due at count 3 + 5 = 8. These four lines reach only 7, so the poll finds nothing; one
  // more line brings it.
  s.Draw(4);
  EXPECT_TRUE(s.keys.PollKey().empty());
  s.Draw(1);
  const KeyText key = s.keys.PollKey();
  ASSERT_EQ(key.size(), 1u);
  EXPECT_EQ(key[0], '2');
  EXPECT_TRUE(s.keys.PollKey().empty());  // taken by PollKey, gone for good
  EXPECT_THROW(s.keys.ReadKey(), InputExhausted);
}

TEST(ScriptedKeyboard, AnAfterKeyComesEarlierWhenTheProgramWaits) {
  Scripted s("{after:1000}7");
  s.Draw(2);
  // Only 2 of the 1000 lines are drawn: waiting presses the key without the other 998.
  EXPECT_EQ(s.keys.ReadKey(), '7');
}

TEST(ScriptedKeyboard, AfterZeroTypesAheadWithThePreviousKey) {
  // Pressing 4 presses 5 at the same count, and 5 in turn 6, with no line drawn. The x has no
  // {after:0}, so polling finds nothing until ReadKey asks for it.
  Scripted s("4{after:0}5{after:0}6x");
  EXPECT_EQ(s.keys.ReadKey(), '4');
  EXPECT_EQ(s.keys.PollKey()[0], '5');
  EXPECT_EQ(s.keys.PollKey()[0], '6');
  EXPECT_TRUE(s.keys.PollKey().empty());
  EXPECT_EQ(s.keys.ReadKey(), 'x');
}

TEST(ScriptedKeyboard, ExtendedKeysAreOneNulForReadKeyAndWholeForPollKey) {
  Scripted s("{up}{after:0}{f12}z");
  EXPECT_EQ(s.keys.ReadKey(), '\0');  // the scan code is dropped
  const KeyText polled = s.keys.PollKey();
  ASSERT_EQ(polled.size(), 2u);
  EXPECT_EQ(polled[0], '\0');
  // The cast is needed because 134 is beyond the range of a signed char and would compare as a
  // negative number.
  EXPECT_EQ(static_cast<std::uint8_t>(polled[1]), 134);
  EXPECT_EQ(s.keys.ReadKey(), 'z');
}

TEST(ScriptedKeyboard, KeypadDigitsFollowNumLockAtTheMomentOfThePress) {
  Scripted s("{kp8}{numlock}{kp8}{kp5}{numlock}{kp5}{kp0}");
  EXPECT_EQ(s.keys.ReadKey(), '\0');  // Num Lock starts off: the up arrow
  EXPECT_EQ(s.keys.ReadKey(), '8');   // toggled on, queuing nothing
  EXPECT_EQ(s.keys.ReadKey(), '5');
  // Off again: keypad 5 has no second label and gives nothing, keypad 0 is Insert.
  EXPECT_EQ(s.keys.ReadKey(), '\0');
  // The second {numlock} left it off, so this call has something to change.
  s.keys.SetNumLock();
  EXPECT_TRUE(s.keys.Keyboard().NumLock());
}

TEST(KeyboardModel, SecondLabelsOfTheKeypad) {
  // Digit 5 is left out because it has no second label; it is checked on its own below.
  const std::pair<int, std::uint8_t> labels[] = {{0, scan::kInsert}, {1, scan::kEnd},  {2, scan::kDown},
                                                 {3, scan::kPageDown}, {4, scan::kLeft}, {6, scan::kRight},
                                                 {7, scan::kHome},   {8, scan::kUp},   {9, scan::kPageUp}};
  for (auto [digit, scanCode] : labels) {
    EXPECT_EQ(KeypadDigitKey(digit, false), Key::Extended(scanCode)) << digit;
    EXPECT_EQ(KeypadDigitKey(digit, true), Key::Character(static_cast<char>('0' + digit)));
  }
  EXPECT_EQ(KeypadDigitKey(5, false), std::nullopt);
  KeyboardModel keyboard;
  EXPECT_FALSE(keyboard.NumLock());
  // Two toggles cancel out, leaving Num Lock off. Setting it twice must still leave it on, which
  // would fail if SetNumLock merely toggled.
  keyboard.ToggleNumLock();
  keyboard.ToggleNumLock();
  keyboard.SetNumLock();
  keyboard.SetNumLock();
  EXPECT_TRUE(keyboard.NumLock());
}

}  // namespace
}  // namespace fractales
