// The page's globalThis.tarnel. The module starts after the first paint, so
// that the page shows its controls before any of the WebAssembly is decoded
// or compiled; a tab in the background paints no frames, and a timer starts
// it there. The module's bytes come last in the page: the parser must have
// read them too. They are an .lzma stream (unlzma.js), or gzip when the
// page was built without xz.
globalThis.tarnel = createTarnel(
  () => {
    const bytes = Uint8Array.from(atob(document.getElementById("tarnel-wasm").textContent.trim()), (c) => c.charCodeAt(0));
    return bytes[0] === 0x5d ? unlzma(bytes) : bytes;
  },
  new Promise((resolve) => {
    const afterPaint = () => {
      const timer = setTimeout(resolve, 100);
      requestAnimationFrame(() => setTimeout(() => { clearTimeout(timer); resolve(); }, 0));
    };
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", afterPaint, { once: true });
    else afterPaint();
  }));
