// The module's exports: the same API as the page's globalThis.tarnel, also
// as the default export. The menus and the version fill in when `ready`
// resolves.
const tarnel = createTarnel(() => TARNEL_WASM, null);
export default tarnel;
export const {
  ready, build, segment, analyse, StemList, choose, paradigm, paradigmCell, expand, renderAnalysis,
  renderText, glossText, renderForm, textFormats, features, ankiDeck, ankiNote, isLift, speller,
} = tarnel;
const argumentMenu = tarnel.arguments;
export { argumentMenu as arguments };
export const prefixes = tarnel.prefixes;
export const featureNames = tarnel.featureNames;
export let version = "";
ready.then(() => { version = tarnel.version; }, () => {});
