// The renderers of each format, behind GlossRenderer.
#pragma once

#include <cstddef>
#include <tarnel/gloss_formats.hpp>

namespace tarnel::formats {

void latex_begin(GlossFormat format, GlossOutput& out);
void latex_line(GlossFormat format, const GlossLine& line, GlossOutput& out);

void toolbox_begin(GlossOutput& out);
void toolbox_line(const GlossLine& line, GlossOutput& out);

void conllu_begin(GlossOutput& out);
// `tokens_before`: the line's tokens in earlier parts, which IDs go on from.
void conllu_line(const GlossLine& line, const GlossOptions& options, std::size_t tokens_before,
                 GlossOutput& out);

}  // namespace tarnel::formats
