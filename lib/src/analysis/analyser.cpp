#include <cstdint>
#include <mutex>
#include <tarnel/analyser.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/tokens.hpp>
#include <utility>

#include "engine/analyse.h"
#include "engine/bytes.h"
#include "engine/gloss.h"
#include "engine/grammar_utf8.h"
#include "engine/notation.h"
#include "lib/src/glossing/format_units.h"
#include "lib/src/glossing/gloss_lines.h"
#include "lib/src/stems/label_cache.h"
#include "lib/src/stems/stems.h"
#include "lib/src/text/interlinear.h"
#include "lib/src/text/line_checks.h"
#include "lib/src/text/line_splitter.h"
#include "lib/src/text/sink.h"

namespace tarnel {
namespace {

constexpr std::string_view lowered_note = "lowered";
constexpr std::string_view lowered_mark = " (lowered)";
// A tail longer than this is put on its own rather than copied into a row.
constexpr std::size_t short_tail = 4096;

const StemIndex* index_in(const AnalyseOptions& options) {
  return options.stems == nullptr ? nullptr : &index_of(*options.stems);
}

}  // namespace

std::string analysis_header(const AnalyseOptions& options) {
  std::string header =
      options.text
          ? "# Each line of text, numbered, then its words (letters and marks; digits and\n"
            "# punctuation are left out), each over its readings: the word cut into morphs,\n"
            "# and under them their gloss. A capitalised word is also read in lower case,\n"
            "# marked (lowered); a word that no stem of the list explains, (no reading).\n"
          : "# Each form, then each of its readings: the form cut into morphs, their gloss,\n"
            "# and the stem, agent, patient and prefix that build it; {a,b} is a or b, and\n"
            "# \"any 3rd person\" is any of the six third-person forms (and so on).\n";
  header +=
      "# Gloss: ORI orientational prefix, INV inverse marker, STEM the stem, 1>3 first\n"
      "# person acting on third (and so on), \u00D8 no suffix.\n";
  if (index_in(options) == nullptr)
    header += options.text
                  ? "# The stem is glossed STEM where only a set of stems is known.\n"
                  : "# t{a,o}\u2026 stands for every stem of t, then a or o as its last vowel, "
                    "then any\n# consonants or marks (no vowel); \u2205 is no prefix.\n";
  else if (options.text)
    header += "# Only stems of the stem list are given, glossed by their meanings.\n";
  else
    header += "# Only stems of the stem list are given; \u2205 is no prefix.\n";
  if (options.text && options.translations)
    header += "# Under the glosses of a line, its free translation in quotes.\n";
  return header;
}

std::string text_header(const AnalyseOptions& options) {
  if (options.tsv || options.format == GlossFormat::tsv) return analysis_tsv_header(options);
  if (options.format == GlossFormat::interlinear) return analysis_header(options);
  std::string header;
  StringGlossOutput out(header);
  GlossOptions gloss;
  gloss.translation_language = options.translation_language;
  gloss.language = options.language;
  gloss.gloss_language = options.gloss_language;
  GlossRenderer(options.format, std::move(gloss)).begin(out);
  return header;
}

std::string analysis_tsv_header(const AnalyseOptions& options) {
  std::string header = options.text ? "line\tword\ttoken\t" : "";
  header += "form\tstem\tagent\tpatient\tprefix";
  if (options.segment) header += "\tmorphs\tgloss";
  if (index_in(options) != nullptr && index_in(options)->has_meanings()) header += "\tmeaning";
  if (options.text) header += "\tnote";
  if (options.translations) header += "\ttranslation";
  header += '\n';
  return header;
}

Analyser::Analyser(AnalyseOptions options)
    : options_(std::move(options)),
      index_(index_in(options_)),
      list_(options_.stems),
      meaning_column_(index_ != nullptr && index_->has_meanings()),
      interlinear_(std::make_unique<Interlinear>(options_.width)),
      lines_(std::make_unique<LineSplitter>()) {
  if (!options_.text) return;
  if (options_.format == GlossFormat::tsv) options_.tsv = true;
  if (options_.tsv) options_.format = GlossFormat::tsv;
  if (options_.format != GlossFormat::interlinear && options_.format != GlossFormat::tsv) {
    GlossOptions gloss;
    gloss.translation_language = options_.translation_language;
    gloss.language = options_.language;
    gloss.gloss_language = options_.gloss_language;
    gloss_lines_ = std::make_unique<GlossLines>(options_.format, std::move(gloss));
  }
}

Analyser::~Analyser() = default;

template <typename OnEntry>
void Analyser::for_each_entry(OnEntry&& on_entry) {
  const auto chosen = [&](const Entry& entry) {
    if (options_.kept == nullptr || options_.kept->kept(entry_ordinal_++)) on_entry(entry);
  };
  for (const Reading& reading : readings_) {
    if (index_ == nullptr) {
      chosen(Entry{&reading, false, {}, {}});
      continue;
    }
    index_->for_each_in(reading.stems, [&](std::string_view stem, std::string_view meaning) {
      chosen(Entry{&reading, true, stem, meaning});
    });
  }
}

void Analyser::for_each_chosen(const std::function<void(const Entry&)>& on_entry) {
  for_each_entry(on_entry);
}

void Analyser::write(std::string_view input, Output& out, std::size_t number) {
  write_to(out, [&](Sink& sink) { write_input(input, sink, number); });
}

void Analyser::write_line(std::string_view line, std::optional<std::string_view> translation,
                          Output& out, std::size_t number) {
  write_to(out, [&](Sink& sink) { write_text_line(line, translation, sink, number); });
}

std::size_t Analyser::line_number() const {
  return lines_->line_number();
}

void Analyser::write_input(std::string_view input, Sink& sink, std::size_t number) {
  if (options_.text) {
    write_text(input, number, sink);
  } else {
    write_form(input, sink);
  }
}

void Analyser::cut_and_gloss(const Reading& reading, std::string_view label) {
  segmented_.clear();
  gloss_.clear();
  append_glossed(reading.morphs, reading.agent_person, reading.patient_person, label, segmented_,
                 gloss_);
}

void Analyser::cut_and_gloss(const Entry& entry) {
  const Reading& reading = *entry.reading;
  if (!entry.listed) {
    cut_and_gloss(reading, reading.stems.exact ? reading.stems.base : "STEM");
  } else if (entry.meaning.empty()) {
    cut_and_gloss(reading, entry.stem);
  } else {
    label_.clear();
    append_meaning_label(entry.meaning, label_);
    cut_and_gloss(reading, label_);
  }
}

void Analyser::write_form(std::string_view form, Sink& sink) {
  analyse(form, readings_);
  if (!options_.tsv) {
    write_person(form, sink);
    return;
  }
  if (write_tsv_rows({}, form, {}, sink) == 0) {
    write_no_reading_row({}, form, sink);
    if (index_ != nullptr) ++unread_;
  }
}

void Analyser::write_person(std::string_view form, Sink& sink) {
  sink.put(form);
  sink.put("\n");
  std::size_t shown = 0;
  for (const Reading& reading : readings_) {
    // How many stems of the list the reading holds: one glosses it, more
    // are STEM. Counted first, so that no list of them is ever kept.
    std::size_t found = 0;
    Entry first{&reading, false, {}, {}};
    if (index_ != nullptr) {
      index_->for_each_in(reading.stems, [&](std::string_view stem, std::string_view meaning) {
        if (found++ == 0) first = {&reading, true, stem, meaning};
      });
      if (found == 0) continue;
    }
    if (found > 1) first = {&reading, false, {}, {}};
    cut_and_gloss(first);
    for (std::string_view piece :
         {std::string_view("  "), std::string_view(segmented_), std::string_view("   "),
          std::string_view(gloss_), std::string_view("\n      stem ")})
      sink.put(piece);
    if (index_ != nullptr) {
      if (found > 1) sink.put("{");
      std::size_t i = 0;
      index_->for_each_in(reading.stems, [&](std::string_view stem, std::string_view meaning) {
        if (i++ > 0) sink.put(",");
        sink.put(stem);
        if (meaning.empty()) return;
        sink.put(" (");
        sink.put(meaning);
        sink.put(")");
      });
      if (found > 1) sink.put("}");
      scratch_.clear();
    } else {
      scratch_.clear();
      append_stem_set(reading.stems, scratch_);
    }
    scratch_ += ", agent ";
    append_argument_set(reading.agents, false, scratch_);
    scratch_ += ", patient ";
    append_argument_set(reading.patients, false, scratch_);
    scratch_ += ", prefix ";
    append_prefix_set(reading.prefixes, false, scratch_);
    scratch_ += '\n';
    sink.put(scratch_);
    ++shown;
  }
  if (shown == 0) {
    sink.put("  no reading\n");
    if (index_ != nullptr) ++unread_;
  }
}

std::size_t Analyser::write_tsv_rows(std::string_view lead, std::string_view form,
                                     std::string_view note, Sink& sink) {
  std::size_t rows = 0;
  for_each_entry([&](const Entry& entry) {
    make_tail(entry, note);
    if (entry.listed) {
      rows += write_flat_rows(lead, form, entry, sink);
    } else {
      write_set_row(lead, form, entry, sink);
      ++rows;
    }
  });
  return rows;
}

void Analyser::make_tail(const Entry& entry, std::string_view note) {
  tail_.clear();
  if (options_.segment) {
    cut_and_gloss(entry);
    tail_ += '\t';
    tail_ += segmented_;
    tail_ += '\t';
    tail_ += gloss_;
  }
  if (meaning_column_) {
    tail_ += '\t';
    tail_ += entry.meaning;
  }
  if (options_.text) {
    tail_ += '\t';
    tail_ += note;
  }
  if (options_.translations) {
    tail_ += '\t';
    if (translation_) tail_ += *translation_;
  }
}

void Analyser::write_set_row(std::string_view lead, std::string_view form, const Entry& entry,
                             Sink& sink) {
  const Reading& reading = *entry.reading;
  // A row's end is made whole before it is put, as each put is a call; the
  // form, and a long tail (the morphs and gloss of a long form), go in as
  // they are, so that no long text is copied twice.
  if (!lead.empty()) sink.put(lead);
  sink.put(form);
  scratch_.assign(1, '\t');
  append_stem_set(reading.stems, scratch_);
  scratch_ += '\t';
  append_argument_set(reading.agents, true, scratch_);
  scratch_ += '\t';
  append_argument_set(reading.patients, true, scratch_);
  scratch_ += '\t';
  append_prefix_set(reading.prefixes, true, scratch_);
  if (tail_.size() > short_tail) {
    sink.put(scratch_);
    sink.put(tail_);
    sink.put("\n");
    return;
  }
  scratch_ += tail_;
  scratch_ += '\n';
  sink.put(scratch_);
}

// With a stem list, one row per stem, agent, patient and prefix, as flat as
// a finite-state analyser prints them; tail_ ends each.
std::size_t Analyser::write_flat_rows(std::string_view lead, std::string_view form,
                                      const Entry& entry, Sink& sink) {
  const Reading& reading = *entry.reading;
  const std::string_view stem = entry.stem;
  const std::string_view tail = tail_;
  const std::size_t row_bound = lead.size() + form.size() + stem.size() + 48 + tail.size();
  // Short rows, the common case, are made in place; long ones a piece at a
  // time, so that no row is ever held whole.
  const bool in_place = row_bound * prefixes.size() <= Sink::buffer_bytes / 2;
  std::size_t rows = 0;
  for (std::size_t a = 0; a < arguments.size(); ++a) {
    if ((reading.agents & (1u << a)) == 0) continue;
    for (std::size_t p = 0; p < arguments.size(); ++p) {
      if ((reading.patients & (1u << p)) == 0) continue;
      if (!in_place) {
        for (std::size_t x = 0; x < prefixes.size(); ++x) {
          if ((reading.prefixes & (1u << x)) == 0) continue;
          for (std::string_view piece :
               {lead, form, std::string_view("\t"), stem, std::string_view("\t"), arguments_utf8[a],
                std::string_view("\t"), arguments_utf8[p], std::string_view("\t"), prefixes_utf8[x],
                tail, std::string_view("\n")})
            sink.put(piece);
          ++rows;
        }
        continue;
      }
      std::string& out = sink.rows();
      const std::size_t start = out.size();
      out.resize(start + prefixes.size() * row_bound);
      char* at = out.data() + start;
      for (std::size_t x = 0; x < prefixes.size(); ++x) {
        if ((reading.prefixes & (1u << x)) == 0) continue;
        at = put_bytes(at, lead);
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
      out.resize(static_cast<std::size_t>(at - out.data()));
      sink.line_done();
    }
  }
  return rows;
}

void Analyser::write_no_reading_row(std::string_view lead, std::string_view form, Sink& sink) {
  sink.put(lead);
  sink.put(form);
  sink.put("\t\t\t\t");
  if (options_.segment) sink.put("\t\t");
  if (meaning_column_) sink.put("\t");
  if (options_.text) sink.put("\tno reading");
  if (options_.translations) {
    sink.put("\t");
    if (translation_) sink.put(*translation_);
  }
  sink.put("\n");
}

void Analyser::write_text(std::string_view line, std::size_t number, Sink& sink) {
  std::optional<std::string_view> translation;
  if (options_.translations) {
    if (const std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
      translation = line.substr(tab + 1);
      line = line.substr(0, tab);
    }
  }
  write_text_line(line, translation, sink, number);
}

void Analyser::write_text_line(std::string_view line, std::optional<std::string_view> translation,
                               Sink& sink, std::size_t number) {
  translation_ = translation;
  const bool interlinear = !options_.tsv && gloss_lines_ == nullptr;
  // Only interlinear text against a list has labels. try_lock, never lock:
  // the list may be read by other threads, each writing its own text.
  std::unique_lock<std::mutex> list_labels;
  if (interlinear && list_ != nullptr) {
    list_labels = std::unique_lock<std::mutex>(data_of(*list_).labels_in_use, std::try_to_lock);
    if (list_labels.owns_lock()) {
      labels_ = &data_of(*list_).labels;
    } else {
      if (own_labels_ == nullptr) own_labels_ = std::make_unique<LabelCache>();
      labels_ = own_labels_.get();
    }
  }
  // Never left pointing at the list's cache once the lock is given back.
  const struct Forget {
    LabelCache*& labels;
    ~Forget() { labels = nullptr; }
  } forget{labels_};
  if (interlinear) interlinear_->begin_line(number, line, sink);
  if (gloss_lines_ != nullptr) gloss_lines_->begin_line(number, line, translation_, sink);
  std::size_t word = 0;
  for_each_word(line, [&](std::string_view token) { write_word(token, number, ++word, sink); });
  if (interlinear) interlinear_->end_line(sink, translation_);
  if (gloss_lines_ != nullptr) gloss_lines_->end_line(sink);
}

void Analyser::write_word(std::string_view token, std::size_t number, std::size_t word,
                          Sink& sink) {
  // The word in lower case is made only when it differs: a word may be as
  // long as the line.
  lowered_.clear();
  const bool capitalised = has_capital(token);
  if (capitalised) append_lowered(token, lowered_);
  entry_ordinal_ = 0;
  if (options_.kept != nullptr)
    options_.kept->choose(number, word, token, capitalised ? lowered_ : std::string_view(), index_,
                          sink);
  if (gloss_lines_ != nullptr) {
    gloss_lines_->begin_word(token, sink);
    write_gloss_word(token, capitalised);
    return;
  }
  if (options_.tsv) {
    lead_ = std::to_string(number);
    lead_ += '\t';
    lead_ += std::to_string(word);
    lead_ += '\t';
    lead_ += token;
    lead_ += '\t';
    analyse(token, readings_);
    std::size_t rows = write_tsv_rows(lead_, token, {}, sink);
    if (capitalised) {
      analyse(lowered_, readings_);
      rows += write_tsv_rows(lead_, lowered_, lowered_note, sink);
    }
    if (rows == 0) {
      write_no_reading_row(lead_, token, sink);
      ++unread_;
    }
    return;
  }
  interlinear_->begin_word(token, sink);
  analyse(token, readings_);
  std::size_t shown = 0;
  // The morphs are the word cut with hyphens, and a zero morph Ø after a
  // bare stem: their width follows from the word's, measured once. A
  // reading is cut and glossed once, whatever the number of its stems in
  // the list: each entry puts only its own label into the gloss.
  const auto show = [&](std::string_view read, std::string_view mark) {
    const std::size_t word_width = display_width_utf8(read);
    const std::size_t mark_width = display_width_utf8(mark);
    const Reading* cut = nullptr;  // the reading in segmented_ and gloss_
    std::size_t label_at = 0, morphs_width = 0, rest_width = 0;
    bool labelled = false;  // a morph of the reading is the stem, glossed by the label
    for_each_entry([&](const Entry& entry) {
      const Reading& reading = *entry.reading;
      if (&reading != cut) {
        cut = &reading;
        segmented_.clear();
        gloss_.clear();
        append_glossed(reading.morphs, reading.agent_person, reading.patient_person, {}, segmented_,
                       gloss_, label_at);
        labelled = label_at != std::string::npos;
        if (!labelled) label_at = gloss_.size();
        const Morphs& morphs = reading.morphs;
        const bool zero =
            morphs.count > 0 && morphs.items[morphs.count - 1].kind == MorphKind::stem;
        const std::size_t hyphens = morphs.count - 1 + (zero ? 1 : 0);
        morphs_width = word_width + hyphens + (zero ? 1 : 0);
        // Without the label the gloss is ASCII: ORI, INV, digits, > and -.
        rest_width = gloss_.size();
      }
      // The stem's label: its meaning, the stem itself, or STEM for a set.
      std::string_view label;
      std::size_t label_width = 0;
      if (labelled && !entry.listed) {
        label = reading.stems.exact ? reading.stems.base : std::string_view("STEM");
        label_width = display_width_utf8(label);
      } else if (labelled) {
        const LabelCache::Label& listed = labels_->label_of(entry.stem, entry.meaning);
        label = listed.source == nullptr ? entry.stem : std::string_view(listed.text);
        label_width = listed.width;
      }
      const std::string_view gloss = gloss_;
      interlinear_->add_reading(segmented_, morphs_width,
                                {gloss.substr(0, label_at), label, gloss.substr(label_at), mark},
                                rest_width + label_width + mark_width, sink);
      ++shown;
    });
  };
  show(token, {});
  if (capitalised) {
    analyse(lowered_, readings_);
    show(lowered_, lowered_mark);
  }
  if (shown == 0) {
    interlinear_->add_reading("?", "(no reading)", {}, sink);
    ++unread_;
  }
  interlinear_->end_word(sink);
}

void Analyser::line(const Line& read, Sink& sink) {
  Line line = read;
  if (!line.too_long && options_.circumflex != nullptr) {
    // Decomposing adds a byte a letter: the line stays within the limit.
    const auto decomposed = options_.circumflex->apply_within(line.bytes, max_line_bytes);
    line.too_long = !decomposed;
    line.bytes = decomposed.value_or(std::string_view());
  }
  std::optional<std::string> reason;
  if (options_.text) {
    if (line.too_long) {
      reason = too_long_reason();
    } else {
      reason = check_utf8(line.bytes, "the line");
    }
    if (const std::size_t tab = line.bytes.find('\t');
        !reason && options_.translations && tab != std::string_view::npos) {
      const std::string_view translation = line.bytes.substr(tab + 1);
      if (translation.find('\t') != std::string_view::npos)
        reason = "a translation cannot hold a TAB: its rows would have more fields";
      else
        reason =
            formats::translation_problem(options_.format, line.bytes.substr(0, tab), translation);
    }
  } else {
    reason = unreadable_text_line(line, "form");
  }
  if (reason) {
    ++bad_lines_;
    report_line(sink, line, *reason);
    return;
  }
  write_input(line.bytes, sink, line.number);
  sink.line_done();
}

void Analyser::feed(std::string_view chunk, Output& out) {
  write_to(out, [&](Sink& sink) { lines_->feed(chunk, [&](const Line& l) { line(l, sink); }); });
}

void Analyser::finish(Output& out) {
  write_to(out, [&](Sink& sink) {
    lines_->finish([&](const Line& l) { line(l, sink); });
    if (options_.kept != nullptr && options_.text) {
      SinkOutput into(sink);
      options_.kept->finish(into);
    }
    if (gloss_lines_ != nullptr) gloss_lines_->end(sink);
  });
}

std::size_t Analyser::undecided() const {
  return gloss_lines_ != nullptr ? gloss_lines_->undecided() : 0;
}

}  // namespace tarnel
