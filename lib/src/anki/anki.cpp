/*
 * Writes text that Anki can import: header lines, then one line of four TAB-separated fields per
 * form. anki_note() makes a single note from chosen arguments, while AnkiDeck expands whole stems,
 * given one by one or as lines of a stream. Both ways end in append_note(), so a form gets the
 * same line either way. For a stream, feed() takes the chunks in order and finish() must follow
 * the last one. A note's GUID comes from the stem and the choices alone, so that a later import
 * can match it to the note already there.
 */
#include <array>
#include <cstdint>
#include <tarnel/anki.hpp>
#include <tarnel/features.hpp>
#include <tarnel/stem_list.hpp>

#include "engine/gloss.h"
#include "engine/grammar_utf8.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "lib/src/forms/form_features.h"
#include "lib/src/text/line_checks.h"
#include "lib/src/text/line_splitter.h"
#include "lib/src/text/sink.h"

namespace tarnel {
namespace {

constexpr std::string_view tag_prefix = "tarnel::";
constexpr std::string_view line_break = "<br>";

// The first control character (C0, DEL or C1) of valid UTF-8, as its code
// point's text; nothing when there is none.
std::optional<std::string> control_in(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    // A byte below 0x80 is a whole character in UTF-8, so one byte is enough to name it.
    if (byte < 0x20 || byte == 0x7F) return code_points(utf8.substr(at, 1));
    // C1 controls, U+0080 to U+009F, are written as C2 80 to C2 9F. So C2 85 is caught, while C2
    // A0, the no-break space, passes. In valid UTF-8 the second byte is at least 0x80, so the
    // lower bound needs no test.
    if (byte == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) <= 0x9F)
      return code_points(utf8.substr(at, 2));
  }
  return std::nullopt;
}

// The tags of a note: its pairing's direction first, then its persons, then
// the other features, each under tarnel::.
void append_tags(std::uint32_t features, std::size_t agent, std::size_t patient, std::string& out) {
  // These bits are named first and then skipped in the loop below, so that a direction is not
  // tagged twice.
  constexpr std::uint32_t directions = feature_direct | feature_inverse | feature_third_on_third;
  out += tag_prefix;
  out += feature_name(features & directions);
  out += ' ';
  out += tag_prefix;
  out += person_pairing(agent, patient);
  for (std::size_t bit = 0; bit < feature_count; ++bit) {
    const std::uint32_t feature = std::uint32_t{1} << bit;
    if ((features & feature) == 0 || (feature & directions) != 0) continue;
    out += ' ';
    out += tag_prefix;
    out += feature_name(feature);
  }
}

// One note line: Front, Back, Tags and GUID, each field escaped.
void append_note(const PreparedStem& stem, std::string_view meaning, std::size_t agent,
                 std::size_t patient, std::string_view prefix, std::string_view form,
                 std::string_view morphs, std::string_view gloss, std::string& out) {
  const std::string_view agent_text = arguments_utf8.at(agent);
  const std::string_view patient_text = arguments_utf8.at(patient);
  // Front: the stem (with its meaning) and the choices that make the form.
  append_html_escaped(stem.stem(), out);
  if (!meaning.empty()) {
    out += " (";
    append_html_escaped(meaning, out);
    out += ')';
  }
  out += line_break;
  out += "agent ";
  append_html_escaped(agent_text, out);
  out += ", patient ";
  append_html_escaped(patient_text, out);
  if (prefix.empty()) {
    out += ", no prefix";
  } else {
    out += ", prefix ";
    append_html_escaped(prefix, out);
  }
  out += '\t';
  // Back: the form, its morphs, their gloss, and why.
  std::string reason;
  // One call gives both the features, used for the tags, and the reason, used on the back, so it
  // has to run before either is written.
  const std::uint32_t features = features_of_built(stem, form, agent, patient, prefix, &reason);
  append_html_escaped(form, out);
  out += line_break;
  append_html_escaped(morphs, out);
  out += line_break;
  append_html_escaped(gloss, out);
  out += line_break;
  append_html_escaped(reason, out);
  out += '\t';
  append_tags(features, agent, patient, out);
  out += '\t';
  // The GUID takes the raw texts, not the escaped ones, and leaves the meaning out. Correcting a
  // meaning therefore keeps the note's identity, while another prefix makes another note.
  out += anki_guid(stem.stem(), agent_text, patient_text, prefix);
  out += '\n';
}

}  // namespace

std::optional<std::string> anki_deck_problem(std::string_view deck) {
  // control_in() relies on valid UTF-8, so this check must come first.
  if (auto reason = check_utf8(deck, "deck name")) return reason;
  if (auto control = control_in(deck))
    return "a deck name cannot hold the control character " + *control +
           ": it would break the header line";
  return std::nullopt;
}

// The name goes in unchecked, and a line break in it would start a new header line, so callers
// pass it through anki_deck_problem() first. An empty name picks the default deck.
std::string anki_header(std::string_view deck) {
  std::string out =
      "#separator:Tab\n"
      "#html:true\n"
      "#notetype:Basic (and reversed card)\n"
      "#deck:";
  out += deck.empty() ? anki_default_deck : deck;
  // Column numbers count from 1 and must agree with the order in which append_note() writes its
  // fields: Front, Back, Tags, GUID.
  out +=
      "\n"
      "#columns:Front\tBack\tTags\tGUID\n"
      "#tags column:3\n"
      "#guid column:4\n";
  return out;
}

