/*
 * Renders a text a line at a time into strings, for a caller that puts header, lines and footer
 * together. for_each_text_line cuts the text and checks the lines, render_line_into runs an
 * Analyser over one line, and footer_into closes the output. Each line gets its own Analyser, so
 * what must last from line to line travels in the options: the kept readings, whose position moves
 * forward as words are matched and so needs the lines in order, and the undecided count for the
 * footer.
 */
#include "lib/src/glossing/text_render.h"

#include <stdexcept>
#include <tarnel/analyser.hpp>

#include "engine/utf8.h"
#include "lib/src/glossing/format_units.h"
#include "lib/src/text/line_checks.h"
#include "lib/src/text/line_splitter.h"
#include "lib/src/text/sink.h"

namespace tarnel {
namespace {

AnalyseOptions analyse_options(const TextOptions& options, const StemList* stems) {
  AnalyseOptions analyse;
  analyse.text = true;
  analyse.format = options.format;
  // Both format and tsv come from the one format option, so the two cannot disagree.
  analyse.tsv = options.format == GlossFormat::tsv;
  analyse.segment = options.segment;
  analyse.width = options.width;
  analyse.stems = stems;
  analyse.translations = options.translations;
  analyse.translation_language = options.translation_language;
  analyse.language = options.language;
  analyse.gloss_language = options.gloss_language;
  analyse.kept = options.kept;
  return analyse;
}

}  // namespace

// Gives the first problem found, or nothing. render_line_into does not repeat these checks, so a
// caller that uses it directly has to run this first.
std::optional<std::string> text_line_problem(std::string_view line,
                                             std::optional<std::string_view> translation,
                                             const TextOptions& options) {
  if (find_invalid_utf8(line)) return std::string("the line is not valid UTF-8");
  if (line.find('\n') != std::string_view::npos) return std::string("the line holds a line feed");
  if ((options.format == GlossFormat::conllu || options.format == GlossFormat::flextext) &&
      !valid_translation_language(options.translation_language))
    return "the translation language is a code such as en or pt-BR, not \"" +
           options.translation_language + "\"";
  if (options.format == GlossFormat::flextext) {
    for (const std::string* code : {&options.language, &options.gloss_language})
      if (!valid_translation_language(*code))
        return "a language is a code such as en or qaa-x-tarnel, not \"" + *code + "\"";
  }
  // Without translations a TAB is ordinary text, so the checks below do not apply.
  if (!options.translations) {
    if (translation) return std::string("a translation needs lines that carry translations");
    return std::nullopt;
  }
  if (line.find('\t') != std::string_view::npos)
    return std::string("a line with a translation holds no TAB: it would end at the TAB");
  if (translation) {
    if (find_invalid_utf8(*translation)) return std::string("the translation is not valid UTF-8");
    if (translation->find_first_of("\t\n") != std::string_view::npos)
      return std::string("a translation cannot hold a TAB or a line feed");
    if (auto problem = formats::translation_problem(options.format, line, *translation))
      return problem;
  }
  return std::nullopt;
}

void for_each_text_line(std::string_view text, const TextOptions& options,
                        const std::function<bool(const TextLine&)>& on_line,
                        const OnRefusedLine& on_skipped) {
  bool stopped = false;
  const auto cut = [&](const Line& line) {
    // The splitter still runs to the end of the text after on_line gives false; this makes the
    // remaining lines pass without a check or a callback.
    if (stopped) return;
    const auto skip = [&](std::string_view reason) {
      if (on_skipped) on_skipped(line.number, reason);
    };
    if (line.too_long) return skip(too_long_reason());
    TextLine read{line.number, line.bytes, std::nullopt};
    if (options.translations) {
      if (const auto tab = read.text.find('\t'); tab != std::string_view::npos) {
        // Taken before the text is shortened. Only the first TAB splits: "ab", TAB, "cd", TAB,
        // "ef" gives a translation that still holds a TAB, which text_line_problem then refuses.
        read.translation = read.text.substr(tab + 1);
        read.text = read.text.substr(0, tab);
      }
    }
    if (auto reason = text_line_problem(read.text, read.translation, options)) return skip(*reason);
    stopped = !on_line(read);
  };
  LineSplitter lines;
  lines.feed(text, cut);
  lines.finish(cut);
}

std::string header_of(const TextOptions& options, const StemList* stems) {
  // Rows are consumed as words are matched, so a second pass over the text has to rewind rows held
  // in memory, or its words would find none left.
  if (options.kept != nullptr) options.kept->restart();
  return text_header(analyse_options(options, stems));
}

void render_line_into(std::string_view line, std::size_t number,
                      std::optional<std::string_view> translation, const StemList* stems,
                      const TextOptions& options, RenderedText& out) {
  Analyser analyser(analyse_options(options, stems));
  StringOutput rows;
  analyser.write_line(line, translation, rows, number);
  out.text = rows.take();
  out.unread = analyser.unread();
  out.undecided = analyser.undecided();
  out.diagnostics = rows.diagnostics();
}

void footer_into(const TextOptions& options, RenderedText& out) {
  StringSink sink;
  // Finishing reports the rows that no word took, so the footer must come after the last line.
  if (options.kept != nullptr) {
    SinkOutput into(sink);
    options.kept->finish(into);
  }
  if (options.format == GlossFormat::flextext) {
    GlossOptions gloss;
    gloss.translation_language = options.translation_language;
    gloss.language = options.language;
    gloss.gloss_language = options.gloss_language;
    GlossRenderer renderer(options.format, std::move(gloss));
    // This renderer has rendered no line, so the undecided words have to come from outside: the
    // caller adds up the undecided counts of the rendered lines and passes the sum in the options.
    renderer.add_undecided(options.undecided);
    StringGlossOutput closing(sink.rows());
    renderer.end(closing);
  }
  out.text = sink.take();
  out.unread = 0;
  out.diagnostics = sink.diagnostics();
}

std::string text_header(const TextOptions& options, const StemList* stems) {
  return header_of(options, stems);
}

RenderedText render_text_line(std::string_view line, std::size_t number,
                              std::optional<std::string_view> translation, const StemList* stems,
                              const TextOptions& options) {
  RenderedText out;
  if (auto problem = text_line_problem(line, translation, options)) {
#if defined(__cpp_exceptions)
    throw std::invalid_argument(*problem);
#else
    out.diagnostics = *problem;  // a build without exceptions renders nothing
    return out;
#endif
  }
  render_line_into(line, number, translation, stems, options, out);
  return out;
}

RenderedText text_footer(const TextOptions& options) {
  RenderedText out;
  footer_into(options, out);
  return out;
}

std::string form_example(GlossFormat format, std::string_view form, std::string_view morphs,
                         std::string_view gloss) {
  // Only the two LaTeX formats give an example; another format gives an empty string, not an
  // error.
  if (format != GlossFormat::gb4e && format != GlossFormat::expex) return {};
  GlossLine line;  // number 0: an example of no line of text
  line.text.assign(form);
  GlossToken& token = line.tokens.emplace_back();
  token.text.assign(form);
  token.space_after = false;
  // The whole of morphs and gloss goes into a single morph, so a text such as "ab-c" stays in one
  // piece and no hyphen is added to it.
  GlossMorph& morph = token.readings.emplace_back().morphs.emplace_back();
  morph.text.assign(morphs);
  morph.gloss.assign(gloss);
  return render_gloss_line(format, line);
}

}  // namespace tarnel
