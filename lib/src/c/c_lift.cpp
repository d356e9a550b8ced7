// The C interface of LIFT lexicons given from memory a piece at a time (the
// page reads an opened file's text so, a slice between two looks at its
// messages): each piece's entries go into the stem list as a file's do,
// and the handle keeps what the piece gave, the entries kept as stem list
// lines and the entries refused with their reasons, for the caller to read
// in place.
#include <tarnel/tarnel.h>

#include <memory>
#include <new>
#include <string>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/lift.hpp>
#include <vector>

#include "lib/src/c/c_common.h"
#include "lib/src/stems/stems.h"

struct tarnel_lift {
  tarnel_stems* stems = nullptr;
  tarnel::CircumflexOption circumflex;
  std::unique_ptr<tarnel::LiftReader> reader;
  std::string kept;  // "stem TAB meaning LF" for each entry the last piece kept
  struct Refused {
    std::size_t line;
    std::string reason;
  };
  std::vector<Refused> refused;  // those it refused
  bool finished = false;

  explicit tarnel_lift(bool decompose) : circumflex(decompose) {}
};

using namespace tarnel;
using namespace tarnel::c_api;

extern "C" {

int tarnel_stems_is_lift(const char* name, size_t name_length, const char* first,
                         size_t first_length) {
  const auto n = text_of(name, name_length);
  const auto f = text_of(first, first_length);
  if (!n || !f) return TARNEL_ERROR_ARGUMENT;
  return is_lift_file(*n, *f) ? 1 : 0;
}

tarnel_lift* tarnel_lift_new(tarnel_stems* stems, int decompose, const char* language,
                             const char* gloss_language, const char* category) {
  if (stems == nullptr) return nullptr;
  auto* lift = new (std::nothrow) tarnel_lift(decompose != 0);
  if (lift == nullptr) return nullptr;
  lift->stems = stems;
  const int made = guarded([&] {
    LiftOptions options;
    if (language != nullptr) options.language = language;
    if (gloss_language != nullptr) options.gloss_language = gloss_language;
    if (category != nullptr) options.category = category;
    lift->reader = std::make_unique<LiftReader>(
        std::move(options),
        [lift](std::string_view stem, std::string_view meaning) -> std::optional<std::string> {
          const std::size_t from = lift->kept.size();
          auto reason = add_lift_entry(tarnel::index_of(lift->stems->list), &lift->circumflex, stem,
                                       meaning, &lift->kept);
          if (reason) {
            lift->kept.resize(from);
            return reason;
          }
          lift->kept.append(1, '\t').append(meaning).append(1, '\n');
          return std::nullopt;
        },
        [lift](std::size_t line, std::string_view reason) {
          lift->refused.push_back({line, std::string(reason)});
        });
    return 0;
  });
  if (made != 0) {
    delete lift;
    return nullptr;
  }
  return lift;
}

void tarnel_lift_free(tarnel_lift* lift) {
  delete lift;
}

long tarnel_lift_feed(tarnel_lift* lift, const char* bytes, size_t length, int last) {
  const auto piece = text_of(bytes, length);
  if (lift == nullptr || !piece) return TARNEL_ERROR_ARGUMENT;
  return guarded([&]() -> long {
    lift->kept.clear();
    lift->refused.clear();
    if (lift->finished) return 0;
    // A stop is reported once; the rest of the document is passed over.
    lift->reader->feed(*piece);
    if (last != 0) {
      lift->reader->finish();
      lift->finished = true;
    }
    return static_cast<long>(lift->refused.size());
  });
}

const char* tarnel_lift_kept(const tarnel_lift* lift, size_t* length) {
  if (lift == nullptr) return nullptr;
  if (length != nullptr) *length = lift->kept.size();
  return lift->kept.c_str();
}

const char* tarnel_lift_refused(const tarnel_lift* lift, size_t index, size_t* line) {
  if (lift == nullptr || index >= lift->refused.size()) return nullptr;
  if (line != nullptr) *line = lift->refused[index].line;
  return lift->refused[index].reason.c_str();
}

}  // extern "C"
