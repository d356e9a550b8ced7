// The C interface over the engine's UTF-8 path. Inputs are checked before
// the engine sees them, so no call depends on catching an exception: the
// WebAssembly build has none.
#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analyse.h"
#include "engine/gloss.h"
#include "engine/grammar_utf8.h"
#include "engine/notation.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "engine/stem_index.h"
#include "engine/utf8.h"
#include "lib/src/stems.h"
#include "lib/version.h"
#include "tarnel/tarnel.h"

struct tarnel_analysis {
  // Offsets into `texts` of one reading's NUL-terminated texts.
  struct Entry {
    std::size_t stem, agents, patients, prefixes, morphs, gloss;
    bool exact;
    tarnel::MenuSet agent_set, patient_set, prefix_set;
    tarnel::Person agent_person, patient_person;
  };
  std::string form;  // the readings' morphs point into it while they are made
  std::vector<tarnel::Reading> readings;
  std::vector<std::string_view> found;
  std::vector<Entry> entries;
  std::string texts;
};

namespace {

using tarnel::Built;

// A text from C: NULL is allowed only with length 0.
std::optional<std::string_view> text_of(const char* data, std::size_t length) {
  if (data == nullptr) {
    if (length != 0) return std::nullopt;
    return std::string_view();
  }
  return std::string_view(data, length);
}

bool valid_utf8(std::string_view text) {
  return !tarnel::find_invalid_utf8(text).has_value();
}

int put(std::string_view text, tarnel_buffer* out) {
  if (out == nullptr) return TARNEL_ERROR_ARGUMENT;
  out->length = text.size();
  if (out->data == nullptr || text.size() >= out->size) return TARNEL_ERROR_SPACE;
  std::memcpy(out->data, text.data(), text.size());
  out->data[text.size()] = '\0';
  return 0;
}

std::optional<std::size_t> argument_position(std::string_view text) {
  const auto& menu = tarnel::arguments_utf8;
  const auto found = std::find(menu.begin(), menu.end(), text);
  if (found == menu.end()) return std::nullopt;
  return static_cast<std::size_t>(found - menu.begin());
}

int person_number(tarnel::Person person) {
  switch (person) {
    case tarnel::Person::first:
      return 1;
    case tarnel::Person::second:
      return 2;
    case tarnel::Person::third:
      return 3;
    case tarnel::Person::none:
      break;
  }
  return 0;
}

struct Request {
  std::string_view stem, prefix;
  std::optional<std::size_t> agent, patient;
};

// Reads and checks the four inputs of a build.
int request_of(const char* stem, std::size_t stem_length, const char* agent,
               std::size_t agent_length, const char* patient, std::size_t patient_length,
               const char* prefix, std::size_t prefix_length, Request& request) {
  const auto s = text_of(stem, stem_length);
  const auto a = text_of(agent, agent_length);
  const auto p = text_of(patient, patient_length);
  const auto x = text_of(prefix, prefix_length);
  if (!s || !a || !p || !x) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*s) || !valid_utf8(*a) || !valid_utf8(*p) || !valid_utf8(*x))
    return TARNEL_ERROR_UTF8;
  request = {*s, *x, argument_position(*a), argument_position(*p)};
  return 0;
}

int status_of(Built built) {
  switch (built) {
    case Built::form:
      return TARNEL_FORM;
    case Built::empty_stem:
    case Built::no_pairing:
      return TARNEL_MESSAGE;
    case Built::no_form:
      break;
  }
  return TARNEL_NO_FORM;
}

