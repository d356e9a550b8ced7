// Stem list files for the C interface, LIFT lexicons among them (not in
// the WebAssembly build, which has no files: the page gives lines).
#include <string>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/lift.hpp>
#include <tarnel/stem_list.hpp>

#include "lib/src/c/c_common.h"
#include "lib/src/stems/stems.h"

namespace {

long load(tarnel_stems* stems, const char* path, int decompose, const tarnel::LiftOptions* lift,
          tarnel_refused_line on_refused, void* context, int* error_number) {
  if (stems == nullptr || path == nullptr) return TARNEL_ERROR_ARGUMENT;
  return tarnel::c_api::guarded([&]() -> long {
    tarnel::CircumflexOption circumflex(decompose != 0);
    std::size_t refused = 0;
    const int error = tarnel::load_stems(
        path, stems->index,
        [&](std::size_t line, std::string_view reason) {
          ++refused;
          if (on_refused != nullptr) on_refused(context, line, reason.data(), reason.size());
        },
        &circumflex, lift);
    if (error_number != nullptr) *error_number = error;
    if (error != 0) return TARNEL_ERROR_FILE;
    return static_cast<long>(refused);
  });
}

}  // namespace

extern "C" {

long tarnel_stems_load(tarnel_stems* stems, const char* path, int decompose,
                       tarnel_refused_line on_refused, void* context, int* error_number) {
  return load(stems, path, decompose, nullptr, on_refused, context, error_number);
}

long tarnel_stems_load_lift(tarnel_stems* stems, const char* path, int decompose,
                            const char* language, const char* gloss_language, const char* category,
                            tarnel_refused_line on_refused, void* context, int* error_number) {
  tarnel::LiftOptions lift;
  if (language != nullptr) lift.language = language;
  if (gloss_language != nullptr) lift.gloss_language = gloss_language;
  if (category != nullptr) lift.category = category;
  return load(stems, path, decompose, &lift, on_refused, context, error_number);
}

}  // extern "C"
