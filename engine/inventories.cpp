#include "engine/inventories.h"

#include <algorithm>

#include "engine/pairing.h"

namespace tarnel {
namespace {

template <typename List, typename Item>
bool contains(const List& list, const Item& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

Person person_of(TextView form) {
  return person_at(argument_position(form));
}

bool in_sap(TextView form) {
  return contains(sap, form);
}

std::optional<TextView> first_person_suffix(TextView form) {
  const auto* found = std::find(one.begin(), one.end(), form);
  if (found == one.end()) return std::nullopt;
  return sf1.at(static_cast<std::size_t>(found - one.begin()));
}

bool has_avowel(char32_t v) {
  return contains(avowel, v);
}
bool has_uvowel(char32_t v) {
  return contains(uvowel, v);
}
bool has_aevowel(char32_t v) {
  return contains(aevowel, v);
}
bool has_ivowel(char32_t v) {
  return contains(ivowel, v);
}
bool is_vowel(char32_t c) {
  return contains(vowels, c);
}

}  // namespace tarnel
