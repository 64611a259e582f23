#pragma once
// Key scripts: keys typed the way a user types them, for tests, automation and
// demonstrations.
//
//   every character other than "{"   that character (a space is the space key)
//   {enter} {esc} {tab} {backspace}  13, 27, 9, 8
//   {lbrace}                         the character "{"
//   {up} {down} {left} {right} {home} {end} {pgup} {pgdn} {insert} {delete}
//   {f1} ... {f12}                   extended keys
//   {kp0} ... {kp9}                  keypad digits (Num Lock decides what they give)
//   {numlock}                        toggles Num Lock, queues nothing
//   {after:N}                        the next key is pressed once N more DrawLine
//                                    calls have happened (or earlier, when the
//                                    program waits for a key)
//
// A key is pressed when the program waits for one with an empty queue, one key
// per such wait, unless an {after:N} presses it earlier.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/checked.h"
#include "services/keyboard_model.h"

namespace fractales {

struct ScriptEvent {
  KeyPress press;
  std::optional<std::uint64_t> after;
  bool operator==(const ScriptEvent&) const = default;
};

using KeyScript = std::vector<ScriptEvent>;

// The longest script accepted, in bytes.
inline constexpr std::size_t kMaxKeyScriptLength = 1 << 20;

// The script, or refused with a line naming the bad token.
Checked<KeyScript> ParseKeyScript(std::string_view text);

}  // namespace fractales
