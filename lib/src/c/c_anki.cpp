// The C interface of a form's features and of Anki decks: the library's
// own calls, with every input checked first, so that nothing here needs an
// exception (the WebAssembly build has none).
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/anki.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/expand.hpp>
#include <tarnel/features.hpp>

#include "lib/src/c/c_common.h"

namespace {

using namespace tarnel::c_api;

// A text that is not in the menu has no position, and the library then gets an empty optional
// instead of an error.
std::optional<std::size_t> argument_of(std::string_view text) {
  return tarnel::menu_position(text, tarnel::Menu::argument);
}

// The switch has no default, so a compiler can warn when a new status is not handled. A value
// outside the cases also ends as TARNEL_NO_STEM.
int status_of(tarnel::FormStatus status) {
  switch (status) {
    case tarnel::FormStatus::form:
      return TARNEL_FORM;
    case tarnel::FormStatus::no_pairing:
      return TARNEL_NO_PAIRING;
    case tarnel::FormStatus::no_form:
      return TARNEL_NO_FORM;
    case tarnel::FormStatus::no_stem:
      break;
  }
  return TARNEL_NO_STEM;
}

// A stem and meaning from C, refused as a stem list refuses them.
int stem_entry(const char* stem, std::size_t stem_length, const char* meaning,
               std::size_t meaning_length, std::string_view& s, std::string_view& m) {
  // Both texts are checked before `s` or `m` is set, so on failure the caller's views are
  // untouched. On success they point into the caller's memory and are good as long as it is.
  const auto stem_text = text_of(stem, stem_length);
  const auto meaning_text = text_of(meaning, meaning_length);
  if (!stem_text || !meaning_text) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*stem_text) || !valid_utf8(*meaning_text)) return TARNEL_ERROR_UTF8;
  s = *stem_text;
  m = *meaning_text;
  return 0;
}

}  // namespace

extern "C" {

int tarnel_form_features(const char* stem, size_t stem_length, const char* agent,
                         size_t agent_length, const char* patient, size_t patient_length,
                         const char* prefix, size_t prefix_length, uint32_t* features,
                         tarnel_buffer* reason) {
  FormTexts texts;
  // Both outputs may be null when the caller does not want them, but a reason buffer that is given
  // has to be usable.
  if (reason != nullptr && !usable(reason)) return TARNEL_ERROR_ARGUMENT;
  if (const int failed = texts_of(stem, stem_length, agent, agent_length, patient, patient_length,
                                  prefix, prefix_length, texts))
    return failed;
  return guarded([&] {
    const tarnel::FormFeatures found = tarnel::features_of(
        texts.stem, argument_of(texts.agent), argument_of(texts.patient), texts.prefix);
    if (features != nullptr) *features = found.features;
    const int failed = put_optional(found.reason, reason);
    // A negative code from writing the reason takes precedence over the form's status. The
    // features have been stored by then, so they are set even when the reason could not be
    // written.
    return failed < 0 ? failed : status_of(found.status);
  });
}

int tarnel_form_feature_names(uint32_t features, tarnel_buffer* out) {
  if (!usable(out)) return TARNEL_ERROR_ARGUMENT;
  return guarded([&] { return put(tarnel::feature_names(features), out); });
}

int tarnel_anki_header(const char* deck, size_t deck_length, tarnel_string* out) {
  // Emptied ahead of the checks, so that a call that fails does not leave an earlier result in
  // `out`.
  clear_string(out);
  const auto name = text_of(deck, deck_length);
  if (!name || out == nullptr) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*name)) return TARNEL_ERROR_UTF8;
  return guarded([&] {
    // Here the problem's text is dropped and the caller learns just the status. The cast gives
    // both returns of the lambda the same type, which its deduced return type needs.
    if (tarnel::anki_deck_problem(*name)) return static_cast<int>(TARNEL_ERROR_ARGUMENT);
    return put_string(tarnel::anki_header(*name), out);
  });
}

