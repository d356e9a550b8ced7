#!/usr/bin/env python3
"""Checks a FLExText file against the structure of FLEx's interlinear schema
(FlexInterlinear.xsd) and against what tarnel-forms promises of its own
output. Usage: flextext_check.py FILE [--want-undecided N]. Exits 1 naming
every fault."""
import re
import sys
import xml.etree.ElementTree as ET

STATUSES = {"humanApproved", "guess", "guessByHumanApproved", "guessByStatisticalAnalysis"}
faults = []


def fault(where, what):
    faults.append(f"{where}: {what}")


def children(element, allowed):
    """The children's tags, each checked to be one the schema allows there."""
    tags = [child.tag for child in element]
    for tag in tags:
        if tag not in allowed:
            fault(element.tag, f"<{tag}> is not allowed in <{element.tag}>")
    return tags


def in_order(element, order):
    """The children come in the schema's sequence: each tag's block before the next's."""
    tags = children(element, set(order))
    ranks = [order.index(tag) for tag in tags]
    if ranks != sorted(ranks):
        fault(element.tag, f"children out of order: {tags}")
    return tags


def items(element):
    found = []
    for item in element.findall("item"):
        for attribute in ("type", "lang"):
            if not item.get(attribute):
                fault("item", f"without {attribute} in <{element.tag}>")
        if len(item):
            fault("item", "holds elements; an item holds text only")
        if item.get("analysisStatus") and item.get("analysisStatus") not in STATUSES:
            fault("item", f"analysisStatus {item.get('analysisStatus')}")
        found.append(item)
    return found


def one(items_found, type_, where):
    matching = [i for i in items_found if i.get("type") == type_]
    if len(matching) != 1:
        fault(where, f"{len(matching)} items of type {type_}, want 1")
        return None
    return matching[0]


def main():
    path = sys.argv[1]
    want = None
    if len(sys.argv) == 4 and sys.argv[2] == "--want-undecided":
        want = int(sys.argv[3])
    text = open(path, encoding="utf-8").read()
    root = ET.fromstring(text)
    if root.tag != "document":
        fault("root", f"<{root.tag}>, not <document>")
    texts = children(root, {"interlinear-text"})
    if len(texts) < 1:
        fault("document", "no interlinear-text")
    used = set()
    undecided = 0
    for interlinear in root:
        tags = in_order(interlinear, ["item", "paragraphs", "languages", "media-files"])
        if tags.count("paragraphs") != 1:
            fault("interlinear-text", f"{tags.count('paragraphs')} paragraphs, want 1")
        if tags.count("languages") > 1:
            fault("interlinear-text", "several languages elements")
        items(interlinear)
        languages = interlinear.find("languages")
        declared, vernacular = set(), []
        if languages is None:
            fault("interlinear-text", "no languages")
        else:
            children(languages, {"language"})
            for language in languages:
                if not language.get("lang"):
                    fault("language", "without lang")
                declared.add(language.get("lang"))
                flag = language.get("vernacular")
                if flag is not None and flag not in ("true", "false", "1", "0"):
                    fault("language", f"vernacular={flag}, not a boolean")
                if flag in ("true", "1"):
                    vernacular.append(language.get("lang"))
            if len(vernacular) != 1:
                fault("languages", f"{len(vernacular)} vernacular languages, want 1")
        vern = vernacular[0] if vernacular else None
        paragraphs = interlinear.find("paragraphs")
        children(paragraphs, {"paragraph"})
        for paragraph in paragraphs:
            if children(paragraph, {"phrases"}).count("phrases") != 1:
                fault("paragraph", "not one phrases")
            for phrases in paragraph:
                children(phrases, {"phrase"})
                for number, phrase in enumerate(phrases, 1):
                    where = f"phrase {number}"
                    tags = children(phrase, {"item", "words"})
                    if tags.count("words") != 1:
                        fault(where, "not one words")
                    found = items(phrase)
                    txt = one(found, "txt", where)
                    segnum = one(found, "segnum", where)
                    if txt is not None and txt.get("lang") != vern:
                        fault(where, "txt not in the vernacular language")
                    if segnum is not None and not re.fullmatch(r"[0-9]+", segnum.text or ""):
                        fault(where, f"segnum {segnum.text!r}")
                    used.update(i.get("lang") for i in found)
                    words = phrase.find("words")
                    children(words, {"word", "scrMilestone"})
                    for word in words:
                        in_order(word, ["item", "morphemes"])
                        found = items(word)
                        used.update(i.get("lang") for i in found)
                        kinds = [i.get("type") for i in found]
                        if kinds not in (["txt"], ["punct"]):
                            fault(where, f"a word's items are {kinds}, want one txt or punct")
                            continue
                        if found[0].get("lang") != vern:
                            fault(where, f"word {found[0].text!r} not in the vernacular language")
                        morphemes = word.find("morphemes")
                        if morphemes is None:
                            if kinds == ["txt"] and not re.fullmatch(r"[0-9]+", found[0].text or ""):
                                undecided += 1
                            continue
                        if kinds == ["punct"]:
                            fault(where, "punctuation with morphemes")
                        if morphemes.get("analysisStatus") != "guess":
                            fault(where, f"analysisStatus {morphemes.get('analysisStatus')}, want guess")
                        children(morphemes, {"morph"})
                        types = []
                        for morph in morphemes:
                            children(morph, {"item"})
                            types.append(morph.get("type"))
                            got = items(morph)
                            used.update(i.get("lang") for i in got)
                            for type_ in ("txt", "cf", "gls"):
                                one(got, type_, f"{where} morph")
                            for i in got:
                                wanted_vern = i.get("type") in ("txt", "cf")
                                if (i.get("lang") == vern) != wanted_vern:
                                    fault(where, f"morph item {i.get('type')} in {i.get('lang')}")
                        if types.count("stem") != 1 or any(t not in ("prefix", "stem", "suffix") for t in types):
                            fault(where, f"morph types {types}")
                        elif types != sorted(types, key=["prefix", "stem", "suffix"].index):
                            fault(where, f"morph types out of order {types}")
        for lang in used - declared:
            fault("languages", f"{lang} is used but not declared")
    tail = re.search(r"<!-- ([0-9]+) words? left for a readings TSV to decide -->\n\Z", text)
    if tail is None:
        fault("document", "no closing comment counting the undecided words")
    elif int(tail.group(1)) != undecided:
        fault("document", f"the closing comment counts {tail.group(1)}, the words are {undecided}")
    if want is not None and want != undecided:
        fault("document", f"{undecided} undecided words, want {want}")
    for line in faults:
        print(f"{path}: {line}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
