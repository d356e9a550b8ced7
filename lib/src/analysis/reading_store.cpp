/*
 * Turns words into entries whose texts lie one after another, NUL-terminated, in a single buffer.
 * Entries hold offsets, not pointers, because the buffer may move as it grows; fill() and
 * text_at() make pointers from them, good until the texts next change. analyse() and append()
 * check their input and guard the work, while add_words() goes straight to add(). add() runs the
 * engine and hands each resulting row to add_entry(). The form, the readings and two scratch
 * strings are members reused from word to word, so one store cannot serve two calls at once.
 */
#include "lib/src/analysis/reading_store.h"

#include <tarnel/tokens.hpp>

#include "engine/gloss.h"
#include "engine/notation.h"
#include "lib/src/c/c_common.h"
#include "lib/src/stems/stems.h"

namespace tarnel::c_api {

// Gives the offset at which the text starts. With 3 bytes held, adding "c" returns 3 and leaves 5
// bytes, the last being the NUL.
std::size_t ReadingStore::add_text(std::string_view text) {
  const std::size_t at = texts.size();
  texts += text;
  texts += '\0';
  return at;
}

// The stem set is written straight into the buffer, so its offset has to be taken before the first
// byte goes in.
std::size_t ReadingStore::add_stems_text(const Reading& reading, std::string_view given) {
  if (!given.empty()) return add_text(given);
  const std::size_t at = texts.size();
  append_stem_set(reading.stems, texts);
  texts += '\0';
  return at;
}

void ReadingStore::add_entry(const Reading& reading, std::string_view stem,
                             std::string_view stems_text, std::string_view label,
                             std::string_view meaning, bool exact, bool lowered) {
  Entry entry{};
  entry.exact = exact;
  entry.lowered = lowered;
  entry.stem = add_stems_text(reading, stem);
  entry.meaning = add_text(meaning);
  // append_glossed() writes to the end of both strings, so what the previous entry left in them
  // must go first.
  cut.clear();
  glossed.clear();
  append_glossed(reading.morphs, reading.agent_person, reading.patient_person, label, cut, glossed);
  entry.morphs = add_text(cut);
  entry.gloss = add_text(glossed);
  if (person_texts) {
    // An empty `stems_text` falls back to the stem set, as an empty stem does above.
    entry.stems_text = add_stems_text(reading, stems_text);
    entry.agents = texts.size();
    append_argument_set(reading.agents, false, texts);
    texts += '\0';
    entry.patients = texts.size();
    append_argument_set(reading.patients, false, texts);
    texts += '\0';
    entry.prefixes = texts.size();
    append_prefix_set(reading.prefixes, false, texts);
    texts += '\0';
  } else {
    // The NUL that ends the gloss is an empty text for each of them.
    entry.stems_text = entry.agents = entry.patients = entry.prefixes = texts.size() - 1;
  }
  entry.agent_set = reading.agents;
  entry.patient_set = reading.patients;
  entry.prefix_set = reading.prefixes;
  entry.agent_person = reading.agent_person;
  entry.patient_person = reading.patient_person;
  entries.push_back(entry);
}

// Copying the word into `form` comes first, because the readings' morphs point into that member.
// It must stay unchanged until the loop below has turned them into texts.
void ReadingStore::add(std::string_view word, const StemList* stems, bool grouped, bool lowered) {
  form.assign(word);
  tarnel::analyse(form, readings);
  std::string label;
  std::string shown;
  for (const Reading& reading : readings) {
    if (stems == nullptr) {
      // Without a list the gloss is labelled with the stem itself when the reading fixes it
      // exactly, else with the word STEM. The empty stem passed on makes add_entry() write out the
      // reading's stem set.
      const std::string_view base =
          reading.stems.exact ? reading.stems.base : std::string_view("STEM");
      add_entry(reading, {}, {}, base, {}, reading.stems.exact, lowered);
      continue;
    }
    // One entry per listed stem that the reading allows; a reading with no such stem adds nothing.
    if (!grouped) {
      index_of(*stems).for_each_in(
          reading.stems, [&](std::string_view stem, std::string_view meaning) {
            label.clear();
            if (!meaning.empty()) append_meaning_label(meaning, label);
            shown.clear();
            // Left empty when person_texts is off, as add_entry() then does not look at it.
            if (person_texts) shown = stem;
            if (person_texts && !meaning.empty()) {
              shown += " (";
              shown += meaning;
              shown += ')';
            }
            add_entry(reading, stem, shown, meaning.empty() ? stem : std::string_view(label),
                      meaning, true, lowered);
          });
      continue;
    }
    // As a person reads them: the reading once, with all its listed stems.
    std::size_t found = 0;
    // Views kept beyond the walk: they are read after for_each_in() returns, so they must refer to
    // the list's own storage and not to something made for one callback.
    std::string_view first_stem, first_meaning;
    std::string stems_text;
    std::string set;
    index_of(*stems).for_each_in(reading.stems,
                                 [&](std::string_view stem, std::string_view meaning) {
                                   if (found == 0) {
                                     first_stem = stem;
                                     first_meaning = meaning;
                                   }
                                   // The count goes up inside this test, so a comma is written
                                   // from the second stem on. Stems "a" (meaning "x") and "b" give
                                   // the set "a,b" and the text "a (x),b".
                                   if (found++ > 0) {
                                     stems_text += ',';
                                     set += ',';
                                   }
                                   stems_text += stem;
                                   set += stem;
                                   if (!meaning.empty()) {
                                     stems_text += " (";
                                     stems_text += meaning;
                                     stems_text += ')';
                                   }
                                 });
    // With a list given, a reading that none of its stems fits is dropped.
    if (found == 0) continue;
    // A single listed stem settles the reading, so it is entered as exact, with that stem's
    // meaning, or failing that the stem itself, as the label.
    if (found == 1) {
      label.clear();
      if (first_meaning.empty()) {
        label = first_stem;
      } else {
        append_meaning_label(first_meaning, label);
      }
      add_entry(reading, first_stem, stems_text, label, first_meaning, true, lowered);
    } else {
      // Several stems remain possible, so the entry is not exact and has no meaning of its own. In
      // the example above its stem is "{a,b}" and its stems text "{a (x),b}".
      add_entry(reading, "{" + set + "}", "{" + stems_text + "}", "STEM", {}, false, lowered);
    }
  }
}

// Returns the number of entries, or a negative status. Each error path leaves the store empty, so
// that readings of an earlier form are not taken for this one's.
long ReadingStore::analyse(const char* data, std::size_t length, const StemList* stems,
                           bool grouped) {
  const auto text = text_of(data, length);
  if (!text) {
    clear();
    return TARNEL_ERROR_ARGUMENT;
  }
  if (!valid_utf8(*text)) {
    clear();
    return TARNEL_ERROR_UTF8;
  }
  const long result = guarded([&]() -> long {
    std::string copy(*text);  // before clearing: the text may be one of ours
    clear();
    add(copy, stems, grouped, false);
    return static_cast<long>(entries.size());
  });
  // The failure may have come halfway through add(), with some entries already made.
  if (result < 0) clear();
  return result;
}

long ReadingStore::append(const char* data, std::size_t length, const StemList* stems) {
  const auto text = text_of(data, length);
  if (!text) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*text)) return TARNEL_ERROR_UTF8;
  // Both sizes are noted because entries and texts grow together. If 3 entries were held and the
  // work fails after 2 more, the resizes below bring back the 3 and cut off the texts of the
  // others.
  const std::size_t held_entries = entries.size();
  const std::size_t held_texts = texts.size();
  // add() copies the form before it writes a text, so the form may be one
  // of this store's own texts.
  const long result = guarded([&]() -> long {
    add(*text, stems, false, false);
    return static_cast<long>(entries.size() - held_entries);
  });
  if (result < 0) {
    entries.resize(held_entries);
    texts.resize(held_texts);
  }
  return result;
}

