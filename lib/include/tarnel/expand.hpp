// Expansion of a stem list: every form of every stem, for a spelling list,
// a corpus search or a conjugation book.
#pragma once

#include <tarnel/tarnel.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/choices.hpp>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/line_splitter.hpp>
#include <tarnel/sink.hpp>
#include <vector>

namespace tarnel {

struct Pairing;
class PreparedStem;

class TARNEL_API ExpandConverter {
 public:
  // `only_prefix`: the one prefix to expand with; every prefix when absent.
  // `segment`: two more columns, the form cut into morphs and its gloss.
  // `circumflex`: decomposes each stem (not its meaning) first when on.
  explicit ExpandConverter(std::optional<Choice> only_prefix = std::nullopt, bool segment = false,
                           CircumflexOption* circumflex = nullptr);
  ~ExpandConverter();
  ExpandConverter(const ExpandConverter&) = delete;
  ExpandConverter& operator=(const ExpandConverter&) = delete;

  // For each stem line in `chunk`, one row of stem, agent, patient, prefix
  // and form per agent, patient and prefix whose outcome is a form, in menu
  // order (agent, then patient, then prefix): exactly the form rows that
  // --batch gives for the same stem, agent, patient and prefix. A line that
  // is not valid UTF-8 or is too long is reported as "line N: reason". A
  // line "stem TAB meaning" adds the meaning as the last column of its rows.
  void feed(std::string_view chunk, Sink& sink);
  void finish(Sink& sink);

  bool had_bad_rows() const { return bad_rows_ > 0; }

  // The line being read, for a failure that stops the run.
  std::size_t line_number() const { return lines_.line_number(); }

 private:
  // What every stem shares: the pairings that can give a form, with the
  // "agent TAB patient TAB" bytes of their rows.
  struct Pair;
  // Direct and inverse with each suffix, and third on third.
  static constexpr std::size_t class_count = 7;

  // The most bytes of forms one stem may share between its rows.
  static constexpr std::size_t shared_forms_bytes = std::size_t{1} << 16;
  // What cutting and glossing add to a form's or a stem's length, at most:
  // hyphens, labels, the zero morph.
  static constexpr std::size_t glossed_extra_bytes = 64;

  void expand(const Line& line, Sink& sink);
  void write_rows(std::string_view stem, Sink& sink, WholeRows& whole);
  void write_long_rows(const PreparedStem& stem, std::size_t longest_row, Sink& sink,
                       WholeRows& whole);
  void write_segmented_rows(std::string_view stem, Sink& sink, WholeRows& whole);

  bool segment_ = false;
  CircumflexOption* circumflex_ = nullptr;
  // "TAB meaning" for a stem line with a meaning, added to each of its rows.
  std::string meaning_field_;
  std::string meaning_label_;  // the meaning as --segment glosses it

  std::vector<Pair> pairs_;
  std::vector<Pairing> class_pairings_;  // class_count of them
  std::vector<std::string_view> prefixes_;
  std::vector<std::string> prefix_fields_;  // "prefix TAB"
  // The stem's form for each class and prefix; empty where it has none.
  std::string forms_buffer_;
  std::vector<std::string_view> forms_;
  std::string form_, segmented_, gloss_;  // one row's, with --segment
  LineSplitter lines_;
  std::size_t bad_rows_ = 0;
};

}  // namespace tarnel
