// The texts of the rhyme table and of the əɣ rule, as code points; the
// builders on code points and on UTF-8 both take them from here.
#pragma once

#include "engine/text.h"

namespace tarnel {

inline constexpr TextView schwa_gamma = U"\u0259\u0263";  // əɣ, which builds as "u"
inline constexpr TextView rhyme_u_ng = U"\u028A\u014B";   // ʊŋ: u or ə with "ŋ"
inline constexpr TextView rhyme_a_ng = U"\u0251\u014B";   // ɑŋ: the other vowels with "ŋ"
inline constexpr TextView rhyme_ae_j = U"\u00E6\u006A";   // æj: e, æ or ɑ with "j"
inline constexpr TextView rhyme_i_j = U"\u026A\u006A";    // ɪj: i with "j"

}  // namespace tarnel
