// Every agent × patient outcome of one stem and prefix.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <tarnel/output.hpp>
#include <vector>

namespace tarnel {

// The marks of the cells that hold no form: the agent and patient make no
// pairing, or the stem has no form for them.
inline constexpr std::string_view paradigm_no_pairing_mark = "\u00B7";  // ·
inline constexpr std::string_view paradigm_no_form_mark = "\u2013";     // –

// One cell of the paradigm: the form, or the mark of a cell without one.
enum class CellKind { form, no_pairing, no_form };
struct ParadigmCell {
  CellKind kind = CellKind::form;
  std::string text;    // the form, or paradigm_no_pairing_mark or paradigm_no_form_mark
  std::string morphs;  // with segmentation and a form, else ""
  std::string gloss;
};

// The 13 × 13 cells of `stem` (valid UTF-8, not empty) and `prefix`, agent
// by agent, each agent's patients in menu order: cell a * 13 + p.
TARNEL_API std::vector<ParadigmCell> paradigm_cells(std::string_view stem, std::string_view prefix,
                                                    bool segment = false);

// The grid and the TSV of write_paradigm_grid and write_paradigm_tsv as one
// string, for UTF-8 stem and prefix.
TARNEL_API std::string paradigm_grid(std::string_view stem, std::string_view prefix,
                                     std::size_t width, bool segment = false);
TARNEL_API std::string paradigm_tsv(std::string_view stem, std::string_view prefix,
                                    bool segment = false);

// A grid for a terminal: agents down, patients across, in menu order,
// columns aligned, one mark where agent and patient make no pairing and
// another where the stem has no form, and a legend. With a `width`, the
// patients are split into panels that each fit in that many columns;
// 0 means no limit.
// With `segment`, every form is cut into its morphs with hyphens, and a line
// of glosses follows each agent's row.
// Stem and prefix in UTF-8 (valid, the stem not empty); the rows go to
// `out` as they are made, so memory follows one cell, not the grid.
TARNEL_API void write_paradigm_grid(std::string_view stem, std::string_view prefix,
                                    std::size_t width, bool segment, Output& out);

// The same grid as TAB-separated rows, with the agent\patient corner cell;
// an empty cell wherever there is no form, of either kind, so that a
// spreadsheet reads every cell as text. With `segment`, the cells hold the
// forms cut into morphs (one cell a pairing: their glosses are not added).
TARNEL_API void write_paradigm_tsv(std::string_view stem, std::string_view prefix, bool segment,
                                   Output& out);

}  // namespace tarnel
