/*
 * Renders one input by running a new Analyser over it into a string, after the header if one is
 * asked for; the result replaces what `out` held, and the analyser's count of unread words is
 * returned.
 */
#include "lib/src/analysis/render_readings.h"

#include <tarnel/analyser.hpp>

namespace tarnel {

std::size_t render_readings(std::string_view input, const StemList* stems,
                            const ReadingsRendering& how, std::string& out) {
  AnalyseOptions options;
  options.tsv = how.tsv;
  options.segment = how.segment;
  options.stems = stems;
  options.text = how.text;
  options.width = how.width;
  Analyser analyser(options);
  StringOutput rows;
  if (how.header) rows.write(how.tsv ? analysis_tsv_header(options) : analysis_header(options));
  analyser.write(input, rows, how.number);
  out = rows.take();
  return analyser.unread();
}

}  // namespace tarnel
