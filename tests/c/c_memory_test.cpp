// Out of memory at each allocation a handle makes: the C call gives NULL,
// never an exception into C. The program's own operator new fails on
// request; everything else allocates as usual.
#include <gtest/gtest.h>
#include <tarnel/tarnel.h>

#include <cstdlib>
#include <new>

namespace {
// Allocations to let through before one fails; below 0, none fails.
int fail_after = -1;
}  // namespace

void* operator new(std::size_t size) {
  if (fail_after == 0) {
    fail_after = -1;
    throw std::bad_alloc();
  }
  if (fail_after > 0) --fail_after;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}

namespace {

TEST(CMemory, AStemListThatCannotBeMadeIsNullWhicheverAllocationFails) {
  // The handle, then the list inside it.
  for (int allowed = 0; allowed < 2; ++allowed) {
    SCOPED_TRACE("allocations let through: " + std::to_string(allowed));
    fail_after = allowed;
    tarnel_stems* stems = tarnel_stems_new();
    fail_after = -1;
    EXPECT_EQ(stems, nullptr);
    tarnel_stems_free(stems);
  }
  tarnel_stems* stems = tarnel_stems_new();
  ASSERT_NE(stems, nullptr);
  EXPECT_EQ(tarnel_stems_add(stems, "ta", 2), 0);
  tarnel_stems_free(stems);
}

}  // namespace
