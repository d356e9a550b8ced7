#include "engine/notation.h"

#include <array>
#include <utility>

#include "engine/grammar_utf8.h"

namespace tarnel {
namespace {

constexpr std::string_view empty_prefix_mark = "\u2205";  // ∅

template <std::size_t N>
void append_entries(MenuSet set, const std::array<std::string_view, N>& entries, bool tsv,
                    std::string& out) {
  const bool single = (set & (set - 1)) == 0;
  if (!single) out += '{';
  bool first = true;
  for (std::size_t i = 0; i < N; ++i) {
    if ((set & (1u << i)) == 0) continue;
    if (!first) out += ',';
    first = false;
    const std::string_view entry = entries[i];
    if (entry.empty() && (!single || !tsv)) {
      out += empty_prefix_mark;
    } else {
      out += entry;
    }
  }
  if (!single) out += '}';
}

}  // namespace

void append_stem_set(const StemSet& set, std::string& out) {
  out += set.base;
  if (set.exact) return;
  const bool single = (set.vowels & (set.vowels - 1)) == 0;
  if (!single) out += '{';
  bool first = true;
  for (std::size_t v = 0; v < vowels_utf8.size(); ++v) {
    if ((set.vowels & (1u << v)) == 0) continue;
    if (!first) out += ',';
    first = false;
    out += vowels_utf8[v];
  }
  if (!single) out += '}';
  out += "\u2026";  // …
  if (set.schwa_gamma == StemSet::SchwaGamma::none) return;
  out += set.schwa_gamma == StemSet::SchwaGamma::added ? " or " : " except ";
  out += set.base;
  out += schwa_gamma_utf8;
}

void append_argument_set(MenuSet set, bool tsv, std::string& out) {
  if (!tsv) {
    static constexpr std::array<std::pair<MenuSet, std::string_view>, 3> persons = {{
        {0x000F, "any 1st person"},
        {0x0070, "any 2nd person"},
        {0x1F80, "any 3rd person"},
    }};
    for (const auto& [forms, name] : persons)
      if (set == forms) {
        out += name;
        return;
      }
  }
  append_entries(set, arguments_utf8, tsv, out);
}

void append_prefix_set(MenuSet set, bool tsv, std::string& out) {
  append_entries(set, prefixes_utf8, tsv, out);
}

}  // namespace tarnel
