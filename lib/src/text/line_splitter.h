// Lines out of a byte stream that arrives in chunks split anywhere, with
// the rules every line-reading mode shares: a UTF-8 byte-order mark at the
// very start is dropped, a trailing CR is dropped, blank lines are skipped
// (but counted), and a line longer than max_line_bytes is not kept: it is
// given once, marked too long, and reading goes on at the next line. Memory
// follows max_line_bytes, never the input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tarnel/output.hpp>

namespace tarnel {

struct Line {
  std::size_t number = 0;  // from 1, counting blank lines
  std::string_view bytes;  // without LF and CR; empty when too long
  bool too_long = false;
};

class LineSplitter {
 public:
  // Calls on_line(const Line&) for every complete line in `chunk`.
  template <typename OnLine>
  void feed(std::string_view chunk, OnLine&& on_line);

  // Calls on_line for a last line that has no LF.
  template <typename OnLine>
  void finish(OnLine&& on_line);

  // The number of the line being read: the one being given to on_line
  // (also when on_line failed with an exception), or else the next one.
  std::size_t line_number() const { return giving_ ? number_ : number_ + 1; }

 private:
  static constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

  // Bytes of a byte-order mark seen so far at the very start; the mark may
  // itself arrive split across chunks.
  std::size_t mark_seen_ = 0;
  bool at_start_ = true;
  bool skipping_ = false;  // inside a line already known to be too long
  bool giving_ = false;    // on_line has line number_ and has not returned
  std::size_t number_ = 0;
  std::string pending_;  // the start of a line whose LF has not come yet

  template <typename OnLine>
  void feed_text(std::string_view chunk, OnLine& on_line);

  // Keeps the start of an unfinished line, up to the limit.
  void hold(std::string_view bytes) {
    if (skipping_) return;
    if (pending_.size() + bytes.size() > max_line_bytes + 1) {  // +1: a CR may still go
      skipping_ = true;
      pending_.clear();
    } else {
      pending_ += bytes;
    }
  }

  template <typename OnLine>
  void end_line(std::string_view bytes, OnLine& on_line);
};

template <typename OnLine>
void LineSplitter::end_line(std::string_view bytes, OnLine& on_line) {
  Line line{++number_, bytes, skipping_};
  skipping_ = false;
  if (!line.too_long) {
    if (line.bytes.ends_with('\r')) line.bytes.remove_suffix(1);
    line.too_long = line.bytes.size() > max_line_bytes;
  }
  if (line.too_long) line.bytes = {};
  if (line.too_long || !line.bytes.empty()) {
    // Left set if on_line throws: the failure belongs to this line.
    giving_ = true;
    on_line(line);
    giving_ = false;
  }
}

template <typename OnLine>
void LineSplitter::feed_text(std::string_view chunk, OnLine& on_line) {
  while (!chunk.empty()) {
    const std::size_t newline = chunk.find('\n');
    if (newline == std::string_view::npos) {
      hold(chunk);
      return;
    }
    const std::string_view piece = chunk.substr(0, newline);
    if (!skipping_ && pending_.empty()) {
      end_line(piece, on_line);  // the common case: no copy
    } else {
      hold(piece);
      end_line(pending_, on_line);
      pending_.clear();
    }
    chunk.remove_prefix(newline + 1);
  }
}

template <typename OnLine>
void LineSplitter::feed(std::string_view chunk, OnLine&& on_line) {
  while (at_start_ && !chunk.empty()) {
    if (chunk.front() == byte_order_mark[mark_seen_]) {
      chunk.remove_prefix(1);
      if (++mark_seen_ == byte_order_mark.size()) at_start_ = false;
      continue;
    }
    at_start_ = false;
    // What looked like the start of a mark was text.
    feed_text(byte_order_mark.substr(0, mark_seen_), on_line);
  }
  feed_text(chunk, on_line);
}

template <typename OnLine>
void LineSplitter::finish(OnLine&& on_line) {
  if (at_start_) {
    at_start_ = false;
    feed_text(byte_order_mark.substr(0, mark_seen_), on_line);
  }
  if (skipping_ || !pending_.empty()) end_line(pending_, on_line);
  pending_.clear();
}

}  // namespace tarnel
