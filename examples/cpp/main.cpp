// One form, and a form analysed against a small stem list.
#include <iostream>
#include <tarnel/tarnel.hpp>

int main() {
  // Third person (menu position 7) acting on ŋô (0), with the prefix næ.
  const tarnel::FormResult built =
      tarnel::Stem("ta").form(7, 0, tarnel::menu_entry(tarnel::Menu::prefix, 2));
  if (built.status != tarnel::FormStatus::form) return 1;
  std::cout << built.text << '\n';

  tarnel::StemList stems;
  for (const char* stem : {"ta", "tap", "me"}) stems.add(stem);
  for (const tarnel::FormReading& reading : tarnel::readings_of("nutɑŋ", &stems))
    std::cout << reading.stem << ' ' << reading.morphs << ' ' << reading.gloss << '\n';
}
