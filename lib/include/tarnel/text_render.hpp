// Running text rendered line by line in any of the formats of
// `tarnel-forms --analyse --text --format`: interlinear, TSV, gb4e, expex,
// Toolbox, CoNLL-U or FLExText, with free translations and kept readings. The
// command line writes its output with the same code, so the header, each
// line and the footer here are its bytes.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/gloss_formats.hpp>
#include <tarnel/kept_readings.hpp>
#include <tarnel/stem_list.hpp>

namespace tarnel {

struct TextOptions {
  GlossFormat format = GlossFormat::interlinear;
  bool segment = false;       // TSV: the morphs and gloss columns (--segment)
  std::size_t width = 0;      // interlinear: the columns a block may take; 0: no limit
  bool translations = false;  // lines carry translations (TSV: a last column)
  std::string translation_language = "en";  // CoNLL-U: CODE of "# text_CODE"; FLExText's too
  KeptReadings* kept = nullptr;             // none: every reading
  // FLExText: the writing systems of the text and of the glosses.
  std::string language = std::string(default_vernacular_language);
  std::string gloss_language = "en";
  // FLExText: the words of the lines rendered that were left undecided (the
  // sum of RenderedText::undecided), which the footer counts.
  std::size_t undecided = 0;
};

// A rendered line (or footer): its text, the words with no reading, and
// the diagnostics of kept rows that matched nothing ("NAME line N: reason",
// one a line).
struct RenderedText {
  std::string text;
  std::size_t unread = 0;
  std::size_t undecided = 0;  // FLExText: words written with only their text
  std::string diagnostics;
};

// Why a line of text (valid UTF-8 wanted, no LF, no TAB when it has a
// translation column) with its translation (no TAB or LF) cannot be
// rendered with `options`, or nothing when it can.
TARNEL_API std::optional<std::string> text_line_problem(std::string_view line,
                                                        std::optional<std::string_view> translation,
                                                        const TextOptions& options);

// A line of running text as the command line reads it: its number (blank
// lines counted), its text, and, when lines carry translations, what
// follows its first TAB.
struct TextLine {
  std::size_t number = 0;
  std::string_view text;
  std::optional<std::string_view> translation;
};

// Gives on_line each line of `text` that can be rendered with `options`,
// cut as `tarnel-forms --analyse --text` cuts its input (a byte-order mark
// at the start, a CR at a line's end dropped; blank lines skipped but
// counted), and on_skipped (which may be empty) the number and reason of
// each line it skips: too long, or what text_line_problem finds. on_line
// gives false to stop.
TARNEL_API void for_each_text_line(std::string_view text, const TextOptions& options,
                                   const std::function<bool(const TextLine&)>& on_line,
                                   const OnRefusedLine& on_skipped);

// What opens the output (the interlinear legend, the TSV column names, a
// format's comment on what it needs). Sets options.kept back to its first
// row: lines are then rendered in order.
TARNEL_API std::string text_header(const TextOptions& options, const StemList* stems = nullptr);

// One line numbered `number`, as the command line writes it; std::invalid_argument
// with the reason text_line_problem gives.
TARNEL_API RenderedText render_text_line(std::string_view line, std::size_t number,
                                         std::optional<std::string_view> translation,
                                         const StemList* stems, const TextOptions& options);

// What closes the output (FLExText's closing tags; empty in the other formats), and the
// diagnostics of the kept rows that no line reached.
TARNEL_API RenderedText text_footer(const TextOptions& options);

// One form's morphs and gloss (from segmentation: "n-u-t-ɑŋ",
// "ORI-INV-ta-3>1") under the form, as a gb4e or expex example; nothing
// for the other formats.
TARNEL_API std::string form_example(GlossFormat format, std::string_view form,
                                    std::string_view morphs, std::string_view gloss);

}  // namespace tarnel
