/*
 * Forwards calls to KeptRows and supplies its bytes, either from a reader passed in or from a
 * string held in memory. Only the in-memory kind can start over; for the other, restart does
 * nothing.
 */
#include <algorithm>
#include <cstring>
#include <tarnel/kept_readings.hpp>
#include <utility>

#include "lib/src/glossing/kept_rows.h"

namespace tarnel {

KeptReadings::KeptReadings(Reader reader, std::string name)
    : rows_(std::make_unique<KeptRows>(std::move(reader), std::move(name))) {}

KeptReadings::KeptReadings(std::string tsv) : tsv_(std::move(tsv)), in_memory_(true) {
  rows_ = std::make_unique<KeptRows>(memory_reader(), std::string());
}

// Defined here, where KeptRows is a complete type, which deleting rows_ needs.
KeptReadings::~KeptReadings() = default;

// The lambda holds this, so the object must stay where it is while rows_ can read. With 100000
// bytes and room for 65536, it gives 65536, then 34464, then 0 for the end.
KeptReadings::Reader KeptReadings::memory_reader() {
  read_at_ = 0;
  return [this](char* into, std::size_t room) -> long {
    const std::size_t n = std::min(room, tsv_.size() - read_at_);
    if (n > 0) std::memcpy(into, tsv_.data() + read_at_, n);
    read_at_ += n;
    return static_cast<long>(n);
  };
}

int KeptReadings::open(std::optional<std::string>& reason, std::string_view what) {
  return rows_->open(reason, what);
}

void KeptReadings::restart() {
  if (in_memory_) rows_->restart(memory_reader());
}

void KeptReadings::choose(std::size_t line, std::size_t word, std::string_view token,
                          std::string_view lowered, const StemIndex* stems, Sink& sink) {
  rows_->choose(line, word, token, lowered, stems, sink);
}

bool KeptReadings::kept(std::size_t ordinal) const {
  return rows_->kept(ordinal);
}

void KeptReadings::finish(Output& out) {
  write_to(out, [&](Sink& sink) { rows_->finish(sink); });
}

std::size_t KeptReadings::bad_rows() const {
  return rows_->bad_rows();
}

int KeptReadings::read_errno() const {
  return rows_->read_errno();
}

}  // namespace tarnel
