/*
 * Turns forms back into their readings and prints them, as indented text for a person or as
 * tab-separated rows. Chunks pass through a line splitter; each readable line is analysed into
 * readings_, and the chosen writer appends to the sink's rows. A stem list, filled beforehand by
 * load_stems, narrows the readings to stems it holds. The scratch members are reused from form to
 * form, so one Analyser handles one form at a time.
 */
#include "cli/analysis.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "cli/choices.h"
#include "cli/line_checks.h"
#include "cli/read_loop.h"
#include "cli/streams.h"
#include "engine/bytes.h"
#include "engine/gloss.h"
#include "engine/grammar_utf8.h"
#include "engine/notation.h"

namespace tarnel::cli {
namespace {

// Braces mark a choice: one stem prints as ta, two as {ta,to}. An empty list would print nothing,
// but write_person skips such readings first.
void append_stems(const std::vector<std::string_view>& stems, std::string& out) {
  if (stems.size() > 1) out += '{';
  for (std::size_t i = 0; i < stems.size(); ++i) {
    if (i > 0) out += ',';
    out += stems[i];
  }
  if (stems.size() > 1) out += '}';
}

}  // namespace

std::string analysis_header(const AnalyseOptions& options) {
  std::string header =
      "# Each form, then each of its readings: the form cut into morphs, their gloss,\n"
      "# and the stem, agent, patient and prefix that build it; {a,b} is a or b, and\n"
      "# \"any 3rd person\" is any of the six third-person forms (and so on).\n"
      "# Gloss: ORI orientational prefix, INV inverse marker, STEM the stem, 1>3 first\n"
      "# person acting on third (and so on), \u00D8 no suffix.\n";
  if (options.stems == nullptr)
    header +=
        "# t{a,o}\u2026 stands for every stem of t, then a or o as its last vowel, then any\n"
        "# consonants or marks (no vowel); \u2205 is no prefix.\n";
  else
    header += "# Only stems of the stem list are given; \u2205 is no prefix.\n";
  return header;
}

void Analyser::write(std::string_view form, std::string& out) {
  analyse(form, readings_);
  if (options_.tsv) {
    write_tsv(form, out);
  } else {
    write_person(form, out);
  }
}

// Clearing first keeps the previous reading's pieces out of this one. The result holds until the
// next call, so a caller has to use it before cutting another reading.
void Analyser::cut_and_gloss(const Reading& reading, std::string_view stem_label) {
  segmented_.clear();
  gloss_.clear();
  append_glossed(reading.morphs, reading.agent_person, reading.patient_person, stem_label,
                 segmented_, gloss_);
}

std::string_view Analyser::stem_label(const Reading& reading) {
  return reading.stems.exact ? reading.stems.base : "STEM";
}

void Analyser::write_person(std::string_view form, std::string& out) {
  out += form;
  out += '\n';
  std::size_t shown = 0;
  for (const Reading& reading : readings_) {
    found_.clear();
    if (options_.stems != nullptr) {
      options_.stems->for_each_in(reading.stems,
                                  [&](std::string_view stem) { found_.push_back(stem); });
      // A reading with no stem from the list is dropped; if that happens to all of them, shown
      // stays 0 and the form gets the no-reading line.
      if (found_.empty()) continue;
    }
    // With exactly one listed stem, the morphs can show that stem itself. With several, or with no
    // list, the label is the base of an exact set, or STEM.
    cut_and_gloss(reading, found_.size() == 1 ? found_.front() : stem_label(reading));
    out += "  ";
    out += segmented_;
    out += "   ";
    out += gloss_;
    out += "\n      stem ";
    if (options_.stems != nullptr) {
      append_stems(found_, out);
    } else {
      append_stem_set(reading.stems, out);
    }
    out += ", agent ";
    append_argument_set(reading.agents, false, out);
    out += ", patient ";
    append_argument_set(reading.patients, false, out);
    out += ", prefix ";
    append_prefix_set(reading.prefixes, false, out);
    out += '\n';
    ++shown;
  }
  if (shown == 0) out += "  no reading\n";
}

void Analyser::write_tsv(std::string_view form, std::string& out) {
  std::size_t rows = 0;
  for (const Reading& reading : readings_) {
    if (options_.stems == nullptr) {
      write_set_row(form, reading, out);
      ++rows;
    } else {
      options_.stems->for_each_in(reading.stems, [&](std::string_view stem) {
        rows += write_flat_rows(form, reading, stem, out);
      });
    }
  }
  if (rows == 0) {
    out += form;
    // A form without rows still gets one, with as many columns as the others: four tabs make five
    // columns, and six make seven with segmentation and gloss.
    out += options_.segment ? "\t\t\t\t\t\t\n" : "\t\t\t\t\n";
  }
}

void Analyser::write_set_row(std::string_view form, const Reading& reading, std::string& out) {
  out += form;
  out += '\t';
  append_stem_set(reading.stems, out);
  out += '\t';
  append_argument_set(reading.agents, true, out);
  out += '\t';
  append_argument_set(reading.patients, true, out);
  out += '\t';
  append_prefix_set(reading.prefixes, true, out);
  if (options_.segment) {
    cut_and_gloss(reading, stem_label(reading));
    out += '\t';
    out += segmented_;
    out += '\t';
    out += gloss_;
  }
  out += '\n';
}

// With a stem list, one row per stem, agent, patient and prefix, as flat as
// a finite-state analyser prints them.
std::size_t Analyser::write_flat_rows(std::string_view form, const Reading& reading,
                                      std::string_view stem, std::string& out) {
  std::string_view tail;  // segmentation and gloss, the same for every row of the stem
  if (options_.segment) {
    cut_and_gloss(reading, stem);
    // The tail carries its own leading tab, so it can follow the prefix directly. It is a view of
    // segmented_, which must not change until the rows are written.
    segmented_.insert(segmented_.begin(), '\t');
    segmented_ += '\t';
    segmented_ += gloss_;
    tail = segmented_;
  }
  std::size_t rows = 0;
  for (std::size_t a = 0; a < arguments.size(); ++a) {
    // Bit n of a set stands for entry n of its menu: agents of binary 101 takes arguments 0 and 2.
    if ((reading.agents & (1u << a)) == 0) continue;
    for (std::size_t p = 0; p < arguments.size(); ++p) {
      if ((reading.patients & (1u << p)) == 0) continue;
      const std::size_t start = out.size();
      // Makes room for a row per prefix at once, since the writes below go through a raw pointer
      // without bounds checks. Of the 48 bytes, five go to the four tabs and the newline, leaving
      // 43 for the agent, patient and prefix texts; longer menu entries would need more.
      out.resize(start + prefixes.size() * (form.size() + stem.size() + 48 + tail.size()));
      char* at = out.data() + start;
      for (std::size_t x = 0; x < prefixes.size(); ++x) {
        if ((reading.prefixes & (1u << x)) == 0) continue;
        at = put_bytes(at, form);
        *at++ = '\t';
        at = put_bytes(at, stem);
        *at++ = '\t';
        at = put_bytes(at, arguments_utf8[a]);
        *at++ = '\t';
        at = put_bytes(at, arguments_utf8[p]);
        *at++ = '\t';
        at = put_bytes(at, prefixes_utf8[x]);
        at = put_bytes(at, tail);
        *at++ = '\n';
        ++rows;
      }
      // Cuts off the room that was not used. The next pair works out its pointer afresh, because
      // resizing may move the bytes.
      out.resize(static_cast<std::size_t>(at - out.data()));
    }
  }
  return rows;
}

void Analyser::line(const Line& line, Sink& sink) {
  if (auto reason = unreadable_text_line(line, "form")) {
    ++bad_lines_;
    report_line(sink, line, *reason);
    return;
  }
  write(line.bytes, sink.rows());
  sink.line_done();
}

void Analyser::feed(std::string_view chunk, Sink& sink) {
  lines_.feed(chunk, [&](const Line& l) { line(l, sink); });
}

void Analyser::finish(Sink& sink) {
  lines_.finish([&](const Line& l) { line(l, sink); });
}

int load_stems(const std::string& path, StemIndex& index, int err, std::size_t& bad_lines) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  // A stem and its line end take about ten bytes: room for that many at
  // once, capped so that a huge file does not reserve more than it fills.
  struct stat file {};
  // The size is just a hint, so a failed fstat or a size of 0 skips the reservation. A file of
  // 1,000,000 bytes reserves room for 100,000 stems; the cap is 1,048,576.
  if (::fstat(fd, &file) == 0 && file.st_size > 0)
    index.reserve(std::min<std::size_t>(static_cast<std::size_t>(file.st_size) / 10, 1u << 20));
  LineSplitter lines;
  const auto add = [&](const Line& line) {
    if (auto reason = unreadable_text_line(line, "stem")) {
      ++bad_lines;
      report(err, path + ": line " + std::to_string(line.number) + ": " + *reason);
      return;
    }
    index.add(line.bytes);
  };
  const int read_errno = read_all(fd, [&](std::string_view chunk) {
    lines.feed(chunk, add);
    return true;
  });
  // After a failed read the unfinished line may be cut short, so it is not added; stems from
  // earlier lines stay in the index.
  if (read_errno == 0) lines.finish(add);
  ::close(fd);
  return read_errno;
}

}  // namespace tarnel::cli
