// The C++ analysis API, over the C interface so that both give the same
// readings by construction.
#include <new>
#include <stdexcept>
#include <tarnel/analysis.hpp>

namespace tarnel {
namespace {

std::vector<std::string> entries(std::uint16_t set, std::size_t count,
                                 const char* (*entry)(std::size_t)) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < count; ++i)
    if ((set & (1u << i)) != 0) out.emplace_back(entry(i));
  return out;
}

[[noreturn]] void fail(long status) {
  if (status == TARNEL_ERROR_MEMORY) throw std::bad_alloc();
  if (status == TARNEL_ERROR_UTF8) throw std::invalid_argument("not valid UTF-8");
  throw std::invalid_argument("not a stem: empty");
}

}  // namespace

std::vector<FormReading> readings_of(std::string_view form, const StemList* stems) {
  const std::unique_ptr<tarnel_analysis, void (*)(tarnel_analysis*)> analysis(
      tarnel_analysis_new(), &tarnel_analysis_free);
  if (!analysis) throw std::bad_alloc();
  const long count = tarnel_analyse(analysis.get(), form.data(), form.size(),
                                    stems == nullptr ? nullptr : stems->handle());
  if (count < 0) fail(count);
  std::vector<FormReading> readings;
  readings.reserve(static_cast<std::size_t>(count));
  for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
    tarnel_reading r{};
    tarnel_analysis_reading(analysis.get(), i, &r);
    readings.push_back({r.stem, r.exact != 0,
                        entries(r.agents, tarnel_argument_count(), &tarnel_argument),
                        entries(r.patients, tarnel_argument_count(), &tarnel_argument),
                        entries(r.prefixes, tarnel_prefix_count(), &tarnel_prefix), r.agent_person,
                        r.patient_person, r.morphs, r.gloss});
  }
  return readings;
}

std::string_view version() {
  return tarnel_version();
}

}  // namespace tarnel
