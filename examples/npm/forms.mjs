// Forms, their morphs and glosses, and the readings of a form against a
// list of stems, with the npm package tarnel.
import * as tarnel from "tarnel";

await tarnel.ready;
console.log(tarnel.arguments.join(" "));

// The texts are taken as typed, code point for code point: the menu's ŋô
// is U+014B U+006F U+0302, and a precomposed ô in its place is another text.
const [ŋô, , , , nû, , , cə̂] = tarnel.arguments;
console.log(tarnel.build("tɑp", cə̂, ŋô, "næ").text);
const cut = tarnel.segment("ta", ŋô, cə̂);
console.log(cut.text, cut.morphs, cut.gloss);
console.log(tarnel.build("ta", ŋô, nû, "kə").text, "/", tarnel.build("", ŋô, cə̂).text);

// A list made once for many analyses; free() gives its memory back.
const stems = new tarnel.StemList(["ta", "tɑp", "kə"]);
for (const r of tarnel.analyse("nutɑŋ", stems).readings) {
  console.log(`${r.morphs}  ${r.gloss}  stem ${r.stem}, agent ${r.agentText}, patient ${r.patientText}, prefix ${r.prefixText}`);
}
stems.free();

// A text that is not a string throws; one the engine cannot take is an error.
try {
  tarnel.build(undefined, ŋô, cə̂);
} catch (e) {
  console.log(`${e.name}: ${e.message}`);
}
console.log(JSON.stringify(tarnel.build("t\uD800a", ŋô, cə̂)));
