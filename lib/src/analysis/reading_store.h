// The readings of analysed forms as the C interface hands them out: each
// reading's texts NUL-terminated in one buffer, found by offsets, so that a
// handle allocates a few times per form however many readings there are.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analyse.h"

namespace tarnel {
class StemList;
}

namespace tarnel::c_api {

struct ReadingStore {
  struct Entry {
    std::size_t stem, agents, patients, prefixes, morphs, gloss, stems_text, meaning;
    bool exact, lowered;
    MenuSet agent_set, patient_set, prefix_set;
    Person agent_person, patient_person;
  };

  std::string form;  // the readings' morphs point into it while they are made
  std::vector<Reading> readings;
  std::vector<Entry> entries;
  std::string texts;
  std::string cut, glossed;  // one entry's, reused
  bool person_texts = true;  // the texts of the sets and stems, for a person

  void clear() {
    entries.clear();
    texts.clear();
  }

  // Analyses a form from C (checked here) into fresh entries. The form is
  // copied before anything is cleared: it may point into this very store.
  long analyse(const char* data, std::size_t length, const StemList* stems, bool grouped);

  // The same without clearing: the form's entries follow those held. On an
  // error the store is as it was.
  long append(const char* data, std::size_t length, const StemList* stems);

  // Adds the entries of `word` (valid UTF-8) after those already held:
  // per stem of the list, or per reading when `grouped` or without a list.
  void add(std::string_view word, const StemList* stems, bool grouped, bool lowered);

  // Adds the entries of each word of a line of running text (valid UTF-8),
  // then those of its lower case when that differs, and gives on_word the
  // word, its lower case (empty when none) and the range of its entries.
  using OnWord = std::function<void(std::string_view token, std::string_view lowered,
                                    std::size_t first, std::size_t count)>;
  void add_words(std::string_view line, const StemList* stems, const OnWord& on_word);

  const char* text_at(std::size_t offset) const { return texts.data() + offset; }
  void fill(std::size_t index, tarnel_reading& reading) const;

 private:
  std::size_t add_text(std::string_view text);
  // `given`, or when it is empty the reading's stem set written out, added
  // as add_text adds a text.
  std::size_t add_stems_text(const Reading& reading, std::string_view given);
  void add_entry(const Reading& reading, std::string_view stem, std::string_view stems_text,
                 std::string_view label, std::string_view meaning, bool exact, bool lowered);
};

}  // namespace tarnel::c_api

struct tarnel_analysis {
  tarnel::c_api::ReadingStore store;
};
