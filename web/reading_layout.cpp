// web/api.js reads tarnel_buffer, tarnel_reading and tarnel_choice straight
// from the module's memory, and writes tarnel_text_options there; these are
// the offsets it assumes on wasm32.
#include <cstddef>

#include "tarnel/tarnel.h"

#if defined(__wasm32__)
static_assert(sizeof(tarnel_buffer) == 12);
static_assert(offsetof(tarnel_buffer, length) == 8);
static_assert(sizeof(tarnel_reading) == 44);
static_assert(offsetof(tarnel_reading, exact) == 4);
static_assert(offsetof(tarnel_reading, agents) == 8);
static_assert(offsetof(tarnel_reading, patients) == 10);
static_assert(offsetof(tarnel_reading, prefixes) == 12);
static_assert(offsetof(tarnel_reading, agent_person) == 16);
static_assert(offsetof(tarnel_reading, patient_person) == 20);
static_assert(offsetof(tarnel_reading, agent_text) == 24);
static_assert(offsetof(tarnel_reading, patient_text) == 28);
static_assert(offsetof(tarnel_reading, prefix_text) == 32);
static_assert(offsetof(tarnel_reading, morphs) == 36);
static_assert(offsetof(tarnel_reading, gloss) == 40);
static_assert(sizeof(tarnel_choice) == 20);
static_assert(offsetof(tarnel_choice, by_number) == 4);
static_assert(offsetof(tarnel_choice, probable) == 8);
static_assert(offsetof(tarnel_choice, text) == 12);
static_assert(offsetof(tarnel_choice, length) == 16);
static_assert(sizeof(tarnel_text_options) == 40);
static_assert(offsetof(tarnel_text_options, format) == 4);
static_assert(offsetof(tarnel_text_options, segment) == 8);
static_assert(offsetof(tarnel_text_options, width) == 12);
static_assert(offsetof(tarnel_text_options, translations) == 16);
static_assert(offsetof(tarnel_text_options, translation_language) == 20);
static_assert(offsetof(tarnel_text_options, kept) == 24);
static_assert(offsetof(tarnel_text_options, language) == 28);
static_assert(offsetof(tarnel_text_options, gloss_language) == 32);
static_assert(offsetof(tarnel_text_options, undecided) == 36);
#endif
