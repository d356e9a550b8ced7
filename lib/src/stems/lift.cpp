// LIFT lexicons read with expat, Debian's streaming XML parser: events
// come as the bytes arrive, and only the entry being read is held (its id,
// its stem, its meaning), each capped, so that a lexicon of any size reads
// in bounded memory. Expat never loads an external DTD or entity here, and
// a document that declares an entity at all is stopped at the declaration:
// a lexicon needs none, and nested entities are how a few bytes expand to
// gigabytes.
#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <string_view>
#include <tarnel/lift.hpp>

#include "lib/src/stems/stems.h"
#include "lib/src/text/line_checks.h"

namespace tarnel {

bool is_lift_file(std::string_view path, std::string_view first_bytes) {
  constexpr std::string_view extension = ".lift";
  if (path.size() > extension.size()) {
    std::string tail(path.substr(path.size() - extension.size()));
    std::transform(tail.begin(), tail.end(), tail.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    if (tail == extension) return true;
  }
  return lift_by_first_bytes(first_bytes).value_or(false);
}

std::optional<bool> lift_by_first_bytes(std::string_view first) {
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  if (first.size() < mark.size() && mark.starts_with(first)) return std::nullopt;
  if (first.starts_with(mark)) first.remove_prefix(mark.size());
  const std::size_t text = first.find_first_not_of(" \t\r\n");
  if (text == std::string_view::npos) return std::nullopt;
  first.remove_prefix(text);
  for (const std::string_view start : {"<?", "<!", "<lift"}) {
    if (first.starts_with(start)) return true;
    if (start.starts_with(first)) return std::nullopt;  // it may yet be
  }
  return false;
}

namespace {

// Where the reader is in the document: only the elements a stem or its
// meaning comes from are followed.
enum class Place : unsigned char {
  outside,      // not in an entry
  entry,        // in an entry, outside what is read
  form,         // in the lexical unit's form being read
  form_text,    // in its text
  sense,        // in the sense being read
  gloss,        // in a gloss in the gloss language
  gloss_text,   // in its text
  passed_over,  // in an element of the entry that is not read
};

std::string_view attribute(const XML_Char** attributes, std::string_view name) {
  for (const XML_Char** a = attributes; a[0] != nullptr; a += 2)
    if (name == a[0]) return a[1];
  return {};
}

}  // namespace

struct LiftReader::State {
  LiftOptions options;
  OnEntry on_entry;
  OnRefusedLine on_refused;
  XML_Parser parser = nullptr;
  bool stopped = false;
  std::string stop_reason;  // set by a handler that stops the parser
  std::size_t kept = 0, refused = 0, passed_over = 0;
  unsigned long long fed = 0;         // bytes given so far
  unsigned long long last_event = 0;  // where the last event was
  std::size_t depth = 0;              // of the element now open; the root is 1

  // The entry being read.
  Place place = Place::outside;
  std::size_t passed_depth = 0;     // the depth of the sense being read
  Place previous = Place::outside;  // the place an element passed over is in
  std::size_t passed_at = 0;        // its depth
  std::size_t entry_line = 0;
  std::string id;
  bool has_form = false;    // a form in the language is chosen
  bool form_taken = false;  // the form being read is the chosen one
  std::string stem;
  bool sense_seen = false;  // the sense that gives the meaning is read
  bool sense_kept = false;  // ... and is of the category
  std::string sense_category;
  std::string meaning;
  std::string gloss;  // the gloss being read
  bool too_long = false;

  void note_event() {
    last_event = static_cast<unsigned long long>(XML_GetCurrentByteIndex(parser));
  }

  void stop(std::string reason) {
    if (stopped) return;
    stop_reason = std::move(reason);
    XML_StopParser(parser, XML_FALSE);
  }

  void append_capped(std::string& to, const XML_Char* text, int length) {
    const auto size = static_cast<std::size_t>(length);
    if (to.size() + size > max_line_bytes) {
      too_long = true;
      return;
    }
    to.append(text, size);
  }

  std::string named() const {
    return id.empty() ? std::string("an entry with no id") : "entry \"" + id + "\"";
  }

  void refuse(std::size_t line, const std::string& reason) {
    ++refused;
    if (on_refused) on_refused(line, reason);
  }

  void start_entry(const XML_Char** attributes) {
    place = Place::entry;
    entry_line = static_cast<std::size_t>(XML_GetCurrentLineNumber(parser));
    id.assign(attribute(attributes, "id"));
    if (id.size() > 200) id = id.substr(0, 200) + "\u2026";
    has_form = form_taken = false;
    stem.clear();
    sense_seen = sense_kept = false;
    meaning.clear();
    too_long = false;
    if (!attribute(attributes, "dateDeleted").empty()) {
      refuse(entry_line, named() + ": marked deleted");
      previous = Place::outside;
      place = Place::passed_over;
      passed_at = depth;
    }
  }

  void end_entry() {
    place = Place::outside;
    if (!options.category.empty() && !sense_kept) {
      ++passed_over;  // not of the category asked for: passed over, not refused
      return;
    }
    if (!has_form) {
      refuse(entry_line,
             named() + ": no lexical unit" +
                 (options.language.empty() ? std::string() : " in \"" + options.language + "\""));
      return;
    }
    if (too_long) {
      refuse(entry_line, named() + ": " + too_long_reason());
      return;
    }
    // Spaces around a meaning are layout, as in a stem line.
    std::string_view shown = meaning;
    while (shown.starts_with(' ')) shown.remove_prefix(1);
    while (shown.ends_with(' ')) shown.remove_suffix(1);
    std::optional<std::string> reason = stem_entry_problem(stem, shown);
    if (!reason) reason = on_entry(stem, shown);
    if (reason) {
      refuse(entry_line, named() + ": " + *reason);
      return;
    }
    ++kept;
  }

  void start(const XML_Char* name_text, const XML_Char** attributes) {
    note_event();
    ++depth;
    const std::string_view name = name_text;
    if (depth == 1) {
      if (name != "lift")
        stop("not a LIFT lexicon: its root element is <" + std::string(name) + ">");
      return;
    }
    switch (place) {
      case Place::outside:
        if (depth == 2 && name == "entry") start_entry(attributes);
        return;
      case Place::entry:
        if (name == "lexical-unit" || name == "text") return;  // followed
        if (name == "form" && depth == 4 && !has_form) {
          const std::string_view lang = attribute(attributes, "lang");
          if (options.language.empty() || lang == options.language) {
            has_form = form_taken = true;
            stem.clear();
            place = Place::form;
          }
          return;
        }
        if (name == "sense" && depth == 3 && !sense_seen) {
          sense_category.clear();
          gloss.clear();
          place = Place::sense;
          passed_depth = depth;
          meaning.clear();
          return;
        }
        break;
      case Place::form:
        if (name == "text") {
          place = Place::form_text;
          return;
        }
        break;
      case Place::form_text:
      case Place::gloss_text:
        return;  // a span inside the text: its characters are the text's
      case Place::sense:
        if (depth == passed_depth + 1 && name == "grammatical-info") {
          sense_category.assign(attribute(attributes, "value"));
          return;
        }
        if (depth == passed_depth + 1 && name == "gloss" &&
            attribute(attributes, "lang") == options.gloss_language) {
          gloss.clear();
          place = Place::gloss;
          return;
        }
        if (name == "text") return;
        break;
      case Place::gloss:
        if (name == "text") {
          place = Place::gloss_text;
          return;
        }
        break;
      case Place::passed_over:
        return;
    }
    // Anything else in an entry is passed over with what it holds.
    if (place == Place::entry || place == Place::sense || place == Place::form ||
        place == Place::gloss) {
      previous = place;
      place = Place::passed_over;
      passed_at = depth;
    }
  }

  void end(const XML_Char* name_text) {
    note_event();
    const std::string_view name = name_text;
    const std::size_t closing = depth--;
    switch (place) {
      case Place::outside:
        return;
      case Place::passed_over:
        if (closing == passed_at) place = previous;
        return;
      case Place::entry:
        if (closing == 2) end_entry();
        return;
      case Place::form_text:
        if (name == "text") place = Place::form;
        return;
      case Place::form:
        if (name == "form") place = Place::entry;
        return;
      case Place::gloss_text:
        if (name == "text") place = Place::gloss;
        return;
      case Place::gloss:
        if (name == "gloss") {
          if (!meaning.empty()) meaning += "; ";
          if (meaning.size() + gloss.size() > max_line_bytes)
            too_long = true;
          else
            meaning += gloss;
          place = Place::sense;
        }
        return;
      case Place::sense:
        if (closing == passed_depth && name == "sense") {
          place = Place::entry;
          if (options.category.empty() || sense_category == options.category) {
            sense_seen = true;
            sense_kept = true;
          } else {
            meaning.clear();  // a sense of another category gives no meaning
          }
        }
        return;
    }
  }

  void characters(const XML_Char* text, int length) {
    note_event();
    if (place == Place::form_text) append_capped(stem, text, length);
    if (place == Place::gloss_text) append_capped(gloss, text, length);
  }

  // Stops at the first entity declared, before any is expanded.
  void entity_declared() {
    stop("entity declarations are refused: a lexicon needs none, and their expansion has no bound");
  }

  bool check(XML_Status status) {
    if (status == XML_STATUS_OK) {
      // Expat holds a tag, a comment or a declaration whole until it ends:
      // one that runs on past the bound is refused, not held.
      if (fed - last_event > max_token_bytes + (std::size_t{1} << 16)) {
        stopped = true;
        refuse(static_cast<std::size_t>(XML_GetCurrentLineNumber(parser)),
               "a tag, comment or declaration over " + std::to_string(max_token_bytes >> 20) +
                   " MiB: not read on");
        return false;
      }
      return true;
    }
    stopped = true;
    const auto line = static_cast<std::size_t>(XML_GetCurrentLineNumber(parser));
    if (!stop_reason.empty()) {
      refuse(line, stop_reason);
    } else {
      refuse(line, std::string("not well-formed XML: ") +
                       XML_ErrorString(XML_GetErrorCode(parser)) + "; not read on");
    }
    return false;
  }
};

namespace {

LiftReader::State& state_of(void* data) {
  return *static_cast<LiftReader::State*>(data);
}

}  // namespace

LiftReader::LiftReader(LiftOptions options, OnEntry on_entry, OnRefusedLine on_refused)
    : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.options = std::move(options);
  state.on_entry = std::move(on_entry);
  state.on_refused = std::move(on_refused);
  state.parser = XML_ParserCreate(nullptr);
  if (state.parser == nullptr) {
#if defined(__cpp_exceptions)
    throw std::bad_alloc();
#else
    std::abort();  // as any allocation that fails in a build without exceptions
#endif
  }
  XML_SetUserData(state.parser, state_.get());
  XML_SetElementHandler(
      state.parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        state_of(data).start(name, attributes);
      },
      [](void* data, const XML_Char* name) { state_of(data).end(name); });
  XML_SetCharacterDataHandler(state.parser, [](void* data, const XML_Char* text, int length) {
    state_of(data).characters(text, length);
  });
  XML_SetEntityDeclHandler(state.parser, [](void* data, const XML_Char*, int, const XML_Char*, int,
                                            const XML_Char*, const XML_Char*, const XML_Char*,
                                            const XML_Char*) { state_of(data).entity_declared(); });
  // Never the external DTD, nor any parameter entity.
  XML_SetParamEntityParsing(state.parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

LiftReader::~LiftReader() {
  if (state_->parser != nullptr) XML_ParserFree(state_->parser);
}

bool LiftReader::feed(std::string_view bytes) {
  State& state = *state_;
  if (state.stopped) return false;
  // Expat takes an int length: big pieces go in parts.
  constexpr std::size_t most = std::size_t{1} << 20;
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), most);
    state.fed += size;
    if (!state.check(XML_Parse(state.parser, bytes.data(), static_cast<int>(size), XML_FALSE)))
      return false;
    bytes.remove_prefix(size);
  }
  return true;
}

void LiftReader::finish() {
  State& state = *state_;
  if (state.stopped) return;
  if (!state.check(XML_Parse(state.parser, "", 0, XML_TRUE))) return;
  state.stopped = true;
  if (!state.options.category.empty() && state.kept == 0 && state.passed_over > 0)
    state.refuse(static_cast<std::size_t>(XML_GetCurrentLineNumber(state.parser)),
                 "no entry has a sense of category \"" + state.options.category + "\"");
}

std::size_t LiftReader::kept() const {
  return state_->kept;
}

std::size_t LiftReader::refused() const {
  return state_->refused;
}

}  // namespace tarnel
