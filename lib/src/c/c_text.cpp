// The C interface's running text and renderings: words cut by the
// library's tokenizer and read by the reading store, and the command
// line's own writer for the texts a person or a script reads.
#include <string>
#include <tarnel/analyser.hpp>
#include <tarnel/tokens.hpp>
#include <vector>

#include "lib/src/analysis/reading_store.h"
#include "lib/src/analysis/render_readings.h"
#include "lib/src/c/c_common.h"
#include "lib/src/stems/stems.h"

// Reads a line of running text into words and their readings, or renders readings as text for a
// caller to print. Reading copies the line into the handle, and the store then hands over the
// words one by one with the range of readings that belongs to each. Words and readings are
// afterwards fetched by index, as pointers into the handle, so they last until the next read or
// the freeing of the handle. Rendering uses no such handle and leaves its result in the caller's
// string.
struct tarnel_text {
  struct Word {
    // Positions are kept instead of pointers because `words` grows during a read and may move its
    // bytes.
    std::size_t token, offset, length, lowered;  // lowered: 0 for none, else offset + 1
    std::size_t first_reading, reading_count;
  };
  std::string line;   // the line read, copied first
  std::string words;  // the tokens and lowered words, NUL-terminated
  std::vector<Word> list;
  tarnel::c_api::ReadingStore store;
};

namespace {

using namespace tarnel::c_api;

// Returns the number of unread words, or a negative error code. The output string is cleared
// before the checks, so a failed call doesn't leave an earlier rendering in it.
long render(const char* data, std::size_t length, const tarnel_stems* stems, int flags, bool text,
            std::size_t number, std::size_t width, tarnel_string* out) {
  clear_string(out);
  const auto input = text_of(data, length);
  // Flag bits outside the three known ones are refused instead of ignored.
  if (!input || out == nullptr ||
      (flags & ~(TARNEL_RENDER_TSV | TARNEL_RENDER_SEGMENT | TARNEL_RENDER_HEADER)) != 0)
    return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*input)) return TARNEL_ERROR_UTF8;
  if (!tarnel::renderable(*input, text)) return TARNEL_ERROR_ARGUMENT;
  return guarded([&]() -> long {
    tarnel::ReadingsRendering how;
    how.tsv = (flags & TARNEL_RENDER_TSV) != 0;
    how.segment = (flags & TARNEL_RENDER_SEGMENT) != 0;
    how.header = (flags & TARNEL_RENDER_HEADER) != 0;
    how.text = text;
    how.number = number;
    how.width = width;
    std::string rendered;
    const std::size_t unread =
        tarnel::render_readings(*input, tarnel::list_of(stems), how, rendered);
    // A failure to hand over the text outranks the count of unread words.
    const int failed = put_string(rendered, out);
    return failed < 0 ? failed : static_cast<long>(unread);
  });
}

}  // namespace

extern "C" {

tarnel_text* tarnel_text_new(void) {
  return new (std::nothrow) tarnel_text;
}

void tarnel_text_free(tarnel_text* text) {
  delete text;
}

// Returns the number of words. When a call fails on a valid handle, the words and readings of the
// line before are dropped too, so old results can't be taken for new ones.
long tarnel_text_read(tarnel_text* text, const char* line, size_t length,
                      const tarnel_stems* stems) {
  if (text == nullptr) return TARNEL_ERROR_ARGUMENT;
  const auto input = text_of(line, length);
  const auto forget = [&] {
    text->list.clear();
    text->words.clear();
    text->store.clear();
  };
  if (!input) {
    forget();
    return TARNEL_ERROR_ARGUMENT;
  }
  if (!valid_utf8(*input)) {
    forget();
    return TARNEL_ERROR_UTF8;
  }
  const long result = guarded([&]() -> long {
    std::string copy(*input);  // before forgetting: the line may be one of ours
    forget();
    text->line = std::move(copy);
    text->store.add_words(text->line, tarnel::list_of(stems),
                          [&](std::string_view token, std::string_view lowered, std::size_t first,
                              std::size_t count) {
                            tarnel_text::Word word{};
                            // The subtraction holds only because the store was given `text->line`
                            // itself, so its tokens are views into that string.
                            word.offset =
                                static_cast<std::size_t>(token.data() - text->line.data());
                            word.length = token.size();
                            word.token = text->words.size();
                            text->words += token;
                            text->words += '\0';
                            if (!lowered.empty()) {
                              // With `words` empty, the token "Ab" takes bytes 0 to 2 with its
                              // NUL, so "ab" starts at 3 and `lowered` is 4. The added 1 leaves 0
                              // free to mean that there is no lowered word.
                              word.lowered = text->words.size() + 1;
                              text->words += lowered;
                              text->words += '\0';
                            }
                            word.first_reading = first;
                            word.reading_count = count;
                            text->list.push_back(word);
                          });
    return static_cast<long>(text->list.size());
  });
  // Running out of memory can stop the read between two words, so the part already gathered is
  // dropped.
  if (result < 0) forget();
  return result;
}

int tarnel_text_word(const tarnel_text* text, size_t index, tarnel_word* word) {
  if (text == nullptr || word == nullptr || index >= text->list.size())
    return TARNEL_ERROR_ARGUMENT;
  const tarnel_text::Word& w = text->list[index];
  word->token = text->words.data() + w.token;
  word->offset = w.offset;
  word->length = w.length;
  // Takes off the 1 that was added when the word was stored.
  word->lowered = w.lowered == 0 ? nullptr : text->words.data() + (w.lowered - 1);
  word->first_reading = w.first_reading;
  word->reading_count = w.reading_count;
  return 0;
}

// The index runs over the readings of the whole line, not of one word. `lowered` and `meaning` may
// be null when the caller has no use for them.
int tarnel_text_reading(const tarnel_text* text, size_t index, tarnel_reading* reading,
                        int* lowered, const char** meaning) {
  if (text == nullptr || reading == nullptr || index >= text->store.entries.size())
    return TARNEL_ERROR_ARGUMENT;
  text->store.fill(index, *reading);
  const ReadingStore::Entry& entry = text->store.entries[index];
  if (lowered != nullptr) *lowered = entry.lowered ? 1 : 0;
  if (meaning != nullptr) *meaning = text->store.text_at(entry.meaning);
  return 0;
}

long tarnel_analysis_render(const char* form, size_t length, const tarnel_stems* stems, int flags,
                            tarnel_string* out) {
  // A single form is rendered with text mode off, as number 1 and with width 0.
  return render(form, length, stems, flags, false, 1, 0, out);
}

long tarnel_analysis_render_line(const char* line, size_t length, size_t number,
                                 const tarnel_stems* stems, int flags, size_t width,
                                 tarnel_string* out) {
  return render(line, length, stems, flags, true, number, width, out);
}

}  // extern "C"
