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

// The calls over the rest of the library.
import { choose, expand, glossText, paradigm, paradigmCell, renderAnalysis, renderForm, renderText, textFormats } from "tarnel";
import type { ChoiceResult, GroupedReading, TextFormat, TextResult } from "tarnel";
const chosen: ChoiceResult = choose("argument", 8, { what: "AGENT" });
if (chosen.kind === "choice") console.log(chosen.text, chosen.position, chosen.byNumber);
else if (chosen.kind === "message") console.log(chosen.probable);
const grid: TextResult = paradigm("ta", "", { width: 60, segment: true });
const cell = paradigmCell("ta", "", 0, 7);
if (cell.kind !== "error") console.log(grid.text, cell.morphs);
const rows = expand("ta", { meaning: "see", everyPrefix: true });
if (rows.kind === "rows") console.log(rows.count);
const made = StemList.fromText("ta\tsee\n");
const reason: string | null = made.list.addLine("tap");
const grouped: GroupedReading[] = analyse("kun", made.list, { grouped: true }).readings;
console.log(reason, grouped.map((r) => r.stemsText + r.meaning), made.refused.map((r) => r.line + r.reason));
const formats: readonly TextFormat[] = textFormats;
console.log(renderAnalysis("kun", made.list, { tsv: true }).text, renderText("kun", null, { format: "tsv", number: 2 }).text,
  glossText("kun\n", made.list, { format: formats[0] }).text, renderForm("gb4e", "ta", "1", "8").text);
// @ts-expect-error: not a format of running text
glossText("kun", null, { format: "pdf" });
// @ts-expect-error: a menu position is a number
paradigmCell("ta", "", "0", 7);
made.list.free();
