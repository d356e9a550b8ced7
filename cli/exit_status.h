// The exit statuses of tarnel-forms, as its --help and man page list them.
#pragma once

namespace tarnel::cli {

inline constexpr int status_ok = 0;
// One form: a message or no form. Batch and expand: some lines were bad.
inline constexpr int status_no_form = 1;
inline constexpr int status_usage = 2;
// A read or write failed: the output is incomplete.
inline constexpr int status_io = 3;

}  // namespace tarnel::cli
