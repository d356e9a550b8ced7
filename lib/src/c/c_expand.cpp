// The C interface's expansion: the command line's generator, its rows
// handed to a callback or written as its TSV.
#include <optional>
#include <string>
#include <tarnel/choices.hpp>
#include <tarnel/expand.hpp>

#include "lib/src/c/c_common.h"

struct tarnel_expansion {
  std::string prefix;  // the one prefix, owned here: the converter keeps a view
  std::optional<tarnel::ExpandConverter> converter;
  // The texts of the row being given, each ending in a NUL: the handle's
  // own, so that another handle's rows never overwrite them.
  std::string stem, meaning, form, morphs, gloss, prefix_text;
  // An expansion is under way: the converter and the texts above belong to
  // its row, so the handle cannot start another until it ends.
  bool expanding = false;
};

namespace {

using namespace tarnel::c_api;

// Checks a stem and its meaning from C; gives 0 or the error, with the
// reason for a refused stem in the error channel.
int checked(tarnel_expansion* expansion, const char* stem, std::size_t stem_length,
            const char* meaning, std::size_t meaning_length, std::string_view& s,
            std::string_view& m) {
  const auto stem_text = text_of(stem, stem_length);
  const auto meaning_text = text_of(meaning, meaning_length);
  if (expansion == nullptr || !stem_text || !meaning_text) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*stem_text) || !valid_utf8(*meaning_text)) return TARNEL_ERROR_UTF8;
  const int refused = guarded([&] {
    const auto why = tarnel::ExpandConverter::stem_problem(*stem_text, *meaning_text);
    return why ? refuse(TARNEL_ERROR_INPUT, *why) : 0;
  });
  if (refused != 0) return refused;
  s = *stem_text;
  m = *meaning_text;
  return 0;
}

// Refuses a call made from a row callback of the same handle, which would
// overwrite the row the callback is still reading.
int refuse_reentry(tarnel_expansion* expansion) {
  if (expansion == nullptr || !expansion->expanding) return 0;
  return refuse(TARNEL_ERROR_ARGUMENT,
                "the expansion is still giving rows: a row callback cannot expand with the same "
                "expansion (make another one)");
}

// Marks the handle busy for one expansion, whatever way it ends.
class Expanding {
 public:
  explicit Expanding(tarnel_expansion* expansion) : expansion_(expansion) {
    expansion_->expanding = true;
  }
  ~Expanding() { expansion_->expanding = false; }
  Expanding(const Expanding&) = delete;
  Expanding& operator=(const Expanding&) = delete;

 private:
  tarnel_expansion* expansion_;
};

}  // namespace

extern "C" {

tarnel_expansion* tarnel_expansion_new(const char* prefix, size_t prefix_length, int every_prefix,
                                       int segment) {
  const auto x = text_of(prefix, prefix_length);
  if (!x || !valid_utf8(*x)) return nullptr;
  tarnel_expansion* expansion = new (std::nothrow) tarnel_expansion;
  if (expansion == nullptr) return nullptr;
  const int made = guarded([&] {
    std::optional<tarnel::Choice> only;
    if (every_prefix == 0) {
      expansion->prefix.assign(*x);
      tarnel::Choice choice;
      // A menu text keeps its position; any other text is taken as typed.
      (void)tarnel::choose(expansion->prefix, tarnel::Menu::prefix, true, "PREFIX", choice, {},
                           false);
      only = choice;
    }
    expansion->converter.emplace(only, segment != 0);
    return 0;
  });
  if (made != 0) {
    delete expansion;
    return nullptr;
  }
  return expansion;
}

void tarnel_expansion_free(tarnel_expansion* expansion) {
  delete expansion;
}

long tarnel_expansion_rows(tarnel_expansion* expansion, const char* stem, size_t stem_length,
                           const char* meaning, size_t meaning_length, tarnel_row_callback on_row,
                           void* context) {
  std::string_view s, m;
  clear_error();
  if (on_row == nullptr) return TARNEL_ERROR_ARGUMENT;
  if (const int failed = refuse_reentry(expansion)) return failed;
  if (const int failed = checked(expansion, stem, stem_length, meaning, meaning_length, s, m))
    return failed;
  return guarded([&]() -> long {
    const Expanding busy(expansion);
    tarnel_expansion& x = *expansion;
    const std::size_t rows =
        x.converter->expand_stem(s, m, [&](const tarnel::ExpandConverter::Row& row) {
          // Every view ends where a NUL follows: the stem and meaning are the
          // caller's, so they are copied.
          x.stem.assign(row.stem);
          x.meaning.assign(row.meaning);
          x.form.assign(row.form);
          x.morphs.assign(row.morphs);
          x.gloss.assign(row.gloss);
          x.prefix_text.assign(row.prefix_text);
          const tarnel_row out{x.stem.c_str(),
                               x.stem.size(),
                               row.agent,
                               row.patient,
                               row.prefix ? static_cast<long>(*row.prefix) : -1,
                               x.prefix_text.c_str(),
                               x.prefix_text.size(),
                               x.form.c_str(),
                               x.form.size(),
                               x.morphs.c_str(),
                               x.morphs.size(),
                               x.gloss.c_str(),
                               x.gloss.size(),
                               x.meaning.c_str(),
                               x.meaning.size()};
          return on_row(context, &out) == 0;
        });
    return static_cast<long>(rows);
  });
}

long tarnel_expansion_tsv(tarnel_expansion* expansion, const char* stem, size_t stem_length,
                          const char* meaning, size_t meaning_length, tarnel_string* out) {
  std::string_view s, m;
  clear_string(out);
  clear_error();
  if (out == nullptr) return TARNEL_ERROR_ARGUMENT;
  if (const int failed = refuse_reentry(expansion)) return failed;
  if (const int failed = checked(expansion, stem, stem_length, meaning, meaning_length, s, m))
    return failed;
  return guarded([&]() -> long {
    tarnel::StringOutput sink;
    expansion->converter->write_stem(s, m, sink);
    const std::string rows = sink.take();
    long count = 0;
    for (const char c : rows) count += c == '\n' ? 1 : 0;
    const int failed = put_string(rows, out);
    return failed < 0 ? failed : count;
  });
}

}  // extern "C"
