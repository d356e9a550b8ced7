// Rows of interlinear output, as a reader's eye sees them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lib/src/text/interlinear.h"

namespace tarnel {

// The terminal column at which each cell of a row starts: every row of a
// block must start its cells at the same columns.
inline std::vector<std::size_t> cell_columns(std::string_view row) {
  std::vector<std::size_t> starts;
  std::size_t at = 4;  // after the indent
  bool in_cell = false;
  std::size_t spaces = 0;
  while (at < row.size()) {
    std::size_t size = 1;
    while (at + size < row.size() && (static_cast<unsigned char>(row[at + size]) & 0xC0) == 0x80)
      ++size;
    const std::string_view piece = row.substr(at, size);
    if (piece == " ") {
      ++spaces;
    } else {
      if (!in_cell || spaces >= 2) starts.push_back(display_width_utf8(row.substr(0, at)));
      in_cell = true;
      spaces = 0;
    }
    at += size;
  }
  return starts;
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

}  // namespace tarnel
