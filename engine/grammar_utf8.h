// The grammar's texts in UTF-8, encoded at compile time from the code-point
// lists, for front ends that work on bytes: equal bytes mean equal code
// points, so a field that matches one needs no decoding.
#pragma once

#include <array>
#include <string_view>

#include "engine/build_form.h"
#include "engine/inventories.h"
#include "engine/rhymes.h"
#include "engine/utf8_literal.h"

namespace tarnel {

namespace detail {
inline constexpr auto arguments_literals = encode_all(arguments);
inline constexpr auto prefixes_literals = encode_all(prefixes);
inline constexpr auto grammar_literals = encode_all(
    std::array<TextView, 9>{inv, schwa_gamma, rhyme_u_ng, rhyme_a_ng, rhyme_ae_j, rhyme_i_j,
                            message_empty_stem, message_no_pairing, message_no_form});
inline constexpr auto vowels_literals = [] {
  std::array<TextView, vowels.size()> texts{};
  for (std::size_t i = 0; i < vowels.size(); ++i) texts.at(i) = TextView(&vowels.at(i), 1);
  return encode_all(texts);
}();
}  // namespace detail

inline constexpr std::array<std::string_view, arguments.size()> arguments_utf8 =
    views_of(detail::arguments_literals);
inline constexpr std::array<std::string_view, prefixes.size()> prefixes_utf8 =
    views_of(detail::prefixes_literals);
// Each vowel alone, in the order of `vowels`.
inline constexpr std::array<std::string_view, vowels.size()> vowels_utf8 =
    views_of(detail::vowels_literals);

inline constexpr std::string_view inv_utf8 = detail::grammar_literals[0].view();
inline constexpr std::string_view schwa_gamma_utf8 = detail::grammar_literals[1].view();
inline constexpr std::string_view rhyme_u_ng_utf8 = detail::grammar_literals[2].view();
inline constexpr std::string_view rhyme_a_ng_utf8 = detail::grammar_literals[3].view();
inline constexpr std::string_view rhyme_ae_j_utf8 = detail::grammar_literals[4].view();
inline constexpr std::string_view rhyme_i_j_utf8 = detail::grammar_literals[5].view();
inline constexpr std::string_view message_empty_stem_utf8 = detail::grammar_literals[6].view();
inline constexpr std::string_view message_no_pairing_utf8 = detail::grammar_literals[7].view();
inline constexpr std::string_view message_no_form_utf8 = detail::grammar_literals[8].view();

}  // namespace tarnel
