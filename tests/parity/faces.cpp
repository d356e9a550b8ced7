// Answers the parity table (cases.tsv) through the C interface or the C++
// interface, in the form of tests/parity/README.md, on stdout.
// Usage: parity_faces c|cpp CASES STEMS
#include <tarnel/tarnel.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tarnel/analysis.hpp>
#include <tarnel/anki.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/expand.hpp>
#include <tarnel/features.hpp>
#include <tarnel/forms.hpp>
#include <tarnel/lift.hpp>
#include <tarnel/paradigm.hpp>
#include <tarnel/speller.hpp>
#include <tarnel/stem_list.hpp>
#include <tarnel/text_render.hpp>
#include <type_traits>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

// The answer's word for each outcome, by its number in C and C++ alike.
constexpr const char* outcome_names[] = {"form", "no stem", "no pairing", "no form"};
// The files of the lift and speller kinds: the stem list, and the LIFT
// lexicon beside the table (tests/glossing/lift/lexicon.lift).
std::string stems_path;
std::string lexicon_path;

// One cell's line: agent and patient as menu numbers, the outcome, the
// form with its morphs and gloss or the mark of a cell without one.
std::string cell_line(std::size_t agent, std::size_t patient, int status, const std::string& text,
                      const std::string& morphs, const std::string& gloss) {
  const char* kind = status >= 0 && status < 4 ? outcome_names[status] : "error";
  std::string out =
      std::to_string(agent + 1) + "\t" + std::to_string(patient + 1) + "\t" + kind + "\t" + text;
  if (status == 0) out += "\t" + morphs + "\t" + gloss;
  return out + "\n";
}

// ---- Through the C interface ----

// Calls `call` with a buffer, again with one as long as it asked for.
template <typename Call>
std::string c_text(Call&& call, long* status = nullptr) {
  if constexpr (std::is_invocable_v<Call>) {
    // A call whose text is a reason: the one error channel's.
    const long got = call();
    if (status != nullptr) *status = got;
    return tarnel_error_last();
  } else if constexpr (std::is_invocable_v<Call, tarnel_string*>) {
    tarnel_string made{nullptr, 0};
    const long got = call(&made);
    std::string text = made.data == nullptr ? std::string() : std::string(made.data, made.length);
    tarnel_string_free(&made);
    if (status != nullptr) *status = got;
    return text;
  } else {
    tarnel_buffer probe{nullptr, 0, 0};
    long got = call(&probe);
    std::string out;
    if (got == TARNEL_ERROR_SPACE) {
      out.assign(probe.length + 1, '\0');
      tarnel_buffer fits{out.data(), out.size(), 0};
      got = call(&fits);
      out.resize(fits.length);
    }
    if (status != nullptr) *status = got;
    return out;
  }
}

struct CFace {
  tarnel_stems* stems = tarnel_stems_new();

  explicit CFace(const std::string& path) {
    if (tarnel_stems_load(stems, path.c_str(), 0, nullptr, nullptr) != 0) {
      std::cerr << "parity_faces: cannot read " << path << "\n";
      std::exit(2);
    }
  }
  ~CFace() { tarnel_stems_free(stems); }

  // Resolves the three choices, or gives the reason of the first refused.
  std::optional<std::string> choose(const Fields& f, bool as_typed, tarnel_choice (&chosen)[3]) {
    const int menus[3] = {TARNEL_MENU_ARGUMENT, TARNEL_MENU_ARGUMENT, TARNEL_MENU_PREFIX};
    const char* names[3] = {"AGENT", "PATIENT", "PREFIX"};
    for (int i = 0; i < 3; ++i) {
      const std::string& field = f[static_cast<std::size_t>(i) + 1];
      long status = 0;
      const std::string reason = c_text(
          [&]() {
            return tarnel_menu_choose(menus[i], field.data(), field.size(),
                                      as_typed ? TARNEL_CHOOSE_AS_TYPED : 0, names[i], &chosen[i]);
          },
          &status);
      if (status != 0) return reason;
    }
    return std::nullopt;
  }

