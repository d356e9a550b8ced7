#!/usr/bin/env python3
"""The spelling dictionary accepts exactly the forms of --expand, checked
with Hunspell itself on a closed universe. For each stem list, every word
made of a prefix part (or none), a stem or a stem base of the list, and a
rhyme or an ending (or none) is given to `hunspell -l` (which prints the
words it rejects) and to `hunspell -G` (which prints those it accepts):
the accepted ones must be exactly the words that are forms, and every
form of the expansion must be accepted. The .dic must hold one line per
stem, and a form written with a capital first letter, as at the start of
a sentence, must be accepted as Hunspell accepts any such word.

Usage: closed_universe.py TARNEL_FORMS WORK_DIR LIST...
Exits 77 (skipped) when hunspell is not installed."""
import os
import shutil
import subprocess
import sys
import time

VOWELS = "i e æ ɑ o a u ə".split()
SCHWA_GAMMA = "əɣ"


def prefixes_of(tarnel_forms):
    """The prefix menu, as --list numbers it."""
    listing = subprocess.run([tarnel_forms, "--list"], check=True, capture_output=True,
                             text=True).stdout.splitlines()
    start = listing.index("Orientational prefixes (PREFIX):")
    found = []
    for line in listing[start + 1:]:
        text = line.split()[1]
        found.append("" if text == "(none)" else text)
    return found


def prefix_parts(prefixes):
    """A prefix as it stands, or cut before the inverse marker "u" (its last
    letter dropped), as the README describes the forms; and none."""
    parts = {""}
    for prefix in prefixes:
        parts.add(prefix)
        parts.add(prefix[:-1] + "u")
    return parts


def endings():
    """The rhymes, the bare endings and every vowel with "n"; and none."""
    return {"", "ŋ", "j", "n", "ʊŋ", "ɑŋ", "æj", "ɪj"} | {v + "n" for v in VOWELS}


def stems_and_bases(stems):
    """Each stem, and its base: the stem before its last vowel, or before a
    final "əɣ"."""
    found = set()
    for stem in stems:
        found.add(stem)
        if stem.endswith(SCHWA_GAMMA):
            found.add(stem[:-len(SCHWA_GAMMA)])
        else:
            last = max(stem.rfind(v) for v in VOWELS)
            if last >= 0:
                found.add(stem[:last])
    found.discard("")
    return found


def read_stems(path):
    stems = []
    with open(path, encoding="utf-8") as lines:
        for line in lines:
            stem = line.rstrip("\n").split("\t")[0]
            if stem:
                stems.append(stem)
    return stems


def hunspell(dictionary, option, words_file):
    with open(words_file, "rb") as words:
        return subprocess.Popen(["hunspell", "-d", dictionary, option], stdin=words,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE)


def words_of(process):
    out, err = process.communicate()
    if process.returncode != 0 or err.strip():
        sys.exit("hunspell failed: " + err.decode("utf-8", "replace"))
    return out.decode("utf-8").split("\n")[:-1] if out else []


