/*
 * Checks how SDL keyboard events become HostActions, first one press or one text at a time with
 * MapKeyDown and MapTextInput, then as a stream of events through SdlKeyTranslator. A key that
 * types text gives nothing when pressed and arrives with its text event; other keys arrive with
 * the press. The translator must keep a keypad key, which SDL may report both ways, from arriving
 * twice. Keypad digits and the decimal point are still undecided after the mapping, so Resolve
 * settles them with a KeyboardModel before the comparison. Results are compared as vectors, and an
 * empty one means that nothing reaches the program.
 */
#include "hosts/sdl/sdl_key_mapping.h"

#include <gtest/gtest.h>

#include <cstring>

namespace fractales {
namespace {

// This is the Num Lock state of the program's own keyboard. The desktop's state shows only in the
// keysym and the text that SDL sends.
constexpr bool kNumLockOn = true, kNumLockOff = false;

// The scancode tells the key's place and sym what the layout puts there. They are separate
// arguments so that a test can make them disagree, as on an AZERTY keyboard.
SDL_Keysym Keysym(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN, Uint16 mod = KMOD_NONE) {
  SDL_Keysym keysym{};
  keysym.scancode = scancode;
  keysym.sym = sym;
  keysym.mod = mod;
  return keysym;
}

// The expected values are vectors so that no action, one action and several compare in the same
// way.
std::vector<HostAction> Char(char c) { return {HostAction::Press(Key::Character(c))}; }
std::vector<HostAction> Extended(std::uint8_t scan) { return {HostAction::Press(Key::Extended(scan))}; }
std::vector<HostAction> Command(HostAction::Kind kind) { return {HostAction::Command(kind)}; }
// Num Lock travels as a press for the program's keyboard, neither a finished key nor a command to
// the window.
std::vector<HostAction> NumLockToggle() { return {HostAction::Keyboard(KeyPress::NumLockKey())}; }

std::vector<HostAction> MapKey(const SDL_Keysym& keysym, bool repeat) {
  const auto action = MapKeyDown(keysym, repeat);
  if (!action) return {};
  return {*action};
}

// The keypad's presses as the keys they give with Num Lock on or off, by the
// keyboard's own rule; every other action as it is.
std::vector<HostAction> Resolve(const std::vector<HostAction>& actions, bool numLock) {
  std::vector<HostAction> resolved;
  for (const HostAction& action : actions) {
    // The action's kind is tested before its press is looked at. The Num Lock key is also a
    // kKeyboard action but gives no character, so it is passed on unchanged for the tests to see.
    const bool keypad = action.kind == HostAction::Kind::kKeyboard &&
                        (action.press.kind == KeyPress::Kind::kKeypadDigit ||
                         action.press.kind == KeyPress::Kind::kKeypadDecimal);
    if (!keypad) {
      resolved.push_back(action);
      continue;
    }
    // A new model for each press keeps its Num Lock state and its waiting keys from reaching the
    // next one.
    KeyboardModel keyboard;
    keyboard.SetNumLockState(numLock);
    keyboard.Apply(action.press);
    // A press may give no key: keypad 5 without Num Lock leaves nothing to take and drops out of
    // the result.
    if (const auto key = keyboard.Take()) resolved.push_back(HostAction::Press(*key));
  }
  return resolved;
}

// The function keys' codes run on from F2 = 60 to F10 = 68, so F5 is 63, but F11 and F12 jump to
// 133 and 134.
TEST(SdlKeyMapping, KeyPressesGiveTheKeysThatTypeNoText) {
  struct Case {
    const char* what;
    SDL_Keysym keysym;
    // True for a press that comes from holding the key down. Arrows and Enter go on giving their
    // key, unlike the window's commands, which ignore repeats.
    bool repeat;
    // It is on in each of these cases, which shows that the separate arrows do not depend on it:
    // Up gives 72 and not the digit 8.
    bool numLock;
    std::vector<HostAction> expected;
  };
  // Ctrl with a letter gives the letter's place in the alphabet, A = 1 to Z = 26, and Shift does
  // not change it. Ctrl together with Alt must give nothing here, because AltGr can be reported
  // that way and its character comes as text.
  const std::vector<Case> cases = {
      {"Enter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), false, kNumLockOn, Char(13)},
      {"Esc", Keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), false, kNumLockOn, Char(27)},
      {"Backspace", Keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), false, kNumLockOn, Char(8)},
      {"Tab", Keysym(SDL_SCANCODE_TAB, SDLK_TAB), false, kNumLockOn, Char(9)},
      {"Ctrl+A", Keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), false, kNumLockOn, Char(1)},
      {"Ctrl+Z", Keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL), false, kNumLockOn, Char(26)},
      {"Ctrl+Shift+C", Keysym(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL | KMOD_LSHIFT), false, kNumLockOn, Char(3)},
      // On an AZERTY layout the key in the place of Q is A: the layout decides.
      {"Ctrl+A on AZERTY", Keysym(SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL), false, kNumLockOn, Char(1)},
      {"AltGr as Ctrl+Alt types text", Keysym(SDL_SCANCODE_E, SDLK_e, KMOD_LCTRL | KMOD_RALT), false, kNumLockOn,
       {}},
      {"Up", Keysym(SDL_SCANCODE_UP, SDLK_UP), false, kNumLockOn, Extended(72)},
      {"Down", Keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), false, kNumLockOn, Extended(80)},
      {"Left", Keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), false, kNumLockOn, Extended(75)},
      {"Right", Keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), false, kNumLockOn, Extended(77)},
      {"Home", Keysym(SDL_SCANCODE_HOME, SDLK_HOME), false, kNumLockOn, Extended(71)},
      {"End", Keysym(SDL_SCANCODE_END, SDLK_END), false, kNumLockOn, Extended(79)},
      {"PgUp", Keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), false, kNumLockOn, Extended(73)},
      {"PgDn", Keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), false, kNumLockOn, Extended(81)},
      {"Insert", Keysym(SDL_SCANCODE_INSERT, SDLK_INSERT), false, kNumLockOn, Extended(82)},
      {"Delete", Keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), false, kNumLockOn, Extended(83)},
      {"F2", Keysym(SDL_SCANCODE_F2, SDLK_F2), false, kNumLockOn, Extended(60)},  // F1 is the keys' overlay
      {"F10", Keysym(SDL_SCANCODE_F10, SDLK_F10), false, kNumLockOn, Extended(68)},
      {"F11", Keysym(SDL_SCANCODE_F11, SDLK_F11), false, kNumLockOn, Extended(133)},
      {"F12", Keysym(SDL_SCANCODE_F12, SDLK_F12), false, kNumLockOn, Extended(134)},
      {"Shift+F5 is F5", Keysym(SDL_SCANCODE_F5, SDLK_F5, KMOD_LSHIFT), false, kNumLockOn, Extended(63)},
      {"held arrow repeats", Keysym(SDL_SCANCODE_UP, SDLK_UP), true, kNumLockOn, Extended(72)},
      {"held Enter repeats", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), true, kNumLockOn, Char(13)},
      {"a letter types text", Keysym(SDL_SCANCODE_A, SDLK_a), false, kNumLockOn, {}},
      {"the space bar types text", Keysym(SDL_SCANCODE_SPACE, SDLK_SPACE), false, kNumLockOn, {}},
      {"Shift alone", Keysym(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT), false, kNumLockOn, {}},
      {"Ctrl alone", Keysym(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL), false, kNumLockOn, {}},
      {"Alt alone", Keysym(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT), false, kNumLockOn, {}},
      {"the Windows key alone", Keysym(SDL_SCANCODE_LGUI, SDLK_LGUI, KMOD_LGUI), false, kNumLockOn, {}},
      {"Caps Lock", Keysym(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK), false, kNumLockOn, {}},
      {"a key the PC had not", Keysym(SDL_SCANCODE_AUDIOPLAY, SDLK_AUDIOPLAY), false, kNumLockOn, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Resolve(MapKey(c.keysym, c.repeat), c.numLock), c.expected) << c.what;
  }
}

