// Tarnel verb forms for C++ programs: everything the library offers.
// Link with Tarnel::tarnel (CMake) or `pkg-config --cflags --libs tarnel`.
//
// - the menus, and choices by menu text, number or as typed, with reasons
//   (tarnel/choices.hpp);
// - one form and many forms of a stem (tarnel/forms.hpp), the paradigm
//   (tarnel/paradigm.hpp);
// - stem lists with meanings (tarnel/stem_list.hpp);
// - analysis of forms and running text, and their renderings
//   (tarnel/analysis.hpp; the streaming writer tarnel/analyser.hpp);
// - running text in the publishing formats (interlinear, TSV, gb4e, expex,
//   Toolbox, CoNLL-U) with translations and kept readings
//   (tarnel/text_render.hpp, tarnel/gloss_formats.hpp, tarnel/kept_readings.hpp);
// - expansion of stems (tarnel/expand.hpp) and batch rows (tarnel/batch.hpp);
// - the features of a form (tarnel/features.hpp) and Anki decks (tarnel/anki.hpp);
// - the C interface (tarnel/tarnel.h).
// Everything takes and gives UTF-8; the grammar inside is private to the
// library, and no header here names it.
#pragma once

#include <tarnel/tarnel.h>

#include <tarnel/analyser.hpp>
#include <tarnel/analysis.hpp>
#include <tarnel/anki.hpp>
#include <tarnel/batch.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/display.hpp>
#include <tarnel/expand.hpp>
#include <tarnel/features.hpp>
#include <tarnel/forms.hpp>
#include <tarnel/gloss_formats.hpp>
#include <tarnel/kept_readings.hpp>
#include <tarnel/lift.hpp>
#include <tarnel/output.hpp>
#include <tarnel/paradigm.hpp>
#include <tarnel/stem_list.hpp>
#include <tarnel/text_render.hpp>