// Returns the number of notes written to `out`, or a negative status. The prefix is checked even
// when every_prefix is set and its text is then not used.
long tarnel_anki_notes(const char* stem, size_t stem_length, const char* meaning,
                       size_t meaning_length, const char* prefix, size_t prefix_length,
                       int every_prefix, tarnel_string* out) {
  std::string_view s, m;
  clear_string(out);
  clear_error();
  const auto x = text_of(prefix, prefix_length);
  if (!x || out == nullptr) return TARNEL_ERROR_ARGUMENT;
  if (const int failed = stem_entry(stem, stem_length, meaning, meaning_length, s, m))
    return failed;
  if (!valid_utf8(*x)) return TARNEL_ERROR_UTF8;
  return guarded([&]() -> long {
    // Input that could not stand in a stem list is refused with its reason, before the deck, which
    // does not check it, sees it.
    if (const auto why = tarnel::ExpandConverter::stem_problem(s, m))
      return static_cast<long>(refuse(TARNEL_ERROR_INPUT, *why));
    // Left empty when every_prefix is nonzero, which lets the deck expand over all prefixes;
    // otherwise it holds the one chosen.
    std::optional<tarnel::Choice> only;
    if (every_prefix == 0) {
      tarnel::Choice choice;
      // A menu text keeps its position; any other text is taken as typed.
      (void)tarnel::choose(*x, tarnel::Menu::prefix, true, "PREFIX", choice, {}, false);
      only = choice;
    }
    tarnel::AnkiDeck deck(only);
    // Notes collect here first, so `out` receives the whole text or, if the expansion fails, stays
    // empty.
    tarnel::StringOutput sink;
    const std::size_t notes = deck.write_stem(s, m, sink);
    const int failed = put_string(sink.take(), out);
    return failed < 0 ? failed : static_cast<long>(notes);
  });
}

int tarnel_anki_note(const char* stem, size_t stem_length, const char* meaning,
                     size_t meaning_length, const char* agent, size_t agent_length,
                     const char* patient, size_t patient_length, const char* prefix,
                     size_t prefix_length, tarnel_string* out) {
  std::string_view s, m;
  FormTexts texts;
  clear_string(out);
  clear_error();
  if (out == nullptr) return TARNEL_ERROR_ARGUMENT;
  // Yields the stem and the meaning; the call after it checks the agent, patient and prefix along
  // with the stem.
  if (const int failed = stem_entry(stem, stem_length, meaning, meaning_length, s, m))
    return failed;
  if (const int failed = texts_of(stem, stem_length, agent, agent_length, patient, patient_length,
                                  prefix, prefix_length, texts))
    return failed;
  return guarded([&] {
    if (const auto why = tarnel::ExpandConverter::stem_problem(s, m))
      return refuse(TARNEL_ERROR_INPUT, *why);
    const auto note =
        tarnel::anki_note(s, m, argument_of(texts.agent), argument_of(texts.patient), texts.prefix);
    // An empty note does not say whether the pairing or the form is missing, so the build is asked
    // again for its status. `out` stays empty in that case, and the status returned is not an
    // error code.
    if (!note) {
      // Which of the two: the build says.
      return status_of(
          tarnel::features_of(s, argument_of(texts.agent), argument_of(texts.patient), texts.prefix)
              .status);
    }
    const int failed = put_string(*note, out);
    return failed < 0 ? failed : static_cast<int>(TARNEL_FORM);
  });
}

// Hashes the four texts as given, without looking them up in the menus or building a form. To get
// the GUID of a note in a deck, the agent and patient must be spelled as the menu spells them,
// because append_note() hashes those spellings.
int tarnel_anki_guid(const char* stem, size_t stem_length, const char* agent, size_t agent_length,
                     const char* patient, size_t patient_length, const char* prefix,
                     size_t prefix_length, tarnel_buffer* out) {
  FormTexts texts;
  if (!usable(out)) return TARNEL_ERROR_ARGUMENT;
  if (const int failed = texts_of(stem, stem_length, agent, agent_length, patient, patient_length,
                                  prefix, prefix_length, texts))
    return failed;
  return guarded([&] {
    return put(tarnel::anki_guid(texts.stem, texts.agent, texts.patient, texts.prefix), out);
  });
}

}  // extern "C"