TEST(SdlKeyMapping, TheProgramsNumLockDecidesWhatTheKeypadGives) {
  struct Case {
    SDL_Scancode scancode;
    std::vector<HostAction> withNumLock;
    // Without Num Lock the keypad gives the codes of the separate keys: 7 gives 71 like Home, and
    // the point 83 like Delete. The operators and Enter are the same in both columns.
    std::vector<HostAction> withoutNumLock;
  };
  const std::vector<Case> cases = {
      {SDL_SCANCODE_KP_0, Char('0'), Extended(82)}, {SDL_SCANCODE_KP_1, Char('1'), Extended(79)},
      {SDL_SCANCODE_KP_2, Char('2'), Extended(80)}, {SDL_SCANCODE_KP_3, Char('3'), Extended(81)},
      {SDL_SCANCODE_KP_4, Char('4'), Extended(75)}, {SDL_SCANCODE_KP_5, Char('5'), {}},
      {SDL_SCANCODE_KP_6, Char('6'), Extended(77)}, {SDL_SCANCODE_KP_7, Char('7'), Extended(71)},
      {SDL_SCANCODE_KP_8, Char('8'), Extended(72)}, {SDL_SCANCODE_KP_9, Char('9'), Extended(73)},
      {SDL_SCANCODE_KP_PERIOD, Char('.'), Extended(83)}, {SDL_SCANCODE_KP_DIVIDE, Char('/'), Char('/')},
      {SDL_SCANCODE_KP_MULTIPLY, Char('*'), Char('*')}, {SDL_SCANCODE_KP_MINUS, Char('-'), Char('-')},
      {SDL_SCANCODE_KP_PLUS, Char('+'), Char('+')},     {SDL_SCANCODE_KP_ENTER, Char(13), Char(13)},
  };
  for (const Case& c : cases) {
    // The keypad's keysym follows the desktop's Num Lock, which must not matter.
    for (const SDL_Keycode sym : {SDLK_KP_8, SDLK_UP}) {
      // Both keysyms are tried with every scancode, even where they belong to another key, so a
      // mapping that looked at sym would fail for most of the keypad.
      EXPECT_EQ(Resolve(MapKey(Keysym(c.scancode, sym), false), kNumLockOn), c.withNumLock) << SDL_GetScancodeName(c.scancode);
      EXPECT_EQ(Resolve(MapKey(Keysym(c.scancode, sym), false), kNumLockOff), c.withoutNumLock)
          << SDL_GetScancodeName(c.scancode);
    }
  }
}

