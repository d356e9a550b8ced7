// A first form with the npm package tarnel: the stem ta, ŋô acting on cə̂,
// with the prefix næ.
import * as tarnel from "tarnel";

await tarnel.ready;
const [ŋô, , , , , , , cə̂] = tarnel.arguments;
console.log(tarnel.build("ta", ŋô, cə̂, "næ").text);
