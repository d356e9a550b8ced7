// Interlinear glosses of running text: each line of text, then under it
// its words in columns, each word over its readings (morphs, then gloss),
// an ambiguous word's readings one under the other. Columns are as wide as
// their widest text in terminal columns (utf8proc's widths: a combining mark
// takes none, a wide character two) and wrap into blocks that fit the width.
//
// Memory stays bounded whatever the text: a block is also let out when its
// texts would pass block_bytes, and a word whose readings alone pass it is
// written on its own, reading by reading, as they come.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/display.hpp>
#include <vector>

#include "lib/src/text/sink.h"

namespace tarnel {

class Interlinear {
 public:
  static constexpr std::size_t block_bytes = std::size_t{1} << 18;
  static constexpr std::string_view indent = "    ";

  // `width`: the columns a block may take (0: no limit).
  explicit Interlinear(std::size_t width) : width_(width) {}

  // Writes the line of text, numbered, its control characters escaped.
  void begin_line(std::size_t number, std::string_view line, Sink& sink);
  void begin_word(std::string_view token, Sink& sink);
  // One reading of the word: its morphs, and its gloss followed by `mark`.
  // `morphs_width` is the morphs' display width when the caller knows it.
  static constexpr std::size_t unknown = static_cast<std::size_t>(-1);
  void add_reading(std::string_view morphs, std::string_view gloss, std::string_view mark,
                   Sink& sink, std::size_t morphs_width = unknown);
  // The same with the widths known and the gloss given as pieces, joined:
  // a reading glossed by several stems in turn is cut once, and each stem's
  // label goes between the glosses of the morphs around it.
  void add_reading(std::string_view morphs, std::size_t morphs_width,
                   const std::array<std::string_view, 4>& gloss, std::size_t gloss_width,
                   Sink& sink);
  void end_word(Sink& sink);
  // Ends the line, with its free translation quoted under the last block.
  void end_line(Sink& sink, std::optional<std::string_view> translation = std::nullopt);

 private:
  struct Span {
    std::size_t at = 0, size = 0;
  };
  struct Cell {
    Span morphs, gloss;
    std::size_t morphs_width = 0, gloss_width = 0;
  };
  struct Column {
    Span token;
    std::size_t token_width = 0;
    std::size_t first_cell = 0, cells = 0;
    std::size_t width = 0;
    std::size_t bytes = 0;  // the longest of its texts
  };

  std::string_view text(Span span) const { return {arena_.data() + span.at, span.size}; }
  Span keep(std::string_view a, std::string_view b = {});
  std::size_t held_bytes() const { return arena_.size() + cells_.size() * sizeof(Cell); }
  // Writes the first `count` columns as a block and forgets them.
  void write_block(std::size_t count, Sink& sink, bool blank_after = true);
  void drop_columns(std::size_t count);
  // The word being added goes out on its own.
  void go_alone(Sink& sink);

  std::size_t width_;
  // The texts of the columns held, one after the other. Bytes are added
  // by grow(), which leaves them to be written: most are a few letters,
  // and a string's append for each costs more than the copy.
  class Arena {
   public:
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    char operator[](std::size_t at) const { return bytes_[at]; }
    void clear() { size_ = 0; }
    void erase_front(std::size_t count);
    // Room for `count` more bytes at the end; gives where they start.
    char* grow(std::size_t count);

   private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0, capacity_ = 0;
  };
  Arena arena_;
  std::vector<Cell> cells_;
  std::vector<Column> columns_;
  std::size_t used_ = 0;  // the columns the held block takes
  bool in_word_ = false;
  bool alone_ = false;  // the word is being written reading by reading
};

}  // namespace tarnel
