// The stem list's handle, shared by the C and C++ interfaces and the
// library's own readers, which reach its index directly.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/stem_list.hpp>

#include "engine/stem_index.h"
#include "lib/src/stems/label_cache.h"
#include "lib/src/text/line_checks.h"

struct tarnel::StemList::Data {
  StemIndex index;
  // The labels of interlinear text against this list, made once for the
  // list rather than once for every line rendered with it. Readers of the
  // list may be many threads: the one that holds `labels_in_use` uses the
  // cache, another at the same time makes its own.
  mutable std::mutex labels_in_use;
  mutable LabelCache labels;
};

// The C handle: the C++ list, which the C calls wrap.
struct tarnel_stems {
  tarnel::StemList list;
};

namespace tarnel {

// What a list holds (stem_list.cpp; the list's friends).
StemList::Data& data_of(StemList& list);
const StemList::Data& data_of(const StemList& list);

inline StemIndex& index_of(StemList& list) {
  return data_of(list).index;
}
inline const StemIndex& index_of(const StemList& list) {
  return data_of(list).index;
}
// The list of a handle from C, or none.
inline const StemList* list_of(const tarnel_stems* stems) {
  return stems == nullptr ? nullptr : &stems->list;
}

// Whether bytes that start a file (a byte-order mark and white space
// aside) start a LIFT lexicon: "<?", "<!" or "<lift"; nothing while too
// few of them have come to tell.
std::optional<bool> lift_by_first_bytes(std::string_view first);

// Adds an entry a LIFT lexicon gave (its stem and meaning already checked
// as a stem line's), decomposed when `circumflex` is on; gives the reason
// it is refused, or nothing. The stem as added is appended to `added`
// (when given).
inline std::optional<std::string> add_lift_entry(StemIndex& index, CircumflexOption* circumflex,
                                                 std::string_view stem, std::string_view meaning,
                                                 std::string* added = nullptr) {
  const auto decomposed =
      circumflex ? circumflex->apply_within(stem, max_line_bytes) : std::optional(stem);
  if (!decomposed) return too_long_reason();
  index.add(*decomposed, meaning);
  if (added != nullptr) added->append(*decomposed);
  return std::nullopt;
}

}  // namespace tarnel