  std::string form(const Fields& f, bool as_typed, bool segment) {
    tarnel_choice chosen[3];
    if (auto reason = choose(f, as_typed, chosen)) return "refused: " + *reason + "\n";
    std::string text(4096, '\0'), morphs(4096, '\0'), gloss(4096, '\0');
    tarnel_buffer t{text.data(), text.size(), 0}, m{morphs.data(), morphs.size(), 0},
        g{gloss.data(), gloss.size(), 0};
    const int status = tarnel_form_segment(f[0].data(), f[0].size(), chosen[0].text,
                                           chosen[0].length, chosen[1].text, chosen[1].length,
                                           chosen[2].text, chosen[2].length, &t, &m, &g);
    const char* kind = status >= 0 && status < 4 ? outcome_names[status] : "error";
    std::string out = std::string(kind) + ": " + std::string(t.data, t.length) + "\n";
    if (segment && status == TARNEL_FORM)
      out += "morphs: " + std::string(m.data, m.length) +
             "\ngloss: " + std::string(g.data, g.length) + "\n";
    return out;
  }

  std::string features(const Fields& f) {
    tarnel_choice chosen[3];
    if (auto reason = choose(f, false, chosen)) return "refused: " + *reason + "\n";
    uint32_t bits = 0;
    long status = 0;
    const std::string reason = c_text(
        [&](tarnel_buffer* out) {
          return static_cast<long>(tarnel_form_features(
              f[0].data(), f[0].size(), chosen[0].text, chosen[0].length, chosen[1].text,
              chosen[1].length, chosen[2].text, chosen[2].length, &bits, out));
        },
        &status);
    if (status != TARNEL_FORM) return form(f, false, false);
    const std::string text = form(f, false, false);
    return text + "features: " + c_text([&](tarnel_buffer* out) {
             return static_cast<long>(tarnel_form_feature_names(bits, out));
           }) +
           "\nreason: " + reason + "\n";
  }

  std::string anki(const Fields& f) {
    std::string prefix;
    const bool every = f[2] == "*";
    if (!every) {
      tarnel_choice chosen{};
      if (tarnel_menu_choose(TARNEL_MENU_PREFIX, f[2].data(), f[2].size(), 0, "PREFIX", &chosen) !=
          0)
        return "refused\n";
      prefix.assign(chosen.text, chosen.length);
    }
    return c_text([&](tarnel_string* out) {
             return static_cast<long>(tarnel_anki_header(f[3].data(), f[3].size(), out));
           }) +
           c_text([&](tarnel_string* out) {
             return tarnel_anki_notes(f[0].data(), f[0].size(), f[1].data(), f[1].size(),
                                      prefix.data(), prefix.size(), every ? 1 : 0, out);
           });
  }

  std::string paradigm(const Fields& f) {
    const std::string& s = f[0];
    const std::string& x = f[1];
    const int segment = f[3] == "1" ? 1 : 0;
    if (f[2] == "tsv")
      return c_text([&](tarnel_string* out) {
        return tarnel_paradigm_tsv(s.data(), s.size(), x.data(), x.size(), segment, out);
      });
    const auto width = static_cast<size_t>(std::stoul(f[2]));
    return c_text([&](tarnel_string* out) {
      return tarnel_paradigm_grid(s.data(), s.size(), x.data(), x.size(), width, segment, out);
    });
  }

  // Every cell of the paradigm, one call a cell.
  std::string cells(const Fields& f) {
    std::string out;
    for (size_t agent = 0; agent < 13; ++agent)
      for (size_t patient = 0; patient < 13; ++patient) {
        std::string text(4096, '\0'), morphs(4096, '\0'), gloss(4096, '\0');
        tarnel_buffer t{text.data(), text.size(), 0}, m{morphs.data(), morphs.size(), 0},
            g{gloss.data(), gloss.size(), 0};
        const int status = tarnel_paradigm_cell(f[0].data(), f[0].size(), f[1].data(), f[1].size(),
                                                agent, patient, &t, &m, &g);
        out += cell_line(agent, patient, status, std::string(t.data, t.length),
                         std::string(m.data, m.length), std::string(g.data, g.length));
      }
    return out;
  }

