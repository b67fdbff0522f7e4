// Drive C with the page open in several tabs of one browser (one context, one storage): no tab
// erases or overwrites a file another tab wrote, a file is stored whole or not at all, and a
// tab sees another's files in its program's drive C and in its "Drive C" panel without a
// reload; files an earlier page kept (IDBFS's layout) are read as they were.
"use strict";
const fs = require("fs");
const path = require("path");
const { playScriptFile } = require("./page_script.js");

const listingScript = path.join(__dirname, "plumw10_listing.script");
const listing = "plumwick/drive_c/temp/plumw.txt";  // under the data folder, as the page keeps it
const dataFolder = "/home/web_user/.local/share";
// How long another tab may take to see what one stored.
const seenWithin_ms = 5000;

async function openTab(context, url, helpers, failures, label) {
  const page = await context.newPage();
  page.on("pageerror", (error) => failures.push(`${label}: page error: ${error.message}`));
  await page.goto(`${url}plumw10.html`);
  await helpers.settled(page);
  return page;
}

// A fresh browser context (a storage of its own) for `run(context, failures)`; its failures.
async function inFreshContext(browser, label, passed, run) {
  const failures = [];
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  try {
    await run(context, failures);
  } finally {
    await context.close();
  }
  if (failures.length === 0) console.log(`${label}: ${passed}`);
  return failures;
}

// "next" on Plumwick's opening page, and the program waiting again (which has the tab meet
// the storage).
async function goOn(tab, helpers) {
  const point = await helpers.pointOf(tab, 16, 160);
  await tab.mouse.click(point.x, point.y, { delay: helpers.clickHeld_ms });
  await helpers.settled(tab);
}

// The page's program writing a file of its own into drive C, as the programs do it: the
// bytes, then the file closed; then the page meets the storage, as when the program waits.
function writeOwnFile(page, name, text) {
  return page.evaluate(
    ({ file, text }) =>
      new Promise((resolve) => {
        FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
        FS.writeFile(file, text);
        Module.pcPage.flushDrive(resolve);
      }),
    { file: `${dataFolder}/${name}`, text },
  );
}

// Waits until the tab's drive C holds each of `files` (name: text) as given.
async function untilHolds(page, files, what, failures) {
  const holds = (wanted) => {
    const have = Module.pcPage.driveFiles();
    return Object.keys(wanted).every((name) => have[name] === wanted[name]);
  };
  await page.waitForFunction(holds, files, { timeout: seenWithin_ms, polling: 50 }).catch(async () => {
    const have = await page.evaluate(() => Object.keys(Module.pcPage.driveFiles()));
    failures.push(`${what}: drive C does not hold ${Object.keys(files).join(", ")} (it holds ${have.join(", ") || "nothing"})`);
  });
}

// The tab's "Drive C" panel lists each of `files` by its DOS name.
async function untilListed(page, files, what, failures) {
  const names = Object.keys(files).map((name) => "c:\\" + name.slice(name.indexOf("drive_c/") + 8).split("/").join("\\"));
  await page
    .waitForFunction((wanted) => {
      const listed = [...document.querySelectorAll("#drivelist a")].map((link) => link.textContent);
      return !document.getElementById("drivefiles").hidden && wanted.every((name) => listed.includes(name));
    }, names, { timeout: seenWithin_ms, polling: 50 })
    .catch(() => failures.push(`${what}: the "Drive C" panel does not list ${names.join(", ")}`));
}

// `count` tabs opened on an empty drive C; the one at `writer` plays to the listing (written
// to c:\temp\plumw.txt) and its end; with three, the one between writes a file of its own
// first. Each other tab then goes on ("next"), which has it meet the storage; every tab, and a
// tab opened afterwards, must hold both files. The first of the others has its panel open
// from the start: it must come to list the files by itself.
async function checkTabs(browser, url, helpers, snaps, count, writer) {
  const label = `drive C in ${count} tabs, the ${writer === 0 ? "first" : "last"} opened writing the listing`;
  return inFreshContext(browser, label, "every tab and a new one hold every file", async (context, failures) => {
    const tabs = [];
    for (let i = 0; i < count; ++i) tabs.push(await openTab(context, url, helpers, failures, label));
    const others = tabs.filter((_, i) => i !== writer);
    const watcher = others[0];
    await watcher.click("#drive");
    await watcher.waitForFunction(() => !document.getElementById("drivefiles").hidden);
    const empty = await watcher.locator("#drivelist").textContent();
    if (empty !== "Drive C has no files yet.") failures.push(`${label}: at first the panel shows ${JSON.stringify(empty)}`);
    const files = { [listing]: fs.readFileSync(path.join(snaps, "drive_c/temp/plumw.txt"), "latin1") };
    if (count === 3) {
      const own = "plumwick/drive_c/notes/own.txt";
      files[own] = "a tab's own file\r\n";
      await writeOwnFile(tabs[1], own, files[own]);
    }
    await tabs[writer].bringToFront();
    await playScriptFile(tabs[writer], listingScript, helpers, label, failures);
    await tabs[writer].waitForFunction(() => Module.pcPage.ended);
    await untilListed(watcher, files, `${label}: the open panel`, failures);
    for (const [i, tab] of others.entries()) {
      await tab.bringToFront();
      await goOn(tab, helpers);
      await untilHolds(tab, files, `${label}: tab ${tabs.indexOf(tab) + 1} after "next"`, failures);
      if (i > 0) {
        await tab.click("#drive");
        await untilListed(tab, files, `${label}: tab ${tabs.indexOf(tab) + 1}`, failures);
      }
    }
    await untilHolds(tabs[writer], files, `${label}: the writing tab`, failures);
    const fresh = await openTab(context, url, helpers, failures, label);
    await untilHolds(fresh, files, `${label}: a tab opened afterwards`, failures);
  });
}

