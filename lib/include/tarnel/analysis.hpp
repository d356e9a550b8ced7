// Forms back to their readings, for C++ programs: every stem, agent,
// patient and prefix that builds a form, as the command line's --analyse
// gives them, optionally against a list of known stems.
#pragma once

#include <tarnel/tarnel.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnel {

// One reading of a form. Texts are UTF-8.
struct FormReading {
  std::string stem;                   // the stem, or the set of stems: "t{a,o}…"
  bool exact = false;                 // whether `stem` is one stem
  std::vector<std::string> agents;    // the argument forms that build it, in menu order
  std::vector<std::string> patients;  // likewise
  std::vector<std::string> prefixes;  // the prefixes, in menu order ("" for no prefix)
  int agent_person = 0;               // 1, 2 or 3
  int patient_person = 0;
  std::string morphs;  // the form cut into morphs: "n-u-t-ɑŋ"
  std::string gloss;   // their gloss: "ORI-INV-ta-3>1"
};

// A list of known stems, indexed once for many analyses.
class TARNEL_API StemList {
 public:
  StemList();
  ~StemList();
  StemList(StemList&&) noexcept;
  StemList& operator=(StemList&&) noexcept;
  StemList(const StemList&) = delete;
  StemList& operator=(const StemList&) = delete;

  // Adds a stem (valid UTF-8, not empty; else std::invalid_argument); a
  // stem already there is kept once.
  void add(std::string_view stem);
  std::size_t size() const;

  const tarnel_stems* handle() const { return stems_.get(); }

 private:
  struct Free {
    void operator()(tarnel_stems* stems) const { tarnel_stems_free(stems); }
  };
  std::unique_ptr<tarnel_stems, Free> stems_;
};

// Every reading of `form` (valid UTF-8, else std::invalid_argument), in the
// command line's order; with `stems`, only readings with a stem of the list,
// one per stem, each exact.
TARNEL_API std::vector<FormReading> readings_of(std::string_view form,
                                                const StemList* stems = nullptr);

// The library's version, "1.0" and so on.
TARNEL_API std::string_view version();

}  // namespace tarnel