  static int add_row(void* context, const tarnel_row* row) {
    std::string& out = *static_cast<std::string*>(context);
    out.append(row->stem, row->stem_length).append("\t");
    out.append(tarnel_menu_argument(row->agent)).append("\t");
    out.append(tarnel_menu_argument(row->patient)).append("\t");
    out.append(row->prefix_text, row->prefix_length).append("\t");
    out.append(row->form, row->form_length);
    if (row->morphs_length > 0) {
      out.append("\t").append(row->morphs, row->morphs_length);
      out.append("\t").append(row->gloss, row->gloss_length);
    }
    if (row->meaning_length > 0) out.append("\t").append(row->meaning, row->meaning_length);
    out += '\n';
    return 0;
  }

  std::string expand(const Fields& f) {
    std::string prefix;
    const bool every = f[2] == "*";
    if (!every) {
      tarnel_choice chosen{};
      if (tarnel_menu_choose(TARNEL_MENU_PREFIX, f[2].data(), f[2].size(), 0, "PREFIX", &chosen) !=
          0)
        return "refused\n";
      prefix.assign(chosen.text, chosen.length);
    }
    tarnel_expansion* expansion =
        tarnel_expansion_new(prefix.data(), prefix.size(), every ? 1 : 0, f[3] == "1" ? 1 : 0);
    std::string out;
    tarnel_expansion_rows(expansion, f[0].data(), f[0].size(), f[1].data(), f[1].size(), &add_row,
                          &out);
    tarnel_expansion_free(expansion);
    return out;
  }

  // The readings as a person reads them, from the grouped readings' fields.
  std::string analyse(const std::string& form, bool listed) {
    tarnel_analysis* analysis = tarnel_analysis_new();
    const tarnel_stems* list = listed ? stems : nullptr;
    const long count = tarnel_analysis_read_grouped(analysis, form.data(), form.size(), list);
    std::string out = "person:\n" + form + "\n";
    for (long i = 0; i < count; ++i) {
      tarnel_reading r{};
      tarnel_analysis_reading(analysis, static_cast<size_t>(i), &r);
      out += std::string("  ") + r.morphs + "   " + r.gloss + "\n      stem " +
             tarnel_analysis_stems_text(analysis, static_cast<size_t>(i)) + ", agent " +
             r.agent_text + ", patient " + r.patient_text + ", prefix " + r.prefix_text + "\n";
    }
    if (count == 0) out += "  no reading\n";
    tarnel_analysis_free(analysis);
    out += "tsv:\n" + c_text([&](tarnel_string* buffer) {
             return tarnel_analysis_render(form.data(), form.size(), list,
                                           TARNEL_RENDER_TSV | TARNEL_RENDER_SEGMENT, buffer);
           });
    return out;
  }

  std::string text(const std::string& line, bool listed) {
    const tarnel_stems* list = listed ? stems : nullptr;
    return "interlinear:\n" + c_text([&](tarnel_string* out) {
             return tarnel_analysis_render_line(line.data(), line.size(), 1, list, 0, 60, out);
           }) +
           "tsv:\n" + c_text([&](tarnel_string* out) {
             return tarnel_analysis_render_line(line.data(), line.size(), 1, list,
                                                TARNEL_RENDER_TSV | TARNEL_RENDER_SEGMENT, 0, out);
           });
  }
  // A line in a publishing format: header, the line, footer.
  std::string formatted(const Fields& f) {
    tarnel_text_options options = TARNEL_TEXT_OPTIONS_INIT;
    options.format = tarnel_text_format_from_name(f[0].data(), f[0].size());
    options.width = 60;
    options.translations = f[2].empty() ? 0 : 1;
    const tarnel_stems* list = f[3] == "1" ? stems : nullptr;
    std::string out = c_text([&](tarnel_string* buffer) {
      return static_cast<long>(tarnel_text_header(&options, list, buffer));
    });
    long undecided = 0;
    out += c_text(
        [&](tarnel_string* buffer) {
          return tarnel_text_render(f[1].data(), f[1].size(), 1,
                                    f[2].empty() ? nullptr : f[2].data(), f[2].size(), list,
                                    &options, buffer);
        },
        &undecided);
    // FLExText's footer counts the words the line gave only their text.
    options.undecided = undecided > 0 ? static_cast<size_t>(undecided) : 0;
    return out + c_text([&](tarnel_string* buffer) {
             return static_cast<long>(tarnel_text_footer(&options, buffer));
           });
  }