TEST(SdlKeyMapping, TheWindowsOwnCommandsNeverReachTheProgram) {
  struct Case {
    const char* what;
    SDL_Keysym keysym;
    // A repeated command gives no action at all. It must not fall back to the plain key either:
    // held Ctrl+F5 may not turn into F5's 63.
    bool repeat;
    std::vector<HostAction> expected;
  };
  using Kind = HostAction::Kind;
  // The modifier makes the difference: F5 alone is a key for the program, with Ctrl it saves the
  // screen. F1 is a command without any modifier. Left and right Alt count alike for fullscreen.
  const std::vector<Case> cases = {
      {"Alt+Enter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false, Command(Kind::kToggleFullscreen)},
      {"AltGr+Enter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_RALT), false, Command(Kind::kToggleFullscreen)},
      {"Alt+keypad Enter", Keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_LALT), false,
       Command(Kind::kToggleFullscreen)},
      {"Ctrl+F5", Keysym(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL), false, Command(Kind::kSaveScreen)},
      {"Ctrl+F10", Keysym(SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL), false, Command(Kind::kToggleProjector)},
      {"F1", Keysym(SDL_SCANCODE_F1, SDLK_F1), false, Command(Kind::kToggleHelp)},
      {"Ctrl+F11", Keysym(SDL_SCANCODE_F11, SDLK_F11, KMOD_RCTRL), false, Command(Kind::kSlowerPace)},
      {"Ctrl+F12", Keysym(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL), false, Command(Kind::kFasterPace)},
      {"Num Lock", Keysym(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), false, NumLockToggle()},
      // Held down, a command happens once: no flickering in and out of fullscreen.
      {"held Alt+Enter", Keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), true, {}},
      {"held Ctrl+F5", Keysym(SDL_SCANCODE_F5, SDLK_F5, KMOD_LCTRL), true, {}},
      {"held Num Lock", Keysym(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), true, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Resolve(MapKey(c.keysym, c.repeat), kNumLockOn), c.expected) << c.what;
  }
}

