// The options of --analyse --text that choose how a glossed text is
// written: --format, --translations, --translation-language, --readings,
// --language and --gloss-language.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tarnel/analyser.hpp>
#include <tarnel/kept_readings.hpp>

namespace tarnel::cli {

struct GlossCommand {
  std::optional<std::string> format;
  bool translations = false;
  std::optional<std::string> translation_language;
  std::optional<std::string> readings_file;
  // The writing systems of the text and of the glosses: FLExText's, and a
  // LIFT lexicon's forms and glosses.
  std::optional<std::string> language;
  std::optional<std::string> gloss_language;
};

// The reason for a usage error, or nothing. Sets `tsv` for --format tsv
// (--tsv is its other name); `width` is whether --width was given, and
// `stems` whether --stems was.
std::optional<std::string> check_gloss_command(const GlossCommand& command, bool& tsv, bool width,
                                               bool stems = false);

// Sets the format, translations and kept readings of `options`, opening the
// readings file, before anything is written. Gives an exit status other
// than 0 when the file cannot be read (reported), and sets `usage` when it
// is not one of --format tsv --header.
int gloss_setup(const GlossCommand& command, AnalyseOptions& options,
                std::unique_ptr<KeptReadings>& kept, std::optional<std::string>& usage);

// `status`, or status_io when reading the readings file failed after its
// header (reported, naming the file).
int readings_status(const KeptReadings* kept, const GlossCommand& command, int status);

}  // namespace tarnel::cli
