// What every function of the C interface shares: texts and buffers from C,
// checked before anything reads them, and errors as return values.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "engine/inventories.h"
#include "engine/utf8.h"
#include "lib/src/forms/person_number.h"

namespace tarnel::c_api {

// A text from C: NULL is allowed only with length 0.
inline std::optional<std::string_view> text_of(const char* data, std::size_t length) {
  if (data == nullptr) {
    if (length != 0) return std::nullopt;
    return std::string_view();
  }
  return std::string_view(data, length);
}

inline bool valid_utf8(std::string_view text) {
  return !find_invalid_utf8(text).has_value();
}

// A buffer that can be written to, or asked for its length: a NULL buffer,
// or NULL data with room claimed, is the caller's mistake, not a lack of room.
inline bool usable(const tarnel_buffer* out) {
  return out != nullptr && !(out->data == nullptr && out->size > 0);
}

inline int put(std::string_view text, tarnel_buffer* out) {
  if (!usable(out)) return TARNEL_ERROR_ARGUMENT;
  out->length = text.size();
  if (out->data == nullptr || text.size() >= out->size) return TARNEL_ERROR_SPACE;
  // An empty view may have no data at all, and memcpy from NULL is undefined
  // even for no bytes.
  if (!text.empty()) std::memcpy(out->data, text.data(), text.size());
  out->data[text.size()] = '\0';
  return 0;
}

// Gives `text` to the caller as a string of its own (tarnel_string_free
// frees it). `out` is left empty first, so that a failed call leaves
// nothing to free.
inline int put_string(std::string_view text, tarnel_string* out) {
  if (out == nullptr) return TARNEL_ERROR_ARGUMENT;
  char* data = static_cast<char*>(std::malloc(text.size() + 1));
  if (data == nullptr) return TARNEL_ERROR_MEMORY;
  if (!text.empty()) std::memcpy(data, text.data(), text.size());
  data[text.size()] = '\0';
  out->data = data;
  out->length = text.size();
  return 0;
}

// Leaves `out` empty, for a call about to fail or to write it.
inline void clear_string(tarnel_string* out) {
  if (out != nullptr) *out = {nullptr, 0};
}

// Writes into `out` when it is there; a missing optional buffer is fine.
inline int put_optional(std::string_view text, tarnel_buffer* out) {
  return out == nullptr ? 0 : put(text, out);
}

// The one error channel: the reason of the last call on this thread that
// refused its input or could not read its file (tarnel_error_last). The
// calls that set it empty it when they start.
inline std::string& last_error() {
  static thread_local std::string text;
  return text;
}
inline void clear_error() {
  last_error().clear();
}
// Records `reason` and gives `status`. Out of memory for the reason
// itself, the status alone is given.
inline int refuse(int status, std::string_view reason) {
#if defined(__cpp_exceptions)
  try {
    last_error().assign(reason);
  } catch (const std::bad_alloc&) {
    last_error().clear();
  }
#else
  last_error().assign(reason);
#endif
  return status;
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

// The four texts of a form, read and checked as tarnel_form_build reads them.
struct FormTexts {
  std::string_view stem, agent, patient, prefix;
};

inline int texts_of(const char* stem, std::size_t stem_length, const char* agent,
                    std::size_t agent_length, const char* patient, std::size_t patient_length,
                    const char* prefix, std::size_t prefix_length, FormTexts& texts) {
  const auto s = text_of(stem, stem_length);
  const auto a = text_of(agent, agent_length);
  const auto p = text_of(patient, patient_length);
  const auto x = text_of(prefix, prefix_length);
  if (!s || !a || !p || !x) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*s) || !valid_utf8(*a) || !valid_utf8(*p) || !valid_utf8(*x))
    return TARNEL_ERROR_UTF8;
  texts = {*s, *a, *p, *x};
  return 0;
}

}  // namespace tarnel::c_api
