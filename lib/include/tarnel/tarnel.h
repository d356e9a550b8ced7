/* Tarnel verb forms: the library's C interface, libtarnel 2.
 *
 * Plain types, UTF-8 in and out. The rules every declaration keeps, so
 * that each says only where it differs:
 *
 * Names: tarnel_<object>_<verb> for an object with a handle (made by its
 * _new, freed by its _free, which takes NULL), tarnel_<capability>_<verb>
 * for a call without one; each object in one section below.
 *
 * Texts in: a pointer and a length in bytes; a NULL pointer is allowed with
 * length 0, and a NULL pointer with a length is TARNEL_ERROR_ARGUMENT. A
 * `const char*` without a length is NUL-terminated. Nothing going in is
 * kept after the call unless the declaration says so.
 *
 * Texts out: a text with a bound goes into a tarnel_buffer the caller owns
 * (TARNEL_ROOM bytes always hold it); a rendering without one is a
 * tarnel_string the library makes and the caller frees; a `const char*`
 * given back belongs to the library and lives as the declaration says.
 * Output pointers may be NULL only where the declaration says so.
 *
 * Outcomes and errors: a call that builds a form gives its outcome (enum
 * tarnel_outcome, 0 and up); every negative value is an error (enum
 * tarnel_status), refused input among them (TARNEL_ERROR_INPUT, with its
 * reason in the one error channel, tarnel_error_last). Nothing here throws,
 * aborts on bad input or keeps state between calls except in the handles.
 *
 * Threads: calls without a handle may run on any thread at once. A stem
 * list, once filled, may be read by many threads at once; every other
 * handle is for one thread at a time.
 *
 * Texts are compared code point for code point and never normalised: the
 * argument form "ŋô" is U+014B U+006F U+0302, and a precomposed U+00F4 in
 * its place is another text.
 */
#ifndef TARNEL_TARNEL_H
#define TARNEL_TARNEL_H

#include <stddef.h>
#include <stdint.h>

/* TARNEL_EMBEDDED: the library is compiled into another module (the Python
 * extension) that exports none of it, so that its calls bind directly and
 * can be inlined instead of going through the dynamic linker's table. */
#if defined(_WIN32) || defined(TARNEL_EMBEDDED)
#define TARNEL_API
#else
#define TARNEL_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* The outcome of a form: what every call that builds one gives (0 and up),
 * the same four in every face. The text written beside it is the form, or
 * the message the window shows for the other three. */
enum tarnel_outcome {
  TARNEL_FORM = 0,       /* a verb form */
  TARNEL_NO_STEM = 1,    /* the stem is empty: "Please enter a verb stem" */
  TARNEL_NO_PAIRING = 2, /* agent and patient make no pairing: "Are you fucking kidding me?" */
  TARNEL_NO_FORM = 3     /* the build gives nothing (the suffix has no rhyme with the stem's last
                            vowel, or the stem has no vowel): "No form for this stem" */
};

/* An error: every negative return value is one, and nothing else is. */
enum tarnel_status {
  TARNEL_ERROR_UTF8 = -1,     /* an input is not valid UTF-8 (a lone surrogate included) */
  TARNEL_ERROR_SPACE = -2,    /* an output buffer is too small; its length says how much */
  TARNEL_ERROR_ARGUMENT = -3, /* a NULL handle or buffer, a NULL text with a length, an index out of
                                 range, an empty stem */
  TARNEL_ERROR_MEMORY = -4,   /* memory ran out */
  TARNEL_ERROR_FILE = -5,     /* a file could not be opened or read */
  TARNEL_ERROR_INPUT = -6     /* the input is refused (a wrong menu field, a stem a list cannot
                                 hold, a line a format cannot hold); tarnel_error_last says why */
};

/* An output buffer owned by the caller, for the texts whose length has a
 * bound (a form, its morphs and gloss, a reason, a feature's names, a GUID):
 * `data` holds `size` bytes. A call sets `length` to the bytes of its text
 * (without the terminating NUL) and writes the text and a NUL when `length`
 * < `size`; otherwise it returns TARNEL_ERROR_SPACE. A buffer of
 * TARNEL_ROOM(stem_length, prefix_length) bytes, for the stem and prefix of
 * the call (0 and 0 for a call with neither), is never too small, so that
 * a caller sizes it once. A buffer with a NULL `data` and a `size` above 0
 * is TARNEL_ERROR_ARGUMENT. */
#define TARNEL_ROOM(stem_length, prefix_length) (2 * ((stem_length) + (prefix_length)) + 4096)
typedef struct tarnel_buffer {
  char* data;
  size_t size;
  size_t length;
} tarnel_buffer;