  // The lexicon read with these choices, its refused entries, and a line.
  std::string lift(const Fields& f) {
    tarnel_stems* lexicon = tarnel_stems_new();
    std::string out = "refused:\n";
    const auto given = [&](std::size_t i) { return f[i].empty() ? nullptr : f[i].c_str(); };
    tarnel_stems_load_lift(
        lexicon, lexicon_path.c_str(), 0, given(0), given(1), given(2),
        [](void* context, size_t line, const char* reason, size_t length) {
          *static_cast<std::string*>(context) +=
              "line " + std::to_string(line) + ": " + std::string(reason, length) + "\n";
        },
        &out);
    out +=
        "interlinear:\n" + c_text([&](tarnel_string* buffer) {
          return tarnel_analysis_render_line(f[3].data(), f[3].size(), 1, lexicon, 0, 60, buffer);
        });
    tarnel_stems_free(lexicon);
    return out;
  }

  std::string stem_line(const Fields& f) {
    const std::string line = f[1].empty() ? f[0] : f[0] + "\t" + f[1];
    tarnel_stems* list = tarnel_stems_new();
    const int status = tarnel_stems_add_line(list, line.data(), line.size(), 0);
    tarnel_stems_free(list);
    if (status == 0) return "kept\n";
    return status == TARNEL_ERROR_INPUT ? "refused: " + std::string(tarnel_error_last()) + "\n"
                                        : "status " + std::to_string(status) + "\n";
  }

  std::string stem_entry(const Fields& f) {
    tarnel_stems* list = tarnel_stems_new();
    const int status =
        tarnel_stems_add_meaning(list, f[0].data(), f[0].size(), f[1].data(), f[1].size());
    tarnel_stems_free(list);
    if (status == 0) return "kept\n";
    return status == TARNEL_ERROR_INPUT ? "refused: " + std::string(tarnel_error_last()) + "\n"
                                        : "status " + std::to_string(status) + "\n";
  }

  std::string speller(const Fields& f) {
    tarnel_stems* list = tarnel_stems_new();
    tarnel_stems_load(list, (f[0] == "lift" ? lexicon_path : stems_path).c_str(), 0, nullptr,
                      nullptr);
    tarnel_speller* made = tarnel_speller_new();
    tarnel_speller_make(made, list);
    std::size_t aff = 0, dic = 0;
    const char* aff_text = tarnel_speller_aff(made, &aff);
    const char* dic_text = tarnel_speller_dic(made, &dic);
    std::string out = "aff:\n" + std::string(aff_text, aff) + "dic:\n" + std::string(dic_text, dic);
    tarnel_speller_free(made);
    tarnel_stems_free(list);
    return out;
  }
};

// ---- Through the C++ interface ----

struct CppFace {
  tarnel::StemList stems;

  explicit CppFace(const std::string& path) {
    std::size_t refused = 0;
    if (tarnel::load_stems(path, stems, {}, refused) != 0 || refused != 0) {
      std::cerr << "parity_faces: cannot read " << path << "\n";
      std::exit(2);
    }
  }

  std::string form(const Fields& f, bool as_typed, bool segment) {
    tarnel::Choice chosen[3];
    const tarnel::Menu menus[3] = {tarnel::Menu::argument, tarnel::Menu::argument,
                                   tarnel::Menu::prefix};
    const char* names[3] = {"AGENT", "PATIENT", "PREFIX"};
    for (std::size_t i = 0; i < 3; ++i)
      if (auto reason = tarnel::choose(f[i + 1], menus[i], as_typed, names[i], chosen[i]))
        return "refused: " + *reason + "\n";
    const tarnel::FormResult result = tarnel::form_of(f[0], chosen[0], chosen[1], chosen[2], true);
    const char* kind = outcome_names[static_cast<int>(result.status)];
    std::string out = std::string(kind) + ": " + result.text + "\n";
    if (segment && result.status == tarnel::FormStatus::form)
      out += "morphs: " + result.morphs + "\ngloss: " + result.gloss + "\n";
    return out;
  }

