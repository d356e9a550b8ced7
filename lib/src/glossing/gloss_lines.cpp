/*
 * Gathers the tokens and readings of a text line into a GlossLine and passes it to the renderer,
 * in parts when it grows large. Calls go begin, then for each line begin_line, its words in text
 * order (begin_word, add_reading, end_word) and end_line, then end. The text between words is not
 * passed in: at_ marks how far the line has become tokens, and the gap up to the next word is cut
 * from there.
 */
#include "lib/src/glossing/gloss_lines.h"

#include <utility>

namespace tarnel {

class GlossLines::SinkOutput final : public GlossOutput {
 public:
  explicit SinkOutput(Sink& sink) : sink_(sink) {}
  void put(std::string_view bytes) override { sink_.put(bytes); }

 private:
  Sink& sink_;
};

namespace {

std::size_t bytes_of(const GlossReading& reading) {
  std::size_t bytes = sizeof(GlossReading) + reading.stem.size() + reading.meaning.size();
  for (const GlossMorph& morph : reading.morphs)
    bytes += sizeof(GlossMorph) + morph.text.size() + morph.gloss.size();
  return bytes;
}

}  // namespace

GlossLines::GlossLines(GlossFormat format, GlossOptions options)
    : renderer_(format, std::move(options)),
      keep_text_(format == GlossFormat::conllu || format == GlossFormat::flextext) {}

void GlossLines::begin(Sink& sink) {
  SinkOutput out(sink);
  renderer_.begin(out);
}

void GlossLines::begin_line(std::size_t number, std::string_view line,
                            std::optional<std::string_view> translation, Sink&) {
  line_.number = number;
  if (keep_text_) line_.text.assign(line);
  line_.translation.reset();
  if (translation) line_.translation.emplace(*translation);
  line_.tokens.clear();
  line_.continued = false;
  line_.continues = false;
  text_ = line;
  at_ = 0;
  held_ = 0;
}

void GlossLines::add_gap(std::string_view gap, Sink& sink) {
  // A code point at a time: a line of a million dots is a million tokens
  // (about 100 bytes each), so parts go out here as before a word, at a
  // code point that leaves the last token as it is (no white space to mark
  // on it, no digit to join to it).
  gap_.reset();
  std::size_t at = 0;
  while (at < gap.size()) {
    const auto lead = static_cast<unsigned char>(gap[at]);
    // The lead byte alone gives the length, which relies on valid UTF-8: 0xE2 is below 0xF0, so 3
    // bytes.
    const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const std::string_view code_point = gap.substr(at, size);
    at += size;
    if (held_ > part_bytes && !line_.tokens.empty() && !gap_.touches_last(code_point)) {
      line_.continues = true;
      put_part(sink);
    }
    const std::size_t before = line_.tokens.size();
    gap_.add(code_point, line_.tokens);
    held_ += code_point.size() + (line_.tokens.size() > before ? sizeof(GlossToken) : 0);
  }
}

void GlossLines::begin_word(std::string_view word, Sink& sink) {
  // The word must point into text_, or this subtraction means nothing. In "a, bc" with at_ at 1,
  // the word "bc" starts at 3, the gap is ", " and at_ becomes 5.
  const auto start = static_cast<std::size_t>(word.data() - text_.data());
  add_gap(text_.substr(at_, start - at_), sink);
  at_ = start + word.size();
  if (held_ > part_bytes && !line_.tokens.empty()) {
    line_.continues = true;
    put_part(sink);
  }
  GlossToken& token = line_.tokens.emplace_back();
  token.text.assign(word);
  token.kind = TokenKind::word;
  token.space_after = false;
  held_ += sizeof(GlossToken) + word.size();
  word_bytes_ = 0;
  counting_ = false;
  unmeasured_ = false;
}

// A reading is filled after add_reading returns, so its size is taken only at the next add_reading
// or at end_word. The bound can thus be passed by one reading: with readings of 40000 bytes, the
// second brings the sum to 80000, over 65536, and the third is only counted.
void GlossLines::measure_last() {
  if (!unmeasured_) return;
  unmeasured_ = false;
  const std::size_t bytes = bytes_of(line_.tokens.back().readings.back());
  word_bytes_ += bytes;
  held_ += bytes;
  if (word_bytes_ > word_reading_bytes) counting_ = true;
}

GlossReading* GlossLines::add_reading() {
  measure_last();
  GlossToken& token = line_.tokens.back();
  if (counting_) {
    ++token.readings_left_out;
    return nullptr;
  }
  unmeasured_ = true;
  return &token.readings.emplace_back();
}

void GlossLines::end_word() {
  measure_last();
}

void GlossLines::put_part(Sink& sink) {
  SinkOutput out(sink);
  renderer_.line(line_, out);
  line_.tokens.clear();
  line_.continued = true;
  held_ = 0;
  sink.line_done();
}

void GlossLines::end(Sink& sink) {
  SinkOutput out(sink);
  renderer_.end(out);
}

void GlossLines::end_line(Sink& sink) {
  add_gap(text_.substr(at_), sink);
  // Cleared even when earlier parts went out, so that the renderer can tell the last part from
  // those with more to come.
  line_.continues = false;
  put_part(sink);
}

}  // namespace tarnel
