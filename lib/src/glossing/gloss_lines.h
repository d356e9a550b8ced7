// --format gb4e, expex, toolbox, conllu and flextext: the analysis of each line of
// text gathered into the library's model of a glossed line, then rendered.
//
// Memory stays bounded whatever the line: when the tokens held pass
// part_bytes, they go out as a part of the line and are forgotten (before
// a word, or between two tokens of the text between words); a word keeps
// readings up to word_reading_bytes and counts the rest.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <tarnel/gloss_formats.hpp>

#include "lib/src/glossing/format_units.h"
#include "lib/src/text/sink.h"

namespace tarnel {

class GlossLines {
 public:
  static constexpr std::size_t part_bytes = std::size_t{1} << 18;
  static constexpr std::size_t word_reading_bytes = std::size_t{1} << 16;

  GlossLines(GlossFormat format, GlossOptions options);

  // What opens the output.
  void begin(Sink& sink);
  // `line` stays valid until end_line; every word given is a view into it.
  void begin_line(std::size_t number, std::string_view line,
                  std::optional<std::string_view> translation, Sink& sink);
  void begin_word(std::string_view word, Sink& sink);
  // A reading of the word being added, to be filled in place; nothing when
  // the word's bound is reached and the reading is only counted.
  GlossReading* add_reading();
  void end_word();
  void end_line(Sink& sink);
  // What closes the output (FLExText's closing tags).
  void end(Sink& sink);
  // FLExText: the words written with only their text so far.
  std::size_t undecided() const { return renderer_.undecided(); }

 private:
  class SinkOutput;
  void put_part(Sink& sink);
  // The tokens of the text between two words; a line without words (dots,
  // digits) goes out in parts here too.
  void add_gap(std::string_view gap, Sink& sink);
  // Counts the reading last added, now filled, against the bounds.
  void measure_last();

  GlossRenderer renderer_;
  bool keep_text_;  // only CoNLL-U and FLExText write the line as a whole
  GlossLine line_;
  std::string_view text_;
  std::size_t at_ = 0;    // where the text not yet made tokens starts
  std::size_t held_ = 0;  // the bytes of the tokens held (the line itself aside)
  std::size_t word_bytes_ = 0;
  formats::GapTokens gap_;
  bool counting_ = false;    // the word's bound is reached: readings are only counted
  bool unmeasured_ = false;  // the last reading added is not counted yet
};

}  // namespace tarnel