/* A text the library made for the caller: UTF-8 of `length` bytes at
 * `data`, followed by a NUL. Every rendering whose length has no bound
 * (a paradigm, an analysis, running text, an expansion, a deck) is given
 * as one; the caller owns it and frees it with tarnel_string_free. A call
 * that fails leaves its string empty ({NULL, 0}), which may be freed too. */
typedef struct tarnel_string {
  char* data;
  size_t length;
} tarnel_string;

/* Frees the string's text and leaves it empty; NULL and an empty string
 * are fine. Safe from any thread. */
TARNEL_API void tarnel_string_free(tarnel_string* string);

/* The one error channel: the reason (and its hint) of the last call on this
 * thread that refused its input (TARNEL_ERROR_INPUT, or TARNEL_ERROR_UTF8
 * and TARNEL_ERROR_ARGUMENT where the call names them) or could not read
 * its file (TARNEL_ERROR_FILE). The calls that give reasons empty it when
 * they start, so that it is "" after one that had none to give; the others
 * leave it. NUL-terminated UTF-8 owned by the library, valid until the next
 * such call on the same thread. */
TARNEL_API const char* tarnel_error_last(void);

/* The library's version, "2.0.0" and so on. */
TARNEL_API const char* tarnel_library_version(void);

/* ---- Menus and choices: argument forms and prefixes by text, number or as typed ---- */

/* The menus, in the window's order: the thirteen argument forms and the
 * eight orientational prefixes (the first empty). NUL-terminated UTF-8
 * that lives as long as the program; NULL for an index out of range. */
TARNEL_API size_t tarnel_menu_argument_count(void);
TARNEL_API const char* tarnel_menu_argument(size_t index);
TARNEL_API size_t tarnel_menu_prefix_count(void);
TARNEL_API const char* tarnel_menu_prefix(size_t index);

/* The person of an argument form: 1, 2 or 3, or 0 for any other text. */
TARNEL_API int tarnel_menu_person(const char* text, size_t length);

enum tarnel_menu { TARNEL_MENU_ARGUMENT = 0, TARNEL_MENU_PREFIX = 1 };

/* Flags of tarnel_menu_choose. */
enum tarnel_choose_flag {
  TARNEL_CHOOSE_AS_TYPED = 1,  /* a text that is no entry is taken as it is */
  TARNEL_CHOOSE_NO_NUMBERS = 2 /* digits are a text, not a menu number */
};

/* A resolved agent, patient or prefix. */
typedef struct tarnel_choice {
  long position;    /* the menu position from 0, or -1 for a text taken as typed */
  int by_number;    /* 1 when the field was the entry's number */
  long probable;    /* for a wrong field: the entry probably meant (a precomposed ô typed
                       for o and U+0302), or -1 */
  const char* text; /* the chosen UTF-8: the menu entry (static), or the field itself */
  size_t length;
} tarnel_choice;

/* Resolves `field` in `menu` as the command line does: a menu text, code
 * point for code point; its number from 1 (prefix 1, and an empty prefix,
 * are no prefix); or, with TARNEL_CHOOSE_AS_TYPED, any valid UTF-8. `what`
 * names the field in the reason (NUL-terminated; NULL for "field"). Gives 0
 * with `choice` set; TARNEL_ERROR_INPUT for a wrong field, with the reason and
 * its hint in tarnel_error_last() and choice->probable set; or an error
 * (TARNEL_ERROR_UTF8 for a field that is not UTF-8, its reason given too). */
TARNEL_API int tarnel_menu_choose(int menu, const char* field, size_t length, int flags,
                                  const char* what, tarnel_choice* choice);

/* The same for a menu number from 1 given as a number. */
TARNEL_API int tarnel_menu_choose_number(int menu, long long number, const char* what,
                                         tarnel_choice* choice);

/* The numbered menus, as `tarnel-forms --list` prints them. */
TARNEL_API int tarnel_menu_listing(tarnel_string* out);

/* ---- One form: built, cut into morphs and glossed, as a LaTeX example, its features ---- */

/* Builds the person-indexed form of `stem` for this agent, patient and
 * prefix, all taken as typed, as the window takes them. Writes into `text`
 * what the window shows: the form, the message, or "No form for this stem".
 * Gives the outcome (enum tarnel_outcome) or an error. */
TARNEL_API int tarnel_form_build(const char* stem, size_t stem_length, const char* agent,
                                 size_t agent_length, const char* patient, size_t patient_length,
                                 const char* prefix, size_t prefix_length, tarnel_buffer* text);

/* The same build, also cut into morphs with hyphens ("n-u-t-ɑŋ") and
 * glossed ("ORI-INV-ta-3>1"). For a message or no form, `morphs` and
 * `gloss` are empty. Either of them may be NULL when not wanted. */
