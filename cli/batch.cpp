/*
 * Converts tab-separated rows into built forms. Each line is split and its fields resolved by
 * read_row, then convert appends the resolved fields, the form and the message to the sink's rows.
 * A line that can't be used is counted and diagnosed with its number, and conversion goes on with
 * the next. The reading and writing are left to run_lines, which is handed the converter.
 */
#include "cli/batch.h"

#include <new>

#include "cli/run_lines.h"
#include "engine/prepared_stem.h"
#include "engine/utf8.h"

namespace tarnel::cli {

std::optional<std::string> read_row(std::string_view line, bool as_typed, BatchRow& row) {
  std::array<std::string_view, 4> fields;
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    // Fields past the fourth are counted but not stored, so the message can give the true number.
    // At the last field tab is npos, and substr then takes the rest of the line.
    if (count < fields.size()) fields.at(count) = line.substr(start, tab - start);
    ++count;
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (count < 3 || count > 4)
    return "expected 3 or 4 TAB-separated fields (stem, agent, patient, prefix), found " +
           std::to_string(count);

  row.stem = fields[0];
  if (auto reason = check_utf8(row.stem, "stem field")) return reason;
  if (auto reason = choose(fields[1], Menu::argument, as_typed, "agent field", row.agent))
    return reason;
  if (auto reason = choose(fields[2], Menu::argument, as_typed, "patient field", row.patient))
    return reason;
  // A row of three fields passes an empty prefix, which goes through the same choice as a written
  // one.
  return choose(count == 4 ? fields[3] : std::string_view(), Menu::prefix, as_typed,
                "prefix field", row.prefix);
}

void BatchConverter::convert(const Line& line, Sink& sink) {
  const auto bad = [&](std::string_view reason) {
    ++bad_rows_;
    sink.diagnose("line " + std::to_string(line.number) + ": " + std::string(reason));
  };
  if (line.too_long) {
    bad("longer than " + std::to_string(max_line_bytes) + " bytes; skipped");
    return;
  }
  if (auto reason = read_row(line.bytes, as_typed_, row_)) {
    bad(*reason);
    return;
  }
  std::string& out = sink.rows();
  const std::size_t row_start = out.size();
  try {
    for (std::string_view field : {row_.stem, row_.agent.bytes, row_.patient.bytes,
                                   row_.prefix.bytes}) {
      out += field;
      out += '\t';
    }
    // The form goes in the form column; a message, or the no-form text, in
    // the message column.
    const Built built = build_form_utf8(row_.stem, row_.agent.position, row_.patient.position,
                                        row_.prefix.bytes, out);
    out += '\t';
    out += message_utf8(built);
    out += '\n';
  } catch (const std::bad_alloc&) {
    // Goes back to the length before this row, so no partial row is left and earlier rows stay.
    // Shrinking needs no memory, so it works even here.
    out.resize(row_start);
    bad("out of memory; skipped");
  }
  sink.line_done();
}

void BatchConverter::feed(std::string_view chunk, Sink& sink) {
  lines_.feed(chunk, [&](const Line& line) { convert(line, sink); });
}

void BatchConverter::finish(Sink& sink) {
  lines_.finish([&](const Line& line) { convert(line, sink); });
}

int run_batch(int in, int out, int err, bool as_typed) {
  BatchConverter converter(as_typed);
  return run_lines(in, out, err, converter);
}

}  // namespace tarnel::cli
