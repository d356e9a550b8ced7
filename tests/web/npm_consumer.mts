// A TypeScript program against the npm package's declarations, checked by
// `tsc --noEmit --strict`: every export used with its declared types, and
// misuse that the declarations must refuse marked @ts-expect-error (tsc
// fails when such a line is not an error).
import tarnel, { StemList, analyse, arguments as argumentForms, build, prefixes, ready, segment, version } from "tarnel";
import type { AnalyseResult, BuildResult, Reading, SegmentResult, Tarnel } from "tarnel";

const api: Tarnel = await ready;
const built: BuildResult = build("ta", argumentForms[0], argumentForms[7], prefixes[2]);
const text: string = built.text;
const cut: SegmentResult = segment("ta", argumentForms[0], argumentForms[7]);
if (cut.kind !== "error") {
  const morphs: string = cut.morphs + cut.gloss;
  console.log(morphs);
}
const list: StemList = new StemList(["ta"]).add("tap");
const size: number = list.size;
const outcome: AnalyseResult = analyse("nutɑŋ", list);
list.free();
const readings: Reading[] = outcome.readings;
for (const r of readings) {
  const person: 1 | 2 | 3 = r.agentPerson;
  const sets: string[] = [...r.agents, ...r.patients, ...r.prefixes];
  const texts: string = r.stem + r.agentText + r.patientText + r.prefixText + r.morphs + r.gloss;
  const exact: boolean = r.exact;
  console.log(person, sets, texts, exact);
}
analyse("nutɑŋ", ["ta", "tap"] as const);
analyse("nutɑŋ", null);
analyse("nutɑŋ");
new tarnel.StemList(new Set(["ta"])).free();
const same: Tarnel = tarnel;
const menus: readonly string[] = [...api.arguments, ...api.prefixes];
console.log(text, size, same.version, version, menus);

// @ts-expect-error a stem is a string
build(1, "ŋô", "cə̂");
// @ts-expect-error the patient is needed
build("ta", "ŋô");
// @ts-expect-error a stem list holds strings
analyse("nutɑŋ", [1, 2]);
// @ts-expect-error stems are a list or an array, not a string
analyse("nutɑŋ", "ta");
// @ts-expect-error the menus cannot be changed
prefixes.push("x");
// @ts-expect-error an error has no morphs
if (cut.kind === "error") console.log(cut.morphs);
// @ts-expect-error a list's size is read only
list.size = 3;