def check_list(tarnel_forms, work, path, prefixes):
    name = os.path.join(work, os.path.splitext(os.path.basename(path))[0])
    made = subprocess.run([tarnel_forms, "--speller", name, "--stems", path], capture_output=True,
                          text=True)
    if made.returncode != 0 or made.stderr:
        sys.exit(f"{path}: --speller gave {made.returncode}: {made.stderr}")
    with open(path, "rb") as stems_in:
        expansion = subprocess.run([tarnel_forms, "--expand"], stdin=stems_in, check=True,
                                   capture_output=True).stdout.decode("utf-8")
    forms = {row.split("\t")[4] for row in expansion.splitlines()}
    stems = read_stems(path)

    # One line per stem, whatever the number of forms.
    with open(name + ".dic", encoding="utf-8") as dic:
        dic_lines = dic.read().splitlines()
    distinct = len(set(stems))
    if int(dic_lines[0]) != distinct or len(dic_lines) != distinct + 1:
        sys.exit(f"{path}: the .dic has {len(dic_lines) - 1} lines for {distinct} stems")

    universe = sorted({part + middle + ending for part in prefix_parts(prefixes)
                       for middle in stems_and_bases(stems) for ending in endings()} | forms)
    words_file = name + ".universe"
    with open(words_file, "w", encoding="utf-8") as out:
        out.write("".join(word + "\n" for word in universe))
    forms_file = name + ".forms"
    with open(forms_file, "w", encoding="utf-8") as out:
        out.write("".join(word + "\n" for word in sorted(forms)))
    capitals = sorted({form[0].upper() + form[1:] for form in forms} - forms)
    capitals_file = name + ".capitals"
    with open(capitals_file, "w", encoding="utf-8") as out:
        out.write("".join(word + "\n" for word in capitals))

    started = time.monotonic()
    rejected_run = hunspell(name, "-l", words_file)
    accepted_run = hunspell(name, "-G", words_file)
    rejected = words_of(rejected_run)
    accepted = words_of(accepted_run)
    forms_rejected = words_of(hunspell(name, "-l", forms_file))
    capitals_rejected = set(words_of(hunspell(name, "-l", capitals_file)))
    # The same forms as a plain list, for how Hunspell treats capitals.
    words_name = name + "_words"
    with open(words_name + ".aff", "w", encoding="utf-8") as out:
        out.write("SET UTF-8\n")
    with open(words_name + ".dic", "w", encoding="utf-8") as out:
        out.write(f"{len(forms)}\n" + "".join(word + "\n" for word in sorted(forms)))
    words_rejected_capitals = set(words_of(hunspell(words_name, "-l", capitals_file)))
    seconds = time.monotonic() - started

    failures = []
    # Hunspell saw each line as one word: nothing cut apart or lost.
    if sorted(rejected + accepted) != universe:
        failures.append("hunspell's accepted and rejected words are not the universe: "
                        f"{len(accepted)} + {len(rejected)} for {len(universe)}")
    wrongly_accepted = sorted(set(accepted) - forms)
    wrongly_rejected = sorted(forms & set(rejected))
    if wrongly_accepted:
        failures.append(f"{len(wrongly_accepted)} non-forms accepted, such as "
                        + ", ".join(wrongly_accepted[:8]))
    if wrongly_rejected:
        failures.append(f"{len(wrongly_rejected)} forms rejected, such as "
                        + ", ".join(wrongly_rejected[:8]))
    if forms_rejected:
        failures.append(f"hunspell -l on the expansion printed {len(forms_rejected)} words, such as "
                        + ", ".join(forms_rejected[:8]))
    # A capitalised form, as at the start of a sentence, is accepted as
    # Hunspell accepts any such word: as a dictionary listing every form
    # (no affixes) has it accepted.
    missed_capitals = sorted(capitals_rejected - words_rejected_capitals)
    extra_capitals = sorted(words_rejected_capitals - capitals_rejected)
    if missed_capitals or extra_capitals:
        failures.append(f"capitalised forms treated unlike a list of the forms: "
                        f"{len(missed_capitals)} rejected, such as " + ", ".join(missed_capitals[:8])
                        + f"; {len(extra_capitals)} accepted, such as " + ", ".join(extra_capitals[:8]))
    accepted_capitals = len(capitals) - len(capitals_rejected)
    if accepted_capitals < len(capitals) // 2:
        failures.append(f"only {accepted_capitals} of {len(capitals)} capitalised forms accepted")
    aff_bytes = os.path.getsize(name + ".aff")
    dic_bytes = os.path.getsize(name + ".dic")
    print(f"{path}: {distinct} stems, {len(forms)} forms, {aff_bytes} + {dic_bytes} bytes; "
          f"universe of {len(universe)} words: {len(accepted)} accepted "
          f"({len(forms & set(accepted))} of the {len(forms)} forms), "
          f"{len(rejected)} rejected; {accepted_capitals} of {len(capitals)} capitalised forms "
          f"accepted, as from a list of the forms; "
          f"hunspell {seconds:.1f} s")
    for failure in failures:
        print(f"{path}: FAIL: {failure}")
    return not failures


def main():
    if shutil.which("hunspell") is None:
        print("closed_universe: SKIPPED: hunspell is not installed "
              "(apt-get install hunspell; scripts/install-deps.sh test installs it)")
        return 77
    tarnel_forms, work, lists = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(work, exist_ok=True)
    prefixes = prefixes_of(tarnel_forms)
    good = True
    for path in lists:
        good = check_list(tarnel_forms, work, path, prefixes) and good
    return 0 if good else 1


sys.exit(main())
