// The texts of the C interface's calls in tests: a string it made for the
// caller, taken into a std::string and freed, with what holds for every
// such string (a failed call leaves it empty, a given one ends in a NUL,
// freeing leaves it empty); and a refused call's reason.
#pragma once

#include <gtest/gtest.h>
#include <tarnel/tarnel.h>

#include <string>
#include <type_traits>

namespace tarnel::testing {

template <typename Call>
std::string taken_string(Call&& call, long* status = nullptr) {
  static char unset = 0;
  tarnel_string out{&unset, 99};  // whatever the caller had: the call empties it first
  const long got = call(&out);
  std::string text;
  if (out.data == &unset) {
    ADD_FAILURE() << "the call left the string as it was";
    out = {nullptr, 0};
  }
  if (got < 0) {
    EXPECT_EQ(out.data, nullptr);
    EXPECT_EQ(out.length, 0u);
  } else if (out.data != nullptr) {
    EXPECT_EQ(out.data[out.length], '\0');
    text.assign(out.data, out.length);
  } else {
    EXPECT_EQ(out.length, 0u);
  }
  tarnel_string_free(&out);
  EXPECT_EQ(out.data, nullptr);
  EXPECT_EQ(out.length, 0u);
  if (status != nullptr) *status = got;
  return text;
}

// The reason a call with no output gives, from the one error channel.
template <typename Call>
std::string reason_of(Call&& call, long* status = nullptr) {
  const long got = call();
  if (status != nullptr) *status = got;
  return tarnel_error_last();
}

// The text of a call that gives a reason or makes a string, whichever it
// does.
template <typename Call>
std::string called_text(Call&& call, long* status = nullptr) {
  if constexpr (std::is_invocable_v<Call>)
    return reason_of(call, status);
  else
    return taken_string(call, status);
}

}  // namespace tarnel::testing
