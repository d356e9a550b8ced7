// The speller through the C interface alone: reads a stem list, writes
// OUT.aff and OUT.dic from tarnel_speller_aff and tarnel_speller_dic, and
// each stem left out as "stem TAB reason" on stdout, for the test to
// compare with the command line's files. Also checks the calls' own edges
// (NULL handles, an index out of range, lengths), failing with status 1.
// Usage: speller_c_face LIST OUT
#include <tarnel/tarnel.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

int failures = 0;

void expect(bool good, const char* what) {
  if (!good) {
    std::fprintf(stderr, "speller_c_face: %s\n", what);
    ++failures;
  }
}

bool write(const char* path, const char* data, size_t length) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(data, 1, length, file) == length;
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: speller_c_face LIST OUT\n");
    return 2;
  }
  tarnel_stems* stems = tarnel_stems_new();
  tarnel_speller* speller = tarnel_speller_new();
  if (stems == nullptr || speller == nullptr) return 1;
  if (tarnel_stems_load(stems, argv[1], 0, nullptr, nullptr) < 0) return 1;

  expect(tarnel_speller_make(nullptr, stems) == TARNEL_ERROR_ARGUMENT, "make with no handle");
  expect(tarnel_speller_make(speller, nullptr) == TARNEL_ERROR_ARGUMENT, "make with no list");
  expect(tarnel_speller_aff(nullptr, nullptr) == nullptr, "aff of no handle");
  expect(tarnel_speller_dic(nullptr, nullptr) == nullptr, "dic of no handle");
  size_t length = 99;
  expect(std::strcmp(tarnel_speller_dic(speller, &length), "") == 0 && length == 0,
         "a new handle holds empty texts");

  const long left = tarnel_speller_make(speller, stems);
  expect(left >= 0, "make");
  size_t aff_length = 0, dic_length = 0;
  const char* aff = tarnel_speller_aff(speller, &aff_length);
  const char* dic = tarnel_speller_dic(speller, &dic_length);
  expect(aff != nullptr && std::strlen(aff) == aff_length, "aff's length");
  expect(dic != nullptr && std::strlen(dic) == dic_length, "dic's length");
  const std::string_view out = argv[2];
  expect(write((std::string(out) + ".aff").c_str(), aff, aff_length), "writing OUT.aff");
  expect(write((std::string(out) + ".dic").c_str(), dic, dic_length), "writing OUT.dic");
  for (long i = 0; i < left; ++i) {
    const char* reason = nullptr;
    const char* stem = tarnel_speller_left_out(speller, static_cast<size_t>(i), &reason);
    expect(stem != nullptr && reason != nullptr, "a stem left out");
    if (stem != nullptr && reason != nullptr) std::printf("%s\t%s\n", stem, reason);
  }
  expect(tarnel_speller_left_out(speller, static_cast<size_t>(left > 0 ? left : 0), nullptr) ==
             nullptr,
         "an index past those left out");

  // Making again from the same list gives the same texts.
  const std::string first_aff(aff, aff_length);
  const std::string first_dic(dic, dic_length);
  expect(tarnel_speller_make(speller, stems) == left, "making again");
  expect(tarnel_speller_aff(speller, nullptr) == first_aff, "the same .aff again");
  expect(tarnel_speller_dic(speller, nullptr) == first_dic, "the same .dic again");
  tarnel_speller_free(speller);
  tarnel_speller_free(nullptr);
  tarnel_stems_free(stems);
  return failures == 0 ? 0 : 1;
}
