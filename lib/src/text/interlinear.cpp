#include "lib/src/text/interlinear.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "engine/bytes.h"
#include "lib/src/text/columns.h"
#include "lib/src/text/controls.h"
#include "lib/src/text/unicode.h"

namespace tarnel {

namespace {

// The widths of the two-byte code points (U+0080 to U+07FF: the letters of
// IPA, Greek, Cyrillic and the combining marks among them), looked up once.
const std::array<std::uint8_t, 0x800>& two_byte_widths() {
  static const std::array<std::uint8_t, 0x800> widths = [] {
    std::array<std::uint8_t, 0x800> table{};
    for (std::size_t c = 0x80; c < table.size(); ++c) {
      const int width = unicode::width(static_cast<char32_t>(c));
      table[c] = static_cast<std::uint8_t>(width > 0 ? width : 0);
    }
    return table;
  }();
  return widths;
}

// Whether every byte is printable ASCII (0x20 to 0x7E), eight at a time.
bool printable_ascii(std::string_view text) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t highs = 0x8080808080808080u;
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + at, 8);
    // A high bit set where a byte is below 0x20, or above 0x7E, or is not ASCII.
    const std::uint64_t below = (bytes - ones * 0x20) & ~bytes;
    const std::uint64_t above = bytes + ones * (0x7F - 0x7E);
    if (((below | above | bytes) & highs) != 0) return false;
  }
  for (; at < text.size(); ++at)
    if (text[at] < 0x20 || text[at] >= 0x7F) return false;
  return true;
}

}  // namespace

std::size_t display_width_utf8(std::string_view text) {
  // Glosses are mostly printable ASCII: one column a byte.
  if (printable_ascii(text)) return text.size();
  const std::array<std::uint8_t, 0x800>& two_byte = two_byte_widths();
  std::size_t width = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) {  // ASCII: one column each, controls none
      width += lead >= 0x20 && lead != 0x7F ? 1 : 0;
      ++at;
      continue;
    }
    if (lead >= 0xC2 && lead < 0xE0 && at + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[at + 1]);
      width += two_byte[((lead & 0x1Fu) << 6) | (next & 0x3Fu)];
      at += 2;
      continue;
    }
    width += static_cast<std::size_t>(unicode::width(next_code_point(text, at)));
  }
  return width;
}

char* Interlinear::Arena::grow(std::size_t count) {
  if (count > capacity_ - size_) {
    const std::size_t capacity = std::max({size_ + count, capacity_ * 2, std::size_t{4096}});
    std::unique_ptr<char[]> bigger(new char[capacity]);
    if (size_ > 0) std::memcpy(bigger.get(), bytes_.get(), size_);
    bytes_ = std::move(bigger);
    capacity_ = capacity;
  }
  char* const at = bytes_.get() + size_;
  size_ += count;
  return at;
}

void Interlinear::Arena::erase_front(std::size_t count) {
  if (count < size_) std::memmove(bytes_.get(), bytes_.get() + count, size_ - count);
  size_ -= std::min(count, size_);
}

Interlinear::Span Interlinear::keep(std::string_view a, std::string_view b) {
  const Span span{arena_.size(), a.size() + b.size()};
  char* const at = arena_.grow(span.size);
  put_bytes(put_bytes(at, a), b);
  return span;
}

bool append_controls_escaped(std::string_view utf8, std::string& out) {
  bool escaped = false;
  controls::append_each(
      utf8, out, [](std::string_view plain, std::string& to) { to += plain; },
      [&](unsigned code, std::string& to) {
        escaped = true;
        controls::append_escape(code, to);
      });
  return escaped;
}

namespace {

// Puts a text of the line with its control characters escaped, piece by
// piece, so that a long line is never copied whole.
void put_escaped(std::string_view line, Sink& sink) {
  std::string shown;
  controls::for_each_piece(line, 4096, [&](std::string_view piece) {
    shown.clear();
    append_controls_escaped(piece, shown);
    sink.put(shown);
  });
}

}  // namespace

void Interlinear::begin_line(std::size_t number, std::string_view line, Sink& sink) {
  sink.put(std::to_string(number));
  sink.put("  ");
  put_escaped(line, sink);
  sink.put("\n");
}

void Interlinear::begin_word(std::string_view token, Sink& sink) {
  in_word_ = true;
  if (held_bytes() + token.size() > block_bytes) {
    write_block(columns_.size(), sink);
    alone_ = true;
    sink.put(indent);
    sink.put(token);
    sink.put("\n");
    return;
  }
  const Span kept = keep(token);
  const std::size_t width = display_width_utf8(token);
  columns_.push_back({kept, width, cells_.size(), 0, width, token.size()});
}

void Interlinear::add_reading(std::string_view morphs, std::string_view gloss,
                              std::string_view mark, Sink& sink, std::size_t morphs_width) {
  add_reading(morphs, morphs_width == unknown ? display_width_utf8(morphs) : morphs_width,
              {gloss, mark, {}, {}}, display_width_utf8(gloss) + display_width_utf8(mark), sink);
}

void Interlinear::add_reading(std::string_view morphs, std::size_t morphs_width,
                              const std::array<std::string_view, 4>& gloss, std::size_t gloss_width,
                              Sink& sink) {
  std::size_t gloss_bytes = 0;
  for (const std::string_view piece : gloss) gloss_bytes += piece.size();
  if (!alone_ && held_bytes() + sizeof(Cell) + morphs.size() + gloss_bytes > block_bytes)
    go_alone(sink);
  if (alone_) {
    sink.put(indent);
    sink.put(morphs);
    sink.put("\n");
    sink.put(indent);
    for (const std::string_view piece : gloss) sink.put(piece);
    sink.put("\n");
    return;
  }
  const Span morphs_span{arena_.size(), morphs.size()};
  const Span gloss_span{morphs_span.at + morphs.size(), gloss_bytes};
  char* at = put_bytes(arena_.grow(morphs.size() + gloss_bytes), morphs);
  for (const std::string_view piece : gloss) at = put_bytes(at, piece);
  cells_.push_back({morphs_span, gloss_span, morphs_width, gloss_width});
  Column& column = columns_.back();
  ++column.cells;
  column.width = std::max({column.width, morphs_width, gloss_width});
  column.bytes = std::max({column.bytes, morphs.size(), gloss_bytes});
}

