// The C interface over the engine's UTF-8 path. Inputs are checked before
// the engine sees them, so no call depends on catching an exception: the
// WebAssembly build has none.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/forms.hpp>
#include <vector>

#include "engine/analyse.h"
#include "engine/gloss.h"
#include "engine/grammar_utf8.h"
#include "engine/notation.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "engine/stem_index.h"
#include "engine/utf8.h"
#include "lib/src/analysis/reading_store.h"
#include "lib/src/c/c_common.h"
#include "lib/src/stems/stems.h"
#include "lib/version.h"
#include "tarnel/tarnel.h"

namespace {

using tarnel::Built;
using namespace tarnel::c_api;

// Compares whole byte strings in menu order, so a text that differs from an entry in case or
// spacing has no position. The result is an index into arguments_utf8, the numbering
// tarnel_menu_argument takes: a text equal to the third entry gives 2.
std::optional<std::size_t> argument_position(std::string_view text) {
  const auto& menu = tarnel::arguments_utf8;
  const auto found = std::find(menu.begin(), menu.end(), text);
  if (found == menu.end()) return std::nullopt;
  return static_cast<std::size_t>(found - menu.begin());
}

// Both views point into the caller's memory, so a Request must not outlive the call that made it.
// An empty agent or patient means a text that is not on the menu.
struct Request {
  std::string_view stem, prefix;
  std::optional<std::size_t> agent, patient;
};

// Reads and checks the four inputs of a build.
int request_of(const char* stem, std::size_t stem_length, const char* agent,
               std::size_t agent_length, const char* patient, std::size_t patient_length,
               const char* prefix, std::size_t prefix_length, Request& request) {
  FormTexts texts;
  if (const int failed = texts_of(stem, stem_length, agent, agent_length, patient, patient_length,
                                  prefix, prefix_length, texts))
    return failed;
  // An argument that is not on the menu is no error here: its position stays empty and goes on to
  // pairing_of, so the answer is an outcome of the build and not an error code.
  request = {texts.stem, texts.prefix, argument_position(texts.agent),
             argument_position(texts.patient)};
  return 0;
}

// C and C++ number the outcomes alike, so that a face may take either.
static_assert(static_cast<int>(tarnel::FormStatus::form) == TARNEL_FORM &&
              static_cast<int>(tarnel::FormStatus::no_stem) == TARNEL_NO_STEM &&
              static_cast<int>(tarnel::FormStatus::no_pairing) == TARNEL_NO_PAIRING &&
              static_cast<int>(tarnel::FormStatus::no_form) == TARNEL_NO_FORM);

// The switch has no default, so a compiler can warn when Built gains a value. no_form leaves the
// switch to share the last return.
int status_of(Built built) {
  switch (built) {
    case Built::form:
      return TARNEL_FORM;
    case Built::empty_stem:
      return TARNEL_NO_STEM;
    case Built::no_pairing:
      return TARNEL_NO_PAIRING;
    case Built::no_form:
      break;
  }
  return TARNEL_NO_FORM;
}

// Gives a TARNEL_ERROR code when a buffer cannot be filled, otherwise the outcome of the build.
// `text` must not be NULL, which tarnel_form_segment checks; `morphs` and `gloss` may each be
// NULL.
int build(const Request& request, tarnel_buffer* text, tarnel_buffer* morphs,
          tarnel_buffer* gloss) {
  const tarnel::PreparedStem stem(request.stem);
  const tarnel::Pairing pairing = tarnel::pairing_of(request.agent, request.patient);
  std::string form;
  std::string cut;
  std::string glossed;
  // An empty stem keeps this value, since the block below is skipped and write_form never runs for
  // it.
  Built built = Built::empty_stem;
  if (!request.stem.empty()) {
    // write_form writes through a bare pointer and moves it along, so the string must have its
    // full room beforehand. Afterwards it is cut to what was written: with a bound of 40 and `at`
    // moved by 12, 12 bytes remain.
    form.resize(stem.form_bound(request.prefix));
    char* at = form.data();
    built = stem.write_form(pairing, request.prefix, at);
    form.resize(static_cast<std::size_t>(at - form.data()));
  }
  // Segmenting is extra work, done only when one of its buffers is there. Both positions are
  // dereferenced unchecked, which relies on Built::form coming only from two menu arguments.
  if (built == Built::form && (morphs != nullptr || gloss != nullptr))
    tarnel::append_glossed_form(stem, form, *request.agent, *request.patient, request.prefix, cut,
                                glossed);
  // Without a form the text buffer receives the message for the outcome, while `cut` and `glossed`
  // stay empty, so a caller must look at the status before taking the text for a form.
  const std::string_view shown =
      built == Built::form ? std::string_view(form) : tarnel::message_utf8(built);
  // Each buffer is tried even after an earlier one failed, because put sets the length before it
  // reports a lack of room: one call tells the caller every size needed. std::min keeps a failure
  // from being replaced by a later 0.
  int failed = put(shown, text);
  if (morphs != nullptr) failed = std::min(failed, put(cut, morphs));
  if (gloss != nullptr) failed = std::min(failed, put(glossed, gloss));
  // A buffer error hides the outcome, so the status of the build is seen only once all the buffers
  // given were large enough.
  return failed < 0 ? failed : status_of(built);
}

}  // namespace

