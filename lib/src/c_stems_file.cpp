// Stem list files for the C interface (not in the WebAssembly build, which
// has no files: the page gives lines).
#include <string>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/stem_list.hpp>

#include "lib/src/c_common.h"
#include "lib/src/stems.h"

extern "C" {

long tarnel_stems_load(tarnel_stems* stems, const char* path, int decompose,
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
        &circumflex);
    if (error_number != nullptr) *error_number = error;
    if (error != 0) return TARNEL_ERROR_FILE;
    return static_cast<long>(refused);
  });
}

}  // extern "C"
