// Vowels with a precomposed circumflex (â ê î ô û and their capitals), which
// keyboards and many files give where the grammar's texts have the vowel and
// a combining circumflex U+0302. Only these ten letters are touched: any
// other precomposed letter (ç, say) is a letter of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarnel {

inline constexpr std::string_view combining_circumflex_utf8 = "\xCC\x82";  // U+0302

// Appends `text` (UTF-8, valid or not) to `out` with each precomposed
// circumflex vowel written as the vowel followed by U+0302. Gives the number
// of letters changed. Bytes that are not such a letter are copied as they are.
std::size_t append_decomposed_circumflex(std::string_view text, std::string& out);

// The number of precomposed circumflex vowels in `text`: decomposing it
// adds one byte for each.
std::size_t count_precomposed_circumflex(std::string_view text);

// The code point of the first precomposed circumflex vowel in `text`, if any.
std::optional<char32_t> find_precomposed_circumflex(std::string_view text);

}  // namespace tarnel
