#include "cli/expand.h"

#include <new>

#include "cli/run_lines.h"
#include "engine/inventories.h"
#include "engine/prepared_stem.h"
#include "engine/utf8.h"

namespace tarnel::cli {

ExpandConverter::ExpandConverter(std::optional<Choice> only_prefix) {
  for (std::size_t a = 0; a < arguments.size(); ++a)
    for (std::size_t p = 0; p < arguments.size(); ++p) {
      const Pairing pairing = pairing_of(a, p);
      if (pairing.kind == Pairing::Kind::none) continue;
      std::string fields(menu_entry(Menu::argument, a));
      fields += '\t';
      fields += menu_entry(Menu::argument, p);
      fields += '\t';
      pairs_.push_back({pairing, std::move(fields)});
    }
  if (only_prefix) {
    prefixes_.push_back(only_prefix->bytes);
  } else {
    for (std::size_t x = 0; x < menu_size(Menu::prefix); ++x)
      prefixes_.push_back(menu_entry(Menu::prefix, x));
  }
}

void ExpandConverter::expand(const Line& line, Sink& sink) {
  const auto bad = [&](std::string_view reason) {
    ++bad_rows_;
    sink.diagnose("line " + std::to_string(line.number) + ": " + std::string(reason));
  };
  if (line.too_long) {
    bad("longer than " + std::to_string(max_line_bytes) + " bytes; skipped");
    return;
  }
  if (auto reason = check_utf8(line.bytes, "stem")) {
    bad(*reason);
    return;
  }
  if (line.bytes.find('\t') != std::string_view::npos) {
    bad("a stem cannot hold a TAB: its rows would have more fields");
    return;
  }
  const PreparedStem stem(line.bytes);
  std::string& out = sink.rows();
  for (const Pair& pair : pairs_) {
    for (std::string_view prefix : prefixes_) {
      const std::size_t row_start = out.size();
      try {
        out += line.bytes;
        out += '\t';
        out += pair.fields;
        out += prefix;
        out += '\t';
        if (stem.append_form(pair.pairing, prefix, out) == Built::form) {
          out += '\n';
        } else {
          out.resize(row_start);
        }
      } catch (const std::bad_alloc&) {
        out.resize(row_start);
        bad("out of memory; the rest of this stem's forms are missing");
        return;
      }
    }
    sink.line_done();  // a long stem's rows go out as they come
  }
}

void ExpandConverter::feed(std::string_view chunk, Sink& sink) {
  lines_.feed(chunk, [&](const Line& line) { expand(line, sink); });
}

void ExpandConverter::finish(Sink& sink) {
  lines_.finish([&](const Line& line) { expand(line, sink); });
}

int run_expand(int in, int out, int err, std::optional<Choice> only_prefix) {
  ExpandConverter converter(only_prefix);
  return run_lines(in, out, err, converter);
}

}  // namespace tarnel::cli