int build(const Request& request, tarnel_buffer* text, tarnel_buffer* morphs,
          tarnel_buffer* gloss) {
  const tarnel::PreparedStem stem(request.stem);
  const tarnel::Pairing pairing = tarnel::pairing_of(request.agent, request.patient);
  std::string form;
  std::string cut;
  std::string glossed;
  Built built = Built::empty_stem;
  if (!request.stem.empty()) {
    form.resize(stem.form_bound(request.prefix));
    char* at = form.data();
    built = stem.write_form(pairing, request.prefix, at);
    form.resize(static_cast<std::size_t>(at - form.data()));
  }
  if (built == Built::form && (morphs != nullptr || gloss != nullptr))
    tarnel::append_glossed_form(stem, form, *request.agent, *request.patient, request.prefix, cut,
                                glossed);
  const std::string_view shown =
      built == Built::form ? std::string_view(form) : tarnel::message_utf8(built);
  int failed = put(shown, text);
  if (morphs != nullptr) failed = std::min(failed, put(cut, morphs));
  if (gloss != nullptr) failed = std::min(failed, put(glossed, gloss));
  return failed < 0 ? failed : status_of(built);
}

// Runs `work`, turning running out of memory into an error code where the
// build has exceptions at all.
template <typename Work>
auto guarded(Work&& work) -> decltype(work()) {
#if defined(__cpp_exceptions)
  try {
    return work();
  } catch (const std::bad_alloc&) {
    return TARNEL_ERROR_MEMORY;
  }
#else
  return work();
#endif
}

std::size_t add_text(std::string& texts, std::string_view text) {
  const std::size_t at = texts.size();
  texts += text;
  texts += '\0';
  return at;
}

void add_reading(tarnel_analysis& analysis, const tarnel::Reading& reading, std::string_view stem) {
  std::string& texts = analysis.texts;
  tarnel_analysis::Entry entry{};
  entry.exact = !stem.empty() || reading.stems.exact;
  entry.stem = texts.size();
  if (stem.empty()) {
    tarnel::append_stem_set(reading.stems, texts);
  } else {
    texts += stem;
  }
  texts += '\0';
  std::string label;
  if (!stem.empty()) {
    label = stem;
  } else {
    label = reading.stems.exact ? std::string(reading.stems.base) : std::string("STEM");
  }
  std::string cut;
  std::string glossed;
  tarnel::append_glossed(reading.morphs, reading.agent_person, reading.patient_person, label, cut,
                         glossed);
  entry.agents = texts.size();
  tarnel::append_argument_set(reading.agents, false, texts);
  texts += '\0';
  entry.patients = texts.size();
  tarnel::append_argument_set(reading.patients, false, texts);
  texts += '\0';
  entry.prefixes = texts.size();
  tarnel::append_prefix_set(reading.prefixes, false, texts);
  texts += '\0';
  entry.morphs = add_text(texts, cut);
  entry.gloss = add_text(texts, glossed);
  entry.agent_set = reading.agents;
  entry.patient_set = reading.patients;
  entry.prefix_set = reading.prefixes;
  entry.agent_person = reading.agent_person;
  entry.patient_person = reading.patient_person;
  analysis.entries.push_back(entry);
}

}  // namespace