TARNEL_API int tarnel_form_segment(const char* stem, size_t stem_length, const char* agent,
                                   size_t agent_length, const char* patient, size_t patient_length,
                                   const char* prefix, size_t prefix_length, tarnel_buffer* text,
                                   tarnel_buffer* morphs, tarnel_buffer* gloss);

/* One form's morphs and gloss as a LaTeX example (format TARNEL_TEXT_GB4E or
 * TARNEL_TEXT_EXPEX), the form built as tarnel_form_segment builds it. Gives
 * TARNEL_FORM with the example; the other outcomes with an empty `out`; or
 * an error. */
TARNEL_API int tarnel_form_render(int format, const char* stem, size_t stem_length,
                                  const char* agent, size_t agent_length, const char* patient,
                                  size_t patient_length, const char* prefix, size_t prefix_length,
                                  tarnel_string* out);

/* The grammatical features of a form, as bits. A form has exactly one of
 * DIRECT, INVERSE and THIRD_ON_THIRD (the pairing), one of PREFIX and
 * NO_PREFIX, and one of the ENDING bits; SCHWA_GAMMA when its stem's final
 * "əɣ" built as "u". */
enum tarnel_feature {
  TARNEL_FEATURE_DIRECT = 1,
  TARNEL_FEATURE_INVERSE = 2,
  TARNEL_FEATURE_THIRD_ON_THIRD = 4,
  TARNEL_FEATURE_PREFIX = 8,
  TARNEL_FEATURE_NO_PREFIX = 16,
  TARNEL_FEATURE_SCHWA_GAMMA = 32,
  TARNEL_FEATURE_ENDING_NG = 64, /* the ending "ŋ" */
  TARNEL_FEATURE_ENDING_N = 128, /* the ending "n" */
  TARNEL_FEATURE_ENDING_J = 256, /* the ending "j" */
  TARNEL_FEATURE_NO_ENDING = 512 /* third on third: no ending */
};

/* The features of the form tarnel_form_build gives for the same texts, into
 * `features` (0 unless a form; may be NULL), and why the form is as it is
 * into `reason` (may be NULL), one line: "inverse: cə̂ acts on ŋô, so u-
 * comes before the stem; …" ("" unless a form). Gives the outcome as
 * tarnel_form_build does, or an error. */
TARNEL_API int tarnel_form_features(const char* stem, size_t stem_length, const char* agent,
                                    size_t agent_length, const char* patient, size_t patient_length,
                                    const char* prefix, size_t prefix_length, uint32_t* features,
                                    tarnel_buffer* reason);

/* The names of the bits set in `features`, in bit order, separated by
 * spaces: "direct", "inverse", "third-on-third", "prefix", "no-prefix",
 * "əɣ", "ending-ŋ", "ending-n", "ending-j", "no-ending" (bits beyond these
 * have no name and are left out). Gives 0 or an error. */
TARNEL_API int tarnel_form_feature_names(uint32_t features, tarnel_buffer* out);

/* ---- The paradigm: every agent x patient cell of one stem ---- */

/* The cell of agent `agent` and patient `patient` (menu positions from 0)
 * for `stem` (not empty) and `prefix`: writes the form, or "·" where the two
 * persons make no pairing and "–" where the stem has no form. `morphs` and
 * `gloss` (each may be NULL) get the form cut and glossed, or "". Gives
 * TARNEL_FORM, TARNEL_NO_PAIRING, TARNEL_NO_FORM, or an error. */
TARNEL_API int tarnel_paradigm_cell(const char* stem, size_t stem_length, const char* prefix,
                                    size_t prefix_length, size_t agent, size_t patient,
                                    tarnel_buffer* text, tarnel_buffer* morphs,
                                    tarnel_buffer* gloss);

/* The whole paradigm as `tarnel-forms --paradigm` prints it: the grid cut
 * into panels of at most `width` columns (0: no limit), with the legend; with
 * `segment`, each form cut into morphs and a line of glosses under each row.
 * Gives 0 or an error. */
TARNEL_API int tarnel_paradigm_grid(const char* stem, size_t stem_length, const char* prefix,
                                    size_t prefix_length, size_t width, int segment,
                                    tarnel_string* out);

/* The same as TAB-separated rows (`--paradigm --tsv`). */
TARNEL_API int tarnel_paradigm_tsv(const char* stem, size_t stem_length, const char* prefix,
                                   size_t prefix_length, int segment, tarnel_string* out);

/* ---- Stem lists, with meanings, from text, files and LIFT lexicons ---- */

/* A list of stems to analyse against, made once and used for many forms.
 * Each stem may carry a meaning (free text, for glosses). Once filled, a
 * list may be read by many threads at once (each with its own analysis,
 * text or expansion handle); adding to it is for one thread, with no
 * reader. The other handles are each for one thread at a time. */
