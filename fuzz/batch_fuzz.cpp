// Feeds arbitrary bytes to the batch and expand converters and to both
// builders, and checks what must hold for every input:
// - a converter gives the same rows and errors, in the same order, however
//   the input is split;
// - every non-blank batch line gives exactly one output row or one error line;
// - every output row is valid UTF-8 with six fields (batch) or five (expand);
// - the UTF-8 builder gives what build_form gives;
// - a built form is analysed back to its stem, agent, patient and prefix,
//   and every reading of any text joins its morphs to that text and
//   builds it again from a stem of its set.
#include <tarnel/tarnel.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <tarnel/analyser.hpp>
#include <tarnel/batch.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/expand.hpp>
#include <tarnel/forms.hpp>
#include <tarnel/stem_list.hpp>

#include "engine/build_form.h"
#include "engine/inventories.h"
#include "engine/utf8.h"
#include "tests/support/recording_output.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

template <typename Converter>
tarnel::testing::RecordingOutput convert(std::string_view bytes, std::size_t split) {
  Converter converter;
  tarnel::testing::RecordingOutput sink;
  converter.feed(bytes.substr(0, split), sink);
  converter.feed(bytes.substr(split), sink);
  converter.finish(sink);
  return sink;
}

std::size_t count(std::string_view text, char c) {
  std::size_t n = 0;
  for (char x : text) n += x == c ? 1 : 0;
  return n;
}

std::size_t non_blank_lines(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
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

// Every row has `tabs` TABs, or up to `more` more (columns some rows add).
void check_rows(std::string_view rows, std::size_t tabs, std::size_t more = 0) {
  check(tarnel::decode_utf8(rows).ok());
  while (!rows.empty()) {
    const std::size_t end = rows.find('\n');
    check(end != std::string_view::npos);
    const std::size_t found = count(rows.substr(0, end), '\t');
    check(found >= tabs && found <= tabs + more);
    rows.remove_prefix(end + 1);
  }
}

void fuzz_batch(std::string_view bytes, std::size_t split) {
  using tarnel::BatchConverter;
  const auto whole = convert<BatchConverter>(bytes, bytes.size());
  const auto parts = convert<BatchConverter>(bytes, split);
  check(whole.merged == parts.merged);
  check(count(whole.out, '\n') + count(whole.errors, '\n') == non_blank_lines(bytes));
  check_rows(whole.out, 5);
}

void fuzz_expand(std::string_view bytes, std::size_t split) {
  using tarnel::ExpandConverter;
  const auto whole = convert<ExpandConverter>(bytes, bytes.size());
  const auto parts = convert<ExpandConverter>(bytes, split);
  check(whole.merged == parts.merged);
  check_rows(whole.out, 4, 1);  // a stem line with a meaning adds it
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

  // Taken as typed, as build_form takes them: a menu text gets its position.
  tarnel::Choice agent, patient;
  check(!tarnel::choose(fields[1], tarnel::Menu::argument, true, "AGENT", agent, {}, false));
  check(!tarnel::choose(fields[2], tarnel::Menu::argument, true, "PATIENT", patient, {}, false));
  const tarnel::FormResult built =
      tarnel::Stem(fields[0]).form(agent.position, patient.position, fields[3]);
  check((built.status == tarnel::FormStatus::form) ==
        (outcome.kind == tarnel::Outcome::Kind::form));
  check(built.text == tarnel::encode_utf8(tarnel::shown_text(outcome)));
  check(tarnel::decode_utf8(tarnel::encode_utf8(outcome.text)).text == outcome.text);
  if (outcome.kind == tarnel::Outcome::Kind::nothing) check(outcome.text.empty());
}

std::size_t lowest_bit(unsigned set) {
  return static_cast<std::size_t>(__builtin_ctz(set));
}

std::string without_hyphens(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != '-') out += c;
  return out;
}

// A stem of a reading's set: the stem itself, or the base and the first of
// its last vowels: "t{a,o}…", "ta…" for one vowel, either followed by
// " or tə̂ɣ" or " except təɣ" (the base and əɣ).
std::string stem_of(const tarnel_reading& reading) {
  const std::string_view shown = reading.stem;
  if (reading.exact != 0) return std::string(shown);
  constexpr std::string_view ellipsis = "\u2026";
  for (std::size_t at = shown.find(ellipsis); at != std::string_view::npos;
       at = shown.find(ellipsis, at + 1)) {
    std::string_view head = shown.substr(0, at);
    std::string_view tail = shown.substr(at + ellipsis.size());
    if (!tail.empty()) {
      const std::size_t word = tail.starts_with(" or ") ? 4 : tail.starts_with(" except ") ? 8 : 0;
      if (word == 0 || !tail.ends_with("\u0259\u0263")) continue;
      const std::string_view base = tail.substr(word, tail.size() - word - 4);
      if (!head.starts_with(base)) continue;
    }
    if (!head.ends_with('}')) return std::string(head);
    const std::size_t open = head.rfind('{');
    const std::size_t end = head.find_first_of(",}", open);
    return std::string(head.substr(0, open)) + std::string(head.substr(open + 1, end - open - 1));
  }
  check(false);
  return {};
}

