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

void flextext_begin(GlossOutput& out);
// Gives the words of the line (part) left undecided: with several
// analyses, or none.
std::size_t flextext_line(const GlossLine& line, const GlossOptions& options, GlossOutput& out);
// Closes the document, naming its languages and counting the words left
// undecided in the whole text.
void flextext_end(const GlossOptions& options, std::size_t undecided, GlossOutput& out);
// Whether the word is written with its morphs: every reading the same.
bool flextext_decided(const GlossToken& word);

}  // namespace tarnel::formats
