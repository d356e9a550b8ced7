#include "engine/pairing.h"

#include <array>

#include "engine/inventories.h"

namespace tarnel {
namespace {

constexpr Person person_of_position(std::optional<std::size_t> position) {
  if (!position || *position >= arguments.size()) return Person::none;
  if (*position < one.size()) return Person::first;
  if (*position < one.size() + two.size()) return Person::second;
  return Person::third;
}

constexpr Ending first_person_ending(std::size_t position) {
  return sf1.at(position) == U"\u014B" ? Ending::ng : Ending::j;  // ŋ
}

// The pairing table itself.
constexpr Pairing rule(std::optional<std::size_t> agent, std::optional<std::size_t> patient) {
  using P = Person;
  using K = Pairing::Kind;
  const Person a = person_of_position(agent);
  const Person p = person_of_position(patient);
  if (a == P::third && p == P::third) return {K::third_on_third, Ending::n};
  if (a == P::first && p == P::third) return {K::direct, first_person_ending(*agent)};
  if (a == P::third && p == P::first) return {K::inverse, first_person_ending(*patient)};
  if (a == P::second && p == P::third) return {K::direct, Ending::n};
  if (a == P::third && p == P::second) return {K::inverse, Ending::n};
  if (a == P::first && p == P::second) return {K::direct, Ending::n};
  if (a == P::second && p == P::first) return {K::inverse, first_person_ending(*patient)};
  return {};
}

// Every agent and patient, the last row and column standing for person
// none, worked out once at compile time: bulk work asks this per row.
constexpr std::size_t none_index = arguments.size();
constexpr std::size_t side = arguments.size() + 1;

constexpr std::optional<std::size_t> position_at(std::size_t index) {
  return index == none_index ? std::nullopt : std::optional<std::size_t>(index);
}

constexpr std::array<Pairing, side* side> table = [] {
  std::array<Pairing, side * side> pairings{};
  for (std::size_t a = 0; a < side; ++a)
    for (std::size_t p = 0; p < side; ++p)
      pairings.at(a * side + p) = rule(position_at(a), position_at(p));
  return pairings;
}();

std::size_t index_of(std::optional<std::size_t> position) {
  return position && *position < none_index ? *position : none_index;
}

}  // namespace

Person person_at(std::optional<std::size_t> position) {
  return person_of_position(position);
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
  return table[index_of(agent) * side + index_of(patient)];
}

}  // namespace tarnel
