// A sink that keeps what a reader of stdout and stderr would see: the rows,
// the diagnostics, and both merged in the order they would reach a
// terminal with 2>&1.
#pragma once

#include <string>
#include <string_view>
#include <tarnel/sink.hpp>

namespace tarnel::fuzzing {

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

}  // namespace tarnel::fuzzing
