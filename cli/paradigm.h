// Every agent × patient outcome of one stem and prefix.
#pragma once

#include <string>

#include "engine/text.h"

namespace tarnel::cli {

// A grid for a terminal: agents down, patients across, in menu order,
// columns aligned; "–" where there is no form.
std::string paradigm_grid(TextView stem, TextView prefix);

// The same grid as TAB-separated rows, an empty cell where there is no form.
std::string paradigm_tsv(TextView stem, TextView prefix);

}  // namespace tarnel::cli
