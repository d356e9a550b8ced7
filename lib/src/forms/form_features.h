// The features of a form already built, for the library's own writers (the
// Anki deck), which have the prepared stem and the form at hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prepared_stem.h"

namespace tarnel {

// The Feature bits of `form`, which `stem` built for this agent and patient
// (argument-menu positions that pair) and prefix; with `reason`, why the
// form is as it is, appended on one line.
std::uint32_t features_of_built(const PreparedStem& stem, std::string_view form, std::size_t agent,
                                std::size_t patient, std::string_view prefix, std::string* reason);

}  // namespace tarnel
