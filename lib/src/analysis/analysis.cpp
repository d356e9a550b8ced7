// The C++ analysis API, over the library's store of readings, which the C
// interface's handles wrap too: both give the same readings by
// construction, and the renderings are the one writer both call.
#include <new>
#include <stdexcept>
#include <tarnel/analysis.hpp>
#include <tarnel/choices.hpp>

#include "engine/utf8.h"
#include "lib/src/analysis/reading_store.h"
#include "lib/src/analysis/render_readings.h"
#include "lib/version.h"

namespace tarnel {
namespace {

using c_api::ReadingStore;

// Bit i of `set` stands for entry i of the menu, so the result comes out in menu order: a set of 5
// (binary 101) gives entries 0 and 2. Bits at or past the menu's size are ignored.
std::vector<std::string> entries(std::uint16_t set, Menu menu) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < menu_size(menu); ++i)
    if ((set & (1u << i)) != 0) out.emplace_back(menu_entry(menu, i));
  return out;
}

// Turns a status of the C interface into the exception that C++ callers see. Any status besides
// the memory and UTF-8 ones ends in the last throw, so a new status needs its own line here to get
// its own message.
[[noreturn]] void fail(long status) {
  if (status == TARNEL_ERROR_MEMORY) throw std::bad_alloc();
  if (status == TARNEL_ERROR_UTF8) throw std::invalid_argument("not valid UTF-8");
  throw std::invalid_argument("not a form: a TAB or a line break");
}

// `index` must be below entries.size(), since fill() does not check it. The pointers that fill()
// puts in `r` reach into the store's text buffer and hold until that buffer next changes, so they
// are used up here at once.
FormReading reading_of(const ReadingStore& store, std::size_t index) {
  tarnel_reading r{};
  store.fill(index, r);
  return {r.stem,
          r.exact != 0,
          entries(r.agents, Menu::argument),
          entries(r.patients, Menu::argument),
          entries(r.prefixes, Menu::prefix),
          r.agent_person,
          r.patient_person,
          r.morphs,
          r.gloss};
}

// The agents, patients and prefixes texts are filled while the store's person_texts is true, its
// default, which the callers here leave alone. With it off they would be empty strings.
GlossedReading glossed_of(const ReadingStore& store, std::size_t index) {
  const ReadingStore::Entry& entry = store.entries[index];
  return {reading_of(store, index),     store.text_at(entry.stems_text),
          store.text_at(entry.meaning), entry.lowered,
          store.text_at(entry.agents),  store.text_at(entry.patients),
          store.text_at(entry.prefixes)};
}

// The store's readings of `form`, as the C interface reads them.
void analyse(ReadingStore& store, std::string_view form, const StemList* stems, bool grouped) {
  // A negative count is an error status. Zero is an ordinary answer: the form was analysed and has
  // no readings.
  if (const long count = store.analyse(form.data(), form.size(), stems, grouped); count < 0)
    fail(count);
}

// The readings of `input` rendered, after the checks the C interface makes.
std::string rendered(std::string_view input, const StemList* stems, const RenderOptions& options,
                     bool text, std::size_t number, std::size_t width) {
  // render_readings() makes neither this check nor the next one, so both must pass before it is
  // called.
  if (check_utf8(input, "the input")) fail(TARNEL_ERROR_UTF8);
  if (!renderable(input, text)) fail(TARNEL_ERROR_ARGUMENT);
  ReadingsRendering how;
  how.tsv = options.tsv;
  how.segment = options.segment;
  how.header = options.header;
  how.text = text;
  how.number = number;
  how.width = width;
  std::string out;
  // The returned number of words without a reading is dropped, as callers here get just the text.
  render_readings(input, stems, how, out);
  return out;
}

}  // namespace

// Ungrouped, so with a stem list a reading that fits three listed stems appears three times, once
// per stem, and one that fits none is left out. With a null list each reading appears once.
std::vector<FormReading> readings_of(std::string_view form, const StemList* stems) {
  ReadingStore store;
  analyse(store, form, stems, false);
  std::vector<FormReading> readings;
  readings.reserve(store.entries.size());
  for (std::size_t i = 0; i < store.entries.size(); ++i) readings.push_back(reading_of(store, i));
  return readings;
}

std::vector<GlossedReading> glossed_readings_of(std::string_view form, const StemList* stems,
                                                bool grouped) {
  ReadingStore store;
  analyse(store, form, stems, grouped);
  std::vector<GlossedReading> readings;
  readings.reserve(store.entries.size());
  for (std::size_t i = 0; i < store.entries.size(); ++i) {
    readings.push_back(glossed_of(store, i));
    readings.back().lowered = false;
  }
  return readings;
}

std::vector<TextWord> words_of(std::string_view line, const StemList* stems) {
  // add_words() takes valid UTF-8 for granted, so the line is checked before the store sees it.
  if (find_invalid_utf8(line)) fail(TARNEL_ERROR_UTF8);
  ReadingStore store;
  std::vector<TextWord> words;
  // The store keeps the entries of the whole line, and the callback copies out the range that
  // belongs to the word just added.
  store.add_words(
      line, stems,
      [&](std::string_view token, std::string_view lowered, std::size_t first, std::size_t count) {
        // `token` must be a view into `line` for this subtraction to give its byte offset: a word
        // that starts at the fourth byte gets 3. The offset counts bytes, not characters.
        TextWord word{std::string(token),
                      static_cast<std::size_t>(token.data() - line.data()),
                      std::string(lowered),
                      {}};
        // The range holds the entries of the word as typed first, then those of its lower case,
        // and the `lowered` flag of an entry tells them apart.
        for (std::size_t k = first; k < first + count; ++k) {
          GlossedReading reading = glossed_of(store, k);
          // A person's view of the stem: with its meaning, when it has one.
          reading.stems_text = reading.reading.stem;
          // A stem "a" with the meaning "x" becomes "a (x)".
          if (!reading.meaning.empty()) reading.stems_text += " (" + reading.meaning + ")";
          word.readings.push_back(std::move(reading));
        }
        words.push_back(std::move(word));
      });
  return words;
}

std::string render_analysis(std::string_view form, const StemList* stems, RenderOptions options) {
  return rendered(form, stems, options, false, 1, 0);
}

std::string render_text(std::string_view line, std::size_t number, const StemList* stems,
                        RenderOptions options, std::size_t width) {
  return rendered(line, stems, options, true, number, width);
}

std::string_view version() {
  return TARNEL_VERSION_STRING;
}

}  // namespace tarnel
