// A form's features and the Anki deck's pieces through the C++ and C
// interfaces. The expected features are worked out here from the menus'
// layout (first person 0-3, second 4-6, third 7-12) and the form's own
// text, not from the library's pairing table.
#include <gtest/gtest.h>
#include <tarnel/tarnel.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <tarnel/anki.hpp>
#include <tarnel/choices.hpp>
#include <tarnel/features.hpp>
#include <tarnel/forms.hpp>
#include <tarnel/output.hpp>
#include <type_traits>
#include <vector>

#include "tests/support/c_string.h"

namespace tarnel {
namespace {

// Positions count from 0, so menu number 5 is position 4 and gives 2. A position past 12 would
// give 3 as well, so callers must stay within the menu.
int person(std::size_t position) {
  return position < 4 ? 1 : position < 7 ? 2 : 3;
}

// What the grammar says a form of this pairing, prefix and stem has.
std::uint32_t expected_features(std::string_view stem, std::size_t agent, std::size_t patient,
                                std::string_view prefix) {
  // Holds only for a combination that has a form; the caller checks the status first, as nothing
  // here tells a missing pairing apart.
  const int a = person(agent), p = person(patient);
  std::uint32_t bits = prefix.empty() ? TARNEL_FEATURE_NO_PREFIX : TARNEL_FEATURE_PREFIX;
  // Returns before the other bits, since a third person on a third is neither direct nor inverse.
  // A stem in "əɣ" gets no bit for it here, because the stem stays as it is.
  if (a == 3 && p == 3) return bits | TARNEL_FEATURE_THIRD_ON_THIRD | TARNEL_FEATURE_NO_ENDING;
  // The speech-act participant nearer the first person takes the role.
  const bool inverse = a > p;
  // A higher person number acting on a lower one is inverse: 3 on 1 and 2 on 1 are, 1 on 2 is not.
  bits |= inverse ? TARNEL_FEATURE_INVERSE : TARNEL_FEATURE_DIRECT;
  if (stem.ends_with("\u0259\u0263")) bits |= TARNEL_FEATURE_SCHWA_GAMMA;
  // The first person's own suffix, unless it acts on the second person,
  // which takes the second person's "n".
  const std::size_t first = a == 1 && p == 2 ? 99 : a == 1 ? agent : p == 1 ? patient : 99;
  // Here 99 means that no first-person suffix applies, since 0 is a real position. Agent 7 on
  // patient 0 gives first = 0 and the ending "ŋ"; 4 on 1 gives 1 and "j"; 0 on 4 gives 99 and "n".
  if (first == 0) return bits | TARNEL_FEATURE_ENDING_NG;  // ŋô
  if (first != 99) return bits | TARNEL_FEATURE_ENDING_J;
  return bits | TARNEL_FEATURE_ENDING_N;
}

// Goes through every agent, patient and prefix for stems that differ in their last vowel and in
// what follows it. The features are compared with expected_features, and then with the letters of
// the form that Stem builds separately.
TEST(Features, EveryPairingPrefixAndStemHasTheFeaturesTheGrammarGives) {
  const std::vector<std::string> stems = {"ta", "k\u0259\u0263", "me", "s\u0259", "tap",
                                          "ku", "\u0259\u0263",  "mi"};
  std::size_t forms = 0;
  for (const std::string& stem : stems)
    for (std::size_t x = 0; x < menu_size(Menu::prefix); ++x)
      for (std::size_t a = 0; a < 13; ++a)
        for (std::size_t p = 0; p < 13; ++p) {
          const std::string_view prefix = menu_entry(Menu::prefix, x);
          const FormFeatures found = features_of(stem, a, p, prefix);
          const FormResult built = Stem(stem).form(a, p, prefix);
          SCOPED_TRACE(stem + " " + std::to_string(a) + ">" + std::to_string(p) + " " +
                       std::string(prefix));
          // Stops the whole test on a mismatch, because the checks below take this status as
          // settled for both calls.
          ASSERT_EQ(found.status, built.status);
          // A combination with no form must give no bits and no reason, not a partial answer.
          if (built.status != FormStatus::form) {
            EXPECT_EQ(found.features, 0u);
            EXPECT_EQ(found.reason, "");
            continue;
          }
          ++forms;
          const std::uint32_t wanted = expected_features(stem, a, p, prefix);
          EXPECT_EQ(found.features, wanted) << feature_names(found.features);
          // The ending is the form's last letter; third on third ends in the stem.
          const std::string& form = built.text;
          if (wanted & TARNEL_FEATURE_ENDING_NG) {
            EXPECT_TRUE(form.ends_with("\u014B"));
          }
          if (wanted & TARNEL_FEATURE_ENDING_N) {
            EXPECT_TRUE(form.ends_with("n"));
          }
          if (wanted & TARNEL_FEATURE_ENDING_J) {
            EXPECT_TRUE(form.ends_with("j"));
          }
          // Only the end of the form is compared, since a prefix and "u" may stand before the
          // stem.
          if (wanted & TARNEL_FEATURE_NO_ENDING) {
            EXPECT_TRUE(form.ends_with(stem));
          }
          // The reason names the pairing first, the agent acting on the patient.
          const std::string pairing = (wanted & TARNEL_FEATURE_DIRECT)    ? "direct"
                                      : (wanted & TARNEL_FEATURE_INVERSE) ? "inverse"
                                                                          : "third on third";
          // The argument texts come from the menu, so the reason has to show them exactly as the
          // menu spells them.
          const std::string head = pairing + ": " + std::string(menu_entry(Menu::argument, a)) +
                                   " acts on " + std::string(menu_entry(Menu::argument, p));
          // Only the opening is checked for every combination; whole reasons are compared in the
          // next test.
          EXPECT_TRUE(found.reason.starts_with(head)) << found.reason;
          EXPECT_EQ(found.reason.find('\n'), std::string::npos);
        }
  // Keeps the loop from passing by skipping: if most combinations came back without a form, the
  // checks above would hardly run.
  EXPECT_GT(forms, 3000u);
}

// Agent, patient and prefix are menu positions counted from 0, so agent 7 is cə̂, patient 0 is ŋô,
// and prefixes 2 and 3 are "næ" and "kə". Each clause appears only when its rule applies, in a
// fixed order: pairing, prefix, change of the stem, ending.
TEST(Features, ReasonsSayWhyClauseByClause) {
  struct Case {
    const char* stem;
    std::size_t agent, patient, prefix;
    const char* reason;
  };
  // The third case has two steps on the stem: "kəɣ" becomes "ku", then "u" and "ŋ" join as "ʊŋ".
  // The last two differ only in the prefix and show that a third person on a third takes "u" only
  // when there is one.
  const Case cases[] = {
      {"ta", 7, 0, 0,
       "inverse: c\u0259\u0302 acts on \u014Bo\u0302, so u- comes before the stem; "
       "the ending -\u014B joins the stem's last vowel as -\u0251\u014B"},
      {"ta", 7, 0, 2,
       "inverse: c\u0259\u0302 acts on \u014Bo\u0302, so u- comes before the stem; the prefix "
       "n\u00E6- drops its last vowel before u-; the ending -\u014B joins the stem's last vowel as "
       "-\u0251\u014B"},
      {"k\u0259\u0263", 0, 7, 3,
       "direct: \u014Bo\u0302 acts on c\u0259\u0302, so no u- comes before the stem; the prefix "
       "k\u0259- stays whole; the stem's final \u0259\u0263 becomes u; the ending -\u014B joins "
       "the stem's last vowel as -\u028A\u014B"},
      {"me", 4, 1, 0,
       "inverse: nu\u0302 acts on \u014Bg\u0259\u0302ne, so u- comes before the stem; the ending "
       "-j joins the stem's last vowel as -\u00E6j"},
      {"ta", 7, 8, 0,
       "third on third: c\u0259\u0302 acts on \u00E6t\u0259\u0302, so the stem "
       "takes no ending"},
      {"ta", 7, 8, 3,
       "third on third: c\u0259\u0302 acts on \u00E6t\u0259\u0302, so the stem takes no ending, "
       "and the prefix brings u- before it; the prefix k\u0259- drops its last vowel before u-"},
  };
  for (const Case& c : cases) {
    const FormFeatures found =
        features_of(c.stem, c.agent, c.patient, menu_entry(Menu::prefix, c.prefix));
    EXPECT_EQ(found.reason, c.reason);
  }
}

// Ten bits are in use, so 0x3FF sets them all and must give ten names, parted by single spaces.
TEST(Features, NamesAreOnePerBitInBitOrder) {
  EXPECT_EQ(feature_names(0x3FFu),
            "direct inverse third-on-third prefix no-prefix \u0259\u0263 ending-\u014B ending-n "
            "ending-j no-ending");
  EXPECT_EQ(feature_names(0u), "");
  // A bit above the known ones is passed over and does not spoil the names of the rest.
  EXPECT_EQ(feature_names(1u << 10 | TARNEL_FEATURE_INVERSE), "inverse");
  // The singular function names exactly one bit; two bits together give an empty text, not the
  // first name.
  EXPECT_EQ(feature_name(TARNEL_FEATURE_DIRECT | TARNEL_FEATURE_INVERSE), "");
  // Takes positions, not persons: 2 is among the first persons and 12 among the third.
  EXPECT_EQ(person_pairing(2, 12), "1>3");
}

TEST(Features, TheCInterfaceGivesTheSameAndChecksItsArguments) {
  const std::string stem = "ta", agent = "c\u0259\u0302", patient = "\u014Bo\u0302",
                    prefix = "n\u00E6";
  std::uint32_t bits = 0;
  std::string reason(300, '\0');
  // The fields are the memory, its size in bytes, and the length that the call fills in. The
  // string behind it must outlive the buffer and not be resized while the buffer is in use.
  tarnel_buffer out{reason.data(), reason.size(), 0};
  ASSERT_EQ(
      tarnel_form_features(stem.data(), stem.size(), agent.data(), agent.size(), patient.data(),
                           patient.size(), prefix.data(), prefix.size(), &bits, &out),
      TARNEL_FORM);
  // The C call takes the arguments as texts and the C++ one as positions, so this also checks that
  // the texts are found at 7 and 0.
  const FormFeatures cpp = features_of(stem, 7, 0, prefix);
  EXPECT_EQ(bits, cpp.features);
  EXPECT_EQ(std::string(out.data, out.length), cpp.reason);
  // A buffer exactly as long as the reason is too short by the NUL.
  std::string exact(cpp.reason.size(), '\0');
  tarnel_buffer tight{exact.data(), exact.size(), 0};
  EXPECT_EQ(
      tarnel_form_features(stem.data(), stem.size(), agent.data(), agent.size(), patient.data(),
                           patient.size(), prefix.data(), prefix.size(), &bits, &tight),
      TARNEL_ERROR_SPACE);
  // Even when the call fails for space, length holds the size needed without the NUL, so a caller
  // can allocate length + 1 and call again.
  EXPECT_EQ(tight.length, cpp.reason.size());
  // A message and no form: no features, an empty reason.
  out.length = 99;
  // The same argument on both sides has no pairing. A null prefix of length 0 counts as no prefix
  // and is not an error.
  EXPECT_EQ(tarnel_form_features(stem.data(), stem.size(), patient.data(), patient.size(),
                                 patient.data(), patient.size(), nullptr, 0, &bits, &out),
            TARNEL_NO_PAIRING);
  // Both outputs held values from earlier, the bits of a real form and a length of 99, so zeros
  // prove that the call wrote them.
  EXPECT_EQ(bits, 0u);
  EXPECT_EQ(out.length, 0u);
  // The reason buffer may be null when the caller wants only the bits. An unknown but valid text
  // is answered with a status like any other pairing without a form, not with an error.
  EXPECT_EQ(tarnel_form_features("s\xC9\x99", 3, "\xC5\x8Bg\xC3\xAE", 5, agent.data(), agent.size(),
                                 nullptr, 0, &bits, nullptr),
            TARNEL_NO_PAIRING);  // ŋgî spelled with a precomposed î is no argument form
  EXPECT_EQ(tarnel_form_features("\xFF", 1, agent.data(), agent.size(), patient.data(),
                                 patient.size(), nullptr, 0, &bits, nullptr),
            TARNEL_ERROR_UTF8);
  // Null is accepted only with length 0; here it claims two bytes.
  EXPECT_EQ(tarnel_form_features(nullptr, 2, agent.data(), agent.size(), patient.data(),
                                 patient.size(), nullptr, 0, &bits, nullptr),
            TARNEL_ERROR_ARGUMENT);
  // The same rule for the output: null memory with a size of 5 is refused, whereas null with size
  // 0 is how c_text asks for the length.
  tarnel_buffer claims{nullptr, 5, 0};
  EXPECT_EQ(tarnel_form_features(stem.data(), stem.size(), agent.data(), agent.size(),
                                 patient.data(), patient.size(), nullptr, 0, &bits, &claims),
            TARNEL_ERROR_ARGUMENT);
  std::string names(100, '\0');
  tarnel_buffer named{names.data(), names.size(), 0};
  ASSERT_EQ(tarnel_form_feature_names(cpp.features, &named), 0);
  EXPECT_EQ(std::string(named.data, named.length), "inverse prefix ending-\u014B");
  // Here the buffer is the only result, so null is refused, unlike the optional reason above.
  EXPECT_EQ(tarnel_form_feature_names(1, nullptr), TARNEL_ERROR_ARGUMENT);
}

// Calls `call` with a buffer, again with one as long as it asked for.
template <typename Call>
std::string c_text(Call&& call, long& status) {
  // The parameter type of the lambda picks the branch when the template is compiled. A call that
  // fills a tarnel_string goes to taken_string; one that fills a tarnel_buffer is made twice,
  // below.
  if constexpr (std::is_invocable_v<Call, tarnel_string*>) {
    return tarnel::testing::taken_string(call, &status);
  } else {
    // With no memory and size 0, a call that has text to give fails for space and reports the
    // length.
    tarnel_buffer probe{nullptr, 0, 0};
    status = call(&probe);
    std::string out;
    if (status == TARNEL_ERROR_SPACE) {
      // One byte more for the NUL, which the resize below cuts off again: a guid of 13 characters
      // needs a buffer of 14.
      out.assign(probe.length + 1, '\0');
      tarnel_buffer fits{out.data(), out.size(), 0};
      status = call(&fits);
      out.resize(fits.length);
    }
    return out;
  }
}

TEST(Anki, TheCInterfaceWritesTheDeckOfTheCppOne) {
  // The meaning holds characters that HTML gives a meaning of their own, so both interfaces have
  // to escape them alike.
  const std::string stem = "k\u0259\u0263", meaning = "go <out> & \"back\"";
  long status = 0;
  // A null deck name of length 0 selects the default name, the one the C++ function uses when
  // called without arguments.
  const std::string header = c_text(
      [&](tarnel_string* out) { return static_cast<long>(tarnel_anki_header(nullptr, 0, out)); },
      status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(header, anki_header());
  EXPECT_NE(header.find("#deck:Tarnel verbs\n"), std::string::npos);
  const std::string notes = c_text(
      [&](tarnel_string* out) {
        return tarnel_anki_notes(stem.data(), stem.size(), meaning.data(), meaning.size(), nullptr,
                                 0, 1, out);
      },
      status);
  AnkiDeck deck;
  StringOutput sink;
  const std::size_t count = deck.write_stem(stem, meaning, sink);
  // On success the call returns how many notes it wrote, not 0, so it is compared with the count
  // from write_stem.
  EXPECT_EQ(status, static_cast<long>(count));
  EXPECT_EQ(notes, sink.take());
  // One note, as the deck has it.
  const std::string agent = "c\u0259\u0302", patient = "\u014Bo\u0302", prefix = "n\u0259";
  const std::string note = c_text(
      [&](tarnel_string* out) {
        return static_cast<long>(tarnel_anki_note(
            stem.data(), stem.size(), meaning.data(), meaning.size(), agent.data(), agent.size(),
            patient.data(), patient.size(), prefix.data(), prefix.size(), out));
      },
      status);
  EXPECT_EQ(status, TARNEL_FORM);
  // The single note must be found in the deck byte for byte; a note made by another route than the
  // deck's would fail here.
  EXPECT_NE(notes.find(note), std::string::npos);
  EXPECT_EQ(note, anki_note(stem, meaning, 7, 0, prefix));
  const std::string guid = c_text(
      [&](tarnel_buffer* out) {
        return static_cast<long>(tarnel_anki_guid(stem.data(), stem.size(), agent.data(),
                                                  agent.size(), patient.data(), patient.size(),
                                                  prefix.data(), prefix.size(), out));
      },
      status);
  EXPECT_EQ(status, 0);
  // The guid is the last column of a note and stands after a TAB, so the note and the guid call
  // must agree on how the texts are joined.
  EXPECT_TRUE(note.ends_with("\t" + guid + "\n")) << note;
  EXPECT_EQ(guid, anki_guid(stem, agent, patient, prefix));
  // No pairing: no note; a stem a list refuses, a bad deck name: errors.
  EXPECT_EQ(tarnel_anki_note(stem.data(), stem.size(), nullptr, 0, patient.data(), patient.size(),
                             patient.data(), patient.size(), nullptr, 0, nullptr),
            TARNEL_ERROR_ARGUMENT);
  tarnel_string some{};
  // The second text pair is the same argument twice, so there is no pairing; the two checks below
  // make sure that the untouched output stays null and empty.
  EXPECT_EQ(tarnel_anki_note(stem.data(), stem.size(), nullptr, 0, patient.data(), patient.size(),
                             patient.data(), patient.size(), nullptr, 0, &some),
            TARNEL_NO_PAIRING);
  EXPECT_EQ(some.data, nullptr);
  EXPECT_EQ(some.length, 0u);
  std::string room(10, 'x');
  tarnel_buffer guid_room{room.data(), room.size(), 0};
  EXPECT_EQ(tarnel_anki_note("a\tb", 3, nullptr, 0, agent.data(), agent.size(), patient.data(),
                             patient.size(), nullptr, 0, &some),
            TARNEL_ERROR_INPUT);
  // The status gives only the kind of error; the sentence for the user comes from
  // tarnel_error_last, read straight after the call it belongs to.
  EXPECT_EQ(std::string(tarnel_error_last()),
            "a stem cannot hold a TAB: its rows would have more fields");
  EXPECT_EQ(tarnel_anki_notes("ta", 2, "a\nb", 3, nullptr, 0, 1, &some), TARNEL_ERROR_INPUT);
  EXPECT_EQ(std::string(tarnel_error_last()),
            "a meaning cannot hold a line feed: its rows would break");
  // 0x7F is valid UTF-8 but a control character, so it is a bad argument, while the cut-off
  // sequence in the next call is an encoding error.
  EXPECT_EQ(tarnel_anki_header("a\x7F", 2, &some), TARNEL_ERROR_ARGUMENT);
  EXPECT_EQ(tarnel_anki_header("\xC3", 1, &some), TARNEL_ERROR_UTF8);
  // The buffer is good, so the error can come only from the null stem that claims one byte.
  EXPECT_EQ(tarnel_anki_guid(nullptr, 1, nullptr, 0, nullptr, 0, nullptr, 0, &guid_room),
            TARNEL_ERROR_ARGUMENT);
}

TEST(Anki, EscapingLeavesNoSpecialAndNoLineBreak) {
  std::string out;
  // TAB, CR and LF become number references because a raw one would split the note's line or add a
  // column. The "&" of a reference already written must not be escaped again.
  append_html_escaped("a<b>&\"'\tc\r\nd", out);
  EXPECT_EQ(out, "a&lt;b&gt;&amp;&quot;&#39;&#9;c&#13;&#10;d");
  // The function appends, so the text of the first call has to be cleared.
  out.clear();
  append_html_escaped("plain \u014Bo\u0302", out);
  EXPECT_EQ(out, "plain \u014Bo\u0302");
}

// A guid is "tn" and 11 digits, 13 characters in all. Eleven are needed because 62^10 is below
// 2^64 and 62^11 above it. Anki recognises a note by its guid, so a change to the hash would make
// notes already imported come in again as new ones.
TEST(Anki, GuidsAreTheDocumentedHash) {
  // Known answers, worked out apart from the library (FNV-1a 64 of the
  // texts joined by 0x1F, in base 62 with 11 digits).
  EXPECT_EQ(anki_guid("", "", "", ""), "tnCIU1OAb4zUC");
  EXPECT_EQ(anki_guid("ta", "c\u0259\u0302", "\u014Bo\u0302", "n\u00E6"), "tnKkcPMeOtvqW");
  EXPECT_EQ(anki_guid("ta", "c\u0259\u0302", "\u014Bo\u0302", ""),
            anki_guid("ta", "c\u0259\u0302", "\u014Bo\u0302", ""));
  // Agent and patient swapped make another note, so the order of the texts has to count in the
  // hash.
  EXPECT_NE(anki_guid("ta", "c\u0259\u0302", "\u014Bo\u0302", ""),
            anki_guid("ta", "\u014Bo\u0302", "c\u0259\u0302", ""));
  // The stem and the agent do not run together.
  EXPECT_NE(anki_guid("tac", "\u0259\u0302", "x", ""), anki_guid("ta", "c\u0259\u0302", "x", ""));
}

}  // namespace
}  // namespace tarnel
