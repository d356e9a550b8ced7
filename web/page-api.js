// The page's globalThis.tarnel. The module starts after the first paint, so
// that the page shows its controls before any of the WebAssembly is decoded
// or compiled; a tab in the background paints no frames, and a timer starts
// it there. The module's bytes come last in the page: the parser must have
// read them too. They are an .lzma stream (unlzma.js), or gzip when the
// page was built without xz; the stream is inflated in slices of a few
// milliseconds, none long enough to hold up a tap or a paint.
if (typeof document !== "undefined")
  globalThis.tarnel = createTarnel(
  async () => {
    const binary = atob(document.getElementById("tarnel-wasm").textContent.trim());
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    if (bytes[0] === 0x1f && bytes[1] === 0x8b) return bytes;
    const steps = unlzmaSteps(bytes);
    const channel = new MessageChannel();
    let until = performance.now() + 8;
    for (let step = steps.next(); ; step = steps.next()) {
      if (step.done) return step.value;
      if (performance.now() > until) {
        await new Promise((resolve) => {
          channel.port1.onmessage = resolve;
          channel.port2.postMessage(0);
        });
        until = performance.now() + 8;
      }
    }
  },
  new Promise((resolve) => {
    const afterPaint = () => {
      const timer = setTimeout(resolve, 100);
      requestAnimationFrame(() => setTimeout(() => { clearTimeout(timer); resolve(); }, 0));
    };
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", afterPaint, { once: true });
    else afterPaint();
  }));
