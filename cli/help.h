// The text of tarnel-forms --help.
#pragma once

#include <string_view>

namespace tarnel::cli {

extern const std::string_view help_text;

}  // namespace tarnel::cli
