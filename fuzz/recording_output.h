// An output that keeps what a reader of stdout and stderr would see: the rows,
// the diagnostics, and both merged in the order they would reach a
// terminal with 2>&1.
#pragma once

#include <string>
#include <string_view>
#include <tarnel/output.hpp>

namespace tarnel::fuzzing {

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

}  // namespace tarnel::fuzzing
