#!/usr/bin/env python3
"""tarnel-forms --speller: the files it writes and the ways it fails, its
packages opened as LibreOffice and Firefox open them (the zip, its XML and
its JSON parsed), and the same bytes from the C interface and Python.

Usage: speller_cli_test.py TARNEL_FORMS C_FACE SOURCE_DIR WORK_DIR [PYTHON_PACKAGE_DIR]
Parts that need hunspell or xmllint are skipped (said on stdout) when
they are not installed."""
import ctypes
import ctypes.util
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
import zipfile

TARNEL_FORMS, C_FACE, SOURCE, WORK = sys.argv[1:5]
PYTHON_PACKAGE = sys.argv[5] if len(sys.argv) > 5 and sys.argv[5] else None
failures = []


def check(good, what):
    if not good:
        failures.append(what)
        print("FAIL: " + what)


def run(*args, stdin=None):
    return subprocess.run([TARNEL_FORMS, *args], capture_output=True, text=True, input=stdin)


def read(path, mode="rb"):
    with open(path, mode) as file:
        return file.read()


def write(path, text):
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)


os.makedirs(WORK, exist_ok=True)
stems_file = os.path.join(SOURCE, "examples", "meanings.txt")
name = os.path.join(WORK, "tarnel")

# Files written, nothing on stdout or stderr, status 0.
made = run("--speller", name, "--stems", stems_file)
check(made.returncode == 0 and made.stdout == "" and made.stderr == "",
      f"--speller: status {made.returncode}, stdout {made.stdout!r}, stderr {made.stderr!r}")
aff, dic = read(name + ".aff"), read(name + ".dic")
check(aff.startswith(b"# ") and b"\nSET UTF-8\n" in aff, ".aff declares UTF-8")
check(dic.decode() == "2\nta/AC\nkəɣ/AC\n", f".dic is one line per stem: {dic!r}")

# Usage errors: status 2, nothing written.
cases = [
    (["--speller", name], "--speller requires --stems"),
    (["--stems", stems_file], "--stems belongs to --analyse and --speller"),
    (["--speller", name, "--stems", stems_file, "--speller-package", "zip"],
     "--speller-package is oxt or xpi"),
    (["--speller", name, "--stems", stems_file, "--speller-language", "q a"],
     "--speller-language: a language is a tag"),
    (["--speller", os.path.join(WORK, "bad name"), "--stems", stems_file, "--speller-package", "oxt"],
     "--speller-package: a dictionary's name"),
    (["--speller", name, "--stems", stems_file, "--expand"], "excludes"),
    (["--speller", name, "--stems", stems_file, "ta"], "--speller takes no STEM"),
    (["--speller-package", "oxt"], "requires --speller"),
]
for args, message in cases:
    result = run(*args)
    check(result.returncode == 2 and message in result.stderr and result.stdout == "",
          f"{args}: status {result.returncode}, stderr {result.stderr!r} (wanted {message!r})")

# Stems a spelling checker cannot take are named and left out (status 1);
# a refused line too; the others are in the dictionary.
odd_list = os.path.join(WORK, "odd.txt")
write(odd_list, "ta\nta pa\nkə1\n" + "tə" * 100 + "\nkəɣ\n\x01\n")
odd = run("--speller", os.path.join(WORK, "odd"), "--stems", odd_list)
check(odd.returncode == 1, f"stems left out: status {odd.returncode}")
for expected in ['stem "ta pa" left out: holds a space (U+0020)',
                 'stem "kə1" left out: holds "1" (U+0031)',
                 "left out: has a form of 305 bytes, and spelling checkers take no word over 299",
                 "odd.txt: line 6: "]:
    check(expected in odd.stderr, f"stderr names {expected!r}: {odd.stderr!r}")
check(read(os.path.join(WORK, "odd.dic")).decode() == "2\nta/AC\nkəɣ/AC\n", "odd.dic holds the others")

# A file that cannot be written: status 3 and its name.
missing = run("--speller", os.path.join(WORK, "no", "such", "folder", "x"), "--stems", stems_file)
check(missing.returncode == 3 and "cannot write" in missing.stderr and "No such file" in missing.stderr,
      f"unwritable NAME: {missing.returncode} {missing.stderr!r}")
