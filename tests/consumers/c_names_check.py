"""The C interface's names follow one pattern: tarnel_<object or capability>_<verb>,
the object or capability one of the header's sections, and no two names are
the same words in another order. Reads the exported names on stdin; prints
each name that breaks the rule and exits 1 if any does."""
import sys

SECTIONS = {"analysis", "anki", "error", "expansion", "form", "kept", "library", "lift", "menu",
            "paradigm", "speller", "stems", "string", "text"}

names = sorted({line.strip() for line in sys.stdin if line.startswith("tarnel_")})
bad = []
for name in names:
    words = name.split("_")[1:]
    if len(words) < 2 or words[0] not in SECTIONS:
        bad.append(f"{name}: not tarnel_<object or capability>_<verb>")
by_words = {}
for name in names:
    by_words.setdefault(tuple(sorted(name.split("_")[1:])), []).append(name)
for same in by_words.values():
    if len(same) > 1:
        bad.append(f"{' and '.join(same)}: the same words in another order")
for line in bad:
    print("c_names_check:", line)
print(f"c_names_check: {len(names)} C names, {len(bad)} breaking the pattern")
sys.exit(1 if bad else 0)
