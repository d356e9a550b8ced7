#include "cli/gloss_options.h"

#include <unistd.h>

#include <cstring>
#include <utility>

#include "cli/exit_status.h"
#include "cli/streams.h"

namespace tarnel::cli {

std::optional<std::string> check_gloss_command(const GlossCommand& command, bool& tsv, bool width,
                                               bool stems) {
  std::optional<GlossFormat> format;
  if (command.format) {
    format = gloss_format_from_name(*command.format);
    if (!format)
      return "--format is interlinear, tsv, gb4e, expex, toolbox, conllu or flextext, not \"" +
             *command.format + "\"";
    if (tsv && *format != GlossFormat::tsv)
      return "--tsv is --format tsv, not --format " + *command.format;
    if (*format == GlossFormat::tsv) tsv = true;
    if (width && *format != GlossFormat::interlinear && *format != GlossFormat::tsv)
      return "--width belongs to --paradigm and --analyse --text --format interlinear";
  }
  if (command.translation_language) {
    if (format != GlossFormat::conllu && format != GlossFormat::flextext)
      return std::string("--translation-language belongs to --format conllu and flextext");
    if (!valid_translation_language(*command.translation_language))
      return "--translation-language is a language code such as en or pt-BR, not \"" +
             *command.translation_language + "\"";
  }
  for (const auto& [option, code] : {std::pair{"--language", &command.language},
                                     std::pair{"--gloss-language", &command.gloss_language}}) {
    if (!*code) continue;
    if (format != GlossFormat::flextext && !stems)
      return std::string(option) + " belongs to --format flextext and to a LIFT --stems lexicon";
    if (!valid_translation_language(**code))
      return std::string(option) + " is a language code such as en or qaa-x-tarnel, not \"" +
             **code + "\"";
  }
  return std::nullopt;
}

int gloss_setup(const GlossCommand& command, AnalyseOptions& options,
                std::unique_ptr<KeptReadings>& kept, std::optional<std::string>& usage) {
  if (command.format) options.format = *gloss_format_from_name(*command.format);
  options.translations = command.translations;
  if (command.translation_language) options.translation_language = *command.translation_language;
  if (command.language) options.language = *command.language;
  if (command.gloss_language) options.gloss_language = *command.gloss_language;
  if (!command.readings_file) return status_ok;
  const std::string& path = *command.readings_file;
  int error = 0;
  kept = KeptReadings::from_file(path, error);
  if (kept != nullptr) error = kept->open(usage, path);
  if (error != 0) {
    report(STDERR_FILENO, "cannot read " + path + ": " + std::strerror(error));
    return status_io;
  }
  options.kept = kept.get();
  return status_ok;
}

int readings_status(const KeptReadings* kept, const GlossCommand& command, int status) {
  if (kept == nullptr || kept->read_errno() == 0) return status;
  report(STDERR_FILENO, "cannot read " + command.readings_file.value_or("the readings file") +
                            ": " + std::strerror(kept->read_errno()));
  return status_io;
}

}  // namespace tarnel::cli