extern "C" {

// The pointer is into this thread's own string, which the next call that clears or records a
// reason changes; a caller that wants to keep the text copies it. With no reason recorded it is an
// empty string, not NULL.
const char* tarnel_error_last(void) {
  return last_error().c_str();
}

void tarnel_string_free(tarnel_string* string) {
  if (string == nullptr) return;
  // Pairs with the malloc in put_string. The struct is emptied afterwards, so a second call on it
  // frees nothing.
  std::free(string->data);
  *string = {nullptr, 0};
}

const char* tarnel_library_version(void) {
  return TARNEL_VERSION_STRING;
}

size_t tarnel_menu_argument_count(void) {
  return tarnel::arguments_utf8.size();
}

const char* tarnel_menu_argument(size_t index) {
  // The compile-time literals are zero-filled past their text, so NUL-terminated.
  return index < tarnel::arguments_utf8.size() ? tarnel::arguments_utf8[index].data() : nullptr;
}

size_t tarnel_menu_prefix_count(void) {
  return tarnel::prefixes_utf8.size();
}

const char* tarnel_menu_prefix(size_t index) {
  return index < tarnel::prefixes_utf8.size() ? tarnel::prefixes_utf8[index].data() : nullptr;
}

// Gives 0 for NULL with a length. The text needs no UTF-8 check because it is only compared with
// the menu's bytes.
int tarnel_menu_person(const char* text, size_t length) {
  const auto t = text_of(text, length);
  if (!t) return 0;
  return person_number(tarnel::person_at(argument_position(*t)));
}

int tarnel_form_build(const char* stem, size_t stem_length, const char* agent, size_t agent_length,
                      const char* patient, size_t patient_length, const char* prefix,
                      size_t prefix_length, tarnel_buffer* text) {
  return tarnel_form_segment(stem, stem_length, agent, agent_length, patient, patient_length,
                             prefix, prefix_length, text, nullptr, nullptr);
}

int tarnel_form_segment(const char* stem, size_t stem_length, const char* agent,
                        size_t agent_length, const char* patient, size_t patient_length,
                        const char* prefix, size_t prefix_length, tarnel_buffer* text,
                        tarnel_buffer* morphs, tarnel_buffer* gloss) {
  Request request;
  if (const int failed = request_of(stem, stem_length, agent, agent_length, patient, patient_length,
                                    prefix, prefix_length, request))
    return failed;
  // Catches only a missing struct. NULL data with a size claimed is refused later by put, after
  // the form has been built.
  if (text == nullptr) return TARNEL_ERROR_ARGUMENT;
  return guarded([&] { return build(request, text, morphs, gloss); });
}

tarnel_stems* tarnel_stems_new(void) {
  // The list inside allocates too: its failure is NULL here, never an
  // exception into C.
#if defined(__cpp_exceptions)
  try {
    return new tarnel_stems;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
#else
  return new (std::nothrow) tarnel_stems;
#endif
}

void tarnel_stems_free(tarnel_stems* stems) {
  delete stems;
}

int tarnel_stems_add(tarnel_stems* stems, const char* stem, size_t length) {
  const auto s = text_of(stem, length);
  if (stems == nullptr || !s || s->empty()) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*s)) return TARNEL_ERROR_UTF8;
  // The reason is dropped: the caller gets the code alone, and tarnel_error_last is not changed.
  if (tarnel::stem_entry_problem(*s, {})) return TARNEL_ERROR_ARGUMENT;
  return guarded([&] {
    tarnel::index_of(stems->list).add(*s);
    return 0;
  });
}

size_t tarnel_stems_count(const tarnel_stems* stems) {
  return stems == nullptr ? 0 : tarnel::index_of(stems->list).stem_count();
}

tarnel_analysis* tarnel_analysis_new(void) {
  return new (std::nothrow) tarnel_analysis;
}

void tarnel_analysis_free(tarnel_analysis* analysis) {
  delete analysis;
}

long tarnel_analysis_read(tarnel_analysis* analysis, const char* form, size_t length,
                          const tarnel_stems* stems) {
  if (analysis == nullptr) return TARNEL_ERROR_ARGUMENT;
  // The last argument is the only difference from tarnel_analysis_read_grouped. The store's result
  // is returned as it is.
  return analysis->store.analyse(form, length, tarnel::list_of(stems), false);
}

long tarnel_analysis_append(tarnel_analysis* analysis, const char* form, size_t length,
                            const tarnel_stems* stems) {
  if (analysis == nullptr) return TARNEL_ERROR_ARGUMENT;
  return analysis->store.append(form, length, tarnel::list_of(stems));
}

long tarnel_analysis_read_grouped(tarnel_analysis* analysis, const char* form, size_t length,
                                  const tarnel_stems* stems) {
  if (analysis == nullptr) return TARNEL_ERROR_ARGUMENT;
  return analysis->store.analyse(form, length, tarnel::list_of(stems), true);
}

void tarnel_analysis_set_person_texts(tarnel_analysis* analysis, int on) {
  if (analysis != nullptr) analysis->store.person_texts = on != 0;
}

size_t tarnel_analysis_count(const tarnel_analysis* analysis) {
  return analysis == nullptr ? 0 : analysis->store.entries.size();
}

int tarnel_analysis_reading(const tarnel_analysis* analysis, size_t index,
                            tarnel_reading* reading) {
  // Valid indexes run from 0 to tarnel_analysis_count minus 1, so with no entries every index is
  // refused and `reading` is left untouched.
  if (analysis == nullptr || reading == nullptr || index >= analysis->store.entries.size())
    return TARNEL_ERROR_ARGUMENT;
  analysis->store.fill(index, *reading);
  return 0;
}

const char* tarnel_analysis_stems_text(const tarnel_analysis* analysis, size_t index) {
  if (analysis == nullptr || index >= analysis->store.entries.size()) return nullptr;
  return analysis->store.text_at(analysis->store.entries[index].stems_text);
}

const char* tarnel_analysis_meaning(const tarnel_analysis* analysis, size_t index) {
  if (analysis == nullptr || index >= analysis->store.entries.size()) return nullptr;
  return analysis->store.text_at(analysis->store.entries[index].meaning);
}

}  // extern "C"
