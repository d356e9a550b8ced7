// The options of --analyse --text that choose how a glossed text is
// written: --format, --translations, --translation-language, --readings.
#pragma once

#include <optional>
#include <string>

#include "cli/gloss_lines.h"
#include "cli/readings_file.h"
#include "engine/stem_index.h"

namespace tarnel::cli {

struct GlossCommand {
  std::optional<std::string> format;
  bool translations = false;
  std::optional<std::string> translation_language;
  std::optional<std::string> readings_file;
};

// The reason for a usage error, or nothing. Sets `tsv` for --format tsv
// (--tsv is its other name); `width` is whether --width was given.
std::optional<std::string> check_gloss_command(const GlossCommand& command, bool& tsv, bool width);

// Makes the renderer of a publishing format and opens the readings file,
// before anything is written. Gives an exit status other than 0 when the
// file cannot be read (reported), and sets `usage` when it is not one of
// --format tsv --header.
int gloss_setup(const GlossCommand& command, const StemIndex* stems,
                std::optional<GlossLines>& lines, std::optional<ReadingsFile>& readings,
                std::optional<std::string>& usage);

// `status`, or status_io when reading the readings file failed (reported).
int readings_status(const std::optional<ReadingsFile>& readings, int status);

}  // namespace tarnel::cli
