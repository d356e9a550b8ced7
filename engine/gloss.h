// Forms cut into morphs with hyphens and glossed in the manner of the
// Leipzig Glossing Rules: as many hyphen-separated elements in the gloss as
// in the form, category labels in capitals.
//
// Labels: ORI the orientational prefix (whole, or the part left before the
// inverse marker), INV the inverse marker, the stem itself (or STEM where
// only its set is known) for the stem base, and agent>patient by person
// (1>3, 3>1, 2>3, 3>2, 1>2, 2>1) for the rhyme, which carries the person
// suffix. A third-on-third form has no suffix: it ends in a zero morph Ø
// glossed 3>3.
#pragma once

#include <string>
#include <string_view>

#include "engine/inventories.h"
#include "engine/morphs.h"
#include "engine/prepared_stem.h"

namespace tarnel {

// A person as the digit a gloss gives it: 1, 2 or 3, "?" for none.
char person_digit(Person person);

// Appends the hyphenated morphs to `segmented` and their gloss to `gloss`;
// `stem_label` glosses the stem base.
void append_glossed(const Morphs& morphs, Person agent, Person patient, std::string_view stem_label,
                    std::string& segmented, std::string& gloss);

// The same, setting `label_at` to where in `gloss` the stem's label starts
// (npos when no morph is the stem): glossed with an empty label, a reading
// takes each of several stems' labels without being cut again.
void append_glossed(const Morphs& morphs, Person agent, Person patient, std::string_view stem_label,
                    std::string& segmented, std::string& gloss, std::size_t& label_at);

// The same for a form that `stem` built for this agent and patient
// (argument-menu positions) and prefix; the stem glosses its base, or
// `stem_label` when it is not empty (a meaning, say).
void append_glossed_form(const PreparedStem& stem, std::string_view form, std::size_t agent,
                         std::size_t patient, std::string_view prefix, std::string& segmented,
                         std::string& gloss, std::string_view stem_label = {});

// A stem's meaning as one element of a gloss, in the Leipzig way: its words
// joined with "." ("go out" becomes go.out), spaces at either end dropped.
// Appended to `out`.
void append_meaning_label(std::string_view meaning, std::string& out);

}  // namespace tarnel
