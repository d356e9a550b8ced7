// Where the library's writers put what they make: output rows, gathered in
// one buffer, and diagnostics, which must reach a reader of both (2>&1)
// after the rows of earlier lines and before the rows of later ones. A call
// of the public API writes through an OutputSink to the caller's Output.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <tarnel/output.hpp>

namespace tarnel {

class Sink {
 public:
  static constexpr std::size_t buffer_bytes = std::size_t{1} << 16;

  virtual ~Sink() = default;

  // The buffer that rows are appended to.
  std::string& rows() { return rows_; }

  // Called after each line: lets the rows out once enough have gathered.
  void line_done() {
    if (rows_.size() >= flush_at) flush();
  }

  // Appends bytes to the rows. A piece that would take the buffer past its
  // size lets the rows out first, and a piece as big as the buffer goes
  // straight out after them: memory stays at the buffer's size however
  // long a row is.
  void put(std::string_view bytes) {
    if (rows_.size() + bytes.size() <= flush_at) {
      rows_ += bytes;
      return;
    }
    flush();
    if (bytes.size() < flush_at) {
      rows_ += bytes;
    } else {
      write_through(bytes);
    }
  }

  // A diagnostic about the line just read (no program name, no LF): the
  // rows so far go first.
  virtual void diagnose(std::string_view message) = 0;

  // Lets every gathered row out.
  virtual void flush() = 0;

 protected:
  static constexpr std::size_t flush_at = buffer_bytes;

  // Writes bytes out at once; the buffer is empty. By default through it.
  virtual void write_through(std::string_view bytes) {
    rows_ += bytes;
    flush();
  }

  std::string rows_;
};

// Keeps whatever is written to it, rows and diagnostics apart: for output
// wanted as one string (a face that shows it whole, a test).
class StringSink final : public Sink {
 public:
  // Everything written so far; the sink starts over empty.
  std::string take() {
    flush();
    std::string out = std::move(all_);
    all_.clear();
    return out;
  }
  const std::string& diagnostics() const { return diagnostics_; }

  void diagnose(std::string_view message) override {
    diagnostics_ += message;
    diagnostics_ += '\n';
  }
  void flush() override {
    all_ += rows_;
    rows_.clear();
  }

 private:
  std::string all_;
  std::string diagnostics_;
};

// Gathers rows for the caller's Output and lets them out in pieces of up
// to buffer_bytes, a diagnostic after the rows before it. done() lets out
// the rest; when the call fails with an exception, the whole rows written
// before it still go out (WholeRows has taken back a half-written one).
class OutputSink final : public Sink {
 public:
  explicit OutputSink(Output& out) : out_(out) {}
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;
  ~OutputSink() override {
#if defined(__cpp_exceptions)
    // Not when the caller's own write failed: its rows are not given twice.
    if (!writing_ && !rows_.empty() && std::uncaught_exceptions() > exceptions_) {
      try {
        flush();
      } catch (...) {  // the failure on its way out is the one to report
      }
    }
#endif
  }

  void diagnose(std::string_view message) override {
    flush();
    out_.diagnose(message);
  }
  void flush() override {
    if (rows_.empty()) return;
    writing_ = true;
    out_.write(rows_);
    writing_ = false;
    rows_.clear();
  }
  // The end of the call: every row gathered goes out.
  void done() {
    flush();
  }

 protected:
  void write_through(std::string_view bytes) override {
    out_.write(bytes);
  }

 private:
  Output& out_;
  int exceptions_ = std::uncaught_exceptions();
  bool writing_ = false;  // within the caller's write
};

// The body of every public call that streams: gives `write` a Sink onto
// `out`, then lets out all it gathered.
template <typename Write>
void write_to(Output& out, Write&& write) {
  OutputSink sink(out);
  write(static_cast<Sink&>(sink));
  sink.done();
}

// The other way round: a Sink as the Output of a public call made from
// inside the library.
class SinkOutput final : public Output {
 public:
  explicit SinkOutput(Sink& sink) : sink_(sink) {}
  void write(std::string_view rows) override { sink_.put(rows); }
  void diagnose(std::string_view message) override { sink_.diagnose(message); }

 private:
  Sink& sink_;
};

// Takes back a row left half-written when an exception (out of memory)
// leaves its scope, so that what goes out before the failure is reported
// is whole rows. commit() after each whole row or flush.
class WholeRows {
 public:
  explicit WholeRows(std::string& rows)
      : rows_(rows), kept_(rows.size()), exceptions_(std::uncaught_exceptions()) {}
  WholeRows(const WholeRows&) = delete;
  WholeRows& operator=(const WholeRows&) = delete;
  ~WholeRows() {
    // Whole rows were committed in the common case: nothing to ask then.
    if (rows_.size() > kept_ && std::uncaught_exceptions() > exceptions_) rows_.resize(kept_);
  }

  void commit() { kept_ = rows_.size(); }

 private:
  std::string& rows_;
  std::size_t kept_;
  int exceptions_;
};

}  // namespace tarnel
