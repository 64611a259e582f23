/*
 * Parses the text of a key script into a list of key presses, stopping at the first error with a
 * message that describes it. The parser eats the text from the front, one character or one braced
 * token at a time. An {after:N} token yields no event of its own: its count is held until the next
 * key and stored with it.
 */
#include "scripts/key_script.h"

#include <charconv>

#include "base/text.h"
#include "services/cp437.h"
#include "services/named_keys.h"

namespace fractales {
namespace {

// {kp0} to {kp9}.
std::optional<int> KeypadDigitName(std::string_view name) {
  if (name.size() != 3 || !name.starts_with("kp") || name[2] < '0' || name[2] > '9') return std::nullopt;
  return name[2] - '0';
}

// The name is already in lower case, while the token keeps the user's spelling for the message.
Checked<KeyPress> PressForName(std::string_view token, const std::string& name) {
  if (const auto key = KeyByScriptName(name)) return KeyPress::Of(*key);
  if (name == "numlock") return KeyPress::NumLockKey();
  if (const auto digit = KeypadDigitName(name)) return KeyPress::KeypadDigit(*digit);
  return Refused("unknown key token " + Quoted(token));
}

Checked<std::uint64_t> AfterCount(std::string_view token, std::string_view digits) {
  std::uint64_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
  // The end check refuses trailing characters, as in "12x", and the error check refuses a count
  // too large for 64 bits.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
    return Refused("bad key token " + Quoted(token) + ": {after:N} needs a whole number of DrawLine calls");
  }
  return count;
}

}  // namespace

Checked<KeyScript> ParseKeyScript(std::string_view text) {
  if (text.size() > kMaxKeyScriptLength) {
    return Refused("key script too long (" + std::to_string(text.size()) + " bytes; at most " +
                   std::to_string(kMaxKeyScriptLength) + ")");
  }
  KeyScript script;
  std::optional<std::uint64_t> pendingAfter;
  std::string_view pendingToken;
  // Clearing the count after each key makes an {after:N} apply to one key only.
  const auto add = [&](const KeyPress& press) {
    script.push_back(ScriptEvent{press, pendingAfter});
    pendingAfter.reset();
  };
  while (!text.empty()) {
    if (text[0] != '{') {
      // TakeUtf8Char shortens text, so this copy is kept to recover the bytes it took: 10 bytes
      // before and 8 after give a 2-byte token.
      std::string_view before = text;
      const auto ch = TakeUtf8Char(text);
      if (!ch) return Refused("bad byte in key script (not UTF-8) at " + Quoted(before.substr(0, 1)));
      const auto code = UnicodeToCp437(*ch);
      const std::string_view token = before.substr(0, before.size() - text.size());
      // Checked apart from the code page lookup, which maps ASCII controls to themselves and would
      // let them through.
      if (*ch < 0x20 || *ch == 0x7F) {
        return Refused("control character in key script; write keys like {enter} or {tab} instead");
      }
      if (!code) return Refused("key " + Quoted(token) + " has no code page 437 character");
      add(KeyPress::Of(Key::Character(static_cast<char>(*code))));
      continue;
    }
    const auto close = text.find('}');
    if (close == std::string_view::npos) return Refused("unclosed key token " + Quoted(text.substr(0, 20)));
    const std::string_view token = text.substr(0, close + 1);
    const std::string name = AsciiLower(token.substr(1, token.size() - 2));
    text.remove_prefix(close + 1);
    if (name.rfind("after:", 0) == 0) {
      if (pendingAfter) return Refused("two {after:...} in a row at " + Quoted(token));
      // Skips the 6 characters of "after:", so "after:12" leaves "12".
      pendingAfter = TRY(AfterCount(token, std::string_view(name).substr(6)));
      pendingToken = token;
      continue;
    }
    add(TRY(PressForName(token, name)));
  }
  // A count still held at the end has no key to delay.
  if (pendingAfter) return Refused("no key after " + Quoted(pendingToken));
  return script;
}

}  // namespace fractales
