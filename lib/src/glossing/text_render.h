// The one writer of running text behind the C and C++ interfaces: the
// command line's Analyser.
#pragma once

#include <tarnel/text_render.hpp>

namespace tarnel {

// The checked line rendered into `out` (text, unread words, diagnostics).
void render_line_into(std::string_view line, std::size_t number,
                      std::optional<std::string_view> translation, const StemList* stems,
                      const TextOptions& options, RenderedText& out);

std::string header_of(const TextOptions& options, const StemList* stems);

void footer_into(const TextOptions& options, RenderedText& out);

}  // namespace tarnel