// A file the program is still writing is not stored; once closed it is, whole, and another
// tab sees it.
async function checkWholeFiles(browser, url, helpers) {
  const label = "drive C, a file being written";
  const name = "plumwick/drive_c/temp/long.txt";
  const first = "the first half, ", second = "and the second\r\n";
  return inFreshContext(browser, label, "not stored until closed, then whole", async (context, failures) => {
    const writing = await openTab(context, url, helpers, failures, label);
    await writing.evaluate(
      ({ file, text }) =>
        new Promise((resolve) => {
          FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
          window.halfWritten = FS.open(file, "w");
          const bytes = new TextEncoder().encode(text);
          FS.write(window.halfWritten, bytes, 0, bytes.length);
          Module.pcPage.flushDrive(resolve);
        }),
      { file: `${dataFolder}/${name}`, text: first },
    );
    const reading = await openTab(context, url, helpers, failures, label);
    if (name in (await reading.evaluate(() => Module.pcPage.driveFiles())))
      failures.push(`${label}: a tab opened while it is written finds it`);
    await writing.evaluate(
      (text) =>
        new Promise((resolve) => {
          const bytes = new TextEncoder().encode(text);
          FS.write(window.halfWritten, bytes, 0, bytes.length);
          FS.close(window.halfWritten);
          Module.pcPage.flushDrive(resolve);
        }),
      second,
    );
    await untilHolds(reading, { [name]: first + second }, `${label}: once closed`, failures);
  });
}

// Records as an earlier page left them (emscripten's IDBFS: a record a folder or file under
// its path, in the database named by the data folder) are found, listed and kept.
async function checkEarlierRecords(browser, url, helpers) {
  const label = "drive C kept by an earlier page";
  const name = "plumwick/drive_c/temp/plumw.txt";
  const text = "a listing kept earlier\r\n";
  return inFreshContext(browser, label, "found, listed and kept", async (context, failures) => {
    const site = await context.newPage();
    await site.goto(`${url}index.html`);
    await site.evaluate(
      ({ folder, name, text }) =>
        new Promise((resolve, reject) => {
          const request = indexedDB.open(folder, 21);
          request.onupgradeneeded = () => {
            const store = request.result.createObjectStore("FILE_DATA");
            store.createIndex("timestamp", "timestamp", { unique: false });
          };
          request.onsuccess = () => {
            const transaction = request.result.transaction(["FILE_DATA"], "readwrite");
            const store = transaction.objectStore("FILE_DATA");
            const when = new Date(Date.now() - 86400000);
            let path = folder;
            for (const part of name.split("/").slice(0, -1)) {
              path += "/" + part;
              store.put({ timestamp: when, mode: 0o40777 }, path);
            }
            store.put({ timestamp: when, mode: 0o100666, contents: new TextEncoder().encode(text) }, `${folder}/${name}`);
            transaction.oncomplete = () => {
              request.result.close();
              resolve();
            };
            transaction.onerror = () => reject(transaction.error);
          };
        }),
      { folder: dataFolder, name, text },
    );
    const tab = await openTab(context, url, helpers, failures, label);
    await untilHolds(tab, { [name]: text }, `${label}: a tab`, failures);
    await tab.click("#drive");
    await untilListed(tab, { [name]: text }, `${label}: a tab`, failures);
    await goOn(tab, helpers);
    const next = await openTab(context, url, helpers, failures, label);
    await untilHolds(next, { [name]: text }, `${label}: a tab opened after another went on`, failures);
  });
}

async function checkDriveC(browser, url, helpers) {
  const snaps = helpers.recordHeadless("plumw10", listingScript);
  const failures = [];
  for (const [count, writer] of [
    [2, 0],
    [2, 1],
    [3, 0],
    [3, 2],
  ])
    failures.push(...(await checkTabs(browser, url, helpers, snaps, count, writer)));
  failures.push(...(await checkWholeFiles(browser, url, helpers)));
  failures.push(...(await checkEarlierRecords(browser, url, helpers)));
  if (failures.length === 0) fs.rmSync(snaps, { recursive: true, force: true });
  return failures;
}

module.exports = { checkDriveC };
