// An output that keeps what a reader of stdout and stderr would see: the rows,
// the diagnostics, and both merged in the order they would reach a
// terminal with 2>&1. The tests and the fuzzer share it.
#pragma once

#include <string>
#include <string_view>
#include <tarnel/output.hpp>

namespace tarnel::testing {

class RecordingOutput final : public Output {
 public:
  std::string out, errors, merged;

  void write(std::string_view rows) override {
    out += rows;
    merged += rows;
  }

  void diagnose(std::string_view message) override {
    errors.append(message).append("\n");
    merged.append("! ").append(message).append("\n");
  }
};

// Feeds `input` to a converter in pieces of `piece` bytes, so that lines and
// byte-order marks are split anywhere, and finishes it.
template <typename Converter>
RecordingOutput convert_in_pieces(Converter& converter, std::string_view input, std::size_t piece) {
  RecordingOutput sink;
  for (std::size_t at = 0; at < input.size(); at += piece)
    converter.feed(input.substr(at, piece), sink);
  converter.finish(sink);
  return sink;
}

}  // namespace tarnel::testing