void ReadingStore::add_words(std::string_view line, const StemList* stems, const OnWord& on_word) {
  std::string lowered;
  for_each_word(line, [&](std::string_view token) {
    // The range starts here and covers both calls of add(): 2 entries for the word and 3 for its
    // lower case give a count of 5.
    const std::size_t first = entries.size();
    add(token, stems, false, false);
    lowered.clear();
    if (append_lowered(token, lowered)) {
      add(lowered, stems, false, true);
    } else {
      // Emptied so that on_word sees no lower case at all, whatever append_lowered() may have
      // written before it returned false.
      lowered.clear();
    }
    on_word(token, lowered, first, entries.size() - first);
  });
}

// No check on `index`. The pointers go into this store's buffer, so any later add or clear ends
// their use.
void ReadingStore::fill(std::size_t index, tarnel_reading& reading) const {
  const Entry& entry = entries[index];
  const char* const base = texts.data();
  reading.stem = base + entry.stem;
  reading.exact = entry.exact ? 1 : 0;
  reading.agents = entry.agent_set;
  reading.patients = entry.patient_set;
  reading.prefixes = entry.prefix_set;
  reading.agent_person = person_number(entry.agent_person);
  reading.patient_person = person_number(entry.patient_person);
  reading.agent_text = base + entry.agents;
  reading.patient_text = base + entry.patients;
  reading.prefix_text = base + entry.prefixes;
  reading.morphs = base + entry.morphs;
  reading.gloss = base + entry.gloss;
}

}  // namespace tarnel::c_api
