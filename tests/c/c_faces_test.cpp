// The C interface's capabilities beyond one form: choices, the paradigm,
// stem lists with meanings, grouped analysis, running text, renderings and
// expansion; and the rules every one of them keeps for buffers and errors.
#include <gtest/gtest.h>
#include <tarnel/tarnel.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tests/engine/forms.h"
#include "tests/support/c_string.h"

namespace tarnel {
namespace {

using namespace tarnel::testing;

// A call's status and its text: its reason, or the string it made.
template <typename Call>
std::pair<long, std::string> text_from(Call&& call) {
  long status = 0;
  std::string text = tarnel::testing::called_text(call, &status);
  return {status, std::move(text)};
}

struct ChoiceCase {
  int menu;
  std::string field;
  int flags;
  int status;
  long position, probable;
  int by_number;
  // The whole reason where only the C interface is asked it, "" for none;
  // or the parity row (tests/parity/cases.tsv) that asks its words of
  // every face, and the channel need only hold a reason.
  std::string reason;
  const char* row = nullptr;
};

// What the choice holds beyond its text and reason, which the parity table
// asks of every face (f1, f3, f7, f11, a1; f6, f10, f12, f5 for the refused).
TEST(CFaces, ChoicesByTextNumberOrAsTyped) {
  const std::string o_hat = "\u014B\u00F4";  // ŋ and a precomposed ô
  const std::vector<ChoiceCase> cases = {
      {TARNEL_MENU_ARGUMENT, ngo, 0, 0, 0, -1, 0, ""},
      {TARNEL_MENU_ARGUMENT, "8", 0, 0, 7, -1, 1, ""},
      {TARNEL_MENU_ARGUMENT, "013", 0, 0, 12, -1, 1, ""},
      {TARNEL_MENU_PREFIX, "", 0, 0, 0, -1, 0, ""},
      {TARNEL_MENU_PREFIX, "3", 0, 0, 2, -1, 1, ""},
      {TARNEL_MENU_PREFIX, nae, 0, 0, 2, -1, 0, ""},
      {TARNEL_MENU_ARGUMENT, "xyz", TARNEL_CHOOSE_AS_TYPED, 0, -1, -1, 0, ""},
      {TARNEL_MENU_ARGUMENT, "14", 0, TARNEL_ERROR_INPUT, -1, -1, 0, "", "f6"},
      {TARNEL_MENU_PREFIX, "0", 0, TARNEL_ERROR_INPUT, -1, -1, 0, "", "f12"},
      {TARNEL_MENU_ARGUMENT, o_hat, 0, TARNEL_ERROR_INPUT, -1, 0, 0, "", "f5"},
      {TARNEL_MENU_ARGUMENT, "1", TARNEL_CHOOSE_NO_NUMBERS, TARNEL_ERROR_INPUT, -1, -1, 0,
       "AGENT \"1\" (U+0031) is not an argument form (see --list; --as-typed takes it as "
       "typed)"},
      {TARNEL_MENU_ARGUMENT, "", 0, TARNEL_ERROR_INPUT, -1, -1, 0, "", "f10"},
      {TARNEL_MENU_ARGUMENT, "t\xFF", TARNEL_CHOOSE_AS_TYPED, TARNEL_ERROR_UTF8, -1, -1, 0,
       "AGENT is not valid UTF-8 (byte 2)"},
  };
  for (const ChoiceCase& c : cases) {
    tarnel_choice choice{};
    const auto [status, reason] = text_from([&]() {
      return tarnel_menu_choose(c.menu, c.field.data(), c.field.size(), c.flags, "AGENT", &choice);
    });
    // A field chosen leaves the error channel empty; one refused, its reason.
    EXPECT_EQ(status, c.status) << c.field;
    if (c.row != nullptr) {
      EXPECT_TRUE(reason.starts_with("AGENT ")) << c.row << ": " << reason;
    } else {
      EXPECT_EQ(reason, c.reason) << c.field;
    }
    EXPECT_EQ(choice.position, c.position) << c.field;
    EXPECT_EQ(choice.probable, c.probable) << c.field;
    EXPECT_EQ(choice.by_number, c.by_number) << c.field;
    if (c.status == 0) {
      const std::string chosen(choice.text, choice.length);
      if (c.position >= 0) {
        EXPECT_EQ(chosen, c.menu == TARNEL_MENU_ARGUMENT
                              ? tarnel_menu_argument(static_cast<size_t>(c.position))
                              : tarnel_menu_prefix(static_cast<size_t>(c.position)));
      } else {
        EXPECT_EQ(chosen, c.field);
      }
    }
  }
  tarnel_choice choice{};
  EXPECT_EQ(tarnel_menu_choose_number(TARNEL_MENU_ARGUMENT, 13, "PATIENT", &choice), 0);
  EXPECT_EQ(choice.position, 12);
  EXPECT_EQ(tarnel_menu_choose_number(TARNEL_MENU_ARGUMENT, -2, "PATIENT", &choice),
            TARNEL_ERROR_INPUT);
  EXPECT_EQ(std::string(tarnel_error_last()),
            "PATIENT number must be 1 to 13 (see --list), not -2");
  // A call that gives reasons starts with an empty channel.
  EXPECT_EQ(tarnel_menu_choose_number(TARNEL_MENU_ARGUMENT, 13, "PATIENT", &choice), 0);
  EXPECT_EQ(std::string(tarnel_error_last()), "");
  // Arguments out of their ranges.
  EXPECT_EQ(tarnel_menu_choose(2, "1", 1, 0, "X", &choice), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_menu_choose(TARNEL_MENU_ARGUMENT, "1", 1, 4, "X", &choice),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_menu_choose(TARNEL_MENU_ARGUMENT, nullptr, 1, 0, "X", &choice),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_menu_choose(TARNEL_MENU_ARGUMENT, "1", 1, 0, "X", nullptr),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_menu_choose_number(7, 1, "X", &choice), TARNEL_ERROR_ARGUMENT);
}

TEST(CFaces, ABufferWithoutDataButWithRoomIsAnArgumentError) {
  tarnel_buffer bad{nullptr, 100, 0};
  EXPECT_EQ(tarnel_form_build("ta", 2, ngo.data(), ngo.size(), ce.data(), ce.size(), "", 0, &bad),
            TARNEL_ERROR_ARGUMENT);
  // A string to give a rendering into must be there.
  EXPECT_EQ(tarnel_menu_listing(nullptr), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_paradigm_grid("ta", 2, "", 0, 0, 0, nullptr), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_paradigm_cell("ta", 2, "", 0, 0, 7, &bad, nullptr, nullptr),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_analysis_render("nuta", 4, nullptr, 0, nullptr), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_analysis_render_line("nuta", 4, 1, nullptr, 0, 80, nullptr),
            TARNEL_ERROR_ARGUMENT);
  tarnel_stems* stems = tarnel_stems_new();
  EXPECT_EQ(tarnel_stems_count(stems), 0u);
  tarnel_stems_free(stems);
  tarnel_expansion* expansion = tarnel_expansion_new(nullptr, 0, 1, 0);
  ASSERT_NE(expansion, nullptr);
  EXPECT_EQ(tarnel_expansion_tsv(expansion, "ta", 2, nullptr, 0, nullptr), TARNEL_ERROR_ARGUMENT);
  tarnel_expansion_free(expansion);
}

// Each cell's outcome, form, morphs, gloss and mark are the parity table's
// (cells: c1 to c3), the grid and TSV too (paradigm: p1 to p4).
TEST(CFaces, ParadigmCellArgumentsAreChecked) {
  std::string text(64, '\0');
  tarnel_buffer t{text.data(), text.size(), 0};
  EXPECT_EQ(tarnel_paradigm_cell("", 0, "", 0, 0, 7, &t, nullptr, nullptr), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_paradigm_cell("ta", 2, "", 0, 13, 7, &t, nullptr, nullptr),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_paradigm_cell("ta", 2, "", 0, 0, 13, &t, nullptr, nullptr),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_paradigm_cell("\xC3", 1, "", 0, 0, 7, &t, nullptr, nullptr), TARNEL_ERROR_UTF8);
}

struct EntryCase {
  std::string stem, meaning;
  int status;
  std::string reason;
};

// The entries a stem list's line cannot carry (a TAB, CR, line feed or NUL
// ends the field or the line; no valid UTF-8; no stem before a meaning):
// every other entry, kept or refused with its reason, is the parity
// table's (stem_entry: j1 to j8, given apart; stem_line: m1 to m6).
TEST(CFaces, StemListsRefuseEntriesWithAReason) {
  const std::vector<EntryCase> cases = {
      {"ta", "go", 0, ""},
      {"ta", "", 0, ""},
      {"", "go", TARNEL_ERROR_INPUT, "no stem"},
      {"ta", "go\tout", TARNEL_ERROR_INPUT,
       "a meaning cannot hold a TAB: its rows would have more fields"},
      {"ta", "go\rout", TARNEL_ERROR_INPUT, "a meaning cannot hold a CR: its rows would break"},
      {"ta", "go\nout", TARNEL_ERROR_INPUT,
       "a meaning cannot hold a line feed: its rows would break"},
      {"t\ta", "", TARNEL_ERROR_INPUT, "a stem cannot hold a TAB: its rows would have more fields"},
      {"ta", std::string("g\0o", 3), TARNEL_ERROR_INPUT,
       "a meaning cannot hold the control character U+0000 (byte 2)"},
      {"\xFFta", "", TARNEL_ERROR_INPUT, "stem is not valid UTF-8 (byte 1)"},
      {"ta", "go\xE2\x82", TARNEL_ERROR_INPUT, "meaning is not valid UTF-8 (byte 3)"},
  };
  tarnel_stems* stems = tarnel_stems_new();
  for (const EntryCase& c : cases) {
    const auto [status, reason] = text_from([&]() {
      return tarnel_stems_add_meaning(stems, c.stem.data(), c.stem.size(), c.meaning.data(),
                                      c.meaning.size());
    });
    if (c.status == 0) {
      EXPECT_EQ(tarnel_stems_add_meaning(stems, c.stem.data(), c.stem.size(), c.meaning.data(),
                                         c.meaning.size()),
                0)
          << c.stem;
    } else {
      EXPECT_EQ(status, c.status) << c.stem;
      EXPECT_EQ(reason, c.reason) << c.stem;
    }
  }
  EXPECT_EQ(tarnel_stems_count(stems), 1u);  // ta, with go and alone: one stem
  EXPECT_EQ(tarnel_stems_has_meanings(stems), 1);
  // The same checks for a bare stem, as an error.
  EXPECT_EQ(tarnel_stems_add(stems, "t\x1B", 2), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_stems_add(stems, "t\xC2\x9B", 3), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_stems_count(stems), 1u);

  // Lines of a list: the meaning's spaces dropped, the stem decomposed when asked.
  const std::string line = "t\u00F4p\t  go out  ";
  EXPECT_EQ(tarnel_stems_add_line(stems, line.data(), line.size(), 1), 0);
  EXPECT_EQ(tarnel_stems_add_line(stems, "", 0, 0), 0);
  tarnel_stems* only = tarnel_stems_new();
  EXPECT_EQ(tarnel_stems_add_line(only, line.data(), line.size(), 1), 0);
  EXPECT_EQ(tarnel_stems_add_line(only, "ta", 2, 0), 0);
  EXPECT_EQ(tarnel_stems_count(only), 2u);
  tarnel_stems_free(only);
  tarnel_stems_free(stems);
}

struct CountCase {
  std::vector<std::pair<std::string, std::string>> added;  // stem, meaning
  std::size_t stems;
};

TEST(CFaces, AStemCountsOnceWhateverItsMeanings) {
  const std::vector<CountCase> cases = {
      {{{"ta", ""}}, 1},
      {{{"ta", ""}, {"ta", ""}}, 1},
      {{{"ta", ""}, {"ta", "go"}}, 1},
      {{{"ta", "go"}, {"ta", ""}}, 1},
      {{{"ta", "go"}, {"ta", "see"}, {"ta", "go"}}, 1},
      {{{"ta", "go"}, {"tap", ""}, {"ta", "see"}, {"tap", "tap"}}, 2},
      {{{"ta", ""}, {"to", ""}, {"ta", "see"}, {"pi", "x"}}, 3},
  };
  for (const CountCase& c : cases) {
    tarnel_stems* stems = tarnel_stems_new();
    std::string trace;
    for (const auto& [stem, meaning] : c.added) {
      trace += stem + "/" + meaning + " ";
      ASSERT_EQ(
          tarnel_stems_add_meaning(stems, stem.data(), stem.size(), meaning.data(), meaning.size()),
          0);
    }
    EXPECT_EQ(tarnel_stems_count(stems), c.stems) << trace;
    // Lines of a list count the same way.
    tarnel_stems* lines = tarnel_stems_new();
    for (const auto& [stem, meaning] : c.added) {
      const std::string line = meaning.empty() ? stem : stem + "\t" + meaning;
      ASSERT_EQ(tarnel_stems_add_line(lines, line.data(), line.size(), 0), 0);
    }
    EXPECT_EQ(tarnel_stems_count(lines), c.stems) << trace;
    tarnel_stems_free(lines);
    tarnel_stems_free(stems);
  }
  EXPECT_EQ(tarnel_stems_count(nullptr), 0u);
}

void collect(void* context, size_t line, const char* reason, size_t length) {
  static_cast<std::vector<std::string>*>(context)->push_back(std::to_string(line) + ": " +
                                                             std::string(reason, length));
}

TEST(CFaces, StemListFilesReportEachRefusedLine) {
  char path[] = "/tmp/tarnel_stems_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  const std::string content =
      "\xEF\xBB\xBFta\tgo\r\n\ntap\n\tnothing\nk\x1B\nku\tfoo\xC2\x9B"
      "bar\n";
  ASSERT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  close(fd);
  tarnel_stems* stems = tarnel_stems_new();
  std::vector<std::string> refused;
  EXPECT_EQ(tarnel_stems_load(stems, path, 0, &collect, &refused), 3);
  EXPECT_EQ(std::string(tarnel_error_last()), "");
  EXPECT_EQ(refused, (std::vector<std::string>{
                         "4: no stem before the TAB",
                         "5: a stem cannot hold the control character U+001B (byte 2)",
                         "6: a meaning cannot hold the control character U+009B (byte 4)"}));
  EXPECT_EQ(tarnel_stems_count(stems), 2u);
  unlink(path);
  EXPECT_EQ(tarnel_stems_load(stems, path, 0, nullptr, nullptr), TARNEL_ERROR_FILE);
  // The file's name and the system's words for ENOENT.
  EXPECT_EQ(std::string(tarnel_error_last()), std::string(path) + ": " + std::strerror(ENOENT));
  EXPECT_EQ(tarnel_stems_load(nullptr, path, 0, nullptr, nullptr), TARNEL_ERROR_ARGUMENT);
  tarnel_stems_free(stems);
}

// The grouped readings' glosses, stems with their meanings and counts are
// the parity table's (analyse_list: l1 two listed stems in one reading, l4
// one glossed by its meaning; analyse: n1 without a list); here, what the
// C reading holds besides, the flat readings, and input the handle gave.
TEST(CFaces, GroupedReadingsCarryTheirStemsAndMeanings) {
  const std::string form = "nut\u0251\u014B";  // nutɑŋ
  tarnel_stems* both = tarnel_stems_new();
  ASSERT_EQ(tarnel_stems_add_meaning(both, "ta", 2, "go out", 6), 0);
  ASSERT_EQ(tarnel_stems_add(both, "tap", 3), 0);
  tarnel_stems* one = tarnel_stems_new();
  ASSERT_EQ(tarnel_stems_add_meaning(one, "ta", 2, "go out", 6), 0);
  tarnel_analysis* analysis = tarnel_analysis_new();

  // Two listed stems in one reading: grouped once, glossed STEM.
  ASSERT_EQ(tarnel_analysis_read_grouped(analysis, form.data(), form.size(), both), 2);
  tarnel_reading reading{};
  ASSERT_EQ(tarnel_analysis_reading(analysis, 0, &reading), 0);
  EXPECT_STREQ(reading.stem, "{ta,tap}");
  EXPECT_EQ(reading.exact, 0);
  EXPECT_STREQ(tarnel_analysis_meaning(analysis, 0), "");
  // Flat: one reading per stem, the meaning glossing its stem.
  ASSERT_EQ(tarnel_analysis_read(analysis, form.data(), form.size(), both), 4);
  ASSERT_EQ(tarnel_analysis_reading(analysis, 0, &reading), 0);
  EXPECT_STREQ(reading.stem, "ta");
  EXPECT_STREQ(reading.gloss, "ORI-INV-go.out-3>1");
  EXPECT_STREQ(tarnel_analysis_meaning(analysis, 0), "go out");
  EXPECT_STREQ(tarnel_analysis_stems_text(analysis, 0), "ta (go out)");
  // One listed stem: glossed by its meaning.
  ASSERT_EQ(tarnel_analysis_read_grouped(analysis, form.data(), form.size(), one), 2);
  ASSERT_EQ(tarnel_analysis_reading(analysis, 1, &reading), 0);
  EXPECT_STREQ(reading.stem, "ta");
  EXPECT_EQ(reading.exact, 1);
  EXPECT_STREQ(tarnel_analysis_meaning(analysis, 1), "go out");
  EXPECT_EQ(tarnel_analysis_stems_text(analysis, 2), nullptr);

  // The input may be a text the handle itself gave: it is copied first.
  tarnel_analysis* fresh = tarnel_analysis_new();
  for (const tarnel_stems* list :
       {static_cast<const tarnel_stems*>(nullptr), static_cast<const tarnel_stems*>(one)}) {
    ASSERT_GE(tarnel_analysis_read(analysis, "nuta", 4, nullptr), 1);
    ASSERT_EQ(tarnel_analysis_reading(analysis, 0, &reading), 0);
    const std::string copy = reading.stem;
    const long expected = tarnel_analysis_read(fresh, copy.data(), copy.size(), list);
    EXPECT_EQ(tarnel_analysis_read(analysis, reading.stem, std::strlen(reading.stem), list),
              expected);
    ASSERT_GE(tarnel_analysis_read_grouped(analysis, "nuta", 4, nullptr), 1);
    ASSERT_EQ(tarnel_analysis_reading(analysis, 0, &reading), 0);
    EXPECT_EQ(
        tarnel_analysis_read_grouped(analysis, reading.morphs, std::strlen(reading.morphs), list),
        tarnel_analysis_read_grouped(fresh, "nu-ta", 5, list));
  }
  tarnel_analysis_free(fresh);
  tarnel_analysis_free(analysis);
  tarnel_stems_free(one);
  tarnel_stems_free(both);
}

TEST(CFaces, RunningTextGivesWordsWithTheirReadings) {
  tarnel_stems* stems = tarnel_stems_new();
  ASSERT_EQ(tarnel_stems_add_meaning(stems, "ta", 2, "go", 2), 0);
  tarnel_text* text = tarnel_text_new();
  // Nutɑŋ, kun (ta-ta)!
  const std::string line = "Nut\u0251\u014B, kun (ta-ta)!";
  ASSERT_EQ(tarnel_text_read(text, line.data(), line.size(), stems), 4);
  tarnel_word word{};
  ASSERT_EQ(tarnel_text_word(text, 0, &word), 0);
  EXPECT_STREQ(word.token, "Nut\u0251\u014B");
  EXPECT_EQ(word.offset, 0u);
  EXPECT_EQ(word.length, 7u);
  EXPECT_STREQ(word.lowered, "nut\u0251\u014B");
  EXPECT_EQ(word.reading_count, 2u);  // ta in nutɑŋ: 3>1 and 2>1, both of the lowered word
  tarnel_reading reading{};
  int lowered = 0;
  const char* meaning = nullptr;
  ASSERT_EQ(tarnel_text_reading(text, word.first_reading, &reading, &lowered, &meaning), 0);
  EXPECT_EQ(lowered, 1);
  EXPECT_STREQ(meaning, "go");
  EXPECT_STREQ(reading.gloss, "ORI-INV-go-3>1");
  ASSERT_EQ(tarnel_text_word(text, 1, &word), 0);
  EXPECT_STREQ(word.token, "kun");
  EXPECT_EQ(word.offset, 9u);
  EXPECT_EQ(word.lowered, nullptr);
  EXPECT_EQ(word.reading_count, 0u);  // no stem of the list
  ASSERT_EQ(tarnel_text_word(text, 3, &word), 0);
  EXPECT_STREQ(word.token, "ta");
  EXPECT_EQ(word.offset, line.find("ta)"));
  EXPECT_EQ(tarnel_text_word(text, 4, &word), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_text_reading(text, 99, &reading, nullptr, nullptr), TARNEL_ERROR_ARGUMENT);
  // Without a list, every reading; bad input leaves no word behind.
  EXPECT_EQ(tarnel_text_read(text, line.data(), line.size(), nullptr), 4);
  EXPECT_EQ(tarnel_text_read(text, "ta\xFF", 3, nullptr), TARNEL_ERROR_UTF8);
  EXPECT_EQ(tarnel_text_word(text, 0, &word), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_text_read(text, nullptr, 3, nullptr), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_text_read(nullptr, "ta", 2, nullptr), TARNEL_ERROR_ARGUMENT);
  tarnel_text_free(text);
  tarnel_stems_free(stems);
}

// Other control characters, escaped in the interlinear view and kept in
// the TSV, are the parity table's (text: t4); a TAB no row can hold.
TEST(CFaces, InterlinearTextShowsATabEscapedAndRefusesLinesAndFormsWithBreaks) {
  const std::string line = "kun\tta";
  const auto [status, shown] = text_from([&](tarnel_string* out) {
    return tarnel_analysis_render_line(line.data(), line.size(), 3, nullptr, 0, 80, out);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(shown.substr(0, shown.find('\n')), "3  kun\\tta");
  EXPECT_EQ(shown.find('\t'), std::string::npos);
  EXPECT_EQ(tarnel_analysis_render_line("a\nb", 3, 1, nullptr, 0, 80, nullptr),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_analysis_render("a\tb", 3, nullptr, 0, nullptr), TARNEL_ERROR_ARGUMENT);
  tarnel_string none{};
  EXPECT_EQ(tarnel_analysis_render("ta", 2, nullptr, 8, &none), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(none.data, nullptr);
}

struct Rows {
  std::string tsv;
  long stop_after = -1;
};

int add_row(void* context, const tarnel_row* row) {
  auto* rows = static_cast<Rows*>(context);
  for (const auto& [text, length] :
       {std::pair{row->stem, row->stem_length}, std::pair{row->form, row->form_length}}) {
    EXPECT_EQ(text[length], '\0');
  }
  std::string& out = rows->tsv;
  out.append(row->stem, row->stem_length);
  out += '\t';
  out += tarnel_menu_argument(row->agent);
  out += '\t';
  out += tarnel_menu_argument(row->patient);
  out += '\t';
  if (row->prefix >= 0) {
    EXPECT_EQ(std::string(row->prefix_text, row->prefix_length),
              tarnel_menu_prefix(static_cast<size_t>(row->prefix)));
  }
  out.append(row->prefix_text, row->prefix_length);
  out += '\t';
  out.append(row->form, row->form_length);
  if (row->morphs_length > 0) {
    out += '\t';
    out.append(row->morphs, row->morphs_length);
    out += '\t';
    out.append(row->gloss, row->gloss_length);
  }
  if (row->meaning_length > 0) {
    out += '\t';
    out.append(row->meaning, row->meaning_length);
  }
  out += '\n';
  return rows->stop_after >= 0 && --rows->stop_after == 0 ? 1 : 0;
}

// The rows by callback and the TSV, each the command line's, are the parity
// table's for the prefixes of the menu (expand: e1 to e5, the C face by
// callback and the page's API by the TSV); a prefix taken as given, here.
TEST(CFaces, ExpansionRowsByCallbackEqualTheTsv) {
  struct Setting {
    std::string prefix;
    int every, segment;
    std::string meaning;
  };
  for (const Setting& s : std::vector<Setting>{{"zz", 0, 1, ""}, {"zz", 0, 0, "go out"}}) {
    tarnel_expansion* expansion =
        tarnel_expansion_new(s.prefix.data(), s.prefix.size(), s.every, s.segment);
    ASSERT_NE(expansion, nullptr);
    for (const std::string stem : {"ta", "k\u0259\u0263", "s\u0259", "nut\u0251\u014B"}) {
      Rows rows;
      const long count = tarnel_expansion_rows(expansion, stem.data(), stem.size(),
                                               s.meaning.data(), s.meaning.size(), &add_row, &rows);
      const auto [status, tsv] = text_from([&](tarnel_string* out) {
        return tarnel_expansion_tsv(expansion, stem.data(), stem.size(), s.meaning.data(),
                                    s.meaning.size(), out);
      });
      EXPECT_EQ(status, count) << stem;
      EXPECT_EQ(rows.tsv, tsv) << stem;
      EXPECT_EQ(static_cast<long>(std::count(tsv.begin(), tsv.end(), '\n')), count);
      EXPECT_GT(count, 0) << stem;
    }
    tarnel_expansion_free(expansion);
  }
  // The README's first rows, and a stop asked by the callback.
  tarnel_expansion* expansion = tarnel_expansion_new("", 0, 0, 0);
  Rows rows;
  rows.stop_after = 2;
  EXPECT_EQ(tarnel_expansion_rows(expansion, "ta", 2, nullptr, 0, &add_row, &rows), 2);
  EXPECT_EQ(rows.tsv, "ta\t" + ngo + "\t" + nu + "\t\ttan\nta\t" + ngo + "\t" + nene + "\t\ttan\n");
  // A stem refused with its reason.
  EXPECT_EQ(tarnel_expansion_rows(expansion, "t\x1B", 2, nullptr, 0, &add_row, &rows),
            TARNEL_ERROR_INPUT);
  EXPECT_EQ(std::string(tarnel_error_last()),
            "a stem cannot hold the control character U+001B (byte 2)");
  EXPECT_EQ(tarnel_expansion_rows(expansion, "", 0, nullptr, 0, &add_row, &rows),
            TARNEL_ERROR_INPUT);
  const std::string long_stem((std::size_t{1} << 20) + 1, 'a');
  EXPECT_EQ(tarnel_expansion_rows(expansion, long_stem.data(), long_stem.size(), nullptr, 0,
                                  &add_row, &rows),
            TARNEL_ERROR_INPUT);
  EXPECT_EQ(std::string(tarnel_error_last()), "longer than 1048576 bytes; skipped");
  EXPECT_EQ(tarnel_expansion_rows(expansion, "ta", 2, nullptr, 0, nullptr, nullptr),
            TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_expansion_rows(expansion, "t\xFF", 2, nullptr, 0, &add_row, &rows),
            TARNEL_ERROR_UTF8);
  EXPECT_EQ(tarnel_expansion_rows(nullptr, "ta", 2, nullptr, 0, &add_row, &rows),
            TARNEL_ERROR_ARGUMENT);
  tarnel_expansion_free(expansion);
  EXPECT_EQ(tarnel_expansion_new("\xFF", 1, 0, 0), nullptr);
  EXPECT_EQ(tarnel_expansion_new(nullptr, 1, 0, 0), nullptr);
}

// A row callback that expands again, with the handle that is giving it
// rows and with another, and keeps what the outer row held before.
struct Reentry {
  tarnel_expansion* same = nullptr;
  tarnel_expansion* other = nullptr;
  long same_status = 0, same_tsv_status = 0, other_status = 0;
  std::string reason, tsv_reason;
  std::string form_before, form_after, stem_after, gloss_before, gloss_after;
  long calls = 0;
};

int reenter(void* context, const tarnel_row* row) {
  auto* r = static_cast<Reentry*>(context);
  if (++r->calls > 1) return 1;  // the outer expansion's first row only
  r->form_before.assign(row->form, row->form_length);
  r->gloss_before.assign(row->gloss, row->gloss_length);
  Rows inner;
  r->same_status = tarnel_expansion_rows(r->same, "kun", 3, "go out", 6, &add_row, &inner);
  r->reason = tarnel_error_last();
  tarnel_string out{};
  r->same_tsv_status = tarnel_expansion_tsv(r->same, "kun", 3, nullptr, 0, &out);
  tarnel_string_free(&out);
  r->tsv_reason = tarnel_error_last();
  r->other_status = tarnel_expansion_rows(r->other, "kun", 3, "go out", 6, &add_row, &inner);
  r->form_after.assign(row->form, row->form_length);
  r->stem_after.assign(row->stem, row->stem_length);
  r->gloss_after.assign(row->gloss, row->gloss_length);
  return 0;
}

TEST(CFaces, AnExpansionRefusesToBeEnteredAgainFromItsOwnRows) {
  tarnel_expansion* same = tarnel_expansion_new("", 0, 0, 1);
  tarnel_expansion* other = tarnel_expansion_new("", 0, 0, 1);
  ASSERT_NE(same, nullptr);
  ASSERT_NE(other, nullptr);
  Reentry r;
  r.same = same;
  r.other = other;
  // Two rows: the first, and the second that stops the expansion.
  EXPECT_EQ(tarnel_expansion_rows(same, "ta", 2, "see", 3, &reenter, &r), 2);
  const std::string why =
      "the expansion is still giving rows: a row callback cannot expand with the same expansion "
      "(make another one)";
  EXPECT_EQ(r.same_status, TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(r.reason, why);
  EXPECT_EQ(r.same_tsv_status, TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(r.tsv_reason, why);
  // Another handle may expand, and the outer row is still its own.
  EXPECT_GT(r.other_status, 0);
  EXPECT_EQ(r.form_after, r.form_before);
  EXPECT_EQ(r.form_before, "tan");
  EXPECT_EQ(r.stem_after, "ta");
  EXPECT_EQ(r.gloss_after, r.gloss_before);
  EXPECT_EQ(r.gloss_before, "see-1>2");
  // Once the rows end, the handle expands again.
  Rows rows;
  EXPECT_GT(tarnel_expansion_rows(same, "kun", 3, nullptr, 0, &add_row, &rows), 0);
  tarnel_expansion_free(other);
  tarnel_expansion_free(same);
}

}  // namespace
}  // namespace tarnel
