// Marks the declarations that the shared library libtarnel exports. The
// library is compiled with hidden visibility, so everything not marked stays
// inside it; the static engine that the programs link is unaffected.
#pragma once

// TARNEL_EMBEDDED: compiled into another module that exports none of it
// (see <tarnel/tarnel.h>).
#if defined(_WIN32) || defined(TARNEL_EMBEDDED)
#define TARNEL_EXPORT
#else
#define TARNEL_EXPORT __attribute__((visibility("default")))
#endif
