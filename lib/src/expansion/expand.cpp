/*
 * Turns a stem into rows, one for each agent, patient and prefix that give it a form. The
 * constructor fixes the pairings and prefixes; feed and finish then pass split lines to expand,
 * while write_stem, expand_stem and stem_forms take a stem directly. Pairings of one class give
 * the same form, so share_forms makes a short stem's forms once and the rows look them up. Long
 * stems and segmented output make a form for each row instead. The member buffers are reused, so
 * views into them do not outlast the next stem.
 */
#include <algorithm>
#include <tarnel/expand.hpp>
#include <tarnel/stem_list.hpp>

#include "engine/bytes.h"
#include "engine/gloss.h"
#include "engine/inventories.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "engine/utf8.h"
#include "lib/src/stems/stems.h"
#include "lib/src/text/line_checks.h"
#include "lib/src/text/line_splitter.h"
#include "lib/src/text/sink.h"

namespace tarnel {

namespace {

// The pairings that give forms, as classes that share a form: direction
// (or third on third) and suffix.
std::size_t class_of(Pairing pairing) {
  if (pairing.kind == Pairing::Kind::third_on_third) return 6;
  // Inverse classes start at 3, so an inverse pairing whose ending has the value 2 is class 5. The
  // ending must stay below 3, or it would run into the next group.
  return (pairing.kind == Pairing::Kind::inverse ? 3 : 0) +
         static_cast<std::size_t>(pairing.ending);
}

}  // namespace

// What every stem shares: the pairings that can give a form, with the
// "agent TAB patient TAB" bytes of their rows.
struct ExpandConverter::Pair {
  Pairing pairing;
  std::size_t form_class;  // pairings of one class give one form
  std::string fields;
  std::size_t agent, patient;  // argument-menu positions
};

// Defaulted here, where Pair and LineSplitter are complete types: destroying the members that hold
// them needs that.
ExpandConverter::~ExpandConverter() = default;

ExpandConverter::ExpandConverter(std::optional<Choice> only_prefix, bool segment,
                                 CircumflexOption* circumflex)
    : segment_(segment),
      circumflex_(circumflex),
      class_pairings_(class_count),
      lines_(std::make_unique<LineSplitter>()) {
  // The order of these loops is the order of the rows: each agent in menu order, with its patients
  // inside it.
  for (std::size_t a = 0; a < arguments.size(); ++a)
    for (std::size_t p = 0; p < arguments.size(); ++p) {
      const Pairing pairing = pairing_of(a, p);
      if (pairing.kind == Pairing::Kind::none) continue;
      std::string fields(menu_entry(Menu::argument, a));
      fields += '\t';
      fields += menu_entry(Menu::argument, p);
      fields += '\t';
      pairs_.push_back({pairing, class_of(pairing), std::move(fields), a, p});
    }
  if (only_prefix) {
    prefixes_.push_back(only_prefix->bytes);
    // Empty for a prefix taken as typed, which has no menu position. This list and prefixes_ stay
    // parallel, so one index serves both.
    prefix_positions_.push_back(only_prefix->position);
  } else {
    for (std::size_t x = 0; x < menu_size(Menu::prefix); ++x) {
      prefixes_.push_back(menu_entry(Menu::prefix, x));
      prefix_positions_.push_back(x);
    }
  }
  for (std::string_view prefix : prefixes_) prefix_fields_.push_back(std::string(prefix) + "\t");
  for (const Pair& pair : pairs_) {
    // Later pairings of a class overwrite earlier ones. Whichever stays will do, since the class
    // shares one form.
    class_pairings_.at(pair.form_class) = pair.pairing;
    plan_.push_back({pair.agent, pair.patient, pair.form_class});
  }
}

void ExpandConverter::expand(const Line& line, Sink& sink) {
  std::string_view stem, meaning;
  if (auto reason = read_stem_line(line, circumflex_, true, stem, meaning)) {
    // A refused line is counted and reported but gives no rows, and the lines after it are still
    // expanded.
    ++bad_rows_;
    report_line(sink, line, *reason);
    return;
  }
  write_stem_rows(stem, meaning, sink);
}

std::optional<std::string> ExpandConverter::stem_problem(std::string_view stem,
                                                         std::string_view meaning) {
  // The length is checked here because a stem given directly has not come through the line
  // splitter. write_stem and expand_stem do not call this themselves, and they read an empty form
  // as no form, so an empty stem must not reach them.
  if (stem.size() > max_line_bytes) return too_long_reason();
  return stem_entry_problem(stem, meaning);
}

void ExpandConverter::write_stem(std::string_view stem, std::string_view meaning, Output& out) {
  write_to(out, [&](Sink& sink) { write_stem_rows(stem, meaning, sink); });
}

void ExpandConverter::write_stem_rows(std::string_view stem, std::string_view meaning, Sink& sink) {
  meaning_field_.clear();
  meaning_label_.clear();
  if (!meaning.empty()) {
    // The TAB belongs to the field, so a stem without a meaning gets no extra column, not an empty
    // one.
    meaning_field_ += '\t';
    meaning_field_ += meaning;
    append_meaning_label(meaning, meaning_label_);  // glosses the stem
  }
  // Out of memory stops the run (see run_lines); only whole rows go out.
  WholeRows whole(sink.rows());
  if (segment_) {
    write_segmented_rows(stem, sink, whole);
  } else {
    write_rows(stem, sink, whole);
  }
}

// Fills forms_ with one view per class and prefix, at class * prefix_count + prefix: with 8
// prefixes, class 2 and prefix 3 are at 19. Gives false, leaving forms_ with whatever it held
// before, when the forms at their longest would exceed shared_forms_bytes; callers must then not
// read it.
bool ExpandConverter::share_forms(const PreparedStem& stem) {
  const std::size_t prefix_count = prefixes_.size();
  std::size_t form_bound = 0;
  for (std::string_view prefix : prefixes_)
    form_bound = std::max(form_bound, stem.form_bound(prefix));
  if (class_count * prefix_count * form_bound > shared_forms_bytes) return false;
  // Sized in full before the first form is written: the views point into this buffer, and growing
  // it later could move the bytes from under them.
  forms_buffer_.resize(class_count * prefix_count * form_bound);
  forms_.resize(class_count * prefix_count);
  char* at = forms_buffer_.data();
  for (std::size_t c = 0; c < class_count; ++c)
    for (std::size_t x = 0; x < prefix_count; ++x) {
      char* const start = at;
      const bool is_form = stem.write_form(class_pairings_.at(c), prefixes_[x], at) == Built::form;
      forms_[c * prefix_count + x] =
          is_form ? std::string_view(start, static_cast<std::size_t>(at - start))
                  : std::string_view();
      // write_form moves `at` along as it writes. Without a form, the next one starts at the same
      // place, and the empty view above marks the gap.
      if (!is_form) at = start;
    }
  return true;
}

const std::vector<std::string_view>* ExpandConverter::stem_forms(std::string_view stem) {
  // The temporary stem may go at once, as the views point into forms_buffer_ and not into it. The
  // result is good until the next stem refills forms_; null means that the caller must get the
  // forms another way, such as expand_stem.
  if (segment_ || !share_forms(PreparedStem(stem))) return nullptr;
  return &forms_;
}

// Calls on_row for each form until it returns false, and returns how many rows it was given, the
// one that stopped it included. The row and the buffers behind its form, morphs and gloss are
// reused, so on_row must copy what it wants to keep.
std::size_t ExpandConverter::expand_stem(std::string_view stem_bytes, std::string_view meaning,
                                         const OnRow& on_row) {
  const PreparedStem stem(stem_bytes);
  meaning_label_.clear();
  if (!meaning.empty()) append_meaning_label(meaning, meaning_label_);
  const bool shared = !segment_ && share_forms(stem);
  const std::size_t prefix_count = prefixes_.size();
  Row row;
  row.stem = stem_bytes;
  row.meaning = meaning;
  std::size_t given = 0;
  for (const Pair& pair : pairs_) {
    row.agent = pair.agent;
    row.patient = pair.patient;
    row.form_class = pair.form_class;
    for (std::size_t x = 0; x < prefix_count; ++x) {
      row.prefix_index = x;
      row.prefix = prefix_positions_[x];
      row.prefix_text = prefixes_[x];
      if (shared) {
        row.form = forms_[pair.form_class * prefix_count + x];
        if (row.form.empty()) continue;  // a form is never empty: the stem is not
      } else {
        form_.clear();
        // Pairings are tried one by one here, even within a class: segmented rows need their own
        // glosses, and a long stem's forms were not kept.
        if (stem.append_form(pair.pairing, prefixes_[x], form_) != Built::form) continue;
        row.form = form_;
        if (segment_) {
          segmented_.clear();
          gloss_.clear();
          append_glossed_form(stem, form_, pair.agent, pair.patient, prefixes_[x], segmented_,
                              gloss_, meaning_label_);
          row.morphs = segmented_;
          row.gloss = gloss_;
        }
      }
      ++given;
      if (!on_row(row)) return given;
    }
  }
  return given;
}

void ExpandConverter::write_rows(std::string_view stem_bytes, Sink& sink, WholeRows& whole) {
  const PreparedStem stem(stem_bytes);
  const std::size_t prefix_count = prefixes_.size();
  std::size_t form_bound = 0;
  for (std::string_view prefix : prefixes_)
    form_bound = std::max(form_bound, stem.form_bound(prefix));
  std::size_t longest_prefix_field = 0;
  for (const std::string& field : prefix_fields_)
    longest_prefix_field = std::max(longest_prefix_field, field.size());
  // The 2 is for the TAB after the stem and the final newline; the prefix and meaning fields bring
  // their own TABs. The pair's fields are left out, since their length varies by pair and each
  // writer adds it.
  const std::size_t longest_row =
      stem_bytes.size() + 2 + longest_prefix_field + form_bound + meaning_field_.size();

  // A short stem's forms are made once per class of pairing and prefix and
  // shared by every row of that class. A long stem's would take
  // class_count * prefix_count times its length: each of its rows makes
  // its own form, and goes out on its own.
  if (!share_forms(stem)) {
    write_long_rows(stem, longest_row, sink, whole);
    return;
  }

  std::string& out = sink.rows();
  for (const Pair& pair : pairs_) {
    // Read again for each pair, because line_done may have sent the gathered rows on and changed
    // the size of `out`.
    const std::size_t start = out.size();
    // Room for a row at its longest for each prefix, so that `row` stays valid while the loop
    // writes through it. The resize after the loop cuts off what was not used, including the room
    // of prefixes that gave no form.
    out.resize(start + prefix_count * (longest_row + pair.fields.size()));
    char* row = out.data() + start;
    for (std::size_t x = 0; x < prefix_count; ++x) {
      const std::string_view form = forms_[pair.form_class * prefix_count + x];
      if (form.empty()) continue;  // a form is never empty: the stem is not
      row = put_bytes(row, stem_bytes);
      *row++ = '\t';
      row = put_bytes(row, pair.fields);
      row = put_bytes(row, prefix_fields_[x]);
      row = put_bytes(row, form);
      row = put_bytes(row, meaning_field_);
      *row++ = '\n';
    }
    out.resize(static_cast<std::size_t>(row - out.data()));
    sink.line_done();
    // After line_done, so that what counts as whole is taken from `out` as line_done left it.
    whole.commit();
  }
}

void ExpandConverter::write_long_rows(const PreparedStem& stem, std::size_t longest_row, Sink& sink,
                                      WholeRows& whole) {
  std::string& out = sink.rows();
  for (const Pair& pair : pairs_)
    for (std::size_t x = 0; x < prefixes_.size(); ++x) {
      const std::size_t start = out.size();
      // Only one row's room at a time, where write_rows takes a pair's rows together: with a long
      // stem those would add up.
      out.resize(start + longest_row + pair.fields.size());
      char* row = out.data() + start;
      row = put_bytes(row, stem.stem());
      *row++ = '\t';
      row = put_bytes(row, pair.fields);
      row = put_bytes(row, prefix_fields_[x]);
      // The form is written straight into its place in the row, so whether there is one is known
      // only after the fields before it are written. Without a form, the resize below takes the
      // whole row back.
      if (stem.write_form(pair.pairing, prefixes_[x], row) != Built::form) {
        out.resize(start);
        continue;
      }
      row = put_bytes(row, meaning_field_);
      *row++ = '\n';
      out.resize(static_cast<std::size_t>(row - out.data()));
      sink.line_done();
      whole.commit();
    }
}

void ExpandConverter::write_segmented_rows(std::string_view stem_bytes, Sink& sink,
                                           WholeRows& whole) {
  const PreparedStem stem(stem_bytes);
  std::string& out = sink.rows();
  form_.clear();
  for (const Pair& pair : pairs_) {
    for (std::size_t x = 0; x < prefixes_.size(); ++x) {
      form_.clear();
      // Tested before the gloss is made, so a combination without a form costs no segmentation and
      // writes nothing.
      if (stem.append_form(pair.pairing, prefixes_[x], form_) != Built::form) continue;
      segmented_.clear();
      gloss_.clear();
      // Sized to the row, not doubled past it: a long stem's row is four
      // times its length.
      segmented_.reserve(form_.size() + glossed_extra_bytes);
      gloss_.reserve(stem_bytes.size() + glossed_extra_bytes);
      append_glossed_form(stem, form_, pair.agent, pair.patient, prefixes_[x], segmented_, gloss_,
                          meaning_label_);
      // The 4 is for the TABs after the stem, the form and the segmented form, and the newline. It
      // must match the pieces listed below, as it decides which way the row goes out.
      const std::size_t row_bytes = stem_bytes.size() + pair.fields.size() +
                                    prefix_fields_[x].size() + form_.size() + segmented_.size() +
                                    gloss_.size() + meaning_field_.size() + 4;
      const std::initializer_list<std::string_view> pieces = {
          stem_bytes,        std::string_view("\t"),  std::string_view(pair.fields),
          prefix_fields_[x], std::string_view(form_), std::string_view("\t"),
          segmented_,        std::string_view("\t"),  std::string_view(gloss_),
          meaning_field_,    std::string_view("\n")};
      if (row_bytes > Sink::buffer_bytes) {
        // A long stem's row goes out piece by piece, never held whole: it
        // is four times the stem.
        for (std::string_view piece : pieces) sink.put(piece);
      } else {
        // Reserved in one step, so the appends that follow do not reallocate.
        out.reserve(out.size() + row_bytes);
        for (std::string_view piece : pieces) out += piece;
      }
      // Each row goes out as soon as the rows gathered are many.
      sink.line_done();
      whole.commit();
    }
  }
  // Memory for a long stem's row is not kept for the short ones after it.
  if (form_.capacity() > shared_forms_bytes) {
    // Assigning a new string gives the memory back; clear() would keep the capacity.
    form_ = std::string();
    segmented_ = std::string();
    gloss_ = std::string();
  }
}

void ExpandConverter::feed(std::string_view chunk, Output& out) {
  // A chunk may end inside a line. lines_ is kept between calls so that the next chunk can
  // complete it.
  write_to(out,
           [&](Sink& sink) { lines_->feed(chunk, [&](const Line& line) { expand(line, sink); }); });
}

void ExpandConverter::finish(Output& out) {
  // To be called after the last chunk, so that a last line without a newline is expanded too.
  write_to(out, [&](Sink& sink) { lines_->finish([&](const Line& line) { expand(line, sink); }); });
}

std::size_t ExpandConverter::line_number() const {
  return lines_->line_number();
}

}  // namespace tarnel
