/*
 * Phrases grow through Add, which joins neighbouring runs of one script, and are then written out
 * by three independent readers of those runs. PlainText sends raised and lowered runs through a
 * character table, PhraseHtml escapes each run before putting its tags round it, and PhraseJson
 * leaves the quoting to JsonQuoted.
 */
#include "lesson/numbers/phrase.h"

#include <string_view>

#include "base/text.h"

namespace fractales {
namespace {

// `from` is matched as bytes and may be longer than one: the minus sign U+2212 takes three in
// UTF-8.
struct Raised {
  std::string_view from, superscript, subscript;
};
// The characters a formula's exponents and indices are made of.
constexpr Raised kRaised[] = {
    {"0", "⁰", "₀"}, {"1", "¹", "₁"}, {"2", "²", "₂"}, {"3", "³", "₃"}, {"4", "⁴", "₄"},
    {"5", "⁵", "₅"}, {"6", "⁶", "₆"}, {"7", "⁷", "₇"}, {"8", "⁸", "₈"}, {"9", "⁹", "₉"},
    {"n", "ⁿ", "ₙ"}, {"−", "⁻", "₋"}, {"-", "⁻", "₋"}, {"+", "⁺", "₊"}, {"(", "⁽", "₍"},
    {")", "⁾", "₎"}, {"=", "⁼", "₌"}, {"i", "ⁱ", "ᵢ"}, {" ", "", ""}};

// The space's entry has empty replacements, so spaces vanish: "n − 1" raised becomes "ⁿ⁻¹".
std::string InScript(std::string_view text, Script script) {
  std::string out;
  while (!text.empty()) {
    bool found = false;
    for (const Raised& raised : kRaised) {
      if (text.substr(0, raised.from.size()) == raised.from) {
        out += script == Script::kSuperscript ? raised.superscript : raised.subscript;
        text.remove_prefix(raised.from.size());
        found = true;
        break;
      }
    }
    // Anything else keeps its place on the line.
    if (!found) {
      // One byte goes at a time, but a longer UTF-8 character still comes out whole, since no
      // entry begins with a continuation byte.
      out += text.front();
      text.remove_prefix(1);
    }
  }
  return out;
}

}  // namespace

// Empty text adds no run. Joining equal scripts lets phrases built in different pieces compare
// equal: "a" then "b" gives the one run "ab".
Phrase& Phrase::Add(std::string text, Script script) {
  if (text.empty()) return *this;
  if (!runs.empty() && runs.back().script == script) {
    runs.back().text += text;
  } else {
    runs.push_back({std::move(text), script});
  }
  return *this;
}

Phrase& Phrase::Add(const Phrase& other) {
  // Going through the other Add also joins the runs where the two phrases meet.
  for (const Run& run : other.runs) Add(run.text, run.script);
  return *this;
}

std::string PlainText(const Phrase& phrase) {
  std::string text;
  for (const Run& run : phrase.runs) text += run.script == Script::kBase ? run.text : InScript(run.text, run.script);
  return text;
}

// A single pass, so the "&" of an entity just written is not escaped again: "a<b" gives "a&lt;b".
std::string EscapedMarkup(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string PhraseHtml(const Phrase& phrase) {
  std::string html;
  for (const Run& run : phrase.runs) {
    const std::string text = EscapedMarkup(run.text);
    if (run.script == Script::kSuperscript) {
      html += "<sup>" + text + "</sup>";
    } else if (run.script == Script::kSubscript) {
      html += "<sub>" + text + "</sub>";
    } else {
      html += text;
    }
  }
  return html;
}

std::string PhraseJson(const Phrase& phrase) {
  std::string json = "[";
  for (const Run& run : phrase.runs) {
    // Longer than "[" means a run is already written; a phrase without runs gives "[]".
    if (json.size() > 1) json += ", ";
    const char* script = run.script == Script::kSuperscript ? "sup" : run.script == Script::kSubscript ? "sub" : "base";
    json += "{\"text\": " + JsonQuoted(run.text) + ", \"script\": \"" + script + "\"}";
  }
  return json + "]";
}

}  // namespace fractales
