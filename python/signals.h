// Control-C during a long call. CPython only runs a signal's handler (and
// so raises KeyboardInterrupt) between bytecodes, which a call into the
// module never reaches until it returns: a long call asks for the handlers
// itself, a few times a second, and stops when one raised.
#pragma once

#include <Python.h>

#include <chrono>

namespace tarnel::python {

// How long a call runs between two looks at the signals: a reader of the
// clock each time, which costs a few nanoseconds, and the handlers (with
// the GIL) only this often.
inline constexpr std::chrono::milliseconds signal_interval{50};

// For work that holds the GIL: ask() gives false, with the handler's error
// set, once a signal's handler raised.
class SignalCheck {
 public:
  bool ask() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_) return true;
    next_ = now + signal_interval;
    return PyErr_CheckSignals() == 0;
  }

 private:
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now() + signal_interval;
};

// Work without the GIL from construction to destruction (or to relock()),
// which takes it back now and then to run the handlers: ask() gives false,
// with the handler's error set, once one raised. The error then waits in
// the thread's state until the GIL is taken back for good.
class Unlocked {
 public:
  Unlocked() : saved_(PyEval_SaveThread()) {}
  ~Unlocked() { relock(); }
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;

  bool ask() {
    const auto now = std::chrono::steady_clock::now();
    if (now < next_ || saved_ == nullptr) return true;
    PyEval_RestoreThread(saved_);
    const bool go_on = PyErr_CheckSignals() == 0;
    saved_ = PyEval_SaveThread();
    next_ = std::chrono::steady_clock::now() + signal_interval;
    return go_on;
  }

  // Takes the GIL back before the end of the scope.
  void relock() {
    if (saved_ != nullptr) PyEval_RestoreThread(saved_);
    saved_ = nullptr;
  }

 private:
  PyThreadState* saved_;
  std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now() + signal_interval;
};

}  // namespace tarnel::python
