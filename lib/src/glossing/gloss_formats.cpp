/*
 * Turns a glossed line into one of the external gloss formats, and maps format names to enum
 * values and back. A renderer is driven in the order begin, line for each line or part of a line,
 * then end; it dispatches to the functions in formats and carries two counts between calls: the
 * tokens already written of the current line, and the FLExText words still undecided.
 * render_gloss_line runs that sequence once, for a single line, into a string.
 */
#include <array>
#include <stdexcept>
#include <tarnel/gloss_formats.hpp>
#include <utility>

#include "lib/src/glossing/format_renderers.h"

namespace tarnel {
namespace {

// Both lookups below scan this table, so a format missing here can be neither parsed nor named.
// The size is written out: raised without a new entry, it would leave a pair with an empty name,
// which an empty string would match.
constexpr std::array<std::pair<GlossFormat, std::string_view>, 7> names = {{
    {GlossFormat::interlinear, "interlinear"},
    {GlossFormat::tsv, "tsv"},
    {GlossFormat::gb4e, "gb4e"},
    {GlossFormat::expex, "expex"},
    {GlossFormat::toolbox, "toolbox"},
    {GlossFormat::conllu, "conllu"},
    {GlossFormat::flextext, "flextext"},
}};

// Reserves one byte for each morph's hyphen, one more than is used: the texts "ab" and "c" reserve
// 5 bytes and give "ab-c". No morphs give an empty string.
std::string joined(const std::vector<GlossMorph>& morphs, std::string GlossMorph::*member) {
  std::size_t bytes = morphs.size();
  for (const GlossMorph& morph : morphs) bytes += (morph.*member).size();
  std::string out;
  out.reserve(bytes);  // once: a stem may be as long as a line
  for (std::size_t i = 0; i < morphs.size(); ++i) {
    if (i > 0) out += '-';
    out += morphs[i].*member;
  }
  return out;
}

}  // namespace

std::optional<GlossFormat> gloss_format_from_name(std::string_view name) {
  for (const auto& [format, format_name] : names)
    if (name == format_name) return format;
  return std::nullopt;
}

// A value outside the table gives an empty view rather than an error.
std::string_view gloss_format_name(GlossFormat format) {
  for (const auto& [known, name] : names)
    if (known == format) return name;
  return {};
}

std::string GlossReading::joined_morphs() const {
  return joined(morphs, &GlossMorph::text);
}

std::string GlossReading::joined_gloss() const {
  return joined(morphs, &GlossMorph::gloss);
}

// Checks the characters and the length, not the structure of the code: "pt-BR" passes, "1a" fails
// on its first character, and "a--b" passes.
bool valid_translation_language(std::string_view code) {
  if (code.empty() || code.size() > 35) return false;
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  if (!letter(code.front())) return false;
  for (char c : code)
    if (!letter(c) && !(c >= '0' && c <= '9') && c != '-') return false;
  return true;
}

GlossRenderer::GlossRenderer(GlossFormat format, GlossOptions options)
    : format_(format), options_(std::move(options)) {
  // A build without exceptions (the page's) leaves the check to its callers,
  // the C interface among them.
#if defined(__cpp_exceptions)
  if (format == GlossFormat::interlinear || format == GlossFormat::tsv)
    throw std::invalid_argument("the interlinear and TSV renderings are the analysis's own");
  // Reads options_, since the parameter was moved from above.
  if (!valid_translation_language(options_.translation_language) ||
      !valid_translation_language(options_.language) ||
      !valid_translation_language(options_.gloss_language))
    throw std::invalid_argument("a language code is letters, digits and hyphens");
#endif
}

void GlossRenderer::begin(GlossOutput& out) {
  switch (format_) {
    case GlossFormat::gb4e:
    case GlossFormat::expex:
      formats::latex_begin(format_, out);
      break;
    case GlossFormat::toolbox:
      formats::toolbox_begin(out);
      break;
    case GlossFormat::conllu:
      formats::conllu_begin(out);
      break;
    case GlossFormat::flextext:
      formats::flextext_begin(out);
      break;
    case GlossFormat::interlinear:
    case GlossFormat::tsv:
      break;
  }
}

void GlossRenderer::line(const GlossLine& line, GlossOutput& out) {
  if (!line.continued) tokens_before_ = 0;
  // A line of white space alone has nothing to gloss, and no format can
  // hold an empty example or sentence. One with a translation is the
  // translation's own example or record; a CoNLL-U sentence needs a token.
  if (!line.continued && !line.continues && line.tokens.empty() &&
      (!line.translation || format_ == GlossFormat::conllu))
    return;
  switch (format_) {
    case GlossFormat::gb4e:
    case GlossFormat::expex:
      formats::latex_line(format_, line, out);
      break;
    case GlossFormat::toolbox:
      formats::toolbox_line(line, out);
      break;
    case GlossFormat::conllu:
      formats::conllu_line(line, options_, tokens_before_, out);
      break;
    case GlossFormat::flextext:
      // Summed over the whole output, not for one line, because end hands the total to
      // flextext_end.
      undecided_ += formats::flextext_line(line, options_, out);
      break;
    case GlossFormat::interlinear:
    case GlossFormat::tsv:
      break;
  }
  // Added after rendering, so a part is given only the count of the parts before it: parts of 3
  // and 2 tokens are rendered with 0 and 3.
  tokens_before_ += line.tokens.size();
}

void GlossRenderer::end(GlossOutput& out) {
  if (format_ == GlossFormat::flextext) formats::flextext_end(options_, undecided_, out);
}

std::string render_gloss_line(GlossFormat format, const GlossLine& line,
                              const GlossOptions& options, bool with_begin) {
  std::string text;
  StringGlossOutput out(text);
  GlossRenderer renderer(format, options);
  if (with_begin) renderer.begin(out);
  renderer.line(line, out);
  renderer.end(out);
  return text;
}

}  // namespace tarnel
