// The site kept for playing offline, inline in every page (make_site.js puts it there): the
// service worker (sw.js) keeps every file of one build, and a page says when a newer build has
// been kept and takes its place from the next start. pcOffline.keep() registers it: a
// program's page (loader.js) once its program has started, so that keeping the rest of the
// site never slows the program's own loading; the other pages at once.
var pcOffline = (function () {
  "use strict";
  const served = "serviceWorker" in navigator && (location.protocol === "https:" || location.protocol === "http:");
  // The build this page came from was kept already when a worker served it: any build that
  // takes over later is a new one.
  const keptBefore = served && navigator.serviceWorker.controller !== null;
  let told = false;
  function tellNewVersion() {
    if (told || !keptBefore) return;
    told = true;
    const note = document.createElement("span");
    note.id = "newversion";
    note.setAttribute("role", "status");
    note.textContent = "A new version is ready: it is used from the next start.";
    (document.getElementById("bar") || document.body).appendChild(note);
  }
  let kept = false;
  function keep() {
    if (!served || kept) return;
    kept = true;
    // A new build's worker takes over only once it has kept all of that build's files.
    navigator.serviceWorker.addEventListener("controllerchange", tellNewVersion);
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
  return { keep: keep };
})();