// A 64-bit FNV-1a hash of the four texts, written in base 62 after "tn", 13 characters in all.
// Changing the hash, the separator, the digits or their order would give existing notes new GUIDs,
// and an import would no longer match them.
std::string anki_guid(std::string_view stem, std::string_view agent, std::string_view patient,
                      std::string_view prefix) {
  constexpr std::uint64_t offset_basis = 14695981039346656037ULL;
  constexpr std::uint64_t prime = 1099511628211ULL;
  std::uint64_t hash = offset_basis;
  const auto add = [&](std::string_view bytes) {
    for (const char c : bytes) {
      // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
      // sign-extended and flip the upper bits too.
      hash ^= static_cast<unsigned char>(c);
      // Unsigned overflow wraps modulo 2^64, as the hash requires.
      hash *= prime;
    }
  };
  const std::array<std::string_view, 4> parts = {stem, agent, patient, prefix};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The separator keeps the borders between the parts in the hash: without it "ab" then "c"
    // would hash the same as "a" then "bc".
    if (i > 0) add("\x1F");
    add(parts.at(i));
  }
  constexpr std::string_view digits =
      "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  constexpr std::size_t width = 11;  // 62^11 > 2^64
  std::string out = "tn";
  out.resize(out.size() + width);
  // Fills from the right, lowest digit first, and pads with zeros on the left. A hash of 63 gives
  // the digits 1 and 1, so the text ends in "11" after nine zeros.
  for (std::size_t i = out.size(); i > out.size() - width; --i) {
    out[i - 1] = digits[hash % digits.size()];
    hash /= digits.size();
  }
  return out;
}

// Copies plain text in whole runs and puts an entity in place of each special character. For "a<b"
// the run "a" is copied, then "&lt;", and the last append adds "b". TAB, CR and LF are replaced as
// well, since a raw one would end the field or the line.
void append_html_escaped(std::string_view text, std::string& out) {
  std::size_t plain = 0;  // the start of the run not yet copied
  for (std::size_t at = 0; at < text.size(); ++at) {
    std::string_view entity;
    switch (text[at]) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '"':
        entity = "&quot;";
        break;
      case '\'':
        entity = "&#39;";
        break;
      case '\t':
        entity = "&#9;";
        break;
      case '\r':
        entity = "&#13;";
        break;
      case '\n':
        entity = "&#10;";
        break;
      default:
        // Continues the for loop, not the switch, so a plain character just lengthens the current
        // run.
        continue;
    }
    out.append(text, plain, at - plain);
    out += entity;
    plain = at + 1;
  }
  out.append(text, plain, text.size() - plain);
}

// Gives nothing for an empty stem or for choices that build no form; the caller has to ask
// features_of() which it was.
std::optional<std::string> anki_note(std::string_view stem, std::string_view meaning,
                                     std::optional<std::size_t> agent,
                                     std::optional<std::size_t> patient, std::string_view prefix) {
  if (stem.empty()) return std::nullopt;
  const PreparedStem prepared(stem);
  std::string form;
  // The agent and patient are dereferenced below without a test of their own, which relies on a
  // missing one never building a form.
  if (prepared.append_form(pairing_of(agent, patient), prefix, form) != Built::form)
    return std::nullopt;
  std::string label, morphs, gloss;
  append_meaning_label(meaning, label);
  append_glossed_form(prepared, form, *agent, *patient, prefix, morphs, gloss, label);
  std::string note;
  append_note(prepared, meaning, *agent, *patient, prefix, form, morphs, gloss, note);
  return note;
}

AnkiDeck::AnkiDeck(std::optional<Choice> only_prefix, CircumflexOption* circumflex)
    : expansion_(only_prefix, true),
      circumflex_(circumflex),
      lines_(std::make_unique<LineSplitter>()) {}

// Defined here, where LineSplitter is a complete type, as deleting the splitter requires.
AnkiDeck::~AnkiDeck() = default;

std::size_t AnkiDeck::line_number() const {
  return lines_->line_number();
}

// Goes around the line splitter and does not check the stem, so a caller with unchecked input asks
// ExpandConverter::stem_problem() first.
std::size_t AnkiDeck::write_stem(std::string_view stem, std::string_view meaning, Output& out) {
  OutputSink sink(out);
  const std::size_t notes = write_notes(stem, meaning, sink);
  sink.done();
  return notes;
}

std::size_t AnkiDeck::write_notes(std::string_view stem, std::string_view meaning, Sink& sink) {
  // Prepared once and shared by all the rows of the stem.
  const PreparedStem prepared(stem);
  // Out of memory stops the run; only whole notes go out.
  WholeRows whole(sink.rows());
  return expansion_.expand_stem(stem, meaning, [&](const ExpandConverter::Row& row) {
    append_note(prepared, meaning, row.agent, row.patient, row.prefix_text, row.form, row.morphs,
                row.gloss, sink.rows());
    sink.line_done();
    // Comes after the row is complete, so a row cut short by a failure is never committed.
    whole.commit();
    return true;
  });
}

// A line as --expand reads it: a stem, or a stem, a TAB and its meaning.
void AnkiDeck::read(const Line& line, Sink& sink) {
  std::string_view stem, meaning;
  // A bad line is counted and reported, and the run goes on with the next one.
  if (auto reason = read_stem_line(line, circumflex_, false, stem, meaning)) {
    ++bad_rows_;
    report_line(sink, line, *reason);
    return;
  }
  write_notes(stem, meaning, sink);
}

// A chunk may end in the middle of a line; the splitter carries the rest over to the next call.
void AnkiDeck::feed(std::string_view chunk, Output& out) {
  write_to(out,
           [&](Sink& sink) { lines_->feed(chunk, [&](const Line& line) { read(line, sink); }); });
}

// A last line without a line break is read here, so leaving this call out would lose its notes.
void AnkiDeck::finish(Output& out) {
  write_to(out, [&](Sink& sink) { lines_->finish([&](const Line& line) { read(line, sink); }); });
}

}  // namespace tarnel
