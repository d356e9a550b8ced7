// The fixed lists of the grammar: argument forms by person, person suffixes,
// the inverse marker, the orientational prefixes and the vowel classes.
//
// Every literal is written as code-point escapes, one per code point, so that
// it can be checked against the reference tables; the glyphs are in the
// comments. The combining circumflex U+0302 is always its own code point.
#pragma once

#include <array>
#include <optional>

#include "engine/text.h"

namespace tarnel {

// First person, each with its suffix in sf1 at the same position.
inline constexpr std::array<TextView, 4> one = {
    U"\u014B\u006F\u0302",                    // ŋô
    U"\u014B\u0067\u0259\u0302\u006E\u0065",  // ŋgə̂ne
    U"\u014B\u0067\u0069\u0302",              // ŋgî
    U"\u0067\u0259\u0272\u025F\u0069\u0302",  // gəɲɟî
};
inline constexpr std::array<TextView, 4> sf1 = {
    U"\u014B",  // ŋ
    U"\u006A",  // j
    U"\u006A",  // j
    U"\u006A",  // j
};

// Second person; all three share the suffix sf2.
inline constexpr std::array<TextView, 3> two = {
    U"\u006E\u0075\u0302",                    // nû
    U"\u006E\u0065\u0302\u006E\u0065",        // nêne
    U"\u006E\u0065\u0302\u0272\u025F\u0069",  // nêɲɟi
};
inline constexpr TextView sf2 = U"\u006E";  // n

// Third person; no suffix belongs to these forms.
inline constexpr std::array<TextView, 6> three = {
    U"\u0063\u0259\u0302",                    // cə̂
    U"\u00E6\u0074\u0259\u0302",              // ætə̂
    U"\u0063\u0259\u0302\u006E\u0065",        // cə̂ne
    U"\u0063\u0259\u0302\u025F\u0069",        // cə̂ɟi
    U"\u00E6\u0074\u0259\u0302\u006E\u0065",  // ætə̂ne
    U"\u00E6\u0074\u0259\u0302\u025F\u0069",  // ætə̂ɟi
};

// Speech-act participants: every form of `one` and of `two`.
inline constexpr std::array<TextView, 7> sap = {
    one[0], one[1], one[2], one[3], two[0], two[1], two[2],
};

// The inverse marker.
inline constexpr TextView inv = U"\u0075";  // u

// The argument menu: `one`, then `two`, then `three`.
inline constexpr std::array<TextView, 13> arguments = {
    one[0],   one[1],   one[2],   one[3],   two[0],   two[1],   two[2],
    three[0], three[1], three[2], three[3], three[4], three[5],
};

// The orientational prefixes in menu order, the empty prefix first. Every
// other prefix ends in a vowel that is dropped before the inverse marker.
inline constexpr std::array<TextView, 8> prefixes = {
    U"",              // (empty)
    U"\u00E6",        // æ
    U"\u006E\u00E6",  // næ
    U"\u006B\u0259",  // kə
    U"\u006E\u0259",  // nə
    U"\u0076\u0259",  // və
    U"\u006C\u00E6",  // læ
    U"\u0072\u0259",  // rə
};

// Vowel classes. U+0251 (ɑ, Latin alpha) and U+0061 (a) are distinct vowels.
inline constexpr std::array<char32_t, 6> avowel = {
    U'\u0069', U'\u0065', U'\u00E6', U'\u0251', U'\u006F', U'\u0061',  // i e æ ɑ o a
};
inline constexpr std::array<char32_t, 2> uvowel = {U'\u0075', U'\u0259'};              // u ə
inline constexpr std::array<char32_t, 3> aevowel = {U'\u0065', U'\u00E6', U'\u0251'};  // e æ ɑ
inline constexpr std::array<char32_t, 1> ivowel = {U'\u0069'};                         // i
inline constexpr std::array<char32_t, 8> vowels = {
    avowel[0], avowel[1], avowel[2], avowel[3], avowel[4], avowel[5], uvowel[0], uvowel[1],
};

enum class Person { first, second, third, none };

// The person of a text: the list among one, two and three that holds it,
// compared code point for code point; none for any other text.
Person person_of(TextView form);

// Whether the text is a speech-act participant (first or second person).
bool in_sap(TextView form);

// The sf1 suffix of a first-person form; nothing for any other text.
std::optional<TextView> first_person_suffix(TextView form);

// Vowel-class membership of a single code point.
bool has_avowel(char32_t v);
bool has_uvowel(char32_t v);
bool has_aevowel(char32_t v);
bool has_ivowel(char32_t v);
bool is_vowel(char32_t c);

}  // namespace tarnel
