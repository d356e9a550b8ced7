// The grammatical features of one form: which pairing made it (direct,
// inverse, third on third), whether a prefix came with it, whether the stem
// went through the əɣ rule, and its ending. A face that lets a learner drill
// one feature at a time asks this, and holds no grammar of its own.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/choices.hpp>
#include <tarnel/forms.hpp>

namespace tarnel {

// One bit per feature, the same as the C interface's TARNEL_FEATURE_*. Each
// choice a learner can make is a bit of its own ("no prefix" too), so that
// a selection is a mask. A form has exactly one of direct, inverse and
// third_on_third; one of prefix and no_prefix; one of the endings.
enum Feature : std::uint32_t {
  feature_direct = TARNEL_FEATURE_DIRECT,
  feature_inverse = TARNEL_FEATURE_INVERSE,
  feature_third_on_third = TARNEL_FEATURE_THIRD_ON_THIRD,
  feature_prefix = TARNEL_FEATURE_PREFIX,
  feature_no_prefix = TARNEL_FEATURE_NO_PREFIX,
  feature_schwa_gamma = TARNEL_FEATURE_SCHWA_GAMMA,
  feature_ending_ng = TARNEL_FEATURE_ENDING_NG,
  feature_ending_n = TARNEL_FEATURE_ENDING_N,
  feature_ending_j = TARNEL_FEATURE_ENDING_J,
  feature_no_ending = TARNEL_FEATURE_NO_ENDING,
};

// How many features there are: bits 0 to feature_count - 1.
inline constexpr std::size_t feature_count = 10;

struct FormFeatures {
  FormStatus status = FormStatus::no_stem;
  std::uint32_t features = 0;  // Feature bits; 0 unless a form
  // Why the form is as it is, on one line: "inverse: cə̂ acts on ŋô, so u-
  // comes before the stem; …". Empty unless a form.
  std::string reason;
};

// The features of the form of `stem` (valid UTF-8) for this agent and
// patient (argument-menu positions, or nothing for a text that is none) and
// prefix (its UTF-8), with the reason; the status as Stem::form gives it.
TARNEL_API FormFeatures features_of(std::string_view stem, std::optional<std::size_t> agent,
                                    std::optional<std::size_t> patient, std::string_view prefix);

// The same from choices made with <tarnel/choices.hpp>.
TARNEL_API FormFeatures features_of(std::string_view stem, const Choice& agent,
                                    const Choice& patient, const Choice& prefix);

// The name of one feature bit ("direct", "inverse", "third-on-third",
// "prefix", "no-prefix", "əɣ", "ending-ŋ", "ending-n", "ending-j",
// "no-ending"); empty for anything else.
TARNEL_API std::string_view feature_name(std::uint32_t feature);

// The names of the bits set, in bit order, separated by spaces.
TARNEL_API std::string feature_names(std::uint32_t features);

// The persons of a pairing as the gloss writes them: "3>1".
TARNEL_API std::string person_pairing(std::size_t agent, std::size_t patient);

}  // namespace tarnel
