// Tarnel verb forms for C++ programs: everything the library offers.
// Link with Tarnel::tarnel (CMake) or `pkg-config --cflags --libs tarnel`.
//
// - the engine's build_form with its Outcome, the menus and the persons,
//   UTF-8 to code points and back (tarnel/build_form.h, tarnel/inventories.h,
//   tarnel/utf8.h): build_form takes and gives code points (std::u32string);
// - choices by menu text, number or as typed, with reasons (tarnel/choices.hpp);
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
// Everything takes and gives UTF-8 except build_form.
#pragma once

#include <tarnel/build_form.h>
#include <tarnel/inventories.h>
#include <tarnel/tarnel.h>
#include <tarnel/utf8.h>

#include <tarnel/analyser.hpp>
#include <tarnel/analysis.hpp>
#include <tarnel/anki.hpp>
#include <tarnel/batch.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/expand.hpp>
#include <tarnel/features.hpp>
#include <tarnel/forms.hpp>
#include <tarnel/gloss_formats.hpp>
#include <tarnel/kept_readings.hpp>
#include <tarnel/lift.hpp>
#include <tarnel/paradigm.hpp>
#include <tarnel/stem_list.hpp>
#include <tarnel/text_render.hpp>