extern "C" {

const char* tarnel_version(void) {
  return TARNEL_VERSION_STRING;
}

size_t tarnel_argument_count(void) {
  return tarnel::arguments_utf8.size();
}

const char* tarnel_argument(size_t index) {
  // The compile-time literals are zero-filled past their text, so NUL-terminated.
  return index < tarnel::arguments_utf8.size() ? tarnel::arguments_utf8[index].data() : nullptr;
}

size_t tarnel_prefix_count(void) {
  return tarnel::prefixes_utf8.size();
}

const char* tarnel_prefix(size_t index) {
  return index < tarnel::prefixes_utf8.size() ? tarnel::prefixes_utf8[index].data() : nullptr;
}

int tarnel_person(const char* text, size_t length) {
  const auto t = text_of(text, length);
  if (!t) return 0;
  return person_number(tarnel::person_at(argument_position(*t)));
}

int tarnel_build(const char* stem, size_t stem_length, const char* agent, size_t agent_length,
                 const char* patient, size_t patient_length, const char* prefix,
                 size_t prefix_length, tarnel_buffer* text) {
  return tarnel_segment(stem, stem_length, agent, agent_length, patient, patient_length, prefix,
                        prefix_length, text, nullptr, nullptr);
}

int tarnel_segment(const char* stem, size_t stem_length, const char* agent, size_t agent_length,
                   const char* patient, size_t patient_length, const char* prefix,
                   size_t prefix_length, tarnel_buffer* text, tarnel_buffer* morphs,
                   tarnel_buffer* gloss) {
  Request request;
  if (const int failed = request_of(stem, stem_length, agent, agent_length, patient, patient_length,
                                    prefix, prefix_length, request))
    return failed;
  if (text == nullptr) return TARNEL_ERROR_ARGUMENT;
  return guarded([&] { return build(request, text, morphs, gloss); });
}

tarnel_stems* tarnel_stems_new(void) {
  return new (std::nothrow) tarnel_stems;
}

void tarnel_stems_free(tarnel_stems* stems) {
  delete stems;
}

int tarnel_stems_add(tarnel_stems* stems, const char* stem, size_t length) {
  const auto s = text_of(stem, length);
  if (stems == nullptr || !s || s->empty()) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*s)) return TARNEL_ERROR_UTF8;
  return guarded([&] {
    stems->index.add(*s);
    return 0;
  });
}

size_t tarnel_stems_count(const tarnel_stems* stems) {
  return stems == nullptr ? 0 : stems->index.size();
}

tarnel_analysis* tarnel_analysis_new(void) {
  return new (std::nothrow) tarnel_analysis;
}

void tarnel_analysis_free(tarnel_analysis* analysis) {
  delete analysis;
}

long tarnel_analyse(tarnel_analysis* analysis, const char* form, size_t length,
                    const tarnel_stems* stems) {
  if (analysis == nullptr) return TARNEL_ERROR_ARGUMENT;
  analysis->entries.clear();
  analysis->texts.clear();
  const auto f = text_of(form, length);
  if (!f) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*f)) return TARNEL_ERROR_UTF8;
  const long result = guarded([&]() -> long {
    analysis->form.assign(*f);
    tarnel::analyse(analysis->form, analysis->readings);
    for (const tarnel::Reading& reading : analysis->readings) {
      if (stems == nullptr) {
        add_reading(*analysis, reading, {});
        continue;
      }
      analysis->found.clear();
      stems->index.for_each_in(reading.stems,
                               [&](std::string_view stem) { analysis->found.push_back(stem); });
      for (const std::string_view stem : analysis->found) add_reading(*analysis, reading, stem);
    }
    return static_cast<long>(analysis->entries.size());
  });
  if (result < 0) {
    analysis->entries.clear();
    analysis->texts.clear();
  }
  return result;
}

size_t tarnel_analysis_count(const tarnel_analysis* analysis) {
  return analysis == nullptr ? 0 : analysis->entries.size();
}

int tarnel_analysis_reading(const tarnel_analysis* analysis, size_t index,
                            tarnel_reading* reading) {
  if (analysis == nullptr || reading == nullptr || index >= analysis->entries.size())
    return TARNEL_ERROR_ARGUMENT;
  const tarnel_analysis::Entry& entry = analysis->entries[index];
  const char* const base = analysis->texts.data();
  reading->stem = base + entry.stem;
  reading->exact = entry.exact ? 1 : 0;
  reading->agents = entry.agent_set;
  reading->patients = entry.patient_set;
  reading->prefixes = entry.prefix_set;
  reading->agent_person = person_number(entry.agent_person);
  reading->patient_person = person_number(entry.patient_person);
  reading->agent_text = base + entry.agents;
  reading->patient_text = base + entry.patients;
  reading->prefix_text = base + entry.prefixes;
  reading->morphs = base + entry.morphs;
  reading->gloss = base + entry.gloss;
  return 0;
}

}  // extern "C"
