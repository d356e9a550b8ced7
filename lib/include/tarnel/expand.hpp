// Expansion of a stem list: every form of every stem, for a spelling list,
// a corpus search or a conjugation book.
#pragma once

#include <tarnel/tarnel.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/choices.hpp>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/output.hpp>
#include <vector>

namespace tarnel {

struct Pairing;
class PreparedStem;
class Sink;
class WholeRows;
struct Line;
class LineSplitter;

// Only the public members are exported: the private ones name the engine.
class ExpandConverter {
 public:
  // `only_prefix`: the one prefix to expand with; every prefix when absent.
  // `segment`: two more columns, the form cut into morphs and its gloss.
  // `circumflex`: decomposes each stem (not its meaning) first when on.
  TARNEL_API explicit ExpandConverter(std::optional<Choice> only_prefix = std::nullopt,
                                      bool segment = false, CircumflexOption* circumflex = nullptr);
  TARNEL_API ~ExpandConverter();
  ExpandConverter(const ExpandConverter&) = delete;
  ExpandConverter& operator=(const ExpandConverter&) = delete;

  // For each stem line in `chunk`, one row of stem, agent, patient, prefix
  // and form per agent, patient and prefix whose outcome is a form, in menu
  // order (agent, then patient, then prefix): exactly the form rows that
  // --batch gives for the same stem, agent, patient and prefix. A line that
  // is not valid UTF-8 or is too long is reported as "line N: reason". A
  // line "stem TAB meaning" adds the meaning as the last column of its rows.
  TARNEL_API void feed(std::string_view chunk, Output& out);
  TARNEL_API void finish(Output& out);

  bool had_bad_rows() const { return bad_rows_ > 0; }

  // One row of an expansion, for a face that takes rows one by one; the
  // views are valid during the call only.
  struct Row {
    std::string_view stem;
    std::size_t agent = 0, patient = 0;  // argument-menu positions
    std::optional<std::size_t> prefix;   // prefix-menu position; nothing when typed
    std::string_view prefix_text, form;
    std::string_view morphs, gloss;  // with segmentation, else empty
    std::string_view meaning;        // the stem's, empty for none
    // Rows of one stem with the same form class and prefix index have the
    // same form (a binding may make its text object once for them all).
    std::size_t form_class = 0;    // 0 to 6: direct and inverse by suffix, third on third
    std::size_t prefix_index = 0;  // in this expansion's prefixes, from 0
  };
  using OnRow = std::function<bool(const Row&)>;  // false stops

  // Why `stem` with `meaning` cannot be expanded: the checks of a stem
  // list, or a stem over max_line_bytes. Nothing when it can.
  TARNEL_API static std::optional<std::string> stem_problem(std::string_view stem,
                                                            std::string_view meaning);

  // Gives every row of `stem` (which stem_problem passes) to `on_row`, in the
  // order of feed(), and the number of rows given. The forms a stem shares
  // between rows are made once.
  TARNEL_API std::size_t expand_stem(std::string_view stem, std::string_view meaning,
                                     const OnRow& on_row);

  // Every stem's rows follow one plan: for each agent and patient that can
  // pair, in menu order, one row per prefix where the stem has a form. A
  // face that turns rows into objects of its own walks the plan over the
  // table of stem_forms() instead of taking a call per row.
  struct PlannedPair {
    std::size_t agent = 0, patient = 0;  // argument-menu positions
    std::size_t form_class = 0;          // as Row::form_class
  };
  const std::vector<PlannedPair>& plan() const { return plan_; }
  // Form classes: direct and inverse with each suffix, and third on third.
  static constexpr std::size_t class_count = 7;
  std::size_t prefix_count() const { return prefixes_.size(); }

  // The forms of `stem` (which stem_problem passes) by form class and
  // prefix, at form_class * prefix_count() + prefix_index, empty where the
  // stem has none; valid until the next call. Nothing with segmentation or
  // for a stem too long to share its forms: expand_stem gives those rows.
  TARNEL_API const std::vector<std::string_view>* stem_forms(std::string_view stem);

  // The rows of one stem (which stem_problem passes), as feed() writes them.
  TARNEL_API void write_stem(std::string_view stem, std::string_view meaning, Output& out);

  // The line being read, for a failure that stops the run.
  TARNEL_API std::size_t line_number() const;

 private:
  // What every stem shares: the pairings that can give a form, with the
  // "agent TAB patient TAB" bytes of their rows.
  struct Pair;

  // The most bytes of forms one stem may share between its rows.
  static constexpr std::size_t shared_forms_bytes = std::size_t{1} << 16;
  // What cutting and glossing add to a form's or a stem's length, at most:
  // hyphens, labels, the zero morph.
  static constexpr std::size_t glossed_extra_bytes = 64;

  void expand(const Line& line, Sink& sink);
  void write_stem_rows(std::string_view stem, std::string_view meaning, Sink& sink);
  // The forms of `stem` for each class of pairing and prefix into forms_,
  // when they are few enough to share; false for a long stem.
  bool share_forms(const PreparedStem& stem);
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
  std::vector<PlannedPair> plan_;        // pairs_ in public terms
  std::vector<Pairing> class_pairings_;  // class_count of them
  std::vector<std::string_view> prefixes_;
  std::vector<std::optional<std::size_t>> prefix_positions_;
  std::vector<std::string> prefix_fields_;  // "prefix TAB"
  // The stem's form for each class and prefix; empty where it has none.
  std::string forms_buffer_;
  std::vector<std::string_view> forms_;
  std::string form_, segmented_, gloss_;  // one row's, with --segment
  std::unique_ptr<LineSplitter> lines_;
  std::size_t bad_rows_ = 0;
};

}  // namespace tarnel
