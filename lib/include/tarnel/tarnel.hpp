// Tarnel verb forms for C++ programs: the engine's build_form with its
// Outcome, the menus and the persons (tarnel/build_form.h,
// tarnel/inventories.h), the analysis of forms (tarnel/analysis.hpp) and
// the C interface (tarnel/tarnel.h). Link with Tarnel::tarnel (CMake) or
// `pkg-config --cflags --libs tarnel`.
//
// build_form takes and gives code points (std::u32string, U"..." literals);
// the C interface takes and gives UTF-8.
#pragma once

#include <tarnel/analysis.hpp>
#include <tarnel/build_form.h>
#include <tarnel/inventories.h>
#include <tarnel/tarnel.h>
