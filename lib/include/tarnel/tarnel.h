/* Tarnel verb forms: the engine's C interface.
 *
 * Plain types, UTF-8 in and out. Every text going in is a pointer and a
 * length in bytes (a NULL pointer is allowed with length 0); every text
 * coming out is written into a buffer the caller owns. Every failure is a
 * return value: nothing here throws, aborts on bad input or keeps state
 * between calls except in the handles the caller makes and frees.
 *
 * Texts are compared code point for code point and never normalised: the
 * argument form "ŋô" is U+014B U+006F U+0302, and a precomposed U+00F4 in
 * its place is another text.
 */
#ifndef TARNEL_TARNEL_H
#define TARNEL_TARNEL_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#define TARNEL_API
#else
#define TARNEL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* What a call gives: an outcome (0 and up) or an error (below 0). */
enum tarnel_status {
  TARNEL_FORM = 0,    /* a verb form */
  TARNEL_MESSAGE = 1, /* "Please enter a verb stem" or "Are you fucking kidding me?" */
  TARNEL_NO_FORM = 2, /* the build gives nothing; the text is "No form for this stem" */

  TARNEL_ERROR_UTF8 = -1,     /* an input is not valid UTF-8 (a lone surrogate included) */
  TARNEL_ERROR_SPACE = -2,    /* an output buffer is too small; its length says how much */
  TARNEL_ERROR_ARGUMENT = -3, /* a NULL handle or buffer, a NULL text with a length, an index out of
                                 range, an empty stem */
  TARNEL_ERROR_MEMORY = -4    /* memory ran out */
};

/* An output buffer owned by the caller: `data` holds `size` bytes. A call
 * sets `length` to the bytes of its text (without the terminating NUL) and
 * writes the text and a NUL when `length` < `size`; otherwise it returns
 * TARNEL_ERROR_SPACE and the caller may retry with length + 1 bytes. */
typedef struct tarnel_buffer {
  char* data;
  size_t size;
  size_t length;
} tarnel_buffer;

/* The library's version, "1.0.0" and so on. */
TARNEL_API const char* tarnel_version(void);

/* The menus, in the window's order: the thirteen argument forms and the
 * eight orientational prefixes (the first empty). NUL-terminated UTF-8
 * that lives as long as the program; NULL for an index out of range. */
TARNEL_API size_t tarnel_argument_count(void);
TARNEL_API const char* tarnel_argument(size_t index);
TARNEL_API size_t tarnel_prefix_count(void);
TARNEL_API const char* tarnel_prefix(size_t index);

/* The person of an argument form: 1, 2 or 3, or 0 for any other text. */
TARNEL_API int tarnel_person(const char* text, size_t length);

/* Builds the person-indexed form of `stem` for this agent, patient and
 * prefix, all taken as typed, as the window takes them. Writes into `text`
 * what the window shows: the form, the message, or "No form for this stem".
 * Gives TARNEL_FORM, TARNEL_MESSAGE or TARNEL_NO_FORM, or an error. */
TARNEL_API int tarnel_build(const char* stem, size_t stem_length, const char* agent,
                            size_t agent_length, const char* patient, size_t patient_length,
                            const char* prefix, size_t prefix_length, tarnel_buffer* text);

/* The same build, also cut into morphs with hyphens ("n-u-t-ɑŋ") and
 * glossed ("ORI-INV-ta-3>1"). For a message or no form, `morphs` and
 * `gloss` are empty. Either of them may be NULL when not wanted. */
TARNEL_API int tarnel_segment(const char* stem, size_t stem_length, const char* agent,
                              size_t agent_length, const char* patient, size_t patient_length,
                              const char* prefix, size_t prefix_length, tarnel_buffer* text,
                              tarnel_buffer* morphs, tarnel_buffer* gloss);

/* A list of stems to analyse against, made once and used for many forms. */
typedef struct tarnel_stems tarnel_stems;

/* A new empty list, or NULL when memory runs out. */
TARNEL_API tarnel_stems* tarnel_stems_new(void);
TARNEL_API void tarnel_stems_free(tarnel_stems* stems);
/* Adds a stem (valid UTF-8, not empty); a stem already there is kept once. */
TARNEL_API int tarnel_stems_add(tarnel_stems* stems, const char* stem, size_t length);
TARNEL_API size_t tarnel_stems_count(const tarnel_stems* stems);

/* One reading of an analysed form. Its texts are NUL-terminated UTF-8 that
 * stay valid until the next tarnel_analyse on the same handle. */
typedef struct tarnel_reading {
  const char* stem;   /* the stem, or the set of stems: "t{a,o}…" */
  int exact;          /* 1 when `stem` is one stem, 0 for a set */
  uint16_t agents;    /* argument-menu positions that build it, as bits */
  uint16_t patients;  /* argument-menu positions, as bits */
  uint16_t prefixes;  /* prefix-menu positions, as bits (bit 0: no prefix) */
  int agent_person;   /* 1, 2 or 3 */
  int patient_person; /* 1, 2 or 3 */
  const char*
      agent_text; /* the agents as the command line writes them: "any 3rd person", "{ŋô,ŋgî}" */
  const char* patient_text; /* the patients, likewise */
  const char* prefix_text;  /* the prefixes, likewise: "∅" for no prefix */
  const char* morphs;       /* the form cut into morphs: "n-u-t-ɑŋ" */
  const char* gloss;        /* their gloss: "ORI-INV-ta-3>1" (STEM where only a set is known) */
} tarnel_reading;

/* Holds the readings of the last form analysed with it. */
typedef struct tarnel_analysis tarnel_analysis;

TARNEL_API tarnel_analysis* tarnel_analysis_new(void);
TARNEL_API void tarnel_analysis_free(tarnel_analysis* analysis);

/* Every reading of `form`: every stem, agent, patient and prefix that builds
 * it, in the command line's order. With `stems` (may be NULL), only readings
 * whose stem is in the list, one reading per stem found, each exact. Gives
 * the number of readings (0 and up) or an error; on an error the handle
 * holds no reading. */
TARNEL_API long tarnel_analyse(tarnel_analysis* analysis, const char* form, size_t length,
                               const tarnel_stems* stems);

/* The number of readings the last analysis gave. */
TARNEL_API size_t tarnel_analysis_count(const tarnel_analysis* analysis);

/* Reading `index` of the last analysis. */
TARNEL_API int tarnel_analysis_reading(const tarnel_analysis* analysis, size_t index,
                                       tarnel_reading* reading);

#ifdef __cplusplus
}
#endif

#endif /* TARNEL_TARNEL_H */
