// The C++ analysis API. Readings are read through the C interface's
// handles, so that both give the same readings by construction; the
// renderings are the one writer both call.
#include <new>
#include <stdexcept>
#include <tarnel/analysis.hpp>
#include <tarnel/choices.hpp>

#include "lib/src/analysis/render_readings.h"

namespace tarnel {
namespace {

std::vector<std::string> entries(std::uint16_t set, std::size_t count,
                                 const char* (*entry)(std::size_t)) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i)
    if ((set & (1u << i)) != 0) out.emplace_back(entry(i));
  return out;
}

[[noreturn]] void fail(long status) {
  if (status == TARNEL_ERROR_MEMORY) throw std::bad_alloc();
  if (status == TARNEL_ERROR_UTF8) throw std::invalid_argument("not valid UTF-8");
  throw std::invalid_argument("not a form: a TAB or a line break");
}

FormReading reading_of(const tarnel_reading& r) {
  return {r.stem,
          r.exact != 0,
          entries(r.agents, tarnel_menu_argument_count(), &tarnel_menu_argument),
          entries(r.patients, tarnel_menu_argument_count(), &tarnel_menu_argument),
          entries(r.prefixes, tarnel_menu_prefix_count(), &tarnel_menu_prefix),
          r.agent_person,
          r.patient_person,
          r.morphs,
          r.gloss};
}

template <typename Handle>
using Owned = std::unique_ptr<Handle, void (*)(Handle*)>;

// The readings of `input` rendered, after the checks the C interface makes.
std::string rendered(std::string_view input, const StemList* stems, const RenderOptions& options,
                     bool text, std::size_t number, std::size_t width) {
  if (check_utf8(input, "the input")) fail(TARNEL_ERROR_UTF8);
  if (!renderable(input, text)) fail(TARNEL_ERROR_ARGUMENT);
  ReadingsRendering how;
  how.tsv = options.tsv;
  how.segment = options.segment;
  how.header = options.header;
  how.text = text;
  how.number = number;
  how.width = width;
  std::string out;
  render_readings(input, stems == nullptr ? nullptr : stems->handle(), how, out);
  return out;
}

}  // namespace

std::vector<FormReading> readings_of(std::string_view form, const StemList* stems) {
  const Owned<tarnel_analysis> analysis(tarnel_analysis_new(), &tarnel_analysis_free);
  if (!analysis) throw std::bad_alloc();
  const long count = tarnel_analysis_read(analysis.get(), form.data(), form.size(),
                                          stems == nullptr ? nullptr : stems->handle());
  if (count < 0) fail(count);
  std::vector<FormReading> readings;
  readings.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    tarnel_reading r{};
    tarnel_analysis_reading(analysis.get(), i, &r);
    readings.push_back(reading_of(r));
  }
  return readings;
}

std::vector<GlossedReading> glossed_readings_of(std::string_view form, const StemList* stems,
                                                bool grouped) {
  const Owned<tarnel_analysis> analysis(tarnel_analysis_new(), &tarnel_analysis_free);
  if (!analysis) throw std::bad_alloc();
  const tarnel_stems* list = stems == nullptr ? nullptr : stems->handle();
  const long count =
      grouped ? tarnel_analysis_read_grouped(analysis.get(), form.data(), form.size(), list)
              : tarnel_analysis_read(analysis.get(), form.data(), form.size(), list);
  if (count < 0) fail(count);
  std::vector<GlossedReading> readings;
  readings.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    tarnel_reading r{};
    tarnel_analysis_reading(analysis.get(), i, &r);
    readings.push_back({reading_of(r), tarnel_analysis_stems_text(analysis.get(), i),
                        tarnel_analysis_meaning(analysis.get(), i), false, r.agent_text,
                        r.patient_text, r.prefix_text});
  }
  return readings;
}

std::vector<TextWord> words_of(std::string_view line, const StemList* stems) {
  const Owned<tarnel_text> text(tarnel_text_new(), &tarnel_text_free);
  if (!text) throw std::bad_alloc();
  const long count = tarnel_text_read(text.get(), line.data(), line.size(),
                                      stems == nullptr ? nullptr : stems->handle());
  if (count < 0) fail(count);
  std::vector<TextWord> words;
  words.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    tarnel_word w{};
    tarnel_text_word(text.get(), i, &w);
    TextWord word{w.token, w.offset, w.lowered == nullptr ? "" : w.lowered, {}};
    for (std::size_t k = 0; k < w.reading_count; ++k) {
      tarnel_reading r{};
      int lowered = 0;
      const char* meaning = nullptr;
      tarnel_text_reading(text.get(), w.first_reading + k, &r, &lowered, &meaning);
      std::string shown = r.stem;
      if (*meaning != '\0') shown += std::string(" (") + meaning + ")";
      word.readings.push_back({reading_of(r), std::move(shown), meaning, lowered != 0, r.agent_text,
                               r.patient_text, r.prefix_text});
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string render_analysis(std::string_view form, const StemList* stems, RenderOptions options) {
  return rendered(form, stems, options, false, 1, 0);
}

std::string render_text(std::string_view line, std::size_t number, const StemList* stems,
                        RenderOptions options, std::size_t width) {
  return rendered(line, stems, options, true, number, width);
}

std::string_view version() {
  return tarnel_library_version();
}

}  // namespace tarnel
