// The C interface of the publishing formats: checks, then the one writer
// of running text (lib/src/text_render.h) that the command line uses too.
#include <algorithm>
#include <memory>
#include <string>
#include <tarnel/choices.hpp>
#include <tarnel/forms.hpp>
#include <tarnel/gloss_formats.hpp>
#include <tarnel/kept_readings.hpp>
#include <tarnel/text_render.hpp>
#include <vector>

#include "lib/src/c/c_common.h"
#include "lib/src/glossing/text_render.h"
#include "lib/src/stems/stems.h"

// Carries state from call to call: the rows that rendering consults, and the problems gathered
// while lines are rendered with this handle. The problems belong to one text at a time.
struct tarnel_kept {
  std::unique_ptr<tarnel::KeptReadings> rows;  // none read: every reading kept
  std::string problems;                        // "line N: reason\n" each
  std::size_t problem_count = 0;

  void record(const std::string& diagnostics) {
    problems += diagnostics;
    problem_count +=
        static_cast<std::size_t>(std::count(diagnostics.begin(), diagnostics.end(), '\n'));
  }
  // Drops the problems but keeps the rows.
  void start_over() {
    problems.clear();
    problem_count = 0;
  }
};

namespace {

using namespace tarnel::c_api;

// The upper bound of the range checks below, which take the formats to be numbered without gaps
// from 0. A format numbered after this one is refused until the constant moves.
constexpr int last_format = TARNEL_TEXT_FLEXTEXT;

// Why the options cannot be used, or nothing when they can.
std::optional<std::string> options_problem(const tarnel_text_options* options) {
  if (options == nullptr) return std::string("no options were given");
  // Checked before the other fields, since what they hold can be relied on only when the caller's
  // struct is of the version read here.
  if (options->version != TARNEL_TEXT_OPTIONS_VERSION)
    return "the options are of version " + std::to_string(options->version) +
           ", where this library reads version " + std::to_string(TARNEL_TEXT_OPTIONS_VERSION) +
           " (start from TARNEL_TEXT_OPTIONS_INIT)";
  if (options->format < 0 || options->format > last_format)
    return "the format is a number from 0 (interlinear) to " + std::to_string(last_format) +
           " (FLExText), not " + std::to_string(options->format);
  if (options->translation_language != nullptr) {
    const std::string_view code = options->translation_language;
    if (tarnel::valid_translation_language(code)) return std::nullopt;
    // A code is short: a long text is not shown back whole.
    constexpr std::size_t longest_code = 35;
    // Measured before the text is quoted: 36 bytes or more are reported by size alone, while a
    // wrong code of up to 35 bytes is shown back.
    if (code.size() > longest_code)
      return "the translation language is a code such as en or pt-BR, of at most " +
             std::to_string(longest_code) + " characters, not a text of " +
             std::to_string(code.size()) + " bytes";
    // Bytes that are not UTF-8 are never put into the message, so the reason stays readable text.
    if (!valid_utf8(code)) return std::string("the translation language is not valid UTF-8");
    return "the translation language is a code such as en or pt-BR (letters, digits and "
           "hyphens), not \"" +
           std::string(code) + "\"";
  }
  return std::nullopt;
}

// The options in C++ terms, or nothing when they are not usable.
std::optional<tarnel::TextOptions> options_of(const tarnel_text_options* options) {
  // The range is checked before the cast to GlossFormat below, which also needs the C constants
  // and the enumeration to share their numbers.
  if (options == nullptr || options->version != TARNEL_TEXT_OPTIONS_VERSION ||
      options->format < 0 || options->format > last_format)
    return std::nullopt;
  tarnel::TextOptions out;
  out.format = static_cast<tarnel::GlossFormat>(options->format);
  out.segment = options->segment != 0;
  out.width = options->width;
  out.translations = options->translations != 0;
  if (options->translation_language != nullptr) {
    out.translation_language = options->translation_language;
    if (!tarnel::valid_translation_language(out.translation_language)) return std::nullopt;
  }
  // Both codes follow one rule: NULL leaves the default of TextOptions in place, and a code that
  // is not valid makes the whole set unusable.
  for (const auto& [code, into] : {std::pair{options->language, &out.language},
                                   std::pair{options->gloss_language, &out.gloss_language}}) {
    if (code == nullptr) continue;
    *into = code;
    if (!tarnel::valid_translation_language(*into)) return std::nullopt;
  }
  out.undecided = options->undecided;
  // The handle moves along its rows as lines are rendered with it.
  if (options->kept != nullptr) out.kept = options->kept->rows.get();
  // The result only borrows the kept rows. Each call that takes options converts them afresh, so
  // rows replaced by tarnel_kept_read between two lines are picked up, and no pointer to the old
  // ones is held over.
  return out;
}

}  // namespace

