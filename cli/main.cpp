// tarnel-forms: verb forms from the command line. One form, the whole
// paradigm of a stem, the numbered menus, or a stream of TAB-separated rows.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "cli/batch_stream.h"
#include "cli/choices.h"
#include "cli/paradigm.h"
#include "engine/build_form.h"
#include "engine/utf8.h"

namespace {

using tarnel::Text;
using namespace tarnel::cli;

constexpr int status_ok = 0;
constexpr int status_no_form = 1;
constexpr int status_usage = 2;

struct UsageError {
  std::string reason;
};

// The code points of a choice, or a usage error that names what was wrong.
Text take(std::variant<Text, std::string> choice) {
  if (auto* reason = std::get_if<std::string>(&choice)) throw UsageError{*reason};
  return std::get<Text>(std::move(choice));
}

void print(std::FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

int one_form(const std::vector<std::string>& words) {
  const Text stem = take(read_text(words.at(0), "STEM"));
  const Text agent = take(choose_argument(words.at(1)));
  const Text patient = take(choose_argument(words.at(2)));
  const Text prefix = words.size() == 4 ? take(choose_prefix(words.at(3))) : Text();

  const tarnel::Outcome outcome = tarnel::build_form(stem, agent, patient, prefix);
  const bool is_form = outcome.kind == tarnel::Outcome::Kind::form;
  print(is_form ? stdout : stderr, tarnel::encode_utf8(tarnel::shown_text(outcome)) + "\n");
  return is_form ? status_ok : status_no_form;
}

int paradigm(const std::string& stem_utf8, const std::string& prefix_utf8, bool tsv) {
  const Text stem = take(read_text(stem_utf8, "STEM"));
  const Text prefix = take(choose_prefix(prefix_utf8));
  if (stem.empty()) {
    print(stderr, tarnel::encode_utf8(tarnel::message_empty_stem) + "\n");
    return status_no_form;
  }
  print(stdout, tsv ? paradigm_tsv(stem, prefix) : paradigm_grid(stem, prefix));
  return status_ok;
}

int run(int argc, char* argv[]) {
  CLI::App app{
      "Person-indexed Tarnel verb forms.\n\n"
      "  tarnel-forms STEM AGENT PATIENT [PREFIX]   one form\n"
      "  tarnel-forms --paradigm STEM [--prefix PREFIX] [--tsv]\n"
      "  tarnel-forms --list                        numbered argument forms and prefixes\n"
      "  tarnel-forms --batch < rows.tsv            one output row per input row\n\n"
      "AGENT, PATIENT and PREFIX are forms or their numbers from --list.",
      "tarnel-forms"};
  std::vector<std::string> words;
  std::string paradigm_stem;
  std::string prefix;
  bool tsv = false;
  bool list = false;
  bool batch = false;

  app.add_option("words", words, "STEM AGENT PATIENT [PREFIX]")->expected(0, 4);
  auto* paradigm_option =
      app.add_option("--paradigm", paradigm_stem, "every agent and patient outcome for STEM")
          ->option_text("STEM");
  app.add_option("--prefix", prefix, "the prefix for --paradigm (form or number)")
      ->option_text("PREFIX")
      ->needs(paradigm_option);
  app.add_flag("--tsv", tsv, "with --paradigm: TAB-separated rows for spreadsheets")
      ->needs(paradigm_option);
  auto* list_option = app.add_flag("--list", list, "list the argument forms and prefixes");
  auto* batch_option = app.add_flag(
      "--batch", batch,
      "read rows of stem, agent, patient[, prefix] (TAB-separated) from stdin; write rows of "
      "stem, agent, patient, prefix, form, message");
  paradigm_option->excludes(list_option)->excludes(batch_option);
  list_option->excludes(batch_option);

  try {
    app.parse(argc, argv);
    const bool mode_flag = !paradigm_option->empty() || list || batch;
    if (mode_flag && !words.empty())
      throw CLI::ValidationError("STEM AGENT PATIENT",
                                 "not allowed with --paradigm, --list or --batch");
    if (!mode_flag && words.size() < 3)
      throw CLI::ValidationError("STEM AGENT PATIENT", "three or four words needed");
  } catch (const CLI::CallForHelp&) {
    print(stdout, app.help());
    return status_ok;
  } catch (const CLI::ParseError& error) {
    print(stderr, std::string("tarnel-forms: ") + error.what() +
                      "\nRun 'tarnel-forms --help' for more information.\n");
    return status_usage;
  }

  try {
    if (list) {
      print(stdout, menu_listing());
      return status_ok;
    }
    if (batch) return run_batch(STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO);
    if (!paradigm_option->empty()) return paradigm(paradigm_stem, prefix, tsv);
    return one_form(words);
  } catch (const UsageError& error) {
    print(stderr, "tarnel-forms: " + error.reason + "\n");
    return status_usage;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  try {
    return run(argc, argv);
  } catch (const std::exception& error) {  // out of memory, say: report, never abort
    std::fprintf(stderr, "tarnel-forms: %s\n", error.what());
    return status_no_form;
  }
}
