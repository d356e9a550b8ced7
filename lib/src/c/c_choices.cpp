// The C interface's choices and paradigm: the library's own resolver and
// grid, with their texts copied into caller buffers.
#include <string>
#include <tarnel/choices.hpp>
#include <tarnel/paradigm.hpp>

#include "engine/gloss.h"
#include "engine/grammar_utf8.h"
#include "engine/pairing.h"
#include "engine/prepared_stem.h"
#include "lib/src/c/c_common.h"
#include "lib/src/text/sink.h"

namespace {

using namespace tarnel::c_api;

// Leaves `out` unchanged when the number is neither menu, so callers must test the result before
// using it.
bool menu_of(int menu, tarnel::Menu& out) {
  if (menu != TARNEL_MENU_ARGUMENT && menu != TARNEL_MENU_PREFIX) return false;
  out = menu == TARNEL_MENU_ARGUMENT ? tarnel::Menu::argument : tarnel::Menu::prefix;
  return true;
}

void set_choice(const tarnel::Choice& chosen, tarnel_choice* choice) {
  // -1 stands for a choice without a menu position, since 0 is the first entry.
  choice->position = chosen.position ? static_cast<long>(*chosen.position) : -1;
  choice->by_number = chosen.by_number ? 1 : 0;
  choice->probable = -1;
  // The bytes are not copied: the pointer lasts only as long as what `chosen.bytes` refers to.
  // Callers should go by the length and not expect a NUL.
  choice->text = chosen.bytes.data();
  choice->length = chosen.bytes.size();
}

// Overwrites the whole choice, so nothing from an earlier call survives a refusal, then records
// the reason and returns `status`.
int refused(const std::string& why, tarnel::Menu menu, std::string_view field, int status,
            tarnel_choice* choice) {
  *choice = {-1, 0, -1, nullptr, 0};
  // Only a refused input gets a suggestion; bytes that are not UTF-8 are not compared with the
  // menu. The suggestion goes in `probable` while `position` stays -1, so it cannot pass for a
  // choice.
  if (status == TARNEL_ERROR_INPUT) {
    if (const auto probable = tarnel::probable_entry(field, menu))
      choice->probable = static_cast<long>(*probable);
  }
  return refuse(status, why);
}

// Both paradigm renderings, with their shared checks.
template <typename Write>
int paradigm_text(const char* stem, size_t stem_length, const char* prefix, size_t prefix_length,
                  tarnel_string* out, Write&& write) {
  // Comes before the checks so that a failed call leaves nothing to free. It does not free what
  // `out` held, so a caller reusing the struct calls tarnel_string_free first.
  clear_string(out);
  const auto s = text_of(stem, stem_length);
  const auto x = text_of(prefix, prefix_length);
  // An empty stem is an argument error here, while an empty prefix is let through.
  if (!s || !x || s->empty() || out == nullptr) return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*s) || !valid_utf8(*x)) return TARNEL_ERROR_UTF8;
  // `write` runs inside guarded because it allocates, and its result lives until put_string has
  // copied it.
  return guarded([&] { return put_string(write(*s, *x), out); });
}

}  // namespace

