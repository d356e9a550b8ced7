// A fresh interpreter with the real main window on the test's display.
#pragma once

#include <gtest/gtest.h>
#include <tcl.h>

#include <initializer_list>
#include <string>

#include "window/application.h"
#include "window/tcl_word.h"

namespace tarnel::window::testing {

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { Tcl_FindExecutable(nullptr); }

  void SetUp() override {
    std::string error;
    interp_ = start_window(error);
    ASSERT_NE(interp_, nullptr) << "window did not start: " << error;
    update();
  }

  void TearDown() override {
    if (interp_ != nullptr) Tcl_DeleteInterp(interp_);
  }

  // Runs one command; a failing command fails the test and gives "".
  std::string tk(std::initializer_list<Word> words) {
    const auto result = call_for_text(interp_, words);
    EXPECT_TRUE(result.has_value()) << text_of(Tcl_GetObjResult(interp_));
    return result.value_or("");
  }

  void update() { tk({"update"}); }

  std::string variable(const char* name) {
    Tcl_Obj* value = Tcl_GetVar2Ex(interp_, name, nullptr, TCL_GLOBAL_ONLY);
    return value == nullptr ? "<unset>" : text_of(value);
  }

  void set_variable(const char* name, const std::string& utf8) {
    Tcl_SetVar2Ex(interp_, name, nullptr, new_text_obj(utf8), TCL_GLOBAL_ONLY);
  }

  // The result box's text without the one line break that `write` adds;
  // a second line would show up in it.
  std::string result_text() {
    std::string text = tk({".text_box", "get", "1.0", "end-1c"});
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

  int number(std::initializer_list<Word> words) { return std::stoi(tk(words)); }

  Tcl_Interp* interp_ = nullptr;
};

}  // namespace tarnel::window::testing