  std::string features(const Fields& f) {
    tarnel::Choice chosen[3];
    const tarnel::Menu menus[3] = {tarnel::Menu::argument, tarnel::Menu::argument,
                                   tarnel::Menu::prefix};
    const char* names[3] = {"AGENT", "PATIENT", "PREFIX"};
    for (std::size_t i = 0; i < 3; ++i)
      if (auto reason = tarnel::choose(f[i + 1], menus[i], false, names[i], chosen[i]))
        return "refused: " + *reason + "\n";
    const tarnel::FormFeatures found = tarnel::features_of(f[0], chosen[0], chosen[1], chosen[2]);
    std::string out = form(f, false, false);
    if (found.status == tarnel::FormStatus::form)
      out +=
          "features: " + tarnel::feature_names(found.features) + "\nreason: " + found.reason + "\n";
    return out;
  }

  std::string anki(const Fields& f) {
    std::optional<tarnel::Choice> only;
    if (f[2] != "*") {
      tarnel::Choice chosen;
      if (tarnel::choose(f[2], tarnel::Menu::prefix, false, "PREFIX", chosen)) return "refused\n";
      only = chosen;
    }
    tarnel::AnkiDeck deck(only);
    tarnel::StringOutput sink;
    deck.write_stem(f[0], f[1], sink);
    return tarnel::anki_header(f[3]) + sink.take();
  }

  std::string paradigm(const Fields& f) {
    const bool segment = f[3] == "1";
    if (f[2] == "tsv") return tarnel::paradigm_tsv(std::string_view(f[0]), f[1], segment);
    return tarnel::paradigm_grid(std::string_view(f[0]), f[1], std::stoul(f[2]), segment);
  }

  std::string cells(const Fields& f) {
    const std::vector<tarnel::ParadigmCell> all = tarnel::paradigm_cells(f[0], f[1], true);
    std::string out;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const tarnel::ParadigmCell& cell = all[i];
      const int status = cell.kind == tarnel::CellKind::form         ? TARNEL_FORM
                         : cell.kind == tarnel::CellKind::no_pairing ? TARNEL_NO_PAIRING
                                                                     : TARNEL_NO_FORM;
      out += cell_line(i / 13, i % 13, status, cell.text, cell.morphs, cell.gloss);
    }
    return out;
  }

  std::string expand(const Fields& f) {
    std::optional<tarnel::Choice> only;
    if (f[2] != "*") {
      tarnel::Choice chosen;
      if (tarnel::choose(f[2], tarnel::Menu::prefix, false, "PREFIX", chosen)) return "refused\n";
      only = chosen;
    }
    tarnel::ExpandConverter expansion(only, f[3] == "1");
    std::string out;
    expansion.expand_stem(f[0], f[1], [&](const tarnel::ExpandConverter::Row& row) {
      out += std::string(row.stem) + "\t" +
             std::string(tarnel::menu_entry(tarnel::Menu::argument, row.agent)) + "\t" +
             std::string(tarnel::menu_entry(tarnel::Menu::argument, row.patient)) + "\t" +
             std::string(row.prefix_text) + "\t" + std::string(row.form);
      if (!row.morphs.empty())
        out += "\t" + std::string(row.morphs) + "\t" + std::string(row.gloss);
      if (!row.meaning.empty()) out += "\t" + std::string(row.meaning);
      out += '\n';
      return true;
    });
    return out;
  }

  std::string analyse(const std::string& form, bool listed) {
    const tarnel::StemList* list = listed ? &stems : nullptr;
    std::string out = "person:\n" + form + "\n";
    const std::vector<tarnel::GlossedReading> readings =
        tarnel::glossed_readings_of(form, list, true);
    for (const tarnel::GlossedReading& r : readings)
      out += "  " + r.reading.morphs + "   " + r.reading.gloss + "\n      stem " + r.stems_text +
             ", agent " + r.agent_text + ", patient " + r.patient_text + ", prefix " +
             r.prefix_text + "\n";
    if (readings.empty()) out += "  no reading\n";
    out += "tsv:\n" + tarnel::render_analysis(form, list, {true, true, false});
    return out;
  }

  std::string text(const std::string& line, bool listed) {
    const tarnel::StemList* list = listed ? &stems : nullptr;
    return "interlinear:\n" + tarnel::render_text(line, 1, list, {}, 60) + "tsv:\n" +
           tarnel::render_text(line, 1, list, {true, true, false}, 0);
  }
  std::string formatted(const Fields& f) {
    tarnel::TextOptions options;
    options.format = *tarnel::gloss_format_from_name(f[0]);
    options.width = 60;
    options.translations = !f[2].empty();
    const tarnel::StemList* list = f[3] == "1" ? &stems : nullptr;
    const std::optional<std::string_view> translation =
        f[2].empty() ? std::nullopt : std::optional<std::string_view>(f[2]);
    const std::string header = tarnel::text_header(options, list);
    const tarnel::RenderedText line = tarnel::render_text_line(f[1], 1, translation, list, options);
    options.undecided = line.undecided;
    return header + line.text + tarnel::text_footer(options).text;
  }

  std::string lift(const Fields& f) {
    tarnel::LiftOptions lift;
    if (!f[0].empty()) lift.language = f[0];
    if (!f[1].empty()) lift.gloss_language = f[1];
    if (!f[2].empty()) lift.category = f[2];
    tarnel::StemList lexicon;
    std::string out = "refused:\n";
    std::size_t refused = 0;
    tarnel::load_stems(
        lexicon_path, lexicon,
        [&](std::size_t line, std::string_view reason) {
          out += "line " + std::to_string(line) + ": " + std::string(reason) + "\n";
        },
        refused, nullptr, &lift);
    return out + "interlinear:\n" + tarnel::render_text(f[3], 1, &lexicon, {}, 60);
  }

  std::string stem_line(const Fields& f) {
    tarnel::StemList list;
    const auto reason = list.add_line(f[1].empty() ? f[0] : f[0] + "\t" + f[1]);
    return reason ? "refused: " + *reason + "\n" : std::string("kept\n");
  }

  std::string stem_entry(const Fields& f) {
    tarnel::StemList list;
    const auto reason = list.add(f[0], f[1]);
    return reason ? "refused: " + *reason + "\n" : std::string("kept\n");
  }

  std::string speller(const Fields& f) {
    tarnel::StemList list;
    std::size_t refused = 0;
    tarnel::load_stems(f[0] == "lift" ? lexicon_path : stems_path, list, {}, refused);
    const tarnel::Speller made = tarnel::make_speller(list);
    return "aff:\n" + made.aff + "dic:\n" + made.dic;
  }
};

