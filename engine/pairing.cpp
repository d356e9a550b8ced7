#include "engine/pairing.h"

#include "engine/inventories.h"

namespace tarnel {
namespace {

Ending first_person_ending(std::size_t position) {
  return sf1.at(position) == U"\u014B" ? Ending::ng : Ending::j;  // ŋ
}

}  // namespace

Person person_at(std::optional<std::size_t> position) {
  if (!position) return Person::none;
  if (*position < one.size()) return Person::first;
  if (*position < one.size() + two.size()) return Person::second;
  return Person::third;
}

std::optional<std::size_t> argument_position(TextView form) {
  // Length and first code point first keep this cheap in long batches.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const TextView candidate = arguments.at(i);
    if (candidate.size() == form.size() && candidate.front() == form.front() && candidate == form)
      return i;
  }
  return std::nullopt;
}

Pairing pairing_of(std::optional<std::size_t> agent, std::optional<std::size_t> patient) {
  using P = Person;
  using K = Pairing::Kind;
  const Person a = person_at(agent);
  const Person p = person_at(patient);
  if (a == P::third && p == P::third) return {K::third_on_third, Ending::n};
  if (a == P::first && p == P::third) return {K::direct, first_person_ending(*agent)};
  if (a == P::third && p == P::first) return {K::inverse, first_person_ending(*patient)};
  if (a == P::second && p == P::third) return {K::direct, Ending::n};
  if (a == P::third && p == P::second) return {K::inverse, Ending::n};
  if (a == P::first && p == P::second) return {K::direct, Ending::n};
  if (a == P::second && p == P::first) return {K::inverse, first_person_ending(*patient)};
  return {};
}

}  // namespace tarnel
