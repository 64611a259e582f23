/*
 * Turns a key script such as "a{up}{after:100}{enter}" into an ordered list of events.
 * ParseKeyScript eats the text from the front: a plain character becomes a code page 437 key, and
 * a braced token is looked up by EventForName. {after:N} makes no event itself but is held until
 * the next one. Whatever cannot be read throws through Fail, so no partial script is returned.
 */
#include "platform/key_script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

#include "platform/cp437.h"

namespace fractales {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Names are in lower case because tokens are lowered before the comparison. "lbrace" is needed
// since a bare '{' opens a token; a '}' outside a token is an ordinary character.
constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {"enter", Key::Character(13)},
    {"esc", Key::Character(27)},
    {"tab", Key::Character(9)},
    {"backspace", Key::Character(8)},
    {"lbrace", Key::Character('{')},
    {"up", Key::Extended(scan::kUp)},
    {"down", Key::Extended(scan::kDown)},
    {"left", Key::Extended(scan::kLeft)},
    {"right", Key::Extended(scan::kRight)},
    {"home", Key::Extended(scan::kHome)},
    {"end", Key::Extended(scan::kEnd)},
    {"pgup", Key::Extended(scan::kPageUp)},
    {"pgdn", Key::Extended(scan::kPageDown)},
    {"insert", Key::Extended(scan::kInsert)},
    {"delete", Key::Extended(scan::kDelete)},
}};

std::string Lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // UTF-8 bytes can be as plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

[[noreturn]] void Fail(const std::string& what) { throw KeyScriptError(what); }

std::string Quoted(std::string_view token) { return "'" + std::string(token) + "'"; }

// A number of 1 or 2 digits in [low, high] after `prefix`, as in "f12" or "kp7".
std::optional<int> SmallNumberAfter(std::string_view name, std::string_view prefix, int low, int high) {
  if (name.size() <= prefix.size() || name.size() > prefix.size() + 2 || name.substr(0, prefix.size()) != prefix) {
    return std::nullopt;
  }
  int value = 0;
  const auto digits = name.substr(prefix.size());
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops at the first non-digit without an error, so the end is compared too; "f1x"
  // would otherwise pass as F1.
  if (error != std::errc() || end != digits.data() + digits.size() || value < low || value > high) return std::nullopt;
  // Refuses "f05", which would otherwise pass as F5.
  if (digits.size() == 2 && digits[0] == '0') return std::nullopt;
  return value;
}

// `name` is the lowered text between the braces; `token` keeps the user's spelling for the error
// message.
ScriptEvent EventForName(std::string_view token, const std::string& name) {
  for (const NamedKey& named : kNamedKeys) {
    if (name == named.name) return ScriptEvent{ScriptEvent::Kind::kKey, named.key, 0, std::nullopt};
  }
  if (name == "numlock") return ScriptEvent{ScriptEvent::Kind::kNumLock, {}, 0, std::nullopt};
  if (const auto f = SmallNumberAfter(name, "f", 1, 12)) {
    return ScriptEvent{ScriptEvent::Kind::kKey, Key::Extended(scan::FunctionKey(*f)), 0, std::nullopt};
  }
  if (name.size() == 3) {
    if (const auto kp = SmallNumberAfter(name, "kp", 0, 9)) {
      return ScriptEvent{ScriptEvent::Kind::kKeypadDigit, {}, *kp, std::nullopt};
    }
  }
  Fail("unknown key token " + Quoted(token));
}

std::uint64_t AfterCount(std::string_view token, std::string_view digits) {
  std::uint64_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // Parsing into an unsigned type also refuses "-5", and a number too large for 64 bits comes back
  // as an error. Zero is accepted.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    Fail("bad key token " + Quoted(token) + ": {after:N} needs a whole number of DrawLine calls");
  }
  return count;
}

}  // namespace

KeyScript ParseKeyScript(std::string_view text) {
  if (text.size() > kMaxKeyScriptLength) {
    Fail("key script too long (" + std::to_string(text.size()) + " bytes; at most " +
         std::to_string(kMaxKeyScriptLength) + ")");
  }
  KeyScript script;
  std::optional<std::uint64_t> pendingAfter;
  std::string_view pendingToken;
  // Moves the held count onto this event and clears it: in "{after:100}ab" the a gets 100 and the
  // b gets none.
  const auto add = [&](ScriptEvent event) {
    event.after = pendingAfter;
    pendingAfter.reset();
    script.push_back(event);
  };
  while (!text.empty()) {
    if (text[0] != '{') {
      std::string_view before = text;
      const auto ch = TakeUtf8Char(text);
      if (!ch) Fail("bad byte in key script (not UTF-8) at " + Quoted(before.substr(0, 1)));
      const auto code = UnicodeToCp437(*ch);
      // TakeUtf8Char has advanced `text`, so the difference in size is the character's length in
      // bytes, 2 for "é".
      const std::string_view token = before.substr(0, before.size() - text.size());
      if (*ch < 0x20 || *ch == 0x7F) Fail("control character in key script; write keys like {enter} or {tab} instead");
      if (!code) Fail("key " + Quoted(token) + " has no code page 437 character");
      add(ScriptEvent{ScriptEvent::Kind::kKey, Key::Character(static_cast<char>(*code)), 0, std::nullopt});
      continue;
    }
    const auto close = text.find('}');
    if (close == std::string_view::npos) Fail("unclosed key token " + Quoted(text.substr(0, 20)));
    const std::string_view token = text.substr(0, close + 1);
    const std::string name = Lower(token.substr(1, token.size() - 2));
    text.remove_prefix(close + 1);
    if (name.rfind("after:", 0) == 0) {
      if (pendingAfter) Fail("two {after:...} in a row at " + Quoted(token));
      pendingAfter = AfterCount(token, std::string_view(name).substr(6));
      // A view into the script text, not into `name`, so it stays valid on later turns of the
      // loop.
      pendingToken = token;
      continue;
    }
    add(EventForName(token, name));
  }
  if (pendingAfter) Fail("no key after " + Quoted(pendingToken));
  return script;
}

}  // namespace fractales
