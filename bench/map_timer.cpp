// Starts a program and times it from exec to its first top-level window
// being mapped, then stops it and reads its peak memory.
//
//   map_timer PROGRAM [ARGS...]   prints "<milliseconds> <peak KiB>"
//
// The timer watches the root window for MapNotify events before it forks,
// so no mapping can be missed; no window manager is needed.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_timer PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_timer: cannot open the display\n");
    return 1;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  XEvent event;
  do {
    XNextEvent(display, &event);
  } while (event.type != MapNotify || event.xmap.override_redirect);
  const auto mapped = std::chrono::steady_clock::now();

  kill(child, SIGTERM);
  int status = 0;
  struct rusage usage {};
  wait4(child, &status, 0, &usage);
  XCloseDisplay(display);

  const double ms = std::chrono::duration<double, std::milli>(mapped - start).count();
  std::printf("%.2f %ld\n", ms, usage.ru_maxrss);
  return 0;
}