extern "C" {

int tarnel_menu_choose(int menu, const char* field, size_t length, int flags, const char* what,
                       tarnel_choice* choice) {
  // Cleared before the checks, so an argument error leaves an empty reason and not that of an
  // earlier call.
  clear_error();
  tarnel::Menu which{};
  const auto f = text_of(field, length);
  if (!menu_of(menu, which) || !f || choice == nullptr) return TARNEL_ERROR_ARGUMENT;
  // Any bit beyond the two known flags is refused rather than ignored.
  if ((flags & ~(TARNEL_CHOOSE_AS_TYPED | TARNEL_CHOOSE_NO_NUMBERS)) != 0)
    return TARNEL_ERROR_ARGUMENT;
  const std::string_view name = what == nullptr ? std::string_view("field") : what;
  return guarded([&] {
    tarnel::Choice chosen;
    // The last argument says whether numbers are allowed, the reverse of the flag: with
    // TARNEL_CHOOSE_NO_NUMBERS set it is false.
    const auto why = tarnel::choose(*f, which, (flags & TARNEL_CHOOSE_AS_TYPED) != 0, name, chosen,
                                    {}, (flags & TARNEL_CHOOSE_NO_NUMBERS) == 0);
    if (!why) {
      set_choice(chosen, choice);
      return 0;
    }
    // The encoding is looked at only after a refusal, to pick the code: a bad field in valid UTF-8
    // gives TARNEL_ERROR_INPUT, any other TARNEL_ERROR_UTF8.
    return refused(*why, which, *f, valid_utf8(*f) ? TARNEL_ERROR_INPUT : TARNEL_ERROR_UTF8,
                   choice);
  });
}

int tarnel_menu_choose_number(int menu, long long number, const char* what, tarnel_choice* choice) {
  clear_error();
  tarnel::Menu which{};
  if (!menu_of(menu, which) || choice == nullptr) return TARNEL_ERROR_ARGUMENT;
  const std::string_view name = what == nullptr ? std::string_view("field") : what;
  return guarded([&] {
    tarnel::Choice chosen;
    // There is no typed text to compare, so `refused` gets an empty field.
    if (const auto why = tarnel::choose_number(number, which, name, chosen))
      return refused(*why, which, {}, TARNEL_ERROR_INPUT, choice);
    set_choice(chosen, choice);
    return 0;
  });
}

int tarnel_menu_listing(tarnel_string* out) {
  clear_string(out);
  return guarded([&] { return put_string(tarnel::menu_listing(), out); });
}

int tarnel_paradigm_cell(const char* stem, size_t stem_length, const char* prefix,
                         size_t prefix_length, size_t agent, size_t patient, tarnel_buffer* text,
                         tarnel_buffer* morphs, tarnel_buffer* gloss) {
  const auto s = text_of(stem, stem_length);
  const auto x = text_of(prefix, prefix_length);
  if (!s || !x || s->empty() || agent >= tarnel::arguments.size() ||
      patient >= tarnel::arguments.size() || !usable(text))
    return TARNEL_ERROR_ARGUMENT;
  // Optional buffers are checked before any work, so one that cannot be used fails the call before
  // `text` is written. In tarnel_form_segment the same mistake shows only after the text has been
  // put.
  if ((morphs != nullptr && !usable(morphs)) || (gloss != nullptr && !usable(gloss)))
    return TARNEL_ERROR_ARGUMENT;
  if (!valid_utf8(*s) || !valid_utf8(*x)) return TARNEL_ERROR_UTF8;
  return guarded([&] {
    const tarnel::PreparedStem prepared(*s);
    std::string form, cut, glossed;
    const tarnel::Built built = prepared.append_form(tarnel::pairing_of(agent, patient), *x, form);
    if (built == tarnel::Built::form && (morphs != nullptr || gloss != nullptr))
      tarnel::append_glossed_form(prepared, form, agent, patient, *x, cut, glossed);
    int status = TARNEL_FORM;
    // The paradigm's own marks replace the form, so the text buffer is filled for an empty cell
    // too. Every outcome other than a form or a missing pairing is reported as TARNEL_NO_FORM.
    if (built == tarnel::Built::no_pairing) {
      form = tarnel::paradigm_no_pairing_mark;
      status = TARNEL_NO_PAIRING;
    } else if (built != tarnel::Built::form) {
      form = tarnel::paradigm_no_form_mark;
      status = TARNEL_NO_FORM;
    }
    // All three buffers are tried, so one call reports every length. Room must exceed the text by
    // one byte for the NUL: a 4-byte form needs a size of 5.
    int failed = put(form, text);
    failed = std::min(failed, put_optional(cut, morphs));
    failed = std::min(failed, put_optional(glossed, gloss));
    return failed < 0 ? failed : status;
  });
}

int tarnel_paradigm_grid(const char* stem, size_t stem_length, const char* prefix,
                         size_t prefix_length, size_t width, int segment, tarnel_string* out) {
  // paradigm_text calls the lambda before it returns, so capturing the parameters by reference
  // holds.
  return paradigm_text(stem, stem_length, prefix, prefix_length, out,
                       [&](std::string_view s, std::string_view x) {
                         return tarnel::paradigm_grid(s, x, width, segment != 0);
                       });
}

int tarnel_paradigm_tsv(const char* stem, size_t stem_length, const char* prefix,
                        size_t prefix_length, int segment, tarnel_string* out) {
  return paradigm_text(stem, stem_length, prefix, prefix_length, out,
                       [&](std::string_view s, std::string_view x) {
                         return tarnel::paradigm_tsv(s, x, segment != 0);
                       });
}

}  // extern "C"
