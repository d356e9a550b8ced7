// Feeds arbitrary bytes to the batch row reader and to build_form, and
// checks what must hold for every input:
// - the converter gives the same rows however the input is split;
// - every non-blank line gives exactly one output row or one error line;
// - every output row is valid UTF-8 with exactly six fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/batch.h"
#include "engine/build_form.h"
#include "engine/utf8.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

struct Converted {
  std::string out, errors;
};

Converted convert(std::string_view bytes, std::size_t split) {
  tarnel::cli::BatchConverter converter;
  Converted result;
  converter.feed(bytes.substr(0, split), result.out, result.errors);
  converter.feed(bytes.substr(split), result.out, result.errors);
  converter.finish(result.out, result.errors);
  return result;
}

std::size_t count(std::string_view text, char c) {
  std::size_t n = 0;
  for (char x : text) n += x == c ? 1 : 0;
  return n;
}

std::size_t non_blank_lines(std::string_view bytes) {
  std::size_t lines = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    const std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line != "\r") ++lines;
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

void fuzz_batch(std::string_view bytes, std::size_t split) {
  const Converted whole = convert(bytes, bytes.size());
  const Converted parts = convert(bytes, split);
  check(whole.out == parts.out && whole.errors == parts.errors);
  check(count(whole.out, '\n') + count(whole.errors, '\n') == non_blank_lines(bytes));
  check(tarnel::decode_utf8(whole.out).ok());
  std::string_view rows = whole.out;
  while (!rows.empty()) {
    const std::size_t end = rows.find('\n');
    check(end != std::string_view::npos);
    check(count(rows.substr(0, end), '\t') == 5);
    rows.remove_prefix(end + 1);
  }
}

// The bytes cut at 0x1F into stem, agent, patient and prefix.
void fuzz_build(std::string_view bytes) {
  std::string_view fields[4];
  for (std::string_view& field : fields) {
    const std::size_t end = bytes.find('\x1F');
    field = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
  }
  tarnel::Text texts[4];
  for (int i = 0; i < 4; ++i)
    if (tarnel::decode_utf8_into(fields[i], texts[i])) return;
  const tarnel::Outcome outcome = tarnel::build_form(texts[0], texts[1], texts[2], texts[3]);
  check(outcome == tarnel::build_form(texts[0], texts[1], texts[2], texts[3]));
  check(tarnel::decode_utf8(tarnel::encode_utf8(outcome.text)).text == outcome.text);
  if (outcome.kind == tarnel::Outcome::Kind::nothing) check(outcome.text.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  fuzz_batch(bytes, split);
  fuzz_build(bytes);
  return 0;
}