if os.path.exists("/dev/full"):
    full = os.path.join(WORK, "full")
    for suffix in (".aff", ".dic"):
        if os.path.lexists(full + suffix):
            os.remove(full + suffix)
    os.symlink("/dev/full", full + ".dic")
    result = run("--speller", full, "--stems", stems_file)
    check(result.returncode == 3 and f"cannot write {full}.dic: No space left on device" in result.stderr,
          f"a full disk: {result.returncode} {result.stderr!r}")
    full_package = run("--speller", os.path.join(WORK, "tarnel"), "--stems", stems_file,
                       "--speller-package", "oxt", "--speller-package", "xpi")
    check(full_package.returncode == 0, f"packages: {full_package.stderr!r}")
missing_list = run("--speller", name, "--stems", os.path.join(WORK, "no-such-list"))
check(missing_list.returncode == 3 and "cannot read" in missing_list.stderr,
      f"unreadable list: {missing_list.returncode} {missing_list.stderr!r}")

# The packages: zip files whose entries are stored and whose XML and JSON
# name the dictionary's two files, which are the ones written beside them.
packaged = run("--speller", name, "--stems", stems_file, "--speller-package", "oxt,xpi",
               "--speller-language", "qaa-x-tarnel")
check(packaged.returncode == 0 and packaged.stderr == "", f"packages: {packaged.stderr!r}")
with zipfile.ZipFile(name + ".oxt") as oxt:
    check(oxt.testzip() is None, ".oxt's CRCs")
    names = oxt.namelist()
    check(names == ["META-INF/manifest.xml", "description.xml", "dictionaries.xcu", "tarnel.aff",
                    "tarnel.dic"], f".oxt entries: {names}")
    check(all(info.compress_type == zipfile.ZIP_STORED for info in oxt.infolist()), ".oxt stored")
    check(oxt.read("tarnel.aff") == aff and oxt.read("tarnel.dic") == dic, ".oxt holds the files")
    manifest = ElementTree.fromstring(oxt.read("META-INF/manifest.xml"))
    ns_manifest = "{http://openoffice.org/2001/manifest}"
    entries = [(e.get(ns_manifest + "full-path"), e.get(ns_manifest + "media-type"))
               for e in manifest.iter(ns_manifest + "file-entry")]
    check(manifest.tag == ns_manifest + "manifest" and entries == [
        ("dictionaries.xcu", "application/vnd.sun.star.configuration-data")],
        f"manifest.xml entries: {entries}")
    ns_description = "{http://openoffice.org/extensions/description/2006}"
    description = ElementTree.fromstring(oxt.read("description.xml"))
    identifier = description.find(ns_description + "identifier")
    version = description.find(ns_description + "version")
    display = description.find(f"{ns_description}display-name/{ns_description}name")
    check(description.tag == ns_description + "description" and identifier is not None
          and identifier.get("value", "").endswith(".tarnel") and version is not None
          and version.get("value") and display is not None and display.text,
          "description.xml: identifier, version and display name")
    ns_oor = "{http://openoffice.org/2001/registry}"
    xcu = ElementTree.fromstring(oxt.read("dictionaries.xcu"))
    check(xcu.get(ns_oor + "name") == "Linguistic" and xcu.get(ns_oor + "package") ==
          "org.openoffice.Office", "dictionaries.xcu: the Linguistic component")
    props = {}
    for node in xcu.iter("node"):
        if node.get(ns_oor + "name", "").startswith("HunSpellDic_"):
            for prop in node.iter("prop"):
                props[prop.get(ns_oor + "name")] = prop.find("value").text
    check(props == {"Locations": "%origin%/tarnel.aff %origin%/tarnel.dic", "Format": "DICT_SPELL",
                    "Locales": "qaa-x-tarnel"}, f"dictionaries.xcu's dictionary: {props}")
    if shutil.which("xmllint"):
        for entry in ("META-INF/manifest.xml", "description.xml", "dictionaries.xcu"):
            lint = subprocess.run(["xmllint", "--noout", "-"], input=oxt.read(entry), capture_output=True)
            check(lint.returncode == 0, f"xmllint {entry}: {lint.stderr!r}")
    else:
        print("xmllint: not installed, skipped")
