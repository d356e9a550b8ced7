// Forms built straight from UTF-8 and into UTF-8, for bulk work: the same
// outcomes as build_form, without decoding to code points. A stem is
// prepared once (the əɣ rule, its last vowel, its base and its rhymes), and
// then gives the form for any pairing and prefix by joining bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/morphs.h"
#include "engine/pairing.h"

namespace tarnel {

// What a build gives, with the message it stands for where it is not a form.
enum class Built : std::uint8_t { form, empty_stem, no_pairing, no_form };

// The text shown for a build that is not a form, in UTF-8: the two messages
// and message_no_form; empty for a form.
std::string_view message_utf8(Built built);

// A prefix without its last code point, as it stands before the inverse
// marker. `prefix` must be valid UTF-8; the empty prefix stays empty.
std::string_view cut_prefix(std::string_view prefix);

class PreparedStem {
 public:
  // The rhymes of one vowel with the suffixes "ŋ" and "j"; empty where the
  // rhyme table has none.
  struct Rhymes {
    std::string_view ng;
    std::string_view j;
  };

  // `stem` must be valid UTF-8 and outlive the object.
  explicit PreparedStem(std::string_view stem);

  // Appends the form for this pairing and prefix (valid UTF-8) to `out`,
  // exactly as build_form would give it; appends nothing when the build
  // gives a message or nothing.
  Built append_form(Pairing pairing, std::string_view prefix, std::string& out) const;

  // The most bytes a form with this prefix can take.
  std::size_t form_bound(std::string_view prefix) const { return prefix.size() + stem_.size() + 8; }

  // The same as append_form, written at `at`, which must have room for
  // form_bound(prefix) bytes; `at` is moved past what was written.
  Built write_form(Pairing pairing, std::string_view prefix, char*& at) const;

  std::string_view stem() const { return stem_; }

  // The morphs of `form`, which write_form gave for this pairing and
  // prefix: views into `form`.
  Morphs morphs_of(std::string_view form, Pairing pairing, std::string_view prefix) const;

 private:
  std::string_view stem_;
  std::string_view base_;           // the working stem before its last vowel
  std::string_view vowel_;          // its last vowel
  const Rhymes* rhymes_ = nullptr;  // those of the last vowel; none without a vowel
};

// build_form on UTF-8: stem and prefix must be valid UTF-8; agent and
// patient are argument-menu positions, nothing for a text of person none.
Built build_form_utf8(std::string_view stem, std::optional<std::size_t> agent,
                      std::optional<std::size_t> patient, std::string_view prefix,
                      std::string& out);

}  // namespace tarnel