extern "C" {

// Gives -1 both for a name that is not known and for NULL with a length; 0 is a real format, so
// callers must test for a negative number.
int tarnel_text_format_from_name(const char* name, size_t length) {
  const auto text = text_of(name, length);
  if (!text) return -1;
  const auto format = tarnel::gloss_format_from_name(*text);
  return format ? static_cast<int>(*format) : -1;
}

tarnel_kept* tarnel_kept_new(void) {
  return new (std::nothrow) tarnel_kept;
}

void tarnel_kept_free(tarnel_kept* kept) {
  delete kept;
}

long tarnel_kept_read(tarnel_kept* kept, const char* tsv, size_t length) {
  clear_error();
  const auto text = text_of(tsv, length);
  // An argument or encoding error returns before the handle is touched, so its earlier rows and
  // problems stay.
  if (kept == nullptr || !text) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*text)) return TARNEL_ERROR_UTF8;
  return guarded([&]() -> long {
    kept->start_over();
    // Takes its own copy of the TSV, so the caller may free it after the call. The earlier rows
    // are gone from here on, even if the new ones turn out to be unusable.
    kept->rows = std::make_unique<tarnel::KeptReadings>(std::string(*text));
    std::optional<std::string> problem;
    (void)kept->rows->open(problem, "the TSV");  // rows in memory: no read fails
    if (problem) {
      // After a refusal the handle has no rows at all, neither old nor new, and so keeps every
      // reading.
      kept->rows.reset();
      return static_cast<long>(refuse(TARNEL_ERROR_INPUT, *problem));
    }
    // Counts lines, a last one without a newline included, then leaves out the first as the
    // heading. "h\na\nb" has two newlines and an open last line, so 3 lines and a result of 2.
    std::size_t rows = static_cast<std::size_t>(std::count(text->begin(), text->end(), '\n'));
    if (!text->empty() && text->back() != '\n') ++rows;
    // The test keeps an empty text at 0, where subtracting from an unsigned 0 would wrap round.
    return static_cast<long>(rows > 0 ? rows - 1 : 0);
  });
}

long tarnel_kept_problems(const tarnel_kept* kept, tarnel_string* out) {
  clear_string(out);
  if (kept == nullptr || out == nullptr) return TARNEL_ERROR_ARGUMENT;
  return guarded([&]() -> long {
    // Hands out a copy and clears nothing, so the problems can be asked for repeatedly while a
    // text is being rendered.
    const int failed = put_string(kept->problems, out);
    return failed < 0 ? failed : static_cast<long>(kept->problem_count);
  });
}

int tarnel_text_problem(const tarnel_text_options* options, const char* line, size_t length,
                        const char* translation, size_t translation_length) {
  clear_error();
  // The checks run inside guarded because their messages allocate. They go line, translation,
  // options, and only the first reason found is reported.
  return guarded([&]() -> int {
    const auto text = text_of(line, length);
    const auto translated = text_of(translation, translation_length);
    std::optional<std::string> why;
    if (!text) {
      why = "the line is NULL with a length of " + std::to_string(length) + " bytes";
    } else if (!translated) {
      why = "the translation is NULL with a length of " + std::to_string(translation_length) +
            " bytes";
    } else {
      why = options_problem(options);
    }
    if (!why) {
      // text_of turns NULL with length 0 into an empty view, so the pointer is tested again: NULL
      // means no translation, while a non-NULL pointer with length 0 is an empty one.
      const std::optional<std::string_view> translation_text =
          translation != nullptr ? translated : std::nullopt;
      why = tarnel::text_line_problem(*text, translation_text, *options_of(options));
    }
    return why ? refuse(TARNEL_ERROR_INPUT, *why) : 0;
  });
}

