// One form, and a form analysed against a small stem list.
#include <iostream>
#include <tarnel/tarnel.hpp>

int main() {
  // Third person acting on ŋô, with the prefix næ: the engine takes code points.
  const tarnel::Outcome outcome =
      tarnel::build_form(tarnel::decode_utf8("ta").text, tarnel::arguments[7], tarnel::arguments[0],
                         tarnel::prefixes[2]);
  if (outcome.kind != tarnel::Outcome::Kind::form) return 1;
  std::cout << tarnel::encode_utf8(outcome.text) << '\n';

  tarnel::StemList stems;
  for (const char* stem : {"ta", "tap", "me"}) stems.add(stem);
  for (const tarnel::FormReading& reading : tarnel::readings_of("nutɑŋ", &stems))
    std::cout << reading.stem << ' ' << reading.morphs << ' ' << reading.gloss << '\n';
}
