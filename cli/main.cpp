// tarnel-forms: verb forms from the command line. One form, the whole
// paradigm of a stem, the numbered menus, a stream of TAB-separated rows, or
// every form of a list of stems.
#include <sys/ioctl.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <tarnel/analyser.hpp>
#include <tarnel/anki.hpp>
#include <tarnel/batch.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/expand.hpp>
#include <tarnel/features.hpp>
#include <tarnel/forms.hpp>
#include <tarnel/lift.hpp>
#include <tarnel/paradigm.hpp>
#include <tarnel/stem_list.hpp>
#include <vector>

#include "cli/exit_status.h"
#include "cli/gloss_options.h"
#include "cli/help.h"
#include "cli/run_lines.h"
#include "cli/runs.h"
#include "cli/speller_options.h"
#include "cli/streams.h"
#include "cli/tsv_headers.h"
#include "cli/version.h"

namespace {

using namespace tarnel;
using namespace tarnel::cli;

struct UsageError {
  std::string reason;
};

struct Options {
  std::vector<std::string> words;
  std::optional<std::string> paradigm_stem;
  std::optional<std::string> prefix;
  std::optional<std::string> width_text;  // as given; read by check_words
  std::optional<std::size_t> width;
  bool tsv = false;
  bool list = false;
  bool batch = false;
  bool expand = false;
  bool as_typed = false;
  bool analyse = false;
  bool segment = false;
  bool features = false;
  bool text = false;
  bool header = false;
  bool decompose_circumflex = false;
  std::optional<std::string> stems_file;
  std::optional<std::string> lift_category;  // a LIFT lexicon's entries kept
  GlossCommand gloss;                        // --format and what goes with it
  std::optional<std::string> speller_name;
  std::vector<std::string> speller_packages;
  std::optional<std::string> speller_language;
  std::optional<SpellerCommand> speller;  // made from the three above
  std::optional<std::string> deck;        // --deck, of --expand --format anki
  bool help = false;
  bool version = false;
};

// A word of the command line that the output may hold: valid UTF-8 with no
// TAB, CR or LF, which would add fields or rows. The same text on stdin is
// refused too.
void check_word(std::string_view word, std::string_view what) {
  if (auto reason = unwritable_word(word, what)) throw UsageError{*reason};
}

Choice take(std::string_view field, Menu menu, bool as_typed, std::string_view what) {
  check_word(field, what);
  Choice choice;
  if (auto reason = choose(field, menu, as_typed, what, choice)) throw UsageError{*reason};
  return choice;
}

void check_stem(std::string_view stem) {
  check_word(stem, "STEM");
  // A precomposed circumflex vowel is a letter of its own: the stem builds,
  // but probably not as meant. A hint, as for the menu fields.
  if (const auto letter = first_precomposed_circumflex(stem)) {
    const std::string& utf8 = *letter;
    report(STDERR_FILENO, "hint: STEM has \"" + utf8 + "\" (" + code_points(utf8) +
                              "), a precomposed letter; the grammar writes the vowel and "
                              "U+0302 (--decompose-circumflex does so)");
  }
}

int one_form(const Options& options, Streams& streams) {
  const std::vector<std::string>& words = options.words;
  check_stem(words.at(0));
  const Choice agent = take(words.at(1), Menu::argument, options.as_typed, "AGENT");
  const Choice patient = take(words.at(2), Menu::argument, options.as_typed, "PATIENT");
  const Choice prefix = words.size() == 4
                            ? take(words.at(3), Menu::prefix, options.as_typed, "PREFIX")
                            : Choice{0, {}};

  const FormResult result = form_of(words.at(0), agent, patient, prefix, options.segment);
  if (result.status != FormStatus::form) {
    // The messages are the engine's own texts, shown as the window shows them.
    (void)write_all(STDERR_FILENO, result.text + "\n");
    return status_no_form;
  }
  streams.write(result.text + "\n");
  if (options.segment) streams.write(result.morphs + "\n" + result.gloss + "\n");
  if (options.features) {
    const FormFeatures found = features_of(words.at(0), agent, patient, prefix);
    streams.write(feature_names(found.features) + "\n" + found.reason + "\n");
  }
  return status_ok;
}

// The columns of the terminal on stdout, or 0 (no limit) for a pipe or file.
std::size_t terminal_width() {
  if (!::isatty(STDOUT_FILENO)) return 0;
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  if (const char* columns = std::getenv("COLUMNS")) {
    const int value = std::atoi(columns);
    if (value > 0) return static_cast<std::size_t>(value);
  }
  return 80;
}

int paradigm(const Options& options, Streams& streams) {
  const std::string& stem = *options.paradigm_stem;
  check_stem(stem);
  // A view of the option itself: a typed prefix's bytes are not copied.
  const std::string_view prefix_word = options.prefix ? std::string_view(*options.prefix) : "";
  const Choice prefix = take(prefix_word, Menu::prefix, options.as_typed, "PREFIX");
  if (stem.empty()) {
    (void)write_all(STDERR_FILENO, form_of("", {}, {}, {}).text + "\n");
    return status_no_form;
  }
  if (options.tsv)
    write_paradigm_tsv(stem, prefix.bytes, options.segment, streams);
  else
    write_paradigm_grid(stem, prefix.bytes, options.width.value_or(terminal_width()),
                        options.segment, streams);
  return status_ok;
}

// --format flextext: the words written with only their text, on stderr
// after the output, as its closing comment counts them.
void report_undecided(const Analyser& analyser, Streams& streams) {
  const std::size_t words = analyser.undecided();
  if (words == 0) return;
  streams.flush();
  report(STDERR_FILENO, std::to_string(words) + (words == 1 ? " word" : " words") +
                            " left for --readings to decide (several analyses, or none)");
}

int analyse_forms(const Options& options, Streams& streams, CircumflexOption& circumflex) {
  // Every form is checked before anything is written: a bad one is a usage
  // error with nothing on stdout.
  const char* what = options.text ? "TEXT" : "FORM";
  for (const std::string& form : options.words) check_word(form, what);
  StemList stems;
  std::size_t bad_stems = 0;
  if (options.stems_file) {
    const std::string& file = *options.stems_file;
    const auto refused = [&](std::size_t line, std::string_view reason) {
      report(STDERR_FILENO, file + ": line " + std::to_string(line) + ": " + std::string(reason));
    };
    LiftOptions lift;
    if (options.gloss.language) lift.language = *options.gloss.language;
    if (options.gloss.gloss_language) lift.gloss_language = *options.gloss.gloss_language;
    if (options.lift_category) lift.category = *options.lift_category;
    if (const int error = load_stems(file, stems, refused, bad_stems, &circumflex, &lift)) {
      report(STDERR_FILENO, "cannot read " + *options.stems_file + ": " + std::strerror(error));
      return status_io;
    }
  }
  AnalyseOptions analyse_options;
  std::unique_ptr<KeptReadings> kept;
  std::optional<std::string> reason;
  if (const int status = gloss_setup(options.gloss, analyse_options, kept, reason)) return status;
  if (reason) throw UsageError{*reason};
  analyse_options.tsv = options.tsv;
  analyse_options.segment = options.segment;
  analyse_options.stems = options.stems_file ? &stems : nullptr;
  analyse_options.text = options.text;
  // Interlinear text wraps as on a page, into a pipe or a file too.
  const std::size_t columns = terminal_width();
  analyse_options.width = options.width.value_or(columns != 0 ? columns : 80);
  analyse_options.circumflex = &circumflex;
  Analyser analyser(analyse_options);
  if (options.text ? !options.tsv || options.header : !options.tsv)
    streams.write(options.text ? text_header(analyse_options) : analysis_header(analyse_options));
  if (!options.text && options.tsv && options.header)
    streams.write(analysis_tsv_header(analyse_options));
  const int status = bad_stems > 0 ? status_no_form : status_ok;
  if (options.words.empty()) {
    const int lines_status = run_lines(STDIN_FILENO, streams, analyser);
    report_undecided(analyser, streams);
    return readings_status(kept.get(), options.gloss,
                           lines_status != status_ok ? lines_status : status);
  }
  std::size_t number = 0;
  for (const std::string& form : options.words) {
    analyser.write(form, streams, ++number);
  }
  analyser.finish(streams);
  report_undecided(analyser, streams);
  return readings_status(kept.get(), options.gloss,
                         streams.finish(analyser.had_bad_rows() ? status_no_form : status));
}

void add_options(CLI::App& app, Options& options) {
  app.set_help_flag();  // the help is written by hand, as one page
  app.add_flag("-h,--help", options.help);
  app.add_flag("--version", options.version);
  app.add_option("words", options.words)->expected(0, -1);
  auto* paradigm = app.add_option("--paradigm", options.paradigm_stem);
  auto* prefix = app.add_option("--prefix", options.prefix);
  auto* analyse = app.add_flag("--analyse,--analyze", options.analyse);
  auto* tsv = app.add_flag("--tsv", options.tsv);
  auto* stems = app.add_option("--stems", options.stems_file);
  auto* segment = app.add_flag("--segment", options.segment);
  auto* features = app.add_flag("--features", options.features);
  auto* width = app.add_option("--width", options.width_text);
  tsv->excludes(width);
  auto* list = app.add_flag("--list", options.list);
  auto* batch = app.add_flag("--batch", options.batch);
  auto* expand = app.add_flag("--expand", options.expand);
  app.add_flag("--as-typed", options.as_typed);
  auto* text = app.add_flag("--text", options.text)->needs(analyse);
  // --analyse --text's formats, or --expand's anki: check_words sorts them.
  app.add_option("--format", options.gloss.format);
  app.add_option("--deck", options.deck);
  app.add_flag("--translations", options.gloss.translations)->needs(text);
  app.add_option("--translation-language", options.gloss.translation_language)->needs(text);
  app.add_option("--readings", options.gloss.readings_file)->needs(text);
  app.add_option("--language", options.gloss.language)->needs(analyse);
  app.add_option("--gloss-language", options.gloss.gloss_language)->needs(analyse);
  app.add_option("--lift-category", options.lift_category)->needs("--stems");
  text->excludes(paradigm)->excludes(batch)->excludes(expand);
  app.add_flag("--header", options.header);
  app.add_flag("--decompose-circumflex", options.decompose_circumflex);
  paradigm->excludes(list)->excludes(batch)->excludes(expand)->excludes(analyse);
  list->excludes(batch)->excludes(expand)->excludes(analyse)->excludes(segment);
  batch->excludes(expand)->excludes(prefix)->excludes(analyse);
  expand->excludes(analyse);
  analyse->excludes(prefix);
  list->excludes(prefix);
  auto* speller = app.add_option("--speller", options.speller_name)->needs(stems);
  app.add_option("--speller-package", options.speller_packages)
      ->needs(speller)
      ->allow_extra_args(false)
      ->delimiter(',');
  app.add_option("--speller-language", options.speller_language)->needs(speller);
  speller->excludes(paradigm)->excludes(list)->excludes(batch)->excludes(expand)->excludes(analyse);
  speller->excludes(prefix)->excludes(segment);
  features->excludes(paradigm)->excludes(list)->excludes(batch)->excludes(expand)->excludes(
      analyse);
}

// --width: decimal digits only (no sign, no base prefix, no suffix), one
// message for every text that is not a width.
std::size_t width_of(const std::string& text) {
  constexpr std::size_t widest = 100000;
  std::size_t value = 0;
  bool good = !text.empty() && text.size() <= 6;
  for (const char c : text) {
    good = good && c >= '0' && c <= '9';
    if (good) value = value * 10 + static_cast<std::size_t>(c - '0');
  }
  if (!good || value < 1 || value > widest)
    throw UsageError{"--width must be a number of columns from 1 to " + std::to_string(widest) +
                     " in decimal digits, not \"" + excerpt(text) + "\""};
  return value;
}

// Whether the output is an Anki deck: --expand --format anki.
bool anki_deck(const Options& options) {
  return options.expand && options.gloss.format == "anki";
}

// --format with --expand, and --deck, which belongs to it.
void check_anki(const Options& options) {
  if (options.gloss.format && !options.text && !options.expand)
    throw UsageError{"--format belongs to --analyse --text and --expand"};
  if (options.expand && options.gloss.format && !anki_deck(options))
    throw UsageError{"--format with --expand is anki, not \"" + excerpt(*options.gloss.format) +
                     "\""};
  if (options.deck && !anki_deck(options))
    throw UsageError{"--deck belongs to --expand --format anki"};
  if (!anki_deck(options)) return;
  if (options.segment)
    throw UsageError{"--segment with --format anki: every card holds the morphs and gloss"};
  if (options.header)
    throw UsageError{"--header with --format anki: the deck has header lines of its own"};
  if (options.deck) {
    check_word(*options.deck, "--deck");
    if (auto reason = anki_deck_problem(*options.deck)) throw UsageError{*reason};
  }
}

// The word-count rules that the parser cannot say.
void check_words(Options& options) {
  if (options.width_text) options.width = width_of(*options.width_text);
  check_anki(options);
  // --format tsv sets tsv, which the --segment rule below reads.
  if (!anki_deck(options)) {
    if (auto reason = check_gloss_command(options.gloss, options.tsv, options.width.has_value(),
                                          options.stems_file.has_value()))
      throw UsageError{*reason};
  }
  if (options.segment && options.text && !options.tsv)
    throw UsageError{
        "--segment with --text belongs to --tsv: the interlinear text is already cut into "
        "morphs and glossed"};
  const std::size_t count = options.words.size();
  if (options.tsv && !options.paradigm_stem && !options.analyse)
    throw UsageError{"--tsv belongs to --paradigm and --analyse"};
  if (options.width && !options.paradigm_stem && !(options.text && !options.tsv))
    throw UsageError{"--width belongs to --paradigm and --analyse --text"};
  if (options.header && !options.batch && !options.expand && !options.tsv)
    throw UsageError{"--header belongs to --batch, --expand and the --tsv output"};
  if (options.stems_file && !options.analyse && !options.speller_name)
    throw UsageError{"--stems belongs to --analyse and --speller"};
  if (options.speller_name) {
    SpellerCommand& speller = options.speller.emplace();
    speller.name = *options.speller_name;
    speller.packages = options.speller_packages;
    if (options.speller_language) speller.language = *options.speller_language;
    if (auto reason = check_speller_command(*options.speller)) throw UsageError{*reason};
    if (count > 0)
      throw UsageError{"--speller takes no STEM AGENT PATIENT words, but " + std::to_string(count) +
                       " were given"};
    return;
  }
  if (options.analyse) return;  // its words are the forms to analyse
  const char* mode = options.paradigm_stem ? "--paradigm"
                     : options.list        ? "--list"
                     : options.batch       ? "--batch"
                     : options.expand      ? "--expand"
                                           : nullptr;
  if (mode && count > 0)
    throw UsageError{std::string(mode) + " takes no STEM AGENT PATIENT words, but " +
                     std::to_string(count) + " were given"};
  if (!mode && (count < 3 || count > 4))
    throw UsageError{"STEM AGENT PATIENT [PREFIX] is 3 or 4 words, but " + std::to_string(count) +
                     (count == 1 ? " was" : " were") + " given"};
  if (!mode && options.prefix)
    throw UsageError{"--prefix belongs to --paradigm and --expand; give the prefix as PREFIX"};
}

// --decompose-circumflex's count on stderr once the output is done, on
// every way out but a usage error.
struct CountAtEnd {
  const CircumflexOption& circumflex;
  ~CountAtEnd() {
    if (!circumflex.on() || std::uncaught_exceptions() > 0) return;
    const std::size_t changes = circumflex.changes();
    report(STDERR_FILENO, "--decompose-circumflex: " + std::to_string(changes) +
                              (changes == 1 ? " letter" : " letters") + " decomposed");
  }
};

int usage_error(std::string_view reason) {
  report(STDERR_FILENO, reason);
  (void)write_all(STDERR_FILENO, "Try 'tarnel-forms --help' for more information.\n");
  return status_usage;
}

int run(int argc, char* argv[]) {
  CLI::App app{"", std::string(program_name)};
  Options options;
  add_options(app, options);
  Streams streams(STDOUT_FILENO, STDERR_FILENO);
  try {
    app.parse(argc, argv);
    if (options.help || options.version) {
      streams.write(options.help ? std::string(help_text)
                                 : std::string(program_name) + " " + version + "\n");
      return streams.finish(status_ok);
    }
    check_words(options);
    // Before anything else reads them, so that every check sees what is used.
    CircumflexOption circumflex(options.decompose_circumflex);
    const CountAtEnd count_at_end{circumflex};
    for (std::string& word : options.words) circumflex.apply_in_place(word);
    if (options.paradigm_stem) circumflex.apply_in_place(*options.paradigm_stem);
    if (options.prefix) circumflex.apply_in_place(*options.prefix);

    if (options.list) {
      streams.write(menu_listing());
      return streams.finish(status_ok);
    }
    if (options.batch) {
      const std::string header = options.header ? batch_tsv_header(options.segment) : "";
      return run_batch(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, options.as_typed,
                       options.segment, header, &circumflex);
    }
    if (options.expand) {
      std::optional<Choice> only;
      if (options.prefix) only = take(*options.prefix, Menu::prefix, options.as_typed, "PREFIX");
      if (anki_deck(options))
        return run_anki(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, only, options.deck.value_or(""),
                        &circumflex);
      const std::string header = options.header ? expand_tsv_header(options.segment) : "";
      return run_expand(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO, only, options.segment, header,
                        &circumflex);
    }
    if (options.analyse) return analyse_forms(options, streams, circumflex);
    if (options.speller)
      return streams.finish(run_speller(*options.speller, *options.stems_file, circumflex));
    const int status =
        options.paradigm_stem ? paradigm(options, streams) : one_form(options, streams);
    return streams.finish(status);
  } catch (const CLI::ParseError& error) {
    return usage_error(error.what());
  } catch (const UsageError& error) {
    return usage_error(error.reason);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    report(STDERR_FILENO, "out of memory");
  } catch (const std::exception& error) {
    report(STDERR_FILENO, error.what());
  }
  return status_io;
}
