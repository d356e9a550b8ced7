// Decks for Anki's text import (2.1.54 and later): one note per form of a
// stem list's expansion, its front the stem and persons, its back the form,
// its morphs and gloss and why it is so. Each note's GUID comes from its
// stem, agent, patient and prefix alone, so a deck exported again (with a
// meaning corrected, say) updates the notes already imported in place, and
// their scheduling stays.
//
// The file: UTF-8; the header lines of anki_header(); then one line per
// note, TAB-separated: Front, Back (both HTML, every text in them escaped:
// & < > " ' and TAB, CR, LF as character references), Tags (tarnel::
// followed by each feature's name and the persons, "tarnel::inverse
// tarnel::3>1 tarnel::prefix …") and GUID (anki_guid()).
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tarnel/choices.hpp>
#include <tarnel/circumflex_option.hpp>
#include <tarnel/expand.hpp>
#include <tarnel/output.hpp>

namespace tarnel {

inline constexpr std::string_view anki_default_deck = "Tarnel verbs";

// Why `deck` cannot name a deck in the header: it is not UTF-8, or holds a
// control character (C0, DEL or C1), which would end or bend the header
// line. Nothing when it can (the empty name stands for anki_default_deck).
TARNEL_API std::optional<std::string> anki_deck_problem(std::string_view deck);

// The header lines, for a deck name that anki_deck_problem passes.
TARNEL_API std::string anki_header(std::string_view deck = {});

// The GUID of the note of this stem, agent, patient and prefix (the UTF-8
// of each as chosen): "tn" and 11 base-62 digits (0-9, A-Z, a-z, most
// significant first) of the 64-bit FNV-1a hash (offset basis
// 14695981039346656037, prime 1099511628211) of the four texts joined by
// the byte 0x1F, which no stem or menu text holds.
TARNEL_API std::string anki_guid(std::string_view stem, std::string_view agent,
                                 std::string_view patient, std::string_view prefix);

// Appends `text` with & < > " ' escaped as HTML and TAB, CR and LF as
// character references, so that it is one field's text whatever it holds.
TARNEL_API void append_html_escaped(std::string_view text, std::string& out);

// The note line (with its LF) of `stem` (valid UTF-8, with `meaning`, which
// stem_entry_problem passes) for this agent and patient (argument-menu
// positions, nothing for a text that is none) and prefix (its UTF-8);
// nothing when that gives no form.
TARNEL_API std::optional<std::string> anki_note(std::string_view stem, std::string_view meaning,
                                                std::optional<std::size_t> agent,
                                                std::optional<std::size_t> patient,
                                                std::string_view prefix);

// The notes of a stem list: every row --expand gives, in its order, one
// note a row. Only the public members are exported.
class AnkiDeck {
 public:
  // `only_prefix`: the one prefix to expand with; every prefix when absent.
  // `circumflex`: decomposes each stem (not its meaning) first when on.
  TARNEL_API explicit AnkiDeck(std::optional<Choice> only_prefix = std::nullopt,
                               CircumflexOption* circumflex = nullptr);
  TARNEL_API ~AnkiDeck();
  AnkiDeck(const AnkiDeck&) = delete;
  AnkiDeck& operator=(const AnkiDeck&) = delete;

  // Lines of a stem list ("stem" or "stem TAB meaning") in, notes out; a
  // line that cannot be read is reported as "line N: reason", as --expand
  // reports it. The header is not written: anki_header() goes first.
  TARNEL_API void feed(std::string_view chunk, Output& out);
  TARNEL_API void finish(Output& out);
  bool had_bad_rows() const { return bad_rows_ > 0; }
  TARNEL_API std::size_t line_number() const;

  // The notes of `stem` with `meaning`, which ExpandConverter::stem_problem
  // passes. Gives how many.
  TARNEL_API std::size_t write_stem(std::string_view stem, std::string_view meaning, Output& out);

 private:
  void read(const Line& line, Sink& sink);
  std::size_t write_notes(std::string_view stem, std::string_view meaning, Sink& sink);

  ExpandConverter expansion_;
  CircumflexOption* circumflex_ = nullptr;
  std::unique_ptr<LineSplitter> lines_;
  std::size_t bad_rows_ = 0;
};

}  // namespace tarnel