typedef struct tarnel_stems tarnel_stems;

/* A new empty list, or NULL when memory runs out. */
TARNEL_API tarnel_stems* tarnel_stems_new(void);
TARNEL_API void tarnel_stems_free(tarnel_stems* stems);
/* Adds a stem (valid UTF-8, not empty, no control character); a stem
 * already there is kept once. A stem refused gives TARNEL_ERROR_UTF8 or
 * TARNEL_ERROR_ARGUMENT; tarnel_stems_add_meaning gives the reason too
 * (TARNEL_ERROR_INPUT, in tarnel_error_last). */
TARNEL_API int tarnel_stems_add(tarnel_stems* stems, const char* stem, size_t length);
/* The number of distinct stems in the list: a stem added with several
 * meanings, or with and without one, counts once. */
TARNEL_API size_t tarnel_stems_count(const tarnel_stems* stems);

/* Adds a stem with its meaning (NULL with 0: none). Gives 0; TARNEL_ERROR_INPUT
 * when the pair is refused (no stem, not UTF-8, a control character: C0,
 * DEL or C1, TAB, CR and LF among them), with the reason in
 * tarnel_error_last(); or an error. */
TARNEL_API int tarnel_stems_add_meaning(tarnel_stems* stems, const char* stem, size_t stem_length,
                                        const char* meaning, size_t meaning_length);

/* Adds one line of a stem list: "stem" or "stem TAB meaning" (spaces around
 * the meaning dropped); with `decompose`, precomposed circumflex vowels of
 * the stem become the vowel and U+0302. Returns as tarnel_stems_add_meaning;
 * a blank line adds nothing and gives 0. */
TARNEL_API int tarnel_stems_add_line(tarnel_stems* stems, const char* line, size_t length,
                                     int decompose);

/* 1 when some stem of the list has a meaning, else 0. */
TARNEL_API int tarnel_stems_has_meanings(const tarnel_stems* stems);

/* Called for each line of a file that is refused: its number from 1 and the
 * reason (UTF-8, not NUL-terminated). */
typedef void (*tarnel_refused_line)(void* context, size_t line, const char* reason, size_t length);

/* Reads a stem list file (UTF-8, one stem or stem TAB meaning a line, a
 * byte-order mark and CRs dropped, lines over 1 MiB refused) into `stems`.
 * A LIFT lexicon (a name ending in ".lift", or a file opening XML) is read
 * as one, as tarnel_stems_load_lift reads it with NULL languages and
 * category. Gives the number of lines (entries) refused (each reported to
 * `on_refused`, which may be NULL, as it is read), or TARNEL_ERROR_FILE with
 * the file's name and the system's reason in tarnel_error_last(), or another
 * error. */
TARNEL_API long tarnel_stems_load(tarnel_stems* stems, const char* path, int decompose,
                                  tarnel_refused_line on_refused, void* context);

/* As tarnel_stems_load, a LIFT lexicon read with these choices: the stem is
 * an entry's lexical-unit form in `language` (NULL: its first form), its
 * meaning the glosses in `gloss_language` (NULL: "en") of its first sense,
 * joined with "; "; with `category` (NULL: any), only senses whose
 * grammatical-info value it is count, and entries without one are passed
 * over. An entry refused is reported with the line it starts on. */
TARNEL_API long tarnel_stems_load_lift(tarnel_stems* stems, const char* path, int decompose,
                                       const char* language, const char* gloss_language,
                                       const char* category, tarnel_refused_line on_refused,
                                       void* context);

/* 1 when a stem list named `name` (may be empty) whose text opens with
 * `first` is read as a LIFT lexicon, as tarnel_stems_load decides, else 0. */
TARNEL_API int tarnel_stems_is_lift(const char* name, size_t name_length, const char* first,
                                    size_t first_length);

/* A LIFT lexicon given from memory a piece at a time, read into `stems`
 * (which must outlive it) with the choices of tarnel_stems_load_lift: the
 * page reads an opened file's text so. NULL when memory runs out. */
typedef struct tarnel_lift tarnel_lift;
TARNEL_API tarnel_lift* tarnel_lift_new(tarnel_stems* stems, int decompose, const char* language,
                                        const char* gloss_language, const char* category);
TARNEL_API void tarnel_lift_free(tarnel_lift* lift);

/* Reads the next `length` bytes of the document; `last` says they end it.
 * Gives the number of entries this piece refused (a document that cannot
 * be read on counts once, and the rest of it is passed over), or an error.
 * What the piece gave stays in the handle until the next call: the entries
 * kept as stem list lines, "stem TAB meaning LF" (the stem as added), and
 * each entry refused, its line and reason (NUL-terminated UTF-8), by index
 * from 0 (NULL past the last). */
