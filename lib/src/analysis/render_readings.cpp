#include "lib/src/analysis/render_readings.h"

#include <tarnel/analyser.hpp>
#include <tarnel/sink.hpp>

namespace tarnel {

std::size_t render_readings(std::string_view input, const tarnel_stems* stems,
                            const ReadingsRendering& how, std::string& out) {
  AnalyseOptions options;
  options.tsv = how.tsv;
  options.segment = how.segment;
  options.stem_index = stems;
  options.text = how.text;
  options.width = how.width;
  Analyser analyser(options);
  StringSink sink;
  if (how.header) sink.put(how.tsv ? analysis_tsv_header(options) : analysis_header(options));
  analyser.write(input, sink, how.number);
  out = sink.take();
  return analyser.unread();
}

}  // namespace tarnel