void fuzz_analysis(std::string_view form) {
  // The C readings are NUL-terminated texts.
  if (!tarnel::decode_utf8(form).ok() || form.find('\0') != std::string_view::npos) return;
  static tarnel_analysis* const analysis = tarnel_analysis_new();
  const long count = tarnel_analysis_read(analysis, form.data(), form.size(), nullptr);
  check(count >= 0);
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    tarnel_reading reading{};
    check(tarnel_analysis_reading(analysis, i, &reading) == 0);
    // The morphs join to the form, with the zero morph Ø after a bare stem.
    const std::string joined = without_hyphens(reading.morphs);
    check(joined == without_hyphens(form) || joined == without_hyphens(form) + "\u00D8");
    const tarnel::FormResult built =
        tarnel::Stem(stem_of(reading))
            .form(lowest_bit(reading.agents), lowest_bit(reading.patients),
                  tarnel_menu_prefix(lowest_bit(reading.prefixes)));
    check(built.status == tarnel::FormStatus::form && built.text == form);
  }
}

// Running text, for a person (narrow columns) and as TSV, against a list
// with meanings: the same output however the input is split, valid UTF-8,
// and every TSV row with its twelve columns.
void fuzz_text(std::string_view bytes, std::size_t split) {
  static const tarnel::StemList stems = [] {
    tarnel::StemList list;
    (void)list.add("ta", "see");
    (void)list.add("ta", "look at");
    (void)list.add("k\u0259\u0263", "go out");
    list.add("tap");
    return list;
  }();
  for (const bool tsv : {false, true}) {
    tarnel::AnalyseOptions options;
    options.tsv = tsv;
    options.segment = true;
    options.stems = &stems;
    options.text = true;
    options.width = 24;
    const auto run = [&](std::size_t at) {
      tarnel::Analyser analyser(options);
      tarnel::testing::RecordingOutput sink;
      analyser.feed(bytes.substr(0, at), sink);
      analyser.feed(bytes.substr(at), sink);
      analyser.finish(sink);
      return sink;
    };
    const auto whole = run(bytes.size());
    check(whole.merged == run(split).merged);
    if (tsv) {
      check_rows(whole.out, 11);
    } else {
      check(tarnel::decode_utf8(whole.out).ok());
    }
  }
}

// A form built from a stem is read back to that stem, agent, patient and
// prefix: against a list of that one stem, some reading holds all four.
void fuzz_round_trip(std::string_view stem, std::size_t agent, std::size_t patient,
                     std::size_t prefix) {
  if (!tarnel::decode_utf8(stem).ok()) return;
  const tarnel::FormResult built =
      tarnel::Stem(stem).form(agent, patient, tarnel_menu_prefix(prefix));
  if (built.status != tarnel::FormStatus::form) return;
  tarnel_stems* list = tarnel_stems_new();
  check(list != nullptr);
  if (tarnel_stems_add(list, stem.data(), stem.size()) != 0) {  // a stem a list refuses
    tarnel_stems_free(list);
    return;
  }
  static tarnel_analysis* const analysis = tarnel_analysis_new();
  const long count = tarnel_analysis_read(analysis, built.text.data(), built.text.size(), list);
  bool found = false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(std::max(count, 0L)); ++i) {
    tarnel_reading reading{};
    check(tarnel_analysis_reading(analysis, i, &reading) == 0);
    found = found || (reading.stem == stem && (reading.agents >> agent & 1) &&
                      (reading.patients >> patient & 1) && (reading.prefixes >> prefix & 1));
  }
  tarnel_stems_free(list);
  check(found);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  fuzz_batch(bytes, split);
  // Each stem line makes up to 1152 rows: a short prefix of the input is
  // enough to reach every path.
  const std::string_view stems = bytes.substr(0, 64);
  fuzz_expand(stems, std::min(split, stems.size()));
  fuzz_build(bytes);
  fuzz_analysis(bytes.substr(0, 256));
  const std::string_view text = bytes.substr(0, 256);
  fuzz_text(text, std::min(split, text.size()));
  if (size >= 3) fuzz_round_trip(bytes.substr(3), data[0] % 13, data[1] % 13, data[2] % 8);
  return 0;
}