TARNEL_API long tarnel_lift_feed(tarnel_lift* lift, const char* bytes, size_t length, int last);
TARNEL_API const char* tarnel_lift_kept(const tarnel_lift* lift, size_t* length);
TARNEL_API const char* tarnel_lift_refused(const tarnel_lift* lift, size_t index, size_t* line);

/* ---- Analysis: every reading of a form, and its renderings ---- */

/* One reading of an analysed form. Its texts are NUL-terminated UTF-8 that
 * stay valid until the next tarnel_analysis_read on the same handle. */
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
TARNEL_API long tarnel_analysis_read(tarnel_analysis* analysis, const char* form, size_t length,
                                     const tarnel_stems* stems);

/* The same, keeping the readings the handle holds: those of `form` are
 * numbered after them, so that a caller analysing many forms reads them all
 * at the end without copying. Gives the number of readings added, or an
 * error, after which the handle holds what it held before. Pointers read
 * from the handle before are no longer valid. */
TARNEL_API long tarnel_analysis_append(tarnel_analysis* analysis, const char* form, size_t length,
                                       const tarnel_stems* stems);

/* Like tarnel_analysis_read, but each reading of the form is given once, with all
 * the stems of `stems` that it holds, as `tarnel-forms --analyse` shows them
 * to a person: one stem glosses the reading by its meaning (or itself),
 * several are "STEM", and a reading that holds none is left out. Without a
 * list the readings are those of tarnel_analysis_read. */
TARNEL_API long tarnel_analysis_read_grouped(tarnel_analysis* analysis, const char* form,
                                             size_t length, const tarnel_stems* stems);

/* Whether analyses on the handle write the texts meant for a person: each
 * reading's agent_text, patient_text and prefix_text, and
 * tarnel_analysis_stems_text. On when a handle is made. A program that reads
 * only the sets, persons, morphs and gloss turns them off (`on` 0), and
 * analyses faster; those texts are then "". */
TARNEL_API void tarnel_analysis_set_person_texts(tarnel_analysis* analysis, int on);

/* The number of readings the last analysis gave. */
TARNEL_API size_t tarnel_analysis_count(const tarnel_analysis* analysis);

/* Reading `index` of the last analysis. */
TARNEL_API int tarnel_analysis_reading(const tarnel_analysis* analysis, size_t index,
                                       tarnel_reading* reading);

/* Reading `index` of the last analysis: its stems as the command line writes
 * them after "stem " ("ta (go)", "{ta,tap}", "t{a,o}…"), and the meaning of
 * its one listed stem ("" for none). NUL-terminated, valid until the next
 * analysis on the handle; NULL for an index out of range. */
TARNEL_API const char* tarnel_analysis_stems_text(const tarnel_analysis* analysis, size_t index);
TARNEL_API const char* tarnel_analysis_meaning(const tarnel_analysis* analysis, size_t index);

enum tarnel_render_flag {
  TARNEL_RENDER_TSV = 1,     /* TAB-separated rows, exact data, instead of text for a person */
  TARNEL_RENDER_SEGMENT = 2, /* with TSV: the morphs and gloss columns */
  TARNEL_RENDER_HEADER = 4   /* the lines that explain the output (TSV: the column names) */
};

/* The readings of `form` as `tarnel-forms --analyse [--tsv] [--segment]
 * [--stems]` writes them. Gives the number of forms with no reading against
 * the list (0 or 1), or an error. */
TARNEL_API long tarnel_analysis_render(const char* form, size_t length, const tarnel_stems* stems,
                                       int flags, tarnel_string* out);

/* One line of running text, numbered `number`, as `tarnel-forms --analyse
 * --text` writes it: the line and its words over their readings in columns
 * that wrap at `width` (0: no limit), control characters shown escaped
 * (\t, \x1B, \u0085 and so on); or TSV rows with line, word, token and note
 * columns, exact. Gives the number of words with no reading, or an error. */
TARNEL_API long tarnel_analysis_render_line(const char* line, size_t length, size_t number,
                                            const tarnel_stems* stems, int flags, size_t width,
                                            tarnel_string* out);

/* ---- Running text: words and their readings ---- */

/* Holds the words of the last line read with it and their readings. */
typedef struct tarnel_text tarnel_text;

TARNEL_API tarnel_text* tarnel_text_new(void);
TARNEL_API void tarnel_text_free(tarnel_text* text);

/* Cuts `line` (UTF-8) into words (runs of letters and combining marks; a
 * hyphen or an apostrophe ends a word) and reads each; a capitalised word is
 * also read in lower case. With `stems`, only readings of listed stems, one
 * per stem. Gives the number of words, or an error. */
TARNEL_API long tarnel_text_read(tarnel_text* text, const char* line, size_t length,
                                 const tarnel_stems* stems);

