// Forms back to readings: every stem, agent, patient and prefix that builds
// a given form, over the thirteen argument forms and the eight prefixes.
// Works on UTF-8, as the bulk builder does; every text is valid UTF-8.
//
// A stem's tail after its last vowel never reaches a form, so a reading
// describes a set of stems exactly: a base, the vowels its last vowel can
// be, any run of non-vowel code points after it, and the one stem that the
// əɣ rule adds or takes away (a stem ending in "əɣ" builds as if it ended
// in "u"). Third-on-third readings give one exact stem.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inventories.h"
#include "engine/morphs.h"
#include "engine/pairing.h"

namespace tarnel {

// Positions in a menu as bits: bit i for position i.
using MenuSet = std::uint16_t;

struct StemSet {
  // What the əɣ rule does to an open set: nothing, or the one stem
  // base + "əɣ" added to it or taken from it.
  enum class SchwaGamma : std::uint8_t { none, added, excluded };

  bool exact = false;
  std::string_view base;    // exact: the stem itself; open: what comes before the last vowel
  std::uint8_t vowels = 0;  // open: positions in `vowels` the last vowel can be, as bits
  SchwaGamma schwa_gamma = SchwaGamma::none;

  // Whether the stem (valid UTF-8) is in the set.
  bool contains(std::string_view stem) const;
};

struct Reading {
  StemSet stems;
  Pairing pairing;
  Person agent_person = Person::none;
  Person patient_person = Person::none;
  MenuSet agents = 0;    // argument-menu positions
  MenuSet patients = 0;  // argument-menu positions
  MenuSet prefixes = 0;  // prefix-menu positions
  Morphs morphs;         // views into the analysed form
};

// Every reading of the form, in a fixed order: third on third first, then
// direct, then inverse, each by prefix-menu order. Views in the readings
// point into `form`. Clears `readings` first and reuses its storage.
void analyse(std::string_view form, std::vector<Reading>& readings);
std::vector<Reading> analyse(std::string_view form);

}  // namespace tarnel