int tarnel_text_header(const tarnel_text_options* options, const tarnel_stems* stems,
                       tarnel_string* out) {
  clear_string(out);
  const auto text_options = options_of(options);
  if (!text_options || out == nullptr) return TARNEL_ERROR_ARGUMENT;
  return guarded([&]() -> int {
    // A new text begins with its header, so problems of the previous text are dropped here.
    // Calling this halfway through a text would lose those recorded so far.
    if (options->kept != nullptr) options->kept->start_over();
    return put_string(tarnel::header_of(*text_options, tarnel::list_of(stems)), out);
  });
}

long tarnel_text_render(const char* line, size_t length, size_t number, const char* translation,
                        size_t translation_length, const tarnel_stems* stems,
                        const tarnel_text_options* options, tarnel_string* out) {
  clear_string(out);
  const auto text = text_of(line, length);
  const auto translated = text_of(translation, translation_length);
  const auto text_options = options_of(options);
  if (!text || !translated || !text_options || out == nullptr) return TARNEL_ERROR_ARGUMENT;
  const std::optional<std::string_view> translation_text =
      translation != nullptr ? translated : std::nullopt;
  if (!valid_utf8(*text) || (translation_text && !valid_utf8(*translation_text)))
    return TARNEL_ERROR_UTF8;
  // Only the code is returned here, and the error channel is not touched; tarnel_text_problem
  // gives the reason in words for the same line.
  if (tarnel::text_line_problem(*text, translation_text, *text_options))
    return TARNEL_ERROR_ARGUMENT;
  return guarded([&]() -> long {
    tarnel::RenderedText rendered;
    tarnel::render_line_into(*text, number, translation_text, tarnel::list_of(stems), *text_options,
                             rendered);
    // Recorded before the text is handed over, so the problems are kept even if put_string runs
    // out of memory. Rendering the same line again records them again.
    if (options->kept != nullptr) options->kept->record(rendered.diagnostics);
    const int failed = put_string(rendered.text, out);
    // The meaning of the result depends on the format: FLExText counts what was left undecided,
    // the others what could not be read.
    const std::size_t counted = text_options->format == tarnel::GlossFormat::flextext
                                    ? rendered.undecided
                                    : rendered.unread;
    return failed < 0 ? failed : static_cast<long>(counted);
  });
}

int tarnel_text_footer(const tarnel_text_options* options, tarnel_string* out) {
  clear_string(out);
  const auto text_options = options_of(options);
  if (!text_options || out == nullptr) return TARNEL_ERROR_ARGUMENT;
  return guarded([&]() -> int {
    tarnel::RenderedText rendered;
    tarnel::footer_into(*text_options, rendered);
    // The footer can add diagnostics of its own, so the list from tarnel_kept_problems is complete
    // only after this call.
    if (options->kept != nullptr) options->kept->record(rendered.diagnostics);
    return put_string(rendered.text, out);
  });
}

int tarnel_form_render(int format, const char* stem, size_t stem_length, const char* agent,
                       size_t agent_length, const char* patient, size_t patient_length,
                       const char* prefix, size_t prefix_length, tarnel_string* out) {
  clear_string(out);
  // Only these two formats have a rendering for a single form; the others are refused before the
  // texts are read.
  if ((format != TARNEL_TEXT_GB4E && format != TARNEL_TEXT_EXPEX) || out == nullptr)
    return TARNEL_ERROR_ARGUMENT;
  FormTexts texts;
  if (const int failed = texts_of(stem, stem_length, agent, agent_length, patient, patient_length,
                                  prefix, prefix_length, texts))
    return failed;
  return guarded([&]() -> int {
    // The form as tarnel_form_segment builds it: the texts taken as typed.
    const tarnel::FormResult built =
        tarnel::Stem(texts.stem)
            .form(tarnel::menu_position(texts.agent, tarnel::Menu::argument),
                  tarnel::menu_position(texts.patient, tarnel::Menu::argument), texts.prefix, true);
    // An outcome without a form is returned as the status with `out` left empty, not as an error.
    // The cast relies on C and C++ numbering the outcomes alike.
    if (built.status != tarnel::FormStatus::form) return static_cast<int>(built.status);
    const int failed = put_string(tarnel::form_example(static_cast<tarnel::GlossFormat>(format),
                                                       built.text, built.morphs, built.gloss),
                                  out);
    // put_string gives 0 when it succeeds, which is replaced by the outcome so that callers test
    // for TARNEL_FORM as with tarnel_form_build.
    return failed < 0 ? failed : TARNEL_FORM;
  });
}

}  // extern "C"
