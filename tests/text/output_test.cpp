// What a call that streams gives a caller's Output when the Output itself
// fails: each row once, and the failure out to the caller.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tarnel/batch.hpp>
#include <tarnel/output.hpp>

namespace tarnel {
namespace {

// Takes the rows it is given, then fails (a full disk, say).
class FailingOutput final : public Output {
 public:
  std::string rows;
  int writes = 0;
  void write(std::string_view more) override {
    ++writes;
    rows.append(more);
    throw std::runtime_error("disk full");
  }
  void diagnose(std::string_view) override {}
};

TEST(Output, AWriteThatFailsIsNotGivenTheSameRowsAgain) {
  BatchConverter batch;
  FailingOutput out;
  EXPECT_THROW(batch.feed("ta\t1\t8\nta\t2\t8\nta\t3\t8\n", out), std::runtime_error);
  EXPECT_EQ(out.writes, 1);
  StringOutput once;
  BatchConverter again;
  again.feed("ta\t1\t8\nta\t2\t8\nta\t3\t8\n", once);
  EXPECT_EQ(out.rows, once.take());
}

}  // namespace
}  // namespace tarnel
