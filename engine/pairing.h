// The pairing table: which pairing an agent and a patient make, and the
// person suffix it takes, with both sides given by argument-menu position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/inventories.h"
#include "engine/text.h"

namespace tarnel {

// A person suffix: "ŋ" or "j" from sf1, or "n" (sf2).
enum class Ending : std::uint8_t { ng, j, n };

struct Pairing {
  enum class Kind : std::uint8_t { direct, inverse, third_on_third, none };

  Kind kind = Kind::none;
  Ending ending = Ending::n;  // meaningful for direct and inverse only

  bool operator==(const Pairing&) const = default;
};

// The position of a text in the argument menu, compared code point for code
// point; nothing for any other text (whose person is none).
std::optional<std::size_t> argument_position(TextView form);

// The person of an argument-menu position; none for nothing.
Person person_at(std::optional<std::size_t> position);

// The pairing of an agent and a patient, each an argument-menu position or
// nothing for a text of person none.
Pairing pairing_of(std::optional<std::size_t> agent, std::optional<std::size_t> patient);

}  // namespace tarnel
