# The story glossed word by word against a stem list with meanings; the
# command line's interlinear text is glossed.render().
import tarnel

with open("examples/story.txt", encoding="utf-8") as story:
    glossed = tarnel.gloss_text(story.read(), tarnel.StemList("examples/meanings.txt"))
for line in glossed:
    for word in line.words:
        glosses = sorted({r.gloss for r in word.readings + word.lowered_readings})
        print(line.number, word.token, " / ".join(glosses) or "(no reading)")
