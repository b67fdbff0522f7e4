// A quiz of the player's own in a program's page: a file picked with "Your quiz" or dropped on
// the page, or one on this site named by the address (PROGRAM.html?bank=quiz.txt), handed to
// the program as its --bank FILE. What the program's checker says of a file it cannot play
// shows in a panel. The quiz chosen is kept in the tab (sessionStorage) for "Play again" and
// the page's reloads, never in the site's stored files or the browser's caches: it is fetched
// past them, and forgotten with "Built-in quiz" or the tab.
(function () {
  "use strict";
  if (typeof document === "undefined" || typeof Module === "undefined") return;
  const keptAs = "own quiz " + location.pathname;
  const folder = "/quiz";
  const addressed = new URLSearchParams(location.search).get("bank");

  function kept() {
    try {
      const quiz = JSON.parse(sessionStorage.getItem(keptAs) || "null");
      if (!quiz || typeof quiz.name !== "string" || typeof quiz.bytes !== "string") return null;
      return { name: quiz.name, bytes: Uint8Array.from(atob(quiz.bytes), (c) => c.charCodeAt(0)) };
    } catch (error) {
      return null;
    }
  }
  // The file's own name, as the checker's lines show it, with nothing that names a folder.
  function fileName(name) {
    const base = String(name).split(/[\\/]/).pop().replace(/[\x00-\x1f]/g, "");
    return base === "" || base === "." || base === ".." ? "quiz.txt" : base;
  }
  // A new quiz is a new run, from its start, as "Play again" is: drive C written back first.
  function restart() {
    const again = () => location.reload();
    if (Module.pcPage && Module.pcPage.flushDrive) Module.pcPage.flushDrive(again);
    else again();
  }
  function choose(name, bytes) {
    let text = "";
    for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    try {
      sessionStorage.setItem(keptAs, JSON.stringify({ name: fileName(name), bytes: btoa(text) }));
    } catch (error) {
      showLines(`${fileName(name)}: too large to keep in this tab`);
      return;
    }
    // The picked file goes before an address's: the address is left for the new run.
    if (addressed !== null) history.replaceState(null, "", location.pathname);
    restart();
  }
  function chooseFile(file) {
    if (!file) return;
    file.arrayBuffer().then((buffer) => choose(file.name, new Uint8Array(buffer)));
  }
  function forget() {
    sessionStorage.removeItem(keptAs);
    if (addressed !== null) history.replaceState(null, "", location.pathname);
    restart();
  }

  // The checker's panel, beside the picture as the page's other panels are.
  let panel = null;
  function showLines(text) {
    if (!panel) {
      panel = document.createElement("div");
      panel.id = "quizcheck";
      panel.style.cssText = "width: min(45%, 46em); overflow: auto; background: #fff; color: #000; padding: 8px";
      const heading = document.createElement("b");
      heading.textContent = "This quiz does not play:";
      const lines = document.createElement("pre");
      lines.id = "quizlines";
      lines.style.cssText = "white-space: pre-wrap; font: 12px monospace";
      panel.append(heading, lines);
      (document.getElementById("main") || document.body).appendChild(panel);
    }
    document.getElementById("quizlines").textContent = text;
    panel.hidden = false;
    window.dispatchEvent(new Event("resize"));
  }
  document.addEventListener("programrefused", (event) => showLines(event.detail));

  // The quiz for this run, written where the program reads it; the run waits for an address's.
  function handOver(name, bytes) {
    FS.mkdirTree(folder);
    FS.writeFile(`${folder}/${name}`, bytes);
    FS.chdir(folder);
    Module.arguments.push("--bank", name);
  }
  function fetchAddressed() {
    let address;
    try {
      address = new URL(addressed, location.href);
    } catch (error) {
      address = null;
    }
    const name = fileName(address ? address.pathname : addressed);
    if (!address || address.origin !== location.origin) {
      showLines(`${addressed}: only a quiz on this site plays here`);
      return;
    }
    addRunDependency("own quiz");
    fetch(address.href, { cache: "no-store", credentials: "same-origin" })
      .then((response) => {
        if (!response.ok) throw new Error(`${response.status} ${response.statusText}`.trim());
        return response.arrayBuffer();
      })
      .then((buffer) => {
        handOver(name, new Uint8Array(buffer));
        removeRunDependency("own quiz");
      })
      .catch((error) => showLines(`${name}: cannot be fetched: ${error.message}`));
  }
  Module.preRun = [].concat(Module.preRun || [], [
    () => {
      const quiz = kept();
      if (quiz) handOver(quiz.name, quiz.bytes);
      else if (addressed !== null) fetchAddressed();
    },
  ]);

  // "Your quiz" and "Built-in quiz" in the bar; a file dropped anywhere on the page.
  function addControls() {
    const bar = document.getElementById("bar");
    if (!bar) return;
    const picker = document.createElement("input");
    picker.type = "file";
    picker.id = "quizfile";
    picker.accept = ".txt,.csv,text/plain,text/csv";
    picker.hidden = true;
    picker.addEventListener("change", () => chooseFile(picker.files[0]));
    const pick = document.createElement("button");
    pick.id = "quizpick";
    pick.textContent = "Your quiz";
    pick.title = "Play a quiz of your own (bank text); or drop its file on the page";
    pick.addEventListener("click", () => picker.click());
    bar.append(picker, pick);
    if (kept() || addressed !== null) {
      const builtIn = document.createElement("button");
      builtIn.id = "quizbuiltin";
      builtIn.textContent = "Built-in quiz";
      builtIn.addEventListener("click", forget);
      bar.append(builtIn);
    }
  }
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (event.dataTransfer && event.dataTransfer.files.length > 0) chooseFile(event.dataTransfer.files[0]);
  });
  if (document.getElementById("bar")) addControls();
  else document.addEventListener("DOMContentLoaded", addControls);
})();