/* One word of the last line read. Texts are NUL-terminated UTF-8 valid until
 * the next tarnel_text_read. */
typedef struct tarnel_word {
  const char* token;    /* the word as written */
  size_t offset;        /* its start in the line, in bytes */
  size_t length;        /* its length in bytes */
  const char* lowered;  /* the word in lower case when it is capitalised, else NULL */
  size_t first_reading; /* its readings: tarnel_text_reading from this index ... */
  size_t reading_count; /* ... this many; 0: no reading */
} tarnel_word;

TARNEL_API int tarnel_text_word(const tarnel_text* text, size_t index, tarnel_word* word);

/* Reading `index` of the last line (all words' readings in order). `lowered`
 * (may be NULL) is set to 1 for a reading of the lower-cased word, and
 * `meaning` (may be NULL) to its stem's meaning ("" for none). */
TARNEL_API int tarnel_text_reading(const tarnel_text* text, size_t index, tarnel_reading* reading,
                                   int* lowered, const char** meaning);

/* ---- Running text in publishing formats: interlinear, TSV, gb4e, expex, Toolbox, CoNLL-U,
 * FLExText, as `tarnel-forms --analyse --text --format F` writes it ---- */

enum tarnel_text_format {
  TARNEL_TEXT_INTERLINEAR = 0,
  TARNEL_TEXT_TSV = 1,
  TARNEL_TEXT_GB4E = 2,
  TARNEL_TEXT_EXPEX = 3,
  TARNEL_TEXT_TOOLBOX = 4,
  TARNEL_TEXT_CONLLU = 5,
  TARNEL_TEXT_FLEXTEXT = 6
};

/* The format named "interlinear", "tsv", "gb4e", "expex", "toolbox",
 * "conllu" or "flextext", or -1 for any other text. */
TARNEL_API int tarnel_text_format_from_name(const char* name, size_t length);

typedef struct tarnel_kept tarnel_kept; /* readings kept by a --readings TSV */

/* A new handle holding no rows (every reading kept), or NULL when memory
 * runs out. Rendering with it moves it along its rows, so it is for one
 * output, and one thread, at a time. */
TARNEL_API tarnel_kept* tarnel_kept_new(void);
TARNEL_API void tarnel_kept_free(tarnel_kept* kept);

/* Takes the whole text of a TSV written by `--format tsv --header` from
 * which rows were deleted (its first row names the columns), as a
 * spreadsheet may save it: a byte-order mark before the first row dropped,
 * rows ending in LF or CR LF, the last with no line end needed. Gives the
 * number of rows after that first one, or an error: TARNEL_ERROR_UTF8,
 * or TARNEL_ERROR_INPUT with the reason in tarnel_error_last() when
 * the first row names no such columns. Rows that match nothing are found
 * while rendering: see tarnel_kept_problems. */
TARNEL_API long tarnel_kept_read(tarnel_kept* kept, const char* tsv, size_t length);

/* The rows found unusable (more or fewer fields than the first row, a line
 * or word that is no number) or matching nothing by tarnel_text_render and
 * tarnel_text_footer since the last tarnel_text_header or tarnel_kept_read,
 * as the command line reports them after the file's name: "line N: reason",
 * one a line, N the row's line in the TSV. Gives their number, or an error. */
TARNEL_API long tarnel_kept_problems(const tarnel_kept* kept, tarnel_string* out);

/* The options of a rendering of running text. A program starts from
 * TARNEL_TEXT_OPTIONS_INIT, which sets `version` (the layout it was written
 * for; a later library reads it by that layout) and every other field to
 * its default: interlinear, no translations, every reading. */
#define TARNEL_TEXT_OPTIONS_VERSION 1
typedef struct tarnel_text_options {
  unsigned version;                 /* TARNEL_TEXT_OPTIONS_VERSION */
  int format;                       /* enum tarnel_text_format */
  int segment;                      /* TSV: the morphs and gloss columns, as --segment */
  size_t width;                     /* interlinear: columns a block may take; 0: no limit */
  int translations;                 /* lines carry translations (TSV: a last column) */
  const char* translation_language; /* CoNLL-U: CODE of "# text_CODE"; NULL: "en" */
  tarnel_kept* kept;                /* NULL: every reading; rendering moves it along its rows */
  /* FLExText: the writing system of the text (NULL: "qaa-x-tarnel") and of
   * the glosses (NULL: "en"); and, for tarnel_text_footer, the sum of what
   * tarnel_text_render gave for the lines, which the footer counts. */
  const char* language;
  const char* gloss_language;
  size_t undecided;
} tarnel_text_options;

