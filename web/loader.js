// A program's loading, inline in its page after `pcLoad` (make_site.js puts both there: the
// program's script and WebAssembly by name, `js` and `wasm`, and their sizes, `bytes`): both
// are fetched at once while the picture area shows how many of their bytes have come, then
// the script runs with the WebAssembly already in hand. A browser without WebAssembly, a fetch
// that fails or a program that cannot start gets a plain message there instead, saying what
// is missing.
(function (load) {
  "use strict";
  const box = document.getElementById("loading");
  const bar = document.getElementById("loadbar");
  const text = document.getElementById("loadtext");
  const total = load.bytes.js + load.bytes.wasm;
  const kilobytes = (bytes) => Math.round(bytes / 1024) + " KB";
  let started = false;
  let failed = false;

  function fail(message) {
    if (started || failed || !box) return;
    failed = true;
    box.hidden = false;
    box.classList.add("failed");
    box.setAttribute("role", "alert");
    if (bar) bar.hidden = true;
    text.textContent = message;
  }
  if (location.protocol === "file:") {
    fail("This page needs a web server: open it through one (see the README), not as a file.");
    return;
  }
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    fail(
      "This browser cannot run the program: it needs WebAssembly, which this browser lacks or has turned off. " +
        "A current browser with WebAssembly on plays it.",
    );
    return;
  }

  // The bytes fetched so far, of both files (as they are, however the server compressed them).
  const fetched = { js: 0, wasm: 0 };
  function show() {
    if (failed) return;
    const got = Math.min(fetched.js + fetched.wasm, total);
    if (bar) {
      bar.max = total;
      bar.value = got;
    }
    if (text) text.textContent = `Loading the program: ${kilobytes(got)} of ${kilobytes(total)}`;
  }
  // The whole of file `name` (`kind` js or wasm), counted as it comes.
  function fetchCounted(name, kind) {
    const missing = (why) => new Error(`The program could not be loaded: ${name} ${why}. Check the connection and reload the page.`);
    return fetch(name).then(
      (response) => {
        if (!response.ok) throw missing(`was not found (the server answered ${response.status})`);
        if (!response.body || !response.body.getReader) {
          return response.arrayBuffer().then((whole) => {
            fetched[kind] = whole.byteLength;
            show();
            return whole;
          });
        }
        const reader = response.body.getReader();
        const parts = [];
        const more = () =>
          reader.read().then(({ done, value }) => {
            if (done) return;
            parts.push(value);
            fetched[kind] += value.length;
            show();
            return more();
          });
        return more().then(
          () => {
            const whole = new Uint8Array(fetched[kind]);
            let at = 0;
            for (const part of parts) {
              whole.set(part, at);
              at += part.length;
            }
            return whole.buffer;
          },
          () => {
            throw missing("stopped coming before its end");
          },
        );
      },
      () => {
        throw missing("could not be fetched (no answer from the server)");
      },
    );
  }

  show();
  Promise.all([fetchCounted(load.js, "js"), fetchCounted(load.wasm, "wasm")])
    .then(([script, binary]) => {
      Module.wasmBinary = binary;
      const initialized = Module.onRuntimeInitialized;
      Module.onRuntimeInitialized = function () {
        started = true;
        if (box) box.hidden = true;
        pcOffline.keep();
        if (initialized) initialized();
      };
      const aborted = Module.onAbort;
      Module.onAbort = function (what) {
        fail(`The program could not be started: ${what}. Reload the page to try again.`);
        if (aborted) aborted(what);
      };
      const tag = document.createElement("script");
      tag.src = URL.createObjectURL(new Blob([script], { type: "text/javascript" }));
      tag.onerror = () => fail(`The program could not be started: its script ${load.js} did not run.`);
      document.body.appendChild(tag);
    })
    .catch((error) => fail(error.message));
})(pcLoad);
