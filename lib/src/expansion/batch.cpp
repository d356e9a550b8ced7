#include <tarnel/batch.hpp>

#include "engine/bytes.h"
#include "engine/gloss.h"
#include "engine/prepared_stem.h"
#include "engine/utf8.h"
#include "lib/src/choices/menu_lookup.h"
#include "lib/src/text/line_checks.h"
#include "lib/src/text/line_splitter.h"
#include "lib/src/text/sink.h"

namespace tarnel {
namespace {

// "segmented TAB gloss" of a built form. `form` may point into `out`: it is
// copied before `out` grows.
void append_segment_columns(const PreparedStem& stem, std::string_view form, const BatchRow& row,
                            std::string& out) {
  const std::string form_copy(form);
  std::string segmented, gloss;
  // Sized to the work: a long row's columns are not doubled past it.
  segmented.reserve(form.size() + 64);
  gloss.reserve(stem.stem().size() + 64);
  append_glossed_form(stem, form_copy, *row.agent.position, *row.patient.position, row.prefix.bytes,
                      segmented, gloss);
  out.reserve(out.size() + segmented.size() + gloss.size() + 3);
  out += segmented;
  out += '\t';
  out += gloss;
}

}  // namespace
std::optional<std::string> read_row(std::string_view line, bool as_typed, BatchRow& row) {
  // Fields are short: one pass over the line beats a search per field.
  std::array<std::string_view, 4> fields;
  std::size_t count = 0;
  std::size_t start = 0;
  for_each_byte(line, '\t', [&](std::size_t tab) {
    if (count < fields.size()) fields[count] = line.substr(start, tab - start);
    ++count;
    start = tab + 1;
  });
  if (count < fields.size()) fields[count] = line.substr(start);
  ++count;
  if (count < 3 || count > 4)
    return "expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found " +
           std::to_string(count);

  row.stem = fields[0];
  row.has_prefix_field = count == 4;
  if (auto reason = check_utf8(row.stem, "stem field")) return reason;
  if (auto reason = choose_inline(fields[1], Menu::argument, as_typed, "agent field", row.agent))
    return reason;
  if (auto reason =
          choose_inline(fields[2], Menu::argument, as_typed, "patient field", row.patient))
    return reason;
  return choose_inline(count == 4 ? fields[3] : std::string_view(), Menu::prefix, as_typed,
                       "prefix field", row.prefix);
}

void BatchConverter::convert(const Line& read, Sink& sink) {
  Line line = read;
  if (circumflex_ != nullptr && !line.too_long) {
    const auto decomposed = circumflex_->apply_within(line.bytes, max_line_bytes);
    line.too_long = !decomposed;
    line.bytes = decomposed.value_or(std::string_view());
  }
  const auto bad = [&](std::string_view reason) {
    ++bad_rows_;
    report_line(sink, line, reason);
  };
  if (line.too_long) {
    bad(too_long_reason());
    return;
  }
  if (auto reason = read_row(line.bytes, as_typed_, row_)) {
    bad(*reason);
    return;
  }
  const PreparedStem stem(row_.stem);
  const Pairing pairing = pairing_of(row_.agent.position, row_.patient.position);
  const std::string_view prefix = row_.prefix.bytes;
  std::string& out = sink.rows();
  // Out of memory stops the run (see run_lines); only whole rows go out.
  WholeRows whole(out);
  const std::size_t start = out.size();
  // Room for the row at its longest, written in place, then trimmed.
  out.resize(start + line.bytes.size() + row_.agent.bytes.size() + row_.patient.bytes.size() +
             prefix.size() + stem.form_bound(prefix) + 40);
  char* at = out.data() + start;
  if (row_.as_given()) {
    at = put_bytes(at, line.bytes);  // already stem, agent, patient and prefix
    if (!row_.has_prefix_field) *at++ = '\t';
  } else {
    for (std::string_view field : {row_.stem, row_.agent.bytes, row_.patient.bytes}) {
      at = put_bytes(at, field);
      *at++ = '\t';
    }
    at = put_bytes(at, prefix);
  }
  *at++ = '\t';
  // The form goes in the form column; a message, or the no-form text, in
  // the message column.
  char* const form_start = at;
  const Built built = stem.write_form(pairing, prefix, at);
  const std::string_view form(form_start, static_cast<std::size_t>(at - form_start));
  *at++ = '\t';
  at = put_bytes(at, message_utf8(built));
  out.resize(static_cast<std::size_t>(at - out.data()));
  if (segment_) {
    out += '\t';
    if (built == Built::form)
      append_segment_columns(stem, form, row_, out);
    else
      out += '\t';
  }
  out += '\n';
  whole.commit();
  sink.line_done();
}

BatchConverter::BatchConverter(bool as_typed, bool segment, CircumflexOption* circumflex)
    : as_typed_(as_typed),
      segment_(segment),
      circumflex_(circumflex),
      lines_(std::make_unique<LineSplitter>()) {}

BatchConverter::~BatchConverter() = default;

std::size_t BatchConverter::line_number() const {
  return lines_->line_number();
}

void BatchConverter::feed(std::string_view chunk, Output& out) {
  write_to(out, [&](Sink& sink) {
    lines_->feed(chunk, [&](const Line& line) { convert(line, sink); });
  });
}

void BatchConverter::finish(Output& out) {
  write_to(out,
           [&](Sink& sink) { lines_->finish([&](const Line& line) { convert(line, sink); }); });
}

}  // namespace tarnel
