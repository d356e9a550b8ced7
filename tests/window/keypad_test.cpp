#include "window/keypad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/window_fixture.h"

namespace tarnel::window::testing {
namespace {

using Keypad = WindowTest;

// Each key's grid cell and the single code point it must type.
struct Key {
  const char* path;
  std::string letter;
};
const std::vector<Key> keys = {
    {".key11", "\u02B0"}, {".key12", "\u0255"}, {".key13", "\u0291"},  // ʰ ɕ ʑ
    {".key21", "\u026C"}, {".key22", "\u025F"}, {".key23", "\u00E7"},  // ɬ ɟ ç
    {".key31", "\u0272"}, {".key32", "\u0263"}, {".key33", "\u014B"},  // ɲ ɣ ŋ
    {".key41", "\u03C7"}, {".key42", "\u0281"}, {".key43", "\u0274"},  // χ ʁ ɴ
    {".key51", "\u00E6"}, {".key52", "\u0251"}, {".key53", "\u0259"},  // æ ɑ ə
};

TEST_F(Keypad, EachKeyTypesExactlyItsLabel) {
  for (const Key& key : keys) {
    tk({".verbEntered", "delete", "0", "end"});
    EXPECT_EQ(tk({key.path, "cget", "-text"}), key.letter) << key.path;
    EXPECT_EQ(tk({key.path, "cget", "-width"}), "3") << key.path;
    tk({key.path, "invoke"});
    EXPECT_EQ(variable("verb"), key.letter) << key.path;
  }
}

TEST_F(Keypad, InsertsAtTheCursor) {
  tk({".key33", "invoke"});  // ŋ
  tk({".key53", "invoke"});  // ə
  EXPECT_EQ(variable("verb"), "\u014B\u0259");

  tk({".verbEntered", "delete", "0", "end"});
  tk({".verbEntered", "insert", "0", "ta"});
  tk({".verbEntered", "icursor", "1"});
  tk({".key32", "invoke"});  // ɣ
  EXPECT_EQ(variable("verb"), "t\u0263a");
  EXPECT_EQ(tk({".verbEntered", "index", "insert"}), "2") << "cursor moves past the letter";
}

TEST_F(Keypad, DeletesNoSelectionAndMovesNoFocus) {
  tk({".verbEntered", "insert", "0", "ta"});
  tk({".verbEntered", "icursor", "1"});
  tk({".verbEntered", "selection", "range", "0", "end"});
  tk({"focus", ".pteChosen"});
  tk({".key52", "invoke"});  // ɑ
  update();
  EXPECT_EQ(variable("verb"), "t\u0251a");
  EXPECT_EQ(tk({"focus", "-lastfor", "."}), ".pteChosen");
}

TEST_F(Keypad, KeysLeaveTheResultBoxAlone) {
  tk({".compute", "invoke"});
  tk({".key51", "invoke"});
  EXPECT_EQ(result_text(), "Please enter a verb stem");
}

TEST_F(Keypad, KickTakesItsTextAsPlainText) {
  tk({"kick", "[exit]"});
  tk({"kick", "$verb{"});
  EXPECT_EQ(variable("verb"), "[exit]$verb{");
  EXPECT_NE(call(interp_, {"kick"}), TCL_OK) << "kick needs exactly one text";
}

}  // namespace
}  // namespace tarnel::window::testing
