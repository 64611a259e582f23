#pragma once
// A line of the lesson that may hold a formula: runs of text on the line, as
// a superscript (an exponent) or as a subscript (the order of P₁), so that
// each surface typesets it in its own way: cairo with a smaller, raised or
// lowered font, the page with <sup> and <sub>, the text table and plain
// strings with Unicode's superscript and subscript characters.

#include <string>
#include <vector>

namespace fractales {

enum class Script { kBase, kSuperscript, kSubscript };

struct Run {
  std::string text;  // UTF-8
  Script script = Script::kBase;
  bool operator==(const Run&) const = default;
};

struct Phrase {
  std::vector<Run> runs;

  Phrase() = default;
  explicit Phrase(std::string text) { Add(std::move(text)); }
  Phrase& Add(std::string text, Script script = Script::kBase);
  Phrase& Add(const Phrase& other);
  Phrase& Sup(std::string text) { return Add(std::move(text), Script::kSuperscript); }
  Phrase& Sub(std::string text) { return Add(std::move(text), Script::kSubscript); }
  bool Empty() const { return runs.empty(); }
  bool operator==(const Phrase&) const = default;
};

// The phrase as one line of UTF-8, its scripts in Unicode's superscript and
// subscript characters (ⁿ⁻¹, ₁₀): those the formulas use have one each.
std::string PlainText(const Phrase& phrase);

// The phrase as HTML, its text escaped, its scripts in <sup> and <sub>.
std::string PhraseHtml(const Phrase& phrase);

// [{"text": ..., "script": "base"|"sup"|"sub"}, ...]
std::string PhraseJson(const Phrase& phrase);

// Text escaped for HTML and XML.
std::string EscapedMarkup(const std::string& text);

}  // namespace fractales
