// The Hunspell dictionary of a stem list. Every form is a prefix part (or
// none), then either the whole stem (third on third) or the stem's base and
// a rhyme; the rhyme hangs on the stem's tail (its last vowel and what
// follows it, or a final "əɣ"). So the dictionary holds each stem once, as
// it stands, and three kinds of affix:
//
//   A  the prefix parts before a whole stem (PFX, no cross product);
//   B  the prefix parts before a base and a rhyme (PFX), which no stem
//      carries: only a rhyme names them, so they never stand on a stem
//      alone;
//   C  the rhymes (SFX): each strips a tail and puts a rhyme in its place,
//      and carries B, so that B goes with a rhyme and with nothing else.
//
// A stem is itself a form (third on third, no prefix). Everything is read
// from the engine's own forms and their morphs, not restated here.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tarnel/speller.hpp>
#include <tarnel/stem_list.hpp>
#include <tarnel/tokens.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/grammar_utf8.h"
#include "engine/inventories.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "engine/utf8.h"
#include "lib/src/speller/speller_make.h"
#include "lib/src/stems/stems.h"

namespace tarnel {
namespace {

// The distinct pairings that give forms, in menu order of their first
// agent and patient: what every row of --expand is made with.
const std::vector<Pairing>& pairings() {
  static const std::vector<Pairing> found = [] {
    std::vector<Pairing> list;
    for (std::size_t agent = 0; agent < arguments.size(); ++agent)
      for (std::size_t patient = 0; patient < arguments.size(); ++patient) {
        const Pairing pairing = pairing_of(agent, patient);
        if (pairing.kind == Pairing::Kind::none) continue;
        if (std::find(list.begin(), list.end(), pairing) == list.end()) list.push_back(pairing);
      }
    return list;
  }();
  return found;
}

void add_once(std::vector<std::string>& list, std::string_view text) {
  if (std::find(list.begin(), list.end(), text) == list.end()) list.emplace_back(text);
}

// What the forms of a stem are made of, split by their morphs.
struct Pieces {
  std::vector<std::string> whole_stem_parts;  // before the whole stem
  std::vector<std::string> rhyme_parts;       // before a base and a rhyme
  std::vector<std::string> rhymes;            // after the base
  bool stem_alone = false;                    // the stem is a form itself
};

// Every form of `stem`, with every pairing and prefix, cut into the part
// before the stem or base, and what follows the base.
Pieces pieces_of(const PreparedStem& stem) {
  Pieces pieces;
  std::string form;
  for (const Pairing& pairing : pairings())
    for (const std::string_view prefix : prefixes_utf8) {
      form.clear();
      if (stem.append_form(pairing, prefix, form) != Built::form) continue;
      const Morphs morphs = stem.morphs_of(form, pairing, prefix);
      std::string lead;
      std::string_view rhyme;
      bool whole = false;
      for (std::size_t i = 0; i < morphs.count; ++i) {
        const Morph& morph = morphs.items.at(i);
        if (morph.kind == MorphKind::prefix || morph.kind == MorphKind::marker)
          lead.append(morph.text);
        else if (morph.kind == MorphKind::stem)
          whole = true;
        else if (morph.kind == MorphKind::rhyme)
          rhyme = morph.text;
      }
      if (whole) {
        if (lead.empty())
          pieces.stem_alone = true;
        else
          add_once(pieces.whole_stem_parts, lead);
      } else {
        if (!lead.empty()) add_once(pieces.rhyme_parts, lead);
        add_once(pieces.rhymes, rhyme);
      }
    }
  return pieces;
}

// The base of a stem (before its tail): the base morph of a form with no
// prefix part. Nothing when the stem has no tail (no vowel).
std::optional<std::string_view> base_of(const PreparedStem& stem, std::string& form) {
  for (const Pairing& pairing : pairings()) {
    if (pairing.kind != Pairing::Kind::direct) continue;
    form.clear();
    if (stem.append_form(pairing, {}, form) != Built::form) continue;
    const Morphs morphs = stem.morphs_of(form, pairing, {});
    for (std::size_t i = 0; i < morphs.count; ++i)
      if (morphs.items.at(i).kind == MorphKind::base)
        return stem.stem().substr(0, morphs.items.at(i).text.size());
    return stem.stem().substr(0, 0);  // the tail is the whole stem
  }
  return std::nullopt;
}

std::string hex(char32_t c) {
  constexpr std::string_view digits = "0123456789ABCDEF";
  std::string out;
  for (int shift = 20; shift >= 0; shift -= 4) {
    const auto digit = (c >> static_cast<unsigned>(shift)) & 0xF;
    if (digit != 0 || !out.empty() || shift < 16) out += digits[digit];
  }
  return "U+" + out;
}

// Why a stem's forms cannot be words of a spelling checker: a checker cuts
// text into words at every character that is not a letter or a mark, and
// takes numbers and a word before a full stop by rules of its own.
std::optional<std::string> character_problem(std::string_view stem) {
  std::size_t at = 0;
  while (at < stem.size()) {
    std::size_t size = 1;
    if (!word_code_point(stem, at, size)) {
      const Decoded decoded = decode_utf8(stem.substr(at, size));
      const char32_t c = decoded.text.empty() ? 0 : decoded.text.front();
      std::string shown = "a space";
      if (c != U' ') {  // appended: g++ 12 warns (-Wrestrict) on operator+ here, wrongly
        shown = "\"";
        shown += stem.substr(at, size);
        shown += '"';
      }
      return "holds " + shown + " (" + hex(c) +
             "), not a letter or a mark: spelling checkers do not take it inside a word";
    }
    at += size;
  }
  return std::nullopt;
}

std::size_t longest(const std::vector<std::string>& texts) {
  std::size_t most = 0;
  for (const std::string& text : texts) most = std::max(most, text.size());
  return most;
}

// A tail and its rhymes, with the order the list first showed it.
struct Tail {
  std::vector<std::string> rhymes;
};

// The characters to try first when a checker suggests a word: those of the
// forms, the most frequent first.
std::string try_characters(const std::vector<std::string_view>& stems,
                           const std::vector<std::string>& affixes) {
  std::unordered_map<std::string_view, std::size_t> counts;
  std::vector<std::string_view> order;
  const auto count = [&](std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t size = 1;
      while (at + size < text.size() &&
             (static_cast<unsigned char>(text[at + size]) & 0xC0) == 0x80)
        ++size;
      const std::string_view c = text.substr(at, size);
      if (counts[c]++ == 0) order.push_back(c);
      at += size;
    }
  };
  for (const std::string_view stem : stems) count(stem);
  for (const std::string& affix : affixes) count(affix);
  std::stable_sort(order.begin(), order.end(),
                   [&](std::string_view a, std::string_view b) { return counts[a] > counts[b]; });
  std::string out;
  for (const std::string_view c : order) out.append(c);
  return out;
}

void affix_block(std::string& out, std::string_view kind, char flag, bool cross,
                 const std::vector<std::string>& parts) {
  if (parts.empty()) return;
  out.append(kind).append(1, ' ').append(1, flag).append(cross ? " Y " : " N ");
  out.append(std::to_string(parts.size())).append("\n");
  for (const std::string& part : parts)
    out.append(kind).append(1, ' ').append(1, flag).append(" 0 ").append(part).append(" .\n");
}

}  // namespace