void Interlinear::go_alone(Sink& sink) {
  write_block(columns_.size() - 1, sink);
  const Column& column = columns_.front();
  sink.put(indent);
  sink.put(text(column.token));
  sink.put("\n");
  for (std::size_t i = 0; i < column.cells; ++i) {
    const Cell& cell = cells_[column.first_cell + i];
    for (std::string_view piece : {indent, text(cell.morphs), std::string_view("\n"), indent,
                                   text(cell.gloss), std::string_view("\n")})
      sink.put(piece);
  }
  drop_columns(1);
  alone_ = true;
}

void Interlinear::end_word(Sink& sink) {
  in_word_ = false;
  if (alone_) {
    alone_ = false;
    sink.put("\n");  // the word was a block of its own
    return;
  }
  used_ += (columns_.size() > 1 ? 2 : indent.size()) + columns_.back().width;
  if (width_ != 0 && columns_.size() > 1 && used_ > width_) write_block(columns_.size() - 1, sink);
}

void Interlinear::end_line(Sink& sink, std::optional<std::string_view> translation) {
  if (!translation) {
    write_block(columns_.size(), sink);
    return;
  }
  write_block(columns_.size(), sink, false);
  sink.put(indent);
  sink.put("\u2018");
  put_escaped(*translation, sink);
  sink.put("\u2019\n\n");
}

void Interlinear::write_block(std::size_t count, Sink& sink, bool blank_after) {
  if (count == 0) return;
  std::size_t rows = 0;
  // Every row of the block fits in row_bytes: its texts, its padding, and
  // room for padding written eight spaces at a time.
  std::size_t row_bytes = indent.size() + 1 + 8;
  for (std::size_t c = 0; c < count; ++c) {
    rows = std::max(rows, columns_[c].cells);
    row_bytes += columns_[c].bytes + columns_[c].width + 2;
  }
  // Rows are made in the sink's buffer: a small block's at once, a large
  // one's a row at a time. `piece(column)` gives the column's text on the
  // row (a span of arena_) and its width.
  std::string& out = sink.rows();
  const std::size_t block_rows = 1 + 2 * rows;
  const bool at_once = row_bytes * block_rows <= Sink::buffer_bytes;
  std::size_t end = out.size();  // of the rows made
  if (at_once) out.resize(end + row_bytes * block_rows);
  const auto write_row = [&](const auto& piece) {
    if (!at_once) out.resize(end + row_bytes);
    char* const first = out.data() + end;
    char* at = put_bytes(first, indent);
    char* text_end = first;  // no row ends in spaces: it ends at its last text
    Span last;
    for (std::size_t c = 0; c < count; ++c) {
      const Column& column = columns_[c];
      const auto [span, width] = piece(column);
      if (span.size > 0) {
        at = put_bytes(at, {arena_.data() + span.at, span.size});
        text_end = at;
        last = span;
      }
      if (c + 1 == count) break;
      char* const padded = at + (column.width - width + 2);
      for (; at < padded; at += 8) std::memcpy(at, "        ", 8);
      at = padded;
    }
    // A text that itself ends in spaces (a stem may) loses them too, and
    // whatever padding was before it.
    if (last.size > 0 && arena_[last.at + last.size - 1] == ' ')
      while (text_end > first && text_end[-1] == ' ') --text_end;
    *text_end++ = '\n';
    end = static_cast<std::size_t>(text_end - out.data());
    if (!at_once) {
      out.resize(end);
      sink.line_done();  // may let the rows out
      end = out.size();
    }
  };
  write_row([](const Column& column) { return std::pair{column.token, column.token_width}; });
  for (std::size_t r = 0; r < rows; ++r) {
    for (const bool gloss : {false, true}) {
      write_row([&](const Column& column) {
        if (r >= column.cells) return std::pair{Span{}, std::size_t{0}};
        const Cell& cell = cells_[column.first_cell + r];
        return gloss ? std::pair{cell.gloss, cell.gloss_width}
                     : std::pair{cell.morphs, cell.morphs_width};
      });
    }
  }
  if (at_once) {
    out.resize(end);
    sink.line_done();
  }
  if (blank_after) sink.put("\n");
  drop_columns(count);
}

void Interlinear::drop_columns(std::size_t count) {
  if (count >= columns_.size()) {
    arena_.clear();
    cells_.clear();
    columns_.clear();
    used_ = 0;
    return;
  }
  const std::size_t bytes = columns_[count].token.at;
  const std::size_t cells = columns_[count].first_cell;
  arena_.erase_front(bytes);
  cells_.erase(cells_.begin(), cells_.begin() + static_cast<std::ptrdiff_t>(cells));
  columns_.erase(columns_.begin(), columns_.begin() + static_cast<std::ptrdiff_t>(count));
  used_ = indent.size() - 2;
  for (Column& column : columns_) {
    column.token.at -= bytes;
    column.first_cell -= cells;
    used_ += column.width + 2;
  }
  for (Cell& cell : cells_) {
    cell.morphs.at -= bytes;
    cell.gloss.at -= bytes;
  }
}

}  // namespace tarnel
