// Stem lists read from a lexicon in LIFT (the Lexicon Interchange Format,
// 0.13), as FLEx exports one: each entry's lexical unit is a stem, and the
// glosses of its first sense are the stem's meaning. Read as a stream,
// piece by piece, so that memory stays bounded whatever the lexicon's
// size; a document that declares entities is refused, since a lexicon
// needs none and their expansion has no bound.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/stem_list.hpp>

namespace tarnel {

struct LiftOptions {
  // The writing system of the stems: the lexical unit's form in this
  // language. Empty: each entry's first form, whatever its language.
  std::string language;
  // The writing system of the meanings: the sense's glosses in it.
  std::string gloss_language = "en";
  // Only the senses of this grammatical category (grammatical-info's value,
  // "Verb" say) count, and an entry with none is passed over. Empty: every
  // sense.
  std::string category;
};

// Whether a stem list file is a LIFT lexicon: its name ends in ".lift", or
// its first bytes (after a byte-order mark and white space) open XML ("<?",
// "<!" or "<lift"), which no stem line does. A file opening XML with a
// root other than lift is then refused by the reader.
TARNEL_API bool is_lift_file(std::string_view path, std::string_view first_bytes);

// Reads a LIFT document given piece by piece. Each entry kept gives its
// stem and meaning to `on_entry`, which answers with the reason it refuses
// them, or nothing; every entry refused, and a document that cannot be
// read on, is reported to `on_refused` with the line the entry starts on
// (or the line of the fault) and the reason, naming the entry by its id.
class TARNEL_API LiftReader {
 public:
  using OnEntry =
      std::function<std::optional<std::string>(std::string_view stem, std::string_view meaning)>;

  LiftReader(LiftOptions options, OnEntry on_entry, OnRefusedLine on_refused);
  ~LiftReader();
  LiftReader(const LiftReader&) = delete;
  LiftReader& operator=(const LiftReader&) = delete;

  // Reads the next bytes of the document. Gives false once reading has
  // stopped: the document is not well-formed XML, not LIFT, declares
  // entities, or holds a single tag or comment over max_token_bytes (reported).
  bool feed(std::string_view bytes);
  // The document has ended: an unfinished one is reported.
  void finish();

  // Entries kept and refused so far (a stop counts as one refused).
  std::size_t kept() const;
  std::size_t refused() const;

  // The most of the document held at once: a tag, a comment, or a stem or
  // meaning (as a stem line, max_line_bytes).
  static constexpr std::size_t max_token_bytes = std::size_t{1} << 22;

  struct State;  // the parser's, opaque

 private:
  std::unique_ptr<State> state_;
};

}  // namespace tarnel
