// A sink that keeps what a reader of stdout and stderr would see: the rows,
// the diagnostics, and both merged in the order they would reach a
// terminal with 2>&1.
#pragma once

#include <string>
#include <string_view>
#include <tarnel/sink.hpp>

namespace tarnel::testing {

class RecordingSink final : public Sink {
 public:
  std::string out, errors, merged;

  void diagnose(std::string_view message) override {
    flush();
    errors.append(message).append("\n");
    merged.append("! ").append(message).append("\n");
  }

  void flush() override {
    out += rows_;
    merged += rows_;
    rows_.clear();
  }
};

// Feeds `input` to a converter in pieces of `piece` bytes, so that lines and
// byte-order marks are split anywhere, and finishes it.
template <typename Converter>
RecordingSink convert_in_pieces(Converter& converter, std::string_view input, std::size_t piece) {
  RecordingSink sink;
  for (std::size_t at = 0; at < input.size(); at += piece)
    converter.feed(input.substr(at, piece), sink);
  converter.finish(sink);
  sink.flush();
  return sink;
}

}  // namespace tarnel::testing
