// tarnel: the window. Takes no arguments; any given are ignored and never
// reach Tk as options.
#include "window/application.h"

int main(int /*argc*/, char* argv[]) {
  return tarnel::window::run_program(argv[0]);
}
