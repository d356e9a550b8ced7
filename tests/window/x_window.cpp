// A small X client for the end-to-end test: finds a top-level window by its
// title, lists the geometry of its widgets, and closes it the way a window
// manager does (a WM_DELETE_WINDOW client message).
//
//   x_window wait TITLE          waits up to 10 s for the window to be mapped
//   x_window widgets TITLE       one "x y width height" line per widget, in
//                                creation order, in root coordinates
//   x_window close TITLE         asks the window to close
//   x_window ping TITLE SECONDS  pings the window (_NET_WM_PING, which Tk
//                                answers from its event loop) every 20 ms
//                                for SECONDS, then prints the longest time
//                                in ms that a ping went unanswered
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::vector<Window> children_of(Display* display, Window window) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::vector<Window> result;
  if (XQueryTree(display, window, &root, &parent, &children, &count) != 0 && children != nullptr) {
    result.assign(children, children + count);
    XFree(children);
  }
  return result;
}

bool has_title(Display* display, Window window, const std::string& title) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return false;
  const bool same = title == name;
  XFree(name);
  return same;
}

std::optional<Window> find_mapped(Display* display, const std::string& title) {
  for (Window window : children_of(display, DefaultRootWindow(display))) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0) continue;
    if (attributes.map_state == IsViewable && has_title(display, window, title)) return window;
  }
  return std::nullopt;
}

int wait_for(Display* display, const std::string& title) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (auto window = find_mapped(display, title)) {
      std::printf("%lu\n", *window);
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  std::fprintf(stderr, "x_window: no window titled '%s'\n", title.c_str());
  return 1;
}

// Tk wraps its top-level "." in a window-manager frame; the widgets are the
// children of ".", in the order they were created.
int list_widgets(Display* display, Window wrapper) {
  const std::vector<Window> inner = children_of(display, wrapper);
  if (inner.empty()) return 1;
  for (Window widget : children_of(display, inner.front())) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, widget, &attributes) == 0) continue;
    int x = 0, y = 0;
    Window ignored = 0;
    XTranslateCoordinates(display, widget, DefaultRootWindow(display), 0, 0, &x, &y, &ignored);
    std::printf("%d %d %d %d\n", x, y, attributes.width, attributes.height);
  }
  return 0;
}

int close_window(Display* display, Window window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XFlush(display);
  return 0;
}

// How long the window's event loop left a ping unanswered, at most: the
// time a press can leave the window frozen.
int ping_window(Display* display, Window window, double seconds) {
  using Clock = std::chrono::steady_clock;
  const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  std::vector<Clock::time_point> sent;
  std::vector<bool> answered;
  double longest_ms = 0;
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  auto next_ping = start;
  while (true) {
    const auto now = Clock::now();
    if (now >= end) break;
    if (now >= next_ping) {
      XEvent event;
      std::memset(&event, 0, sizeof event);
      event.xclient.type = ClientMessage;
      event.xclient.window = window;
      event.xclient.message_type = protocols;
      event.xclient.format = 32;
      event.xclient.data.l[0] = static_cast<long>(ping);
      event.xclient.data.l[1] = static_cast<long>(sent.size());  // our serial, not a time
      event.xclient.data.l[2] = static_cast<long>(window);
      XSendEvent(display, window, False, NoEventMask, &event);
      XFlush(display);
      sent.push_back(now);
      answered.push_back(false);
      next_ping += std::chrono::milliseconds(20);
    }
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != ClientMessage || event.xclient.message_type != protocols ||
          static_cast<Atom>(event.xclient.data.l[0]) != ping)
        continue;
      const auto serial = static_cast<std::size_t>(event.xclient.data.l[1]);
      if (serial >= sent.size() || answered[serial]) continue;
      answered[serial] = true;
      longest_ms =
          std::max(longest_ms,
                   std::chrono::duration<double, std::milli>(Clock::now() - sent[serial]).count());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A ping still unanswered at the end counts for its time so far.
  const auto now = Clock::now();
  for (std::size_t i = 0; i < sent.size(); ++i)
    if (!answered[i])
      longest_ms =
          std::max(longest_ms, std::chrono::duration<double, std::milli>(now - sent[i]).count());
  std::printf("%.0f\n", longest_ms);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 3 && !(argc == 4 && std::string(argv[1]) == "ping")) {
    std::fprintf(stderr, "usage: x_window wait|widgets|close TITLE | ping TITLE SECONDS\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "x_window: cannot open the display\n");
    return 1;
  }
  const std::string command = argv[1];
  const std::string title = argv[2];
  int status = 1;
  if (command == "wait") {
    status = wait_for(display, title);
  } else if (auto window = find_mapped(display, title)) {
    if (command == "widgets") status = list_widgets(display, *window);
    if (command == "close") status = close_window(display, *window);
    if (command == "ping") status = ping_window(display, *window, std::atof(argv[3]));
  } else {
    std::fprintf(stderr, "x_window: no window titled '%s'\n", title.c_str());
  }
  XCloseDisplay(display);
  return status;
}