with zipfile.ZipFile(name + ".xpi") as xpi:
    check(xpi.testzip() is None, ".xpi's CRCs")
    names = xpi.namelist()
    check(names == ["manifest.json", "dictionaries/tarnel.aff", "dictionaries/tarnel.dic"],
          f".xpi entries: {names}")
    check(xpi.read("dictionaries/tarnel.aff") == aff and xpi.read("dictionaries/tarnel.dic") == dic,
          ".xpi holds the files")
    manifest = json.loads(xpi.read("manifest.json"))
    check(manifest.get("manifest_version") == 2 and len(manifest.get("name", "")) >= 2
          and manifest.get("version"), "manifest.json: version and name")
    check(manifest.get("dictionaries") == {"qaa-x-tarnel": "dictionaries/tarnel.dic"},
          f"manifest.json's dictionaries: {manifest.get('dictionaries')}")
    gecko_id = manifest.get("browser_specific_settings", {}).get("gecko", {}).get("id", "")
    check("@" in gecko_id, f"manifest.json's gecko id: {gecko_id!r}")
# The same list gives the same package, byte for byte.
first_oxt = read(name + ".oxt")
again = run("--speller", name, "--stems", stems_file, "--speller-package", "oxt",
            "--speller-language", "qaa-x-tarnel")
check(again.returncode == 0 and read(name + ".oxt") == first_oxt, "the .oxt made twice is the same")

# The C interface and Python give the same bytes as the command line.
for stems_path in (stems_file, os.path.join(SOURCE, "tests", "parity", "stems.txt"), odd_list):
    base = os.path.join(WORK, "faces")
    cli = run("--speller", base + "_cli", "--stems", stems_path)
    c_face = subprocess.run([C_FACE, stems_path, base + "_c"], capture_output=True, text=True)
    check(c_face.returncode == 0, f"C face on {stems_path}: {c_face.stderr!r}")
    for suffix in (".aff", ".dic"):
        check(read(base + "_c" + suffix) == read(base + "_cli" + suffix),
              f"C and the command line differ in {suffix} for {stems_path}")
    left_out_cli = [line for line in cli.stderr.splitlines() if " left out: " in line]
    check(len(left_out_cli) == len(c_face.stdout.splitlines()),
          f"C and the command line leave out different stems for {stems_path}")
    if PYTHON_PACKAGE:
        script = ("import sys, warnings, tarnel\n"
                  "with warnings.catch_warnings(record=True) as caught:\n"
                  "    warnings.simplefilter('always')\n"
                  "    aff, dic = tarnel.speller(tarnel.StemList(sys.argv[1]))\n"
                  "open(sys.argv[2] + '.aff', 'wb').write(aff.encode())\n"
                  "open(sys.argv[2] + '.dic', 'wb').write(dic.encode())\n"
                  "print(sum('left out of the spelling dictionary' in str(w.message) for w in caught))\n")
        env = dict(os.environ, PYTHONPATH=PYTHON_PACKAGE)
        python = subprocess.run(["/usr/bin/python3", "-c", script, stems_path, base + "_py"],
                                capture_output=True, text=True, env=env)
        check(python.returncode == 0, f"Python on {stems_path}: {python.stderr!r}")
        for suffix in (".aff", ".dic"):
            check(read(base + "_py" + suffix) == read(base + "_cli" + suffix),
                  f"Python and the command line differ in {suffix} for {stems_path}")
        check(python.stdout.strip() == str(len(left_out_cli)),
              f"Python warned {python.stdout.strip()} times for {len(left_out_cli)} stems left out")
if not PYTHON_PACKAGE:
    print("Python: the module is not built, skipped")

# A hyphen joins no two forms into one word, as Hunspell's default BREAK
# would: asked of Hunspell's library itself, since its command line cuts
# words at hyphens before checking them.
library = ctypes.util.find_library("hunspell-1.7") or ctypes.util.find_library("hunspell")
if library:
    hunspell = ctypes.CDLL(library)
    hunspell.Hunspell_create.restype = ctypes.c_void_p
    hunspell.Hunspell_create.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
    hunspell.Hunspell_spell.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
    hunspell.Hunspell_destroy.argtypes = [ctypes.c_void_p]
    handle = hunspell.Hunspell_create((name + ".aff").encode(), (name + ".dic").encode())
    answers = {word: bool(hunspell.Hunspell_spell(handle, word.encode()))
               for word in ("ta", "kəɣ", "Ta", "ta-ta", "kəɣ-ta", "ta-")}
    hunspell.Hunspell_destroy(handle)
    check(answers == {"ta": True, "kəɣ": True, "Ta": True, "ta-ta": False, "kəɣ-ta": False,
                      "ta-": False}, f"Hunspell's answers: {answers}")
else:
    print("libhunspell: not installed, skipped")

print(f"speller_cli_test: {'FAILED' if failures else 'passed'}")
sys.exit(1 if failures else 0)
