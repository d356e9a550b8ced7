// Tarnel verb forms for C++ programs: the engine's build_form with its
// Outcome, the menus and the persons, UTF-8 to code points and back
// (tarnel/build_form.h, tarnel/inventories.h, tarnel/utf8.h), the analysis
// of forms (tarnel/analysis.hpp) and the C interface (tarnel/tarnel.h).
// Link with Tarnel::tarnel (CMake) or `pkg-config --cflags --libs tarnel`.
//
// build_form takes and gives code points (std::u32string; decode_utf8 and
// encode_utf8 convert); the analysis and the C interface take UTF-8.
#pragma once

#include <tarnel/build_form.h>
#include <tarnel/inventories.h>
#include <tarnel/tarnel.h>
#include <tarnel/utf8.h>

#include <tarnel/analysis.hpp>
