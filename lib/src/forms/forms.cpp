#include <tarnel/forms.hpp>

#include "engine/circumflex.h"
#include "engine/gloss.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "engine/utf8.h"

namespace tarnel {

struct Stem::State {
  std::string bytes;
  PreparedStem prepared;
  explicit State(std::string_view stem) : bytes(stem), prepared(bytes) {}
};

Stem::Stem(std::string_view stem) : state_(std::make_unique<State>(stem)) {}
Stem::~Stem() = default;
Stem::Stem(Stem&&) noexcept = default;
Stem& Stem::operator=(Stem&&) noexcept = default;

std::string_view Stem::text() const {
  return state_->bytes;
}

FormResult Stem::form(std::optional<std::size_t> agent, std::optional<std::size_t> patient,
                      std::string_view prefix, bool segment, std::string_view stem_label) const {
  FormResult result;
  const FormView view = form_into(agent, patient, prefix, result.text);
  result.status = view.status;
  if (view.status != FormStatus::form) {
    result.text = view.text;  // the message
  } else if (segment) {
    append_glossed_form(state_->prepared, result.text, *agent, *patient, prefix, result.morphs,
                        result.gloss, stem_label);
  }
  return result;
}

FormView Stem::form_into(std::optional<std::size_t> agent, std::optional<std::size_t> patient,
                         std::string_view prefix, std::string& buffer) const {
  buffer.clear();
  const Built built = state_->bytes.empty() ? Built::empty_stem
                                            : state_->prepared.append_form(
                                                  pairing_of(agent, patient), prefix, buffer);
  switch (built) {
    case Built::form:
      return {FormStatus::form, buffer};
    case Built::no_form:
      return {FormStatus::no_form, message_utf8(built)};
    case Built::no_pairing:
      return {FormStatus::no_pairing, message_utf8(built)};
    case Built::empty_stem:
      break;
  }
  return {FormStatus::no_stem, message_utf8(built)};
}

FormResult form_of(std::string_view stem, const Choice& agent, const Choice& patient,
                   const Choice& prefix, bool segment) {
  return Stem(stem).form(agent.position, patient.position, prefix.bytes, segment);
}

std::optional<std::string> first_precomposed_circumflex(std::string_view text) {
  const auto letter = find_precomposed_circumflex(text);
  if (!letter) return std::nullopt;
  return encode_utf8(Text{*letter});
}

}  // namespace tarnel
