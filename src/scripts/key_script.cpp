#include "scripts/key_script.h"

#include <charconv>

#include "base/text.h"
#include "services/cp437.h"
#include "services/named_keys.h"

namespace fractales {
namespace {

[[noreturn]] void Fail(const std::string& what) { throw KeyScriptError(what); }

// {kp0} to {kp9}.
std::optional<int> KeypadDigitName(std::string_view name) {
  if (name.size() != 3 || !name.starts_with("kp") || name[2] < '0' || name[2] > '9') return std::nullopt;
  return name[2] - '0';
}

KeyPress PressForName(std::string_view token, const std::string& name) {
  if (const auto key = KeyByScriptName(name)) return KeyPress::Of(*key);
  if (name == "numlock") return KeyPress::NumLockKey();
  if (const auto digit = KeypadDigitName(name)) return KeyPress::KeypadDigit(*digit);
  Fail("unknown key token " + Quoted(token));
}

std::uint64_t AfterCount(std::string_view token, std::string_view digits) {
  std::uint64_t count = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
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
  const auto add = [&](const KeyPress& press) {
    script.push_back(ScriptEvent{press, pendingAfter});
    pendingAfter.reset();
  };
  while (!text.empty()) {
    if (text[0] != '{') {
      std::string_view before = text;
      const auto ch = TakeUtf8Char(text);
      if (!ch) Fail("bad byte in key script (not UTF-8) at " + Quoted(before.substr(0, 1)));
      const auto code = UnicodeToCp437(*ch);
      const std::string_view token = before.substr(0, before.size() - text.size());
      if (*ch < 0x20 || *ch == 0x7F) Fail("control character in key script; write keys like {enter} or {tab} instead");
      if (!code) Fail("key " + Quoted(token) + " has no code page 437 character");
      add(KeyPress::Of(Key::Character(static_cast<char>(*code))));
      continue;
    }
    const auto close = text.find('}');
    if (close == std::string_view::npos) Fail("unclosed key token " + Quoted(text.substr(0, 20)));
    const std::string_view token = text.substr(0, close + 1);
    const std::string name = AsciiLower(token.substr(1, token.size() - 2));
    text.remove_prefix(close + 1);
    if (name.rfind("after:", 0) == 0) {
      if (pendingAfter) Fail("two {after:...} in a row at " + Quoted(token));
      pendingAfter = AfterCount(token, std::string_view(name).substr(6));
      pendingToken = token;
      continue;
    }
    add(PressForName(token, name));
  }
  if (pendingAfter) Fail("no key after " + Quoted(pendingToken));
  return script;
}

}  // namespace fractales
