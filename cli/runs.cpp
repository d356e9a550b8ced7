#include "cli/runs.h"

#include <tarnel/anki.hpp>
#include <tarnel/batch.hpp>
#include <tarnel/expand.hpp>

#include "cli/run_lines.h"
#include "cli/streams.h"

namespace tarnel::cli {

int run_batch(int in, int out, int err, bool as_typed, bool segment, std::string_view header,
              CircumflexOption* circumflex) {
  BatchConverter converter(as_typed, segment, circumflex);
  Streams streams(out, err);
  streams.write(header);
  return run_lines(in, streams, converter);
}

int run_expand(int in, int out, int err, std::optional<Choice> only_prefix, bool segment,
               std::string_view header, CircumflexOption* circumflex) {
  ExpandConverter converter(only_prefix, segment, circumflex);
  Streams streams(out, err);
  streams.write(header);
  return run_lines(in, streams, converter);
}

int run_anki(int in, int out, int err, std::optional<Choice> only_prefix, std::string_view deck,
             CircumflexOption* circumflex) {
  AnkiDeck notes(only_prefix, circumflex);
  Streams streams(out, err);
  streams.write(anki_header(deck));
  return run_lines(in, streams, notes);
}

}  // namespace tarnel::cli
