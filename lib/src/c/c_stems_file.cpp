// Stem list files for the C interface, LIFT lexicons among them (not in
// the WebAssembly build, which has no files: the page gives lines).
#include <cstring>
#include <string>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/lift.hpp>
#include <tarnel/stem_list.hpp>

#include "lib/src/c/c_common.h"
#include "lib/src/stems/stems.h"

namespace {

long load(tarnel_stems* stems, const char* path, int decompose, const tarnel::LiftOptions* lift,
          tarnel_refused_line on_refused, void* context) {
  tarnel::c_api::clear_error();
  if (stems == nullptr || path == nullptr) return TARNEL_ERROR_ARGUMENT;
  return tarnel::c_api::guarded([&]() -> long {
    tarnel::CircumflexOption circumflex(decompose != 0);
    std::size_t refused = 0;
    const int error = tarnel::load_stems(
        path, stems->list,
        [&](std::size_t line, std::string_view reason) {
          if (on_refused != nullptr) on_refused(context, line, reason.data(), reason.size());
        },
        refused, &circumflex, lift);
    // The system's words for the file, as the command line gives them.
    if (error != 0)
      return static_cast<long>(tarnel::c_api::refuse(
          TARNEL_ERROR_FILE, std::string(path) + ": " + std::strerror(error)));
    return static_cast<long>(refused);
  });
}

}  // namespace

extern "C" {

long tarnel_stems_load(tarnel_stems* stems, const char* path, int decompose,
                       tarnel_refused_line on_refused, void* context) {
  return load(stems, path, decompose, nullptr, on_refused, context);
}

long tarnel_stems_load_lift(tarnel_stems* stems, const char* path, int decompose,
                            const char* language, const char* gloss_language, const char* category,
                            tarnel_refused_line on_refused, void* context) {
  tarnel::LiftOptions lift;
  if (language != nullptr) lift.language = language;
  if (gloss_language != nullptr) lift.gloss_language = gloss_language;
  if (category != nullptr) lift.category = category;
  return load(stems, path, decompose, &lift, on_refused, context);
}

}  // extern "C"
