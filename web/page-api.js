// The page's globalThis.tarnel. The module starts after the first paint, so
// that the page shows its controls before any of the WebAssembly is decoded
// or compiled; a tab in the background paints no frames, and a timer starts
// it there. The module's bytes come last in the page: the parser must have
// read them too. They are gzipped, and the browser's own DecompressionStream
// inflates them (createTarnel).
if (typeof document !== "undefined")
  globalThis.tarnel = createTarnel(
  () => document.getElementById("tarnel-wasm").textContent,
  new Promise((resolve) => {
    const afterPaint = () => {
      const timer = setTimeout(resolve, 100);
      requestAnimationFrame(() => setTimeout(() => { clearTimeout(timer); resolve(); }, 0));
    };
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", afterPaint, { once: true });
    else afterPaint();
  }));
