// tarnel-forms --analyse: forms back to their readings, for a person to read
// or, with --tsv, for scripts; with --stems, restricted to a stem list (and
// glossed with its meanings); with --text, the words of running text.
//
// Rows go to the output as they are made, a piece at a time: memory follows
// the longest line, never the number of readings.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/gloss_formats.hpp>
#include <tarnel/kept_readings.hpp>
#include <tarnel/output.hpp>
#include <tarnel/stem_list.hpp>
#include <vector>

namespace tarnel {

struct Reading;
class StemIndex;
class GlossLines;
class LabelCache;
class Interlinear;
class Sink;
struct Line;
class LineSplitter;

struct AnalyseOptions {
  bool tsv = false;
  bool segment = false;                    // add the morphs and their gloss
  const StemList* stems = nullptr;         // restrict to this list, when given
  bool text = false;                       // lines of running text, cut into words
  std::size_t width = 0;                   // --text for a person: the columns (0: no limit)
  CircumflexOption* circumflex = nullptr;  // decomposes input lines when on
  // --text: how it is written; `tsv` is format tsv, and format tsv sets it.
  GlossFormat format = GlossFormat::interlinear;
  bool translations = false;  // --text lines are text, TAB, translation (TSV: a last column)
  std::string translation_language = "en";  // conllu, flextext: of the translations
  // flextext: the writing systems of the text and of the glosses.
  std::string language = std::string(default_vernacular_language);
  std::string gloss_language = "en";
  KeptReadings* kept = nullptr;  // --text: keeps only the readings it has rows for
};

// The lines that open the output for a person: how to read it.
TARNEL_API std::string analysis_header(const AnalyseOptions& options);

// The names of the TSV columns, TAB-separated, with a LF.
TARNEL_API std::string analysis_tsv_header(const AnalyseOptions& options);

// What opens running text in options.format: analysis_header for
// interlinear, analysis_tsv_header for TSV, and for the publishing formats
// a comment on what they need.
TARNEL_API std::string text_header(const AnalyseOptions& options);

class TARNEL_API Analyser {
 public:
  explicit Analyser(AnalyseOptions options);
  ~Analyser();
  Analyser(const Analyser&) = delete;
  Analyser& operator=(const Analyser&) = delete;

  // Writes the readings of one form (valid UTF-8, no TAB or LF), or with
  // --text of one line of text (valid UTF-8, no LF) numbered `number`.
  void write(std::string_view input, Output& out, std::size_t number = 1);
  // One line of text (valid UTF-8, no LF; no TAB with translations) with
  // its translation apart (none: std::nullopt), numbered `number`.
  void write_line(std::string_view line, std::optional<std::string_view> translation, Output& out,
                  std::size_t number);

  // The same for stdin: one form (or line of text) per line, with the line
  // rules of batch.
  void feed(std::string_view chunk, Output& out);
  // The end of the input: the rest of the last line, and the kept rows
  // that no word matched, reported.
  void finish(Output& out);
  // Lines that could not be read, or forms and words with no reading
  // against the stem list.
  bool had_bad_rows() const {
    return bad_lines_ > 0 || unread_ > 0 ||
           (options_.kept != nullptr && options_.kept->bad_rows() > 0);
  }
  std::size_t unread() const { return unread_; }
  // --format flextext: the words written with only their text (several
  // analyses, or none), for --readings to decide.
  std::size_t undecided() const;

  // The line being read, for a failure that stops the run.
  std::size_t line_number() const;

 private:
  // A reading with, against a list, one of its stems and its meaning.
  struct Entry {
    const Reading* reading;
    bool listed;
    std::string_view stem, meaning;
  };

  // The entries of readings_, but for those the kept readings reject.
  template <typename OnEntry>
  void for_each_entry(OnEntry&& on_entry);
  void for_each_chosen(const std::function<void(const Entry&)>& on_entry);

  void write_input(std::string_view input, Sink& sink, std::size_t number);
  void write_text_line(std::string_view line, std::optional<std::string_view> translation,
                       Sink& sink, std::size_t number);
  void write_form(std::string_view form, Sink& sink);
  void write_person(std::string_view form, Sink& sink);
  // TSV rows of the readings in readings_, for `form`, each begun with
  // `lead` and ended with the note column when there is one. Gives the
  // number of rows.
  std::size_t write_tsv_rows(std::string_view lead, std::string_view form, std::string_view note,
                             Sink& sink);
  void write_set_row(std::string_view lead, std::string_view form, const Entry& entry, Sink& sink);
  std::size_t write_flat_rows(std::string_view lead, std::string_view form, const Entry& entry,
                              Sink& sink);
  void write_no_reading_row(std::string_view lead, std::string_view form, Sink& sink);
  // The columns after prefix: morphs and gloss, meaning, note, as needed.
  void make_tail(const Entry& entry, std::string_view note);

  void write_text(std::string_view line, std::size_t number, Sink& sink);
  void write_word(std::string_view token, std::size_t number, std::size_t word, Sink& sink);
  // The word into the publishing format's model of the line.
  void write_gloss_word(std::string_view token, bool capitalised);

  // The entry's morphs and their gloss into segmented_ and gloss_.
  void cut_and_gloss(const Entry& entry);
  void cut_and_gloss(const Reading& reading, std::string_view label);
  void line(const Line& line, Sink& sink);

  AnalyseOptions options_;
  const StemIndex* index_ = nullptr;  // the list's index, when there is a list
  const StemList* list_ = nullptr;
  bool meaning_column_ = false;
  std::vector<Reading> readings_;
  std::string segmented_, gloss_, label_, tail_, lead_, lowered_, scratch_;
  // The labels of listed stems in interlinear text, for the line being
  // written: the list's own cache, made once for its handle, or ours while
  // another writer holds that one.
  LabelCache* labels_ = nullptr;
  std::unique_ptr<LabelCache> own_labels_;
  std::unique_ptr<Interlinear> interlinear_;
  std::unique_ptr<GlossLines> gloss_lines_;  // for the publishing formats
  std::unique_ptr<LineSplitter> lines_;
  std::size_t bad_lines_ = 0;
  std::size_t unread_ = 0;                       // forms and words with no reading
  std::optional<std::string_view> translation_;  // of the line being written
  std::size_t entry_ordinal_ = 0;                // the entries of the word so far
};

}  // namespace tarnel
