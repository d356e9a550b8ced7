// The C interface's stem lists with meanings: the library's one set of
// checks, with the reason for a refused entry in the error channel.
#include <string>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/stem_list.hpp>

#include "lib/src/c/c_common.h"
#include "lib/src/stems/stems.h"

namespace {

using namespace tarnel::c_api;

}  // namespace

extern "C" {

// The entry is checked before it is added, so a refused one leaves the list as it was. The old
// error text is cleared first, so a reason found after the call belongs to this call.
int tarnel_stems_add_meaning(tarnel_stems* stems, const char* stem, size_t stem_length,
                             const char* meaning, size_t meaning_length) {
  clear_error();
  const auto s = text_of(stem, stem_length);
  const auto m = text_of(meaning, meaning_length);
  if (stems == nullptr || !s || !m) return TARNEL_ERROR_ARGUMENT;
  return guarded([&] {
    if (const auto why = tarnel::stem_entry_problem(*s, *m))
      return refuse(TARNEL_ERROR_INPUT, *why);
    tarnel::index_of(stems->list).add(*s, *m);
    return 0;
  });
}

int tarnel_stems_add_line(tarnel_stems* stems, const char* line, size_t length, int decompose) {
  clear_error();
  const auto l = text_of(line, length);
  if (stems == nullptr || !l) return TARNEL_ERROR_ARGUMENT;
  return guarded([&] {
    // An empty line succeeds and adds nothing, so a caller can pass on blank lines as they come.
    if (l->empty()) return 0;
    tarnel::StemLine parts;
    if (const auto why = tarnel::split_stem_line(*l, parts))
      return refuse(TARNEL_ERROR_INPUT, *why);
    tarnel::CircumflexOption circumflex(decompose != 0);
    // Only the stem goes through the circumflex option; the meaning is added as it was split off.
    tarnel::index_of(stems->list).add(circumflex.apply(parts.stem), parts.meaning);
    return 0;
  });
}

// A null list answers 0, like a list without meanings.
int tarnel_stems_has_meanings(const tarnel_stems* stems) {
  return stems != nullptr && tarnel::index_of(stems->list).has_meanings() ? 1 : 0;
}

}  // extern "C"