TEST(SdlKeyMapping, TextGivesTheCodePage437CodeOfEachCharacterOrNothing) {
  struct Case {
    const char* utf8;
    std::vector<HostAction> expected;
  };
  // The codes are unsigned char because values such as 0xA4 do not fit a signed char, and braces
  // refuse a narrowing constant.
  const auto chars = [](std::initializer_list<unsigned char> codes) {
    std::vector<HostAction> keys;
    for (const unsigned char code : codes) keys.push_back(HostAction::Press(Key::Character(static_cast<char>(code))));
    return keys;
  };
  // The bytes of one UTF-8 character make one key: C3 B1 gives the single code 0xA4. One text may
  // hold several characters, and their order is kept.
  const std::vector<Case> cases = {
      {"a", chars({'a'})},
      {" ", chars({' '})},
      {"F", chars({'F'})},
      {"\xC3\xB1", chars({0xA4})},          // ñ
      {"\xC3\x91", chars({0xA5})},          // Ñ
      {"\xC3\xA7", chars({0x87})},          // ç
      {"\xC3\xA1", chars({0xA0})},          // á
      {"\xC2\xBF", chars({0xA8})},          // ¿
      {"\xE2\x82\xAC", {}},                 // € is not in code page 437
      {"\xE6\x97\xA5", {}},                 // 日
      {"x\xE2\x82\xAC" "y", chars({'x', 'y'})},  // a composed text drops only what has no code
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapTextInput(c.utf8), c.expected) << c.utf8;
  }
}

SDL_Event KeyDownEvent(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym = Keysym(scancode, sym);
  return event;
}

SDL_Event KeyUpEvent(SDL_Scancode scancode) {
  // SDL keeps presses and releases in the same event.key member, so only the type has to change.
  SDL_Event event = KeyDownEvent(scancode);
  event.type = SDL_KEYUP;
  return event;
}

SDL_Event TextEvent(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // The limit leaves room for the closing zero in SDL's fixed array. For a text shorter than the
  // limit strncpy also fills the remaining bytes it may write with zeros.
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

std::vector<HostAction> TranslateAll(const std::vector<SDL_Event>& events, bool numLock) {
  // One translator sees the whole stream, because what a text event means depends on the press
  // before it. Each call starts a new one, so no case inherits another's state.
  SdlKeyTranslator translator;
  std::vector<HostAction> keys;
  for (const SDL_Event& event : events) {
    for (const HostAction& key : Resolve(translator.Translate(event), numLock)) keys.push_back(key);
  }
  return keys;
}

TEST(SdlKeyTranslator, EachKeyArrivesOnceWhateverTheDesktopSends) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    bool numLock;
    std::vector<HostAction> expected;
  };
  // The press of keypad 8 already gives its key, so the "8" that follows must be dropped, even
  // when the program's Num Lock is off and the key was Up. That expectation must not outlive the
  // key: if no text came, the next letter's text still counts. The held letter has text events
  // alone, and each gives a character.
  const std::vector<Case> cases = {
      {"a letter: its press gives nothing, its text the character",
       {KeyDownEvent(SDL_SCANCODE_A, SDLK_a), TextEvent("a"), KeyUpEvent(SDL_SCANCODE_A)},
       kNumLockOn,
       Char('a')},
      {"keypad 8 with the desktop's Num Lock on too: the digit once",
       {KeyDownEvent(SDL_SCANCODE_KP_8, SDLK_KP_8), TextEvent("8"), KeyUpEvent(SDL_SCANCODE_KP_8)},
       kNumLockOn,
       Char('8')},
      {"keypad 8, program's Num Lock off, desktop's on: Up and not the desktop's digit",
       {KeyDownEvent(SDL_SCANCODE_KP_8, SDLK_KP_8), TextEvent("8")},
       kNumLockOff,
       Extended(72)},
      {"keypad 8 that typed nothing, then a letter: the letter's text is kept",
       {KeyDownEvent(SDL_SCANCODE_KP_8, SDLK_UP), KeyUpEvent(SDL_SCANCODE_KP_8), KeyDownEvent(SDL_SCANCODE_B, SDLK_b),
        TextEvent("b")},
       kNumLockOff,
       {HostAction::Press(Key::Extended(72)), HostAction::Press(Key::Character('b'))}},
      {"keypad plus: its character once",
       {KeyDownEvent(SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS), TextEvent("+")},
       kNumLockOff,
       Char('+')},
      {"a held letter repeats", {TextEvent("z"), TextEvent("z"), TextEvent("z")}, kNumLockOn,
       {HostAction::Press(Key::Character('z')), HostAction::Press(Key::Character('z')),
        HostAction::Press(Key::Character('z'))}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TranslateAll(c.events, c.numLock), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace fractales