#define TARNEL_TEXT_OPTIONS_INIT \
  { TARNEL_TEXT_OPTIONS_VERSION, TARNEL_TEXT_INTERLINEAR, 0, 0, 0, NULL, NULL, NULL, NULL, 0 }

/* Why tarnel_text_header, tarnel_text_render and tarnel_text_footer refuse
 * these inputs (TARNEL_ERROR_ARGUMENT or TARNEL_ERROR_UTF8): options of
 * another version, an unknown format, a translation language that is no code, a line that is not
 * UTF-8 or holds a LF, a translation where the options carry none, a TAB or LF in a translation.
 * Gives TARNEL_ERROR_INPUT with the reason in tarnel_error_last(), 0 when they are usable
 * (`line` NULL with 0 checks the options only), or an error. */
TARNEL_API int tarnel_text_problem(const tarnel_text_options* options, const char* line,
                                   size_t length, const char* translation,
                                   size_t translation_length);

/* What opens the output (comments naming what the format needs; TSV column
 * names). Sets options->kept back to its first row: the lines follow in order. */
TARNEL_API int tarnel_text_header(const tarnel_text_options* options, const tarnel_stems* stems,
                                  tarnel_string* out);

/* One line of text, numbered `number`, with its translation (NULL, 0: none), exactly as
   tarnel-forms --analyse --text --format F writes it. Gives the words with no reading (with
   FLExText: the words written with only their text, those with no reading among them), or an error.
   The line is UTF-8 without LF (and without TAB when options->translations); a
   translation needs options->translations and holds no TAB or LF: else
   TARNEL_ERROR_ARGUMENT. With a kept handle, a call that gives
   TARNEL_ERROR_SPACE keeps its text for the next call with the same line. */
TARNEL_API long tarnel_text_render(const char* line, size_t length, size_t number,
                                   const char* translation, size_t translation_length,
                                   const tarnel_stems* stems, const tarnel_text_options* options,
                                   tarnel_string* out);

/* What closes the output (may be empty; FLExText's closing tags and its count
 * of options->undecided words). With a kept handle, its rows that
 * no line reached become problems (tarnel_kept_problems). */
TARNEL_API int tarnel_text_footer(const tarnel_text_options* options, tarnel_string* out);

/* ---- Expansion: every form of a stem, row by row ---- */

/* One row of an expansion. Texts are UTF-8 with their lengths (and a NUL
 * after each), valid during the callback only. */
typedef struct tarnel_row {
  const char* stem;
  size_t stem_length;
  size_t agent;   /* argument-menu position */
  size_t patient; /* argument-menu position */
  long prefix;    /* prefix-menu position, or -1 for a prefix taken as typed */
  const char* prefix_text;
  size_t prefix_length;
  const char* form;
  size_t form_length;
  const char* morphs; /* with segmentation: "n-u-t-ɑŋ", else "" */
  size_t morphs_length;
  const char* gloss; /* with segmentation: "ORI-INV-ta-3>1" (the meaning glosses the stem) */
  size_t gloss_length;
  const char* meaning; /* the stem's meaning, "" for none */
  size_t meaning_length;
} tarnel_row;

/* Called for each row; a value other than 0 stops the expansion. */
typedef int (*tarnel_row_callback)(void* context, const tarnel_row* row);

/* What every stem of an expansion shares: the prefixes and the pairings. */
typedef struct tarnel_expansion tarnel_expansion;

/* With `every_prefix`, each stem is expanded with every prefix; else with
 * `prefix` only (UTF-8 as chosen, "" for none). With `segment`, rows carry
 * the morphs and the gloss. NULL when memory runs out or the prefix is not
 * UTF-8 or is NULL with a length. */
TARNEL_API tarnel_expansion* tarnel_expansion_new(const char* prefix, size_t prefix_length,
                                                  int every_prefix, int segment);
TARNEL_API void tarnel_expansion_free(tarnel_expansion* expansion);

/* Every row of `stem` (with `meaning`, NULL with 0 for none), in the command
 * line's order: agent, then patient, then prefix, each pairing that gives a
 * form. Gives the number of rows given, or an error: TARNEL_ERROR_INPUT
 * for a stem refused as a stem list refuses it, or longer than 1 MiB, with
 * the reason in tarnel_error_last().
 *
 * The row belongs to the handle until the callback returns, so the callback
 * may expand with another handle but not with this one: tarnel_expansion_rows and
 * tarnel_expansion_tsv on an expansion that is still giving rows give
 * TARNEL_ERROR_ARGUMENT, with the reason, and change nothing. Nor may the
 * callback free the handle. */
TARNEL_API long tarnel_expansion_rows(tarnel_expansion* expansion, const char* stem,
                                      size_t stem_length, const char* meaning,
                                      size_t meaning_length, tarnel_row_callback on_row,
                                      void* context);

