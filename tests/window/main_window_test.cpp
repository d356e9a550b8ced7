#include "window/main_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/forms.h"
#include "tests/window/window_fixture.h"

namespace tarnel::window::testing {
namespace {

using namespace tarnel::testing;

const std::string empty_stem = "Please enter a verb stem";
const std::string no_pairing = "Are you fucking kidding me?";
const std::string no_form = "No form for this stem";

std::string tcl_list(const std::vector<std::string>& items) {
  Word list = Tcl_NewListObj(0, nullptr);
  for (const std::string& item : items)
    Tcl_ListObjAppendElement(nullptr, list.obj(), new_text_obj(item));
  return text_of(list.obj());
}

using MainWindow = WindowTest;

TEST_F(MainWindow, StartState) {
  EXPECT_EQ(tk({"wm", "title", "."}), "Tarnel Person Indexation");
  EXPECT_EQ(tk({"wm", "resizable", "."}), "0 0");
  EXPECT_EQ(tk({"focus", "-lastfor", "."}), ".verbEntered");
  EXPECT_EQ(tk({"ttk::style", "theme", "use"}), "classic");

  EXPECT_EQ(variable("verb"), "");
  EXPECT_EQ(variable("agte"), ngo);
  EXPECT_EQ(variable("pte"), ngo);
  EXPECT_EQ(variable("prxe"), "");
  for (const char* box : {".agteChosen", ".pteChosen", ".prxeChosen"})
    EXPECT_EQ(tk({box, "current"}), "0") << box;

  const std::string argument_menu =
      tcl_list({ngo, ngene, ngi, gennji, nu, nene, nennji, ce, aete, cene, ceji, aetene, aeteji});
  EXPECT_EQ(tk({".agteChosen", "cget", "-values"}), argument_menu);
  EXPECT_EQ(tk({".pteChosen", "cget", "-values"}), argument_menu);
  EXPECT_EQ(tk({".prxeChosen", "cget", "-values"}),
            tcl_list({"", ae, nae, ke, "n\u0259", "v\u0259", "l\u00E6", re}));

  EXPECT_EQ(result_text(), "");
  EXPECT_EQ(tk({".text_box", "cget", "-state"}), "disabled");
  EXPECT_EQ(tk({".compute", "cget", "-text"}), "C'est parti !");
  EXPECT_EQ(tk({".compute", "cget", "-background"}), "black");
  EXPECT_EQ(tk({".compute", "cget", "-foreground"}), "white");
}

TEST_F(MainWindow, SizeIsTheFixedSizeOrWhatTheWidgetsNeed) {
  update();
  const int width = number({"winfo", "width", "."});
  const int height = number({"winfo", "height", "."});
  EXPECT_EQ(width, std::max(360, number({"winfo", "reqwidth", "."})));
  EXPECT_EQ(height, std::max(300, number({"winfo", "reqheight", "."})));
}

TEST_F(MainWindow, EveryWidgetIsWholeInsideTheWindow) {
  update();
  const int width = number({"winfo", "width", "."});
  const int height = number({"winfo", "height", "."});
  Word children = Tcl_NewStringObj(tk({"winfo", "children", "."}).c_str(), -1);
  int count = 0;
  Tcl_Obj** paths = nullptr;
  ASSERT_EQ(Tcl_ListObjGetElements(interp_, children.obj(), &count, &paths), TCL_OK);
  EXPECT_EQ(count, 25) << "5 labels and boxes, the entry, button, result box and 15 keys";
  for (int i = 0; i < count; ++i) {
    const std::string path = text_of(paths[i]);
    EXPECT_EQ(tk({"winfo", "ismapped", path}), "1") << path;
    const int x = number({"winfo", "x", path});
    const int y = number({"winfo", "y", path});
    EXPECT_GE(x, 0) << path;
    EXPECT_GE(y, 0) << path;
    EXPECT_LE(x + number({"winfo", "width", path}), width) << path;
    EXPECT_LE(y + number({"winfo", "height", path}), height) << path;
  }
}

TEST_F(MainWindow, GridCells) {
  struct Cell {
    const char* path;
    int row, column, rowspan, columnspan;
  };
  const std::vector<Cell> cells = {
      {".verbEntered", 1, 0, 1, 1}, {".agteChosen", 3, 0, 1, 1}, {".pteChosen", 5, 0, 1, 1},
      {".prxeChosen", 7, 0, 1, 1},  {".compute", 8, 0, 1, 1},    {".text_box", 7, 1, 4, 4},
      {".key11", 1, 1, 1, 1},       {".key23", 2, 3, 1, 1},      {".key53", 5, 3, 1, 1},
  };
  for (const Cell& cell : cells) {
    const std::string expected =
        "-in . -column " + std::to_string(cell.column) + " -row " + std::to_string(cell.row) +
        " -columnspan " + std::to_string(cell.columnspan) + " -rowspan " +
        std::to_string(cell.rowspan) + " -ipadx 0 -ipady 0 -padx 0 -pady 0 -sticky {}";
    EXPECT_EQ(tk({"grid", "info", cell.path}), expected) << cell.path;
  }
}

TEST_F(MainWindow, SendIsGoneAndTheAppIsNotRegistered) {
  EXPECT_EQ(tk({"info", "commands", "send"}), "");
  const std::string name = tk({"tk", "appname"});
  const std::string registered = tk({"winfo", "interps"});
  EXPECT_EQ(tk({"lsearch", "-exact", registered, name}), "-1")
      << "'" << name << "' is still offered to send in: " << registered;
}

struct Press {
  const char* name;
  std::string stem, agent, patient, prefix, shown;
};

TEST_F(MainWindow, EachPressShowsTheOutcomeOfTheCurrentTexts) {
  // Pressed one after another in the same window: each replaces the last.
  const std::vector<Press> presses = {
      {"stem and boxes untouched", "ta", ngo, ngo, "", no_pairing},
      {"first on third with a prefix", "ta", ngo, ce, nae, "n\u00E6t\u0251\u014B"},
      {"no rhyme for j after \u0259", "s\u0259", ngi, ce, "", no_form},
      {"inverse", "te", nu, ngi, "", "ut\u00E6j"},
      {"text typed into the agent box", "ta", ngo + " ", ce, "", no_pairing},
      {"typed prefix used unchanged", "ta", ngo, ce, "xy", "xyt\u0251\u014B"},
      {"brackets", "[exit]a", ngo, ce, "", "[exit]\u0251\u014B"},
      {"open brace", "{", ce, ce, "", "{"},
      {"dollar", "$x", ce, ce, "", "$x"},
      {"quote", "\"", ce, ce, re, "ru\""},
      {"backslash and semicolon", "a\\;exit", nu, ce, "", "a\\;exin"},
      {"non-BMP letter", "\U0001D51Ea", nu, ce, "", "\U0001D51Ean"},
      {"third on third keeps \u0259\u0263", "k\u0259\u0263", ce, aete, ke, "kuk\u0259\u0263"},
      {"empty stem again", "", ce, ce, "", empty_stem},
  };
  for (const Press& press : presses) {
    set_variable("verb", press.stem);
    set_variable("agte", press.agent);
    set_variable("pte", press.patient);
    set_variable("prxe", press.prefix);
    tk({".compute", "invoke"});
    EXPECT_EQ(result_text(), press.shown) << press.name;
    EXPECT_EQ(tk({".text_box", "cget", "-state"}), "disabled") << press.name;
  }
  // Nothing in those stems ran as a command or touched a variable.
  EXPECT_EQ(tk({"info", "exists", "x"}), "0");
  EXPECT_EQ(tk({"winfo", "exists", "."}), "1");
}

TEST_F(MainWindow, FirstPressShowsTheStemMessage) {
  tk({".compute", "invoke"});
  EXPECT_EQ(result_text(), empty_stem);
  set_variable("verb", "ta");
  tk({".compute", "invoke"});
  EXPECT_EQ(result_text(), no_pairing);
}

TEST_F(MainWindow, TypedTextReachesTheBuildUnchanged) {
  // Typed through the widgets' own text, as a person would.
  tk({".verbEntered", "insert", "end", "ta"});
  tk({".pteChosen", "delete", "0", "end"});
  tk({".pteChosen", "insert", "end", ce});
  tk({".prxeChosen", "insert", "end", "k\u0259"});
  tk({".compute", "invoke"});
  EXPECT_EQ(result_text(), "k\u0259t\u0251\u014B");
}

TEST_F(MainWindow, AFailedReadLeavesTheBoxAsItWas) {
  set_variable("verb", "ta");
  set_variable("pte", ce);
  tk({".compute", "invoke"});
  ASSERT_EQ(result_text(), "t\u0251\u014B");

  tk({"unset", "verb"});
  tk({".compute", "invoke"});
  EXPECT_EQ(result_text(), "t\u0251\u014B") << "unset variable";

  set_variable("verb", "ta");
  const Tcl_UniChar lone_surrogate = 0xD800;
  tk({"set", "pte", Word(Tcl_NewUnicodeObj(&lone_surrogate, 1))});
  tk({".compute", "invoke"});
  EXPECT_EQ(result_text(), "t\u0251\u014B") << "a lone surrogate is not text";
}

TEST_F(MainWindow, WriteShowsOneCentredLine) {
  write(interp_, "first");
  write(interp_, "c\u0259\u0302 \U0001D51E");
  EXPECT_EQ(tk({".text_box", "get", "1.0", "end"}), "c\u0259\u0302 \U0001D51E\n\n")
      << "the text, write's line break, and the widget's own final one";
  EXPECT_EQ(tk({".text_box", "tag", "ranges", "center"}), "1.0 3.0");
  EXPECT_EQ(tk({".text_box", "tag", "cget", "center", "-justify"}), "center");
  EXPECT_EQ(tk({".text_box", "cget", "-state"}), "disabled");
}

// A long form: its start and end on screen around a note of what is not
// shown; the whole form in the box, and in the selection of its line.
TEST_F(MainWindow, ALongFormIsShownCutAndSelectedWhole) {
  std::string form;
  for (int i = 0; i < 300; ++i) form += "t\u0251";  // 600 code points
  form += "\U0001D51E\u014B";                       // a non-BMP letter near the end
  const std::size_t length = 602;
  const std::string hidden = std::to_string(length - shown_head - shown_tail);

  for (int round = 0; round < 2; ++round) {  // the note survives being taken out
    write(interp_, form);
    EXPECT_EQ(tk({".text_box", "get", "1.0", "end - 1 chars"}), form + "\n");
    EXPECT_EQ(tk({".text_box", "window", "names"}), result_note);
    EXPECT_EQ(tk({result_note, "cget", "-text"}), " \u2026 " + hidden + " more \u2026 ");
    EXPECT_EQ(tk({".text_box", "index", result_note}), "1." + std::to_string(shown_head));
    // The first shown_head code points, the elided middle, the last shown_tail.
    const auto repeat = [](std::size_t times) {
      std::string out;
      for (std::size_t i = 0; i < times; ++i) out += "t\u0251";
      return out;
    };
    EXPECT_EQ(tk({".text_box", "get", "1.0", result_note}), repeat(shown_head / 2));
    EXPECT_EQ(tk({".text_box", "get", "elided.first", "elided.last"}),
              repeat((length - shown_head - shown_tail) / 2));
    EXPECT_EQ(tk({".text_box", "get", "elided.last", "1.end"}),
              repeat((shown_tail - 2) / 2) + "\U0001D51E\u014B");
    EXPECT_EQ(tk({".text_box", "tag", "cget", elided_tag, "-elide"}), "1");
    tk({".text_box", "tag", "add", "sel", "1.0", "2.0"});
    EXPECT_EQ(tk({"selection", "get", "-type", "UTF8_STRING"}), form + "\n")
        << "the elided middle is handed over too";
    tk({"tk_textCopy", ".text_box"});  // what Control-C does
    EXPECT_EQ(tk({"clipboard", "get", "-type", "UTF8_STRING"}), form + "\n");
    tk({".text_box", "tag", "remove", "sel", "1.0", "end"});

    write(interp_, "tan");
    EXPECT_EQ(tk({".text_box", "get", "1.0", "end"}), "tan\n\n");
    EXPECT_EQ(tk({".text_box", "window", "names"}), "");
    EXPECT_EQ(tk({"winfo", "exists", result_note}), "1");
  }
}

TEST_F(MainWindow, AFormOfShownWholeCodePointsIsShownWhole) {
  const std::string form(shown_whole, 'a');
  write(interp_, form);
  EXPECT_EQ(tk({".text_box", "get", "1.0", "end"}), form + "\n\n");
  EXPECT_EQ(tk({".text_box", "window", "names"}), "");
  write(interp_, form + "b");
  EXPECT_EQ(tk({".text_box", "window", "names"}), result_note);
}

TEST_F(MainWindow, TheResultBoxIgnoresTyping) {
  write(interp_, "tan");
  tk({"focus", "-force", ".text_box"});
  tk({"event", "generate", ".text_box", "<KeyPress>", "-keysym", "x"});
  update();
  EXPECT_EQ(result_text(), "tan");
}

}  // namespace
}  // namespace tarnel::window::testing
