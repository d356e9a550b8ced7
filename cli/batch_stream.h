// The batch mode's I/O: reads a file descriptor as data arrives and writes
// each chunk's rows before reading on, so a pipeline sees rows early.
#pragma once

namespace tarnel::cli {

// Converts rows from `in` to `out`, reporting bad rows on `err`. Gives the
// exit status: 0, or 1 if any row could not be read or a write failed.
int run_batch(int in, int out, int err);

}  // namespace tarnel::cli
