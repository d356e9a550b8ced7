// Readings written out as text, the same for every front end: a stem set
// as "t{a,o}…", and a set of menu entries as "{a,b}" or a person's name.
#pragma once

#include <string>

#include "engine/analyse.h"

namespace tarnel {

// A stem set: the stem itself, or "t{a,o}…" for t, then a or o as the last
// vowel, then any run of non-vowels, with " or X" / " except X" for the one
// stem the əɣ rule adds or takes away.
void append_stem_set(const StemSet& set, std::string& out);

// A set of argument-menu positions: the entry alone, or "{a,b}". For a
// person to read (`tsv` false), every argument form of one person is named
// as that person ("any 3rd person").
void append_argument_set(MenuSet set, bool tsv, std::string& out);

// A set of prefix-menu positions, as above. The empty prefix is "∅", except
// alone in `tsv`, where it is an empty field.
void append_prefix_set(MenuSet set, bool tsv, std::string& out);

}  // namespace tarnel
