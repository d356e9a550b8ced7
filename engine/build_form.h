// The verb form builder: stem, agent, patient and prefix in, one outcome out.
#pragma once

#include "engine/text.h"

namespace tarnel {

inline constexpr TextView message_empty_stem = U"Please enter a verb stem";
inline constexpr TextView message_no_pairing = U"Are you fucking kidding me?";
// What the window and the command line show when the build gives nothing,
// so that no earlier answer is left standing in for this one.
inline constexpr TextView message_no_form = U"No form for this stem";

// What a build gives: a form, one of the two messages, or nothing (the
// suffix has no rhyme with the stem's last vowel, or the stem has no vowel
// where one is needed).
struct Outcome {
  enum class Kind { form, message, nothing };

  Kind kind = Kind::nothing;
  Text text;  // the form or the message; empty for nothing

  static Outcome form(Text t) { return {Kind::form, std::move(t)}; }
  static Outcome message(TextView m) { return {Kind::message, Text(m)}; }
  static Outcome nothing() { return {}; }

  bool operator==(const Outcome&) const = default;
};

// The text to show for an outcome: the form, the message, or
// message_no_form for nothing.
inline TextView shown_text(const Outcome& outcome) {
  return outcome.kind == Outcome::Kind::nothing ? message_no_form : TextView(outcome.text);
}

// Builds the person-indexed form. Pure: the same four texts always give the
// same outcome, and nothing outside the call is read or changed. The texts
// are taken as they are, with no trimming or normalisation.
Outcome build_form(TextView stem, TextView agent, TextView patient, TextView prefix);

}  // namespace tarnel