template <typename Face>
int answer(Face& face, std::istream& cases) {
  std::string row;
  while (std::getline(cases, row)) {
    if (row.empty() || row[0] == '#') continue;
    Fields fields;
    std::stringstream split(row);
    for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
    if (row.back() == '\t') fields.emplace_back();
    const std::string id = fields.at(0), kind = fields.at(1);
    const Fields f(fields.begin() + 2, fields.end());
    std::string result;
    if (kind == "form") result = face.form(f, false, false);
    if (kind == "as_typed") result = face.form(f, true, false);
    if (kind == "segment") result = face.form(f, false, true);
    if (kind == "paradigm") result = face.paradigm(f);
    if (kind == "expand") result = face.expand(f);
    if (kind == "features") result = face.features(f);
    if (kind == "anki") result = face.anki(f);
    if (kind == "analyse") result = face.analyse(f.at(0), false);
    if (kind == "analyse_list") result = face.analyse(f.at(0), true);
    if (kind == "text") result = face.text(f.at(0), false);
    if (kind == "text_list") result = face.text(f.at(0), true);
    if (kind == "formatted") result = face.formatted(f);
    if (kind == "lift") result = face.lift(f);
    if (kind == "speller") result = face.speller(f);
    if (kind == "stem_line") result = face.stem_line(f);
    if (kind == "stem_entry") result = face.stem_entry(f);
    if (kind == "cells") result = face.cells(f);
    std::cout << "=== " << id << "\n" << result;
  }
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::cerr << "usage: parity_faces c|cpp CASES STEMS\n";
    return 2;
  }
  std::ifstream cases(argv[2]);
  if (!cases) {
    std::cerr << "parity_faces: cannot read " << argv[2] << "\n";
    return 2;
  }
  stems_path = argv[3];
  const std::string table = argv[2];
  const std::size_t slash = table.rfind('/');
  lexicon_path = (slash == std::string::npos ? std::string(".") : table.substr(0, slash)) +
                 "/../glossing/lift/lexicon.lift";
  const std::string face = argv[1];
  if (face == "c") {
    CFace c(argv[3]);
    return answer(c, cases);
  }
  CppFace cpp(argv[3]);
  return answer(cpp, cases);
}
