#include "engine/prepared_stem.h"

#include <algorithm>

#include "engine/build_form.h"
#include "engine/bytes.h"
#include "engine/grammar_utf8.h"
#include "engine/inventories.h"
#include "engine/vowels_utf8.h"

namespace tarnel {
namespace {

template <std::size_t N>
constexpr bool member(const std::array<char32_t, N>& list, char32_t c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

// The rhymes of each vowel, by its position in `vowels`, for the suffixes
// "ŋ" and "j" (empty where the table has none); "n" leaves the vowel as it
// is and needs no entry.
constexpr std::array<PreparedStem::Rhymes, vowels.size()> rhymes_by_vowel = [] {
  std::array<PreparedStem::Rhymes, vowels.size()> table{};
  for (std::size_t i = 0; i < vowels.size(); ++i) {
    const char32_t v = vowels.at(i);
    table.at(i).ng = member(uvowel, v) ? rhyme_u_ng_utf8 : rhyme_a_ng_utf8;
    if (member(aevowel, v)) table.at(i).j = rhyme_ae_j_utf8;
    if (member(ivowel, v)) table.at(i).j = rhyme_i_j_utf8;
  }
  return table;
}();

bool is_continuation(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}  // namespace

std::string_view message_utf8(Built built) {
  switch (built) {
    case Built::form:
      return {};
    case Built::empty_stem:
      return message_empty_stem_utf8;
    case Built::no_pairing:
      return message_no_pairing_utf8;
    case Built::no_form:
      return message_no_form_utf8;
  }
  return {};
}

std::string_view cut_prefix(std::string_view prefix) {
  if (prefix.empty()) return prefix;
  std::size_t end = prefix.size() - 1;
  while (end > 0 && is_continuation(prefix[end])) --end;
  return prefix.substr(0, end);
}

PreparedStem::PreparedStem(std::string_view stem) : stem_(stem) {
  if (stem.ends_with(schwa_gamma_utf8)) {
    // The working stem is the stem without "əɣ", then "u": that "u" is its
    // last vowel.
    base_ = stem.substr(0, stem.size() - schwa_gamma_utf8.size());
    vowel_ = inv_utf8;
    rhymes_ = &rhymes_by_vowel[detail::position_in_vowels(U'u')];
    return;
  }
  const Utf8Vowel found = last_vowel(stem);
  if (found.size == 0) return;  // no vowel: no rhyme at all
  base_ = stem.substr(0, found.at);
  vowel_ = stem.substr(found.at, found.size);
  rhymes_ = &rhymes_by_vowel[found.position];
}

Built PreparedStem::write_form(Pairing pairing, std::string_view prefix, char*& at) const {
  if (stem_.empty()) return Built::empty_stem;
  switch (pairing.kind) {
    case Pairing::Kind::none:
      return Built::no_pairing;
    case Pairing::Kind::third_on_third:
      if (!prefix.empty()) {
        at = put_bytes(at, cut_prefix(prefix));
        at = put_bytes(at, inv_utf8);
      }
      at = put_bytes(at, stem_);
      return Built::form;
    case Pairing::Kind::direct:
    case Pairing::Kind::inverse:
      break;
  }
  if (rhymes_ == nullptr) return Built::no_form;
  const std::string_view rhyme = pairing.ending == Ending::ng  ? rhymes_->ng
                                 : pairing.ending == Ending::j ? rhymes_->j
                                                               : vowel_;
  if (rhyme.empty()) return Built::no_form;
  if (pairing.kind == Pairing::Kind::direct) {
    at = put_bytes(at, prefix);
  } else {
    at = put_bytes(at, cut_prefix(prefix));
    at = put_bytes(at, inv_utf8);
  }
  at = put_bytes(at, base_);
  at = put_bytes(at, rhyme);
  if (pairing.ending == Ending::n) *at++ = 'n';  // "n" leaves the vowel as it is
  return Built::form;
}

Morphs PreparedStem::morphs_of(std::string_view form, Pairing pairing,
                               std::string_view prefix) const {
  Morphs morphs;
  std::size_t at = 0;
  const auto take = [&](MorphKind kind, std::size_t size) {
    morphs.add(kind, form.substr(at, size));
    at += size;
  };
  if (pairing.kind == Pairing::Kind::direct) {
    take(MorphKind::prefix, prefix.size());
  } else if (pairing.kind == Pairing::Kind::inverse || !prefix.empty()) {
    take(MorphKind::prefix, cut_prefix(prefix).size());
    take(MorphKind::marker, inv_utf8.size());
  }
  if (pairing.kind == Pairing::Kind::third_on_third) {
    take(MorphKind::stem, form.size() - at);
  } else {
    take(MorphKind::base, base_.size());
    take(MorphKind::rhyme, form.size() - at);
  }
  return morphs;
}

Built PreparedStem::append_form(Pairing pairing, std::string_view prefix, std::string& out) const {
  const std::size_t start = out.size();
  out.resize(start + form_bound(prefix));
  char* at = out.data() + start;
  const Built built = write_form(pairing, prefix, at);
  out.resize(static_cast<std::size_t>(at - out.data()));
  return built;
}

Built build_form_utf8(std::string_view stem, std::optional<std::size_t> agent,
                      std::optional<std::size_t> patient, std::string_view prefix,
                      std::string& out) {
  return PreparedStem(stem).append_form(pairing_of(agent, patient), prefix, out);
}

}  // namespace tarnel
