// The C interface of spelling dictionaries: the texts are made once and
// kept in the handle, so a caller (the page's WebAssembly among them) reads
// them in place instead of asking for their length and calling again.
#include <tarnel/tarnel.h>

#include <new>
#include <tarnel/speller.hpp>

#include "lib/src/c/c_common.h"
#include "lib/src/speller/speller_make.h"

struct tarnel_speller {
  tarnel::Speller speller;
};

using namespace tarnel;
using namespace tarnel::c_api;

extern "C" {

tarnel_speller* tarnel_speller_new(void) {
  return new (std::nothrow) tarnel_speller();
}

void tarnel_speller_free(tarnel_speller* speller) {
  delete speller;
}

long tarnel_speller_make(tarnel_speller* speller, const tarnel_stems* stems) {
  if (speller == nullptr || stems == nullptr) return TARNEL_ERROR_ARGUMENT;
  return guarded([&]() -> long {
    speller->speller = Speller{};
    speller->speller = make_speller(stems->list);
    return static_cast<long>(speller->speller.left_out.size());
  });
}

const char* tarnel_speller_aff(const tarnel_speller* speller, size_t* length) {
  if (speller == nullptr) return nullptr;
  if (length != nullptr) *length = speller->speller.aff.size();
  return speller->speller.aff.c_str();
}

const char* tarnel_speller_dic(const tarnel_speller* speller, size_t* length) {
  if (speller == nullptr) return nullptr;
  if (length != nullptr) *length = speller->speller.dic.size();
  return speller->speller.dic.c_str();
}

const char* tarnel_speller_left_out(const tarnel_speller* speller, size_t index,
                                    const char** reason) {
  if (speller == nullptr || index >= speller->speller.left_out.size()) return nullptr;
  const SpellerLeftOut& left = speller->speller.left_out[index];
  if (reason != nullptr) *reason = left.reason.c_str();
  return left.stem.c_str();
}

}  // extern "C"