Speller make_speller(const StemList& list) {
  const StemIndex& stems = index_of(list);
  Speller speller;
  constexpr char whole_stem_flag = 'A';
  constexpr char rhyme_part_flag = 'B';
  constexpr char rhyme_flag = 'C';

  std::vector<std::string> whole_stem_parts;
  std::vector<std::string> rhyme_parts;
  std::vector<std::string> tail_order;
  std::unordered_map<std::string, Tail> tails;
  struct Kept {
    std::string_view stem;
    bool has_tail;
  };
  std::vector<Kept> kept;
  std::vector<std::string_view> kept_stems;
  std::string form;

  stems.for_each_stem([&](std::string_view stem) {
    if (auto problem = character_problem(stem)) {
      speller.left_out.push_back({std::string(stem), std::move(*problem)});
      return;
    }
    const PreparedStem prepared(stem);
    const std::optional<std::string_view> base = base_of(prepared, form);
    const std::string_view tail = base ? stem.substr(base->size()) : std::string_view();
    auto found = base ? tails.find(std::string(tail)) : tails.end();
    if (base && found == tails.end()) {
      // A new tail: the forms of the tail as a stem of its own (its base is
      // empty) are exactly the prefix parts and rhymes of every stem that
      // ends in it.
      const Pieces pieces = pieces_of(PreparedStem(tail));
      for (const std::string& part : pieces.whole_stem_parts) add_once(whole_stem_parts, part);
      for (const std::string& part : pieces.rhyme_parts) add_once(rhyme_parts, part);
      found = tails.emplace(std::string(tail), Tail{pieces.rhymes}).first;
      tail_order.emplace_back(tail);
    } else if (!base && whole_stem_parts.empty()) {
      for (const std::string& part : pieces_of(prepared).whole_stem_parts)
        add_once(whole_stem_parts, part);
    }
    // Hunspell rejects a longer word whatever the dictionary says.
    std::size_t longest_form = longest(whole_stem_parts) + stem.size();
    if (base)
      longest_form = std::max(longest_form,
                              longest(rhyme_parts) + base->size() + longest(found->second.rhymes));
    if (longest_form > speller_longest_word) {
      speller.left_out.push_back(
          {std::string(stem), "has a form of " + std::to_string(longest_form) +
                                  " bytes, and spelling checkers take no word over " +
                                  std::to_string(speller_longest_word)});
      return;
    }
    kept.push_back({stem, base.has_value()});
    kept_stems.push_back(stem);
  });

  std::size_t rule_count = 0;
  for (const std::string& tail : tail_order) rule_count += tails.at(tail).rhymes.size();
  std::vector<std::string> affixes = whole_stem_parts;
  affixes.insert(affixes.end(), rhyme_parts.begin(), rhyme_parts.end());
  for (const std::string& tail : tail_order)
    for (const std::string& rhyme : tails.at(tail).rhymes) affixes.push_back(rhyme);

  std::string& aff = speller.aff;
  aff.append("# Tarnel verb forms: every form of ")
      .append(std::to_string(kept.size()))
      .append(kept.size() == 1 ? " stem" : " stems")
      .append(", as tarnel-forms --expand writes them.\n")
      .append("SET UTF-8\n")
      .append("# A rhyme may replace the whole stem (a stem that starts with its last vowel).\n")
      .append("FULLSTRIP\n")
      .append("# A hyphen joins no two words into one.\n")
      .append("BREAK 0\n")
      .append("TRY ")
      .append(try_characters(kept_stems, affixes))
      .append("\n\n# A: a prefix part before the whole stem (third on third).\n");
  affix_block(aff, "PFX", whole_stem_flag, false, whole_stem_parts);
  aff.append("\n# B: a prefix part before a base and its rhyme; only a rhyme (C) allows it.\n");
  affix_block(aff, "PFX", rhyme_part_flag, true, rhyme_parts);
  aff.append("\n# C: the stem's last vowel and what follows it (or a final \"")
      .append(schwa_gamma_utf8)
      .append("\") become a rhyme.\n");
  if (rule_count > 0) {
    aff.append("SFX ").append(1, rhyme_flag).append(" Y ").append(std::to_string(rule_count));
    aff.append("\n");
  }
  for (const std::string& tail : tail_order)
    for (const std::string& rhyme : tails.at(tail).rhymes) {
      // The tail holds letters and marks only, so it is a condition as it
      // stands.
      aff.append("SFX ").append(1, rhyme_flag).append(" ").append(tail).append(" ");
      aff.append(rhyme).append("/").append(1, rhyme_part_flag).append(" ").append(tail);
      aff.append("\n");
    }

  std::string& dic = speller.dic;
  dic.append(std::to_string(kept.size())).append("\n");
  for (const Kept& stem : kept) {
    dic.append(stem.stem).append("/").append(1, whole_stem_flag);
    if (stem.has_tail) dic.append(1, rhyme_flag);
    dic.append("\n");
  }
  return speller;
}

}  // namespace tarnel
