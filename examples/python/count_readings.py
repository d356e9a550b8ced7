# Forms from a corpus, analysed against a stem list: how many readings each
# form has, and which person pairings the corpus shows most.
from collections import Counter

import tarnel

stems = tarnel.StemList("examples/stems.txt")  # ta, tap, kəɣ
forms = ["nutɑŋ", "nætɑŋ", "kʊŋ", "kukəɣ", "utan", "mæj"]

readings = tarnel.analyse_many(forms, stems)
for form, found in zip(forms, readings):
    print(f"{form:8} {len(found)} readings, stems {sorted({r.stem for r in found})}")

pairings = Counter(r.gloss.split("-")[-1] for found in readings for r in found)
print(pairings.most_common(3))
print(tarnel.build("ta", "cə̂", "ŋô", "næ"))
