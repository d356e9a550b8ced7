// One form, and many forms of one stem, from choices made with
// <tarnel/choices.hpp>: the form, or the message the window shows, with
// the form cut into morphs and glossed when asked.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/choices.hpp>

namespace tarnel {

// The outcome of a form, as the C interface's enum tarnel_outcome gives it.
enum class FormStatus { form, no_stem, no_pairing, no_form };

struct FormResult {
  FormStatus status = FormStatus::no_stem;
  std::string text;    // the form, or the message ("No form for this stem" for no form)
  std::string morphs;  // with segmentation and a form: "n-u-t-ɑŋ"
  std::string gloss;   // likewise: "ORI-INV-ta-3>1"
};

// A form or message without a copy: the form's text in the caller's buffer,
// a message's in the library's own storage, valid for the program's life.
struct FormView {
  FormStatus status = FormStatus::no_stem;
  std::string_view text;
};

// A stem made ready once for many forms: the analysis of its last vowel is
// not repeated for each. The stem is valid UTF-8; its bytes are copied.
class TARNEL_API Stem {
 public:
  explicit Stem(std::string_view stem);
  ~Stem();
  Stem(Stem&&) noexcept;
  Stem& operator=(Stem&&) noexcept;

  std::string_view text() const;

  // The form for this agent and patient (menu positions from 0, or nothing
  // for a text that is not an argument form) and prefix (its UTF-8); with
  // `segment`, also cut into morphs and glossed (the stem glossed by
  // `stem_label`, or by itself when empty).
  FormResult form(std::optional<std::size_t> agent, std::optional<std::size_t> patient,
                  std::string_view prefix, bool segment = false,
                  std::string_view stem_label = {}) const;

  // The form without segmentation, written into `buffer` (cleared first):
  // a caller making many forms keeps one buffer, and no form allocates once
  // it has room.
  FormView form_into(std::optional<std::size_t> agent, std::optional<std::size_t> patient,
                     std::string_view prefix, std::string& buffer) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// The same for one form: a stem, then the three choices.
TARNEL_API FormResult form_of(std::string_view stem, const Choice& agent, const Choice& patient,
                              const Choice& prefix, bool segment = false);

// The first precomposed circumflex vowel of `text` (UTF-8), as UTF-8, for a
// hint: the grammar writes the vowel and U+0302. Nothing when there is none.
TARNEL_API std::optional<std::string> first_precomposed_circumflex(std::string_view text);

}  // namespace tarnel