/* The same rows as `tarnel-forms --expand` writes them, TAB-separated, into
 * `out`. Gives the number of rows, or an error as tarnel_expansion_rows. */
TARNEL_API long tarnel_expansion_tsv(tarnel_expansion* expansion, const char* stem,
                                     size_t stem_length, const char* meaning, size_t meaning_length,
                                     tarnel_string* out);

/* ---- Spelling dictionaries ---- */

typedef struct tarnel_speller tarnel_speller; /* a Hunspell dictionary made from a list */

/* A new handle holding an empty dictionary, or NULL when memory runs out. */
TARNEL_API tarnel_speller* tarnel_speller_new(void);
TARNEL_API void tarnel_speller_free(tarnel_speller* speller);

/* Makes the Hunspell dictionary (NAME.aff and NAME.dic, UTF-8) that accepts
 * exactly the forms tarnel_expansion_rows gives for the stems of `stems`, with every
 * prefix (and, as any Hunspell dictionary, their capitalised and upper-case
 * spellings). The .dic holds one line per stem. A stem whose forms a
 * spelling checker cannot take as words is left out: one holding a
 * character that is not a letter or a combining mark, or with a form over
 * 299 bytes. Gives the number of stems left out, or an error. */
TARNEL_API long tarnel_speller_make(tarnel_speller* speller, const tarnel_stems* stems);

/* The texts of NAME.aff and NAME.dic: NUL-terminated UTF-8 owned by the
 * handle, valid until the next tarnel_speller_make or tarnel_speller_free;
 * `length` (may be NULL) gets their bytes. NULL for a NULL handle. */
TARNEL_API const char* tarnel_speller_aff(const tarnel_speller* speller, size_t* length);
TARNEL_API const char* tarnel_speller_dic(const tarnel_speller* speller, size_t* length);

/* Stem `index` of those the last make left out, in the list's order, and
 * why in `reason` (may be NULL): texts owned by the handle, as above. NULL
 * for an index out of range. */
TARNEL_API const char* tarnel_speller_left_out(const tarnel_speller* speller, size_t index,
                                               const char** reason);

/* ---- Anki decks: notes that keep their identity across exports ---- */

/* The header lines of a deck for Anki's text import (2.1.54 and later):
 * TAB-separated, HTML, note type "Basic (and reversed card)", the deck
 * named `deck` (NULL with 0, or "": "Tarnel verbs"), then the columns Front,
 * Back, Tags and GUID. Gives 0, or TARNEL_ERROR_ARGUMENT for a deck name
 * holding a control character (C0, DEL or C1), or another error. */
TARNEL_API int tarnel_anki_header(const char* deck, size_t deck_length, tarnel_string* out);

/* Every note of `stem` (with `meaning`, NULL with 0 for none), as
 * `tarnel-forms --expand --format anki` writes them after the header: one
 * line per row of the expansion, in its order. With `every_prefix`, every
 * prefix; else only `prefix` (a menu text keeps its place; any other UTF-8
 * is taken as typed). Gives the number of notes, or an error as
 * tarnel_expansion_rows (a refused stem: TARNEL_ERROR_INPUT, with the reason in
 * tarnel_error_last()). */
TARNEL_API long tarnel_anki_notes(const char* stem, size_t stem_length, const char* meaning,
                                  size_t meaning_length, const char* prefix, size_t prefix_length,
                                  int every_prefix, tarnel_string* out);

/* The note of one form: `stem` (with `meaning`) for this agent, patient and
 * prefix, taken as tarnel_form_build takes them; the same line as
 * tarnel_anki_notes writes for that row. Gives TARNEL_FORM with the line;
 * the other outcomes with an empty `out`; or an error
 * (TARNEL_ERROR_ARGUMENT for a stem or meaning a stem list refuses). */
TARNEL_API int tarnel_anki_note(const char* stem, size_t stem_length, const char* meaning,
                                size_t meaning_length, const char* agent, size_t agent_length,
                                const char* patient, size_t patient_length, const char* prefix,
                                size_t prefix_length, tarnel_string* out);

/* The GUID of the note of this stem, agent, patient and prefix (the UTF-8
 * of each as chosen), the same in every export and every face, whatever the
 * meaning: "tn" and 11 base-62 digits (0-9, A-Z, a-z, most significant
 * first) of the 64-bit FNV-1a hash of the four texts joined by the byte
 * 0x1F. Gives 0 or an error. */
TARNEL_API int tarnel_anki_guid(const char* stem, size_t stem_length, const char* agent,
                                size_t agent_length, const char* patient, size_t patient_length,
                                const char* prefix, size_t prefix_length, tarnel_buffer* out);

#ifdef __cplusplus
}
#endif

#endif /* TARNEL_TARNEL_H */
