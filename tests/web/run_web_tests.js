// Plays each program's script in Debian's Chromium with real pointer and key events and
// compares the picture at each snap with the headless recorder's snapshot of the same script.
//   node run_web_tests.js [--site DIR] [--native DIR] [program...]
// --site: the web build's site (build/web/site); --native: a native build (build/release),
// whose programs make the snapshots. Exit status 0 when every snap matches.
"use strict";
const { launchBrowser } = require("./browser_launch.js");
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { serve } = require("./static_server.js");
const { readPng, pixelDifference } = require("./png_pixels.js");
const controls = require("./page_controls.js");
const { checkSound } = require("./sound_checks.js");
const { checkHeldTouch } = require("./touch_checks.js");
const { checkBuildUp } = require("./build_up_checks.js");
const { checkDriveC } = require("./drive_checks.js");
const app = require("./app_checks.js");
const { checkNginx } = require("./nginx_checks.js");
const { checkAccess } = require("./access_checks.js");
const { checkOwnQuiz } = require("./own_quiz_checks.js");

const root = path.resolve(__dirname, "../..");
const options = { site: path.join(root, "build/web/site"), native: path.join(root, "build/release"), programs: [] };
for (let i = 2; i < process.argv.length; ++i) {
  const word = process.argv[i];
  if (word === "--site") options.site = process.argv[++i];
  else if (word === "--native") options.native = process.argv[++i];
  else options.programs.push(word);
}
if (options.programs.length === 0) options.programs = ["plumw10"];

const settleTimeout_ms = 30000;
// A player's click: the button held this long.
const clickHeld_ms = 80;
// The snaps (by script) after which a program has sounded since the snap before (the page's sound
// scheduled, from the audio context the page made at the first click).
const soundBefore = { plumw10: ["right"] };
// The snap (by script) after which a program, its sound heard and then 2 s of silence, is measured
// waiting for the player: the renderers and the audio service under 1 % of a core over 10 s.
const quietAfter = { plumw10: "right" };
const silenceBeforeMeasure_ms = 2000;
const measure_ms = 10000;
const greatestIdleShare = 0.01;
// The snaps (by script) before which a program printed: the page's latest printout is the headless
// run's printout (lpt1.bin), as text.
const printedBefore = { plumw10: ["copied"] };
const keyNames = { enter: "Enter", esc: "Escape", backspace: "Backspace", tab: "Tab", space: " " };

// The headless recorder's snapshots of the script, in a fresh folder.
function recordHeadless(program, script) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), `pcquiz-web-${program}-`));
  execFileSync(path.join(options.native, program, program), ["--headless", script, "--out", out], { stdio: "inherit" });
  return out;
}

// The printer's bytes as the page shows them (page_printer.cpp): line feeds alone, a form
// feed an empty line, other control codes left out; characters past ASCII as "?".
function printoutText(bytes) {
  let text = "";
  for (const byte of bytes)
    if (byte === 10 || byte === 12) text += "\n";
    else if (byte >= 128) text += "?";
    else if (byte >= 32) text += String.fromCharCode(byte);
  return text;
}

// The page's point over the middle of the cell or pixel that driver units name.
async function pointOf(page, x, y) {
  const box = await page.locator("#picture").boundingBox();
  const textMode = await page.evaluate(() => document.getElementById("screen").width === 720);
  const across = textMode ? (Math.floor(x / 8) + 0.5) / 80 : (Math.floor(x / 2) + 0.5) / 320;
  const down = textMode ? (Math.floor(y / 8) + 0.5) / 25 : (y + 0.5) / 200;
  return { x: box.x + across * box.width, y: box.y + down * box.height };
}

// The program took every event sent and since waits for the player, or it has ended.
async function settled(page) {
  await page.waitForFunction(() => Module.pcPage && (Module.pcPage.settledSinceInput() || Module.pcPage.ended), null, {
    timeout: settleTimeout_ms,
    polling: 20,
  });
}

// The backing canvas (native size, pointer drawn) against the snapshot: the first
// difference, or null when every pixel is the same.
async function compareSnap(page, pngFile) {
  const shown = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: Array.from(data) };
  });
  return pixelDifference(readPng(pngFile), shown);
}

// The processor time of the browser's renderers and audio service, in seconds, by process.
async function processTimes(browser) {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send("SystemInfo.getProcessInfo");
  await session.detach();
  const times = new Map();
  for (const process of processInfo)
    if (process.type === "renderer" || /audio/i.test(process.type)) times.set(`${process.type} ${process.id}`, process.cpuTime);
  return times;
}

// What a page waiting for the player costs: the share of a core each measured process used.
async function idleCost(browser, page) {
  await page.waitForTimeout(silenceBeforeMeasure_ms);
  const before = await processTimes(browser);
  await page.waitForTimeout(measure_ms);
  const after = await processTimes(browser);
  const costs = [];
  for (const [name, time] of after)
    costs.push({ name, share: (time - (before.get(name) || 0)) / (measure_ms / 1000) });
  return costs;
}

// The scripts of each program, and the files in drive C a script leaves that a reload of
// the page must find again (the same as the headless run's).
const scriptsOf = { plumw10: ["plumw10", "plumw10_listing"], snarlgt: ["snarlgt"] };
const keptFiles = { plumw10_listing: ["temp/plumw.txt"] };

// Reloads the page and compares drive C's files with the headless run's, kept and downloaded.
async function checkKeptFiles(page, snaps, scriptName, failures) {
  const wanted = keptFiles[scriptName] || [];
  if (wanted.length === 0) return;
  await page.reload();
  await settled(page);
  const files = await page.evaluate(() => Module.pcPage.driveFiles());
  for (const file of wanted) {
    const expected = fs.readFileSync(path.join(snaps, "drive_c", file), "latin1");
    const kept = Object.keys(files).find((name) => name.endsWith(`drive_c/${file}`));
    if (kept === undefined) failures.push(`${scriptName}: after a reload drive C has no ${file}`);
    else if (files[kept] !== expected) failures.push(`${scriptName}: after a reload ${file} is not the headless run's`);
    else console.log(`${scriptName}: after a reload drive C still has ${file}`);
  }
  // The "Drive C" panel downloads each of them as the program wrote it.
  await page.click("#drive");
  for (const file of wanted) {
    const dosName = "c:\\" + file.split("/").join("\\");
    const [download] = await Promise.all([page.waitForEvent("download"), page.click(`#drivelist a >> text=${dosName}`)]);
    const got = fs.readFileSync(await download.path(), "latin1");
    if (got !== fs.readFileSync(path.join(snaps, "drive_c", file), "latin1"))
      failures.push(`${scriptName}: ${dosName} downloaded from the page is not the headless run's`);
    else console.log(`${scriptName}: ${dosName} downloads from the page`);
  }
}

// Plays the script on a fresh page; `taps`: on a phone, every click a tap of its touch screen
// and the keys typed on the page's key row, or with `viaField` what a prompt reads in the page's
// text field.
async function play(browser, url, program, scriptName, taps, viaField = false) {
  const script = path.join(__dirname, `${scriptName}.script`);
  const snaps = recordHeadless(program, script);
  const screen = taps ? { viewport: { width: 390, height: 844 }, isMobile: true } : { viewport: { width: 1024, height: 800 } };
  const context = await browser.newContext({ ...screen, hasTouch: taps, acceptDownloads: true });
  const page = await context.newPage();
  const label = taps ? `${scriptName} (taps${viaField ? ", its text field" : ""})` : scriptName;
  let scheduledAtSnap = 0;
  const failures = [];
  page.on("pageerror", (error) => failures.push(`page error: ${error.message}`));
  await page.goto(`${url}${program}.html`);
  await settled(page);
  if (taps) await controls.checkKeyRowShown(page, label, failures);
  const lines = fs.readFileSync(script, "utf8").split("\n");
  let downAt_ms = 0;
  for (const [index, text] of lines.entries()) {
    const line = text.trim();
    if (line === "" || line.startsWith("#")) continue;
    const [command, ...words] = line.split(/\s+/);
    const where = `${scriptName}.script:${index + 1}`;
    if (command === "click" || command === "move") {
      const point = await pointOf(page, Number(words[0]), Number(words[1]));
      await page.mouse.move(point.x, point.y);
      if (command === "click" && taps) {
        await page.touchscreen.tap(point.x, point.y);
      } else if (command === "click") {
        await page.mouse.down();
        await page.waitForTimeout(clickHeld_ms);
        await page.mouse.up();
      }
    } else if (command === "down" || command === "up") {
      // A player's button stays down a little while, however quickly the script lets it up.
      if (command === "down") {
        await page.mouse.down({ button: words[0] });
        downAt_ms = Date.now();
      } else {
        await page.waitForTimeout(Math.max(0, downAt_ms + clickHeld_ms - Date.now()));
        await page.mouse.up({ button: words[0] });
      }
    } else if (viaField && (command === "type" || (command === "key" && (await controls.promptFieldShown(page))))) {
      await controls.typeInPromptField(page, command, command === "key" ? words[0].toLowerCase() : text.trim().slice("type ".length), helpers, where, failures);
    } else if (taps && (command === "key" || command === "type")) {
      await controls.typeOnKeyRow(page, command, command === "key" ? words[0] : text.trim().slice("type ".length), where, failures);
    } else if (command === "key") {
      const name = words[0];
      await page.keyboard.press(keyNames[name.toLowerCase()] || name);
    } else if (command === "type") {
      await page.keyboard.type(text.trim().slice("type ".length), { delay: 60 });
    } else if (command === "idle") {
      await settled(page);
    } else if (command === "snap") {
      await settled(page);
      const what = `${taps ? "taps: " : ""}${where}: snap ${words[0]}`;
      await checkSnap(page, snaps, words[0], what, failures);
      const scheduled = await page.evaluate(() => Module.pcPage.audibleSamplesScheduled);
      if ((soundBefore[scriptName] || []).includes(words[0])) {
        if (scheduled === scheduledAtSnap) failures.push(`${what}: no sound was scheduled since the snap before`);
        const delays = await page.evaluate(() => Module.pcPage.soundDelays_ms);
        if (delays.length > 0)
          console.log(`${what}: the sound was due ${delays[delays.length - 1].toFixed(1)} ms after the click`);
      }
      scheduledAtSnap = scheduled;
      if ((printedBefore[scriptName] || []).includes(words[0])) {
        const printout = await page.evaluate(() => Module.pcPage.printouts[Module.pcPage.printouts.length - 1] || null);
        const expected = printoutText(fs.readFileSync(path.join(snaps, "lpt1.bin")));
        if (printout === null) failures.push(`${what}: nothing was printed`);
        else if (printout.replace(/[^\x00-\x7f]/g, "?") !== expected)
        {
          const shown = printout.replace(/[^\x00-\x7f]/g, "?");
          let at = 0;
          while (at < shown.length && shown[at] === expected[at]) ++at;
          failures.push(
            `${what}: the page's printout differs from the headless run's at character ${at} ` +
              `(${JSON.stringify(shown.slice(at, at + 20))}, not ${JSON.stringify(expected.slice(at, at + 20))})`,
          );
        }
        if (!taps) await controls.checkPrintPanel(page, program, expected, `${what}: the printout panel`, failures);
      }
      if (!taps && quietAfter[scriptName] === words[0])
        for (const { name, share } of await idleCost(browser, page)) {
          const line = `${where}: waiting after the sound, ${name} used ${(share * 100).toFixed(2)} % of a core`;
          if (share >= greatestIdleShare) failures.push(line);
          else console.log(line);
        }
    } else {
      failures.push(`${where}: ${command} is not played in the browser`);
    }
  }
  // The script ends with the program's own end: its last screen is the run's final one.
  await page.waitForFunction(() => Module.pcPage.ended, null, { timeout: settleTimeout_ms });
  await checkSnap(page, snaps, "final", `${label}: the final screen`, failures);
  if (!(await page.locator("#again").isVisible())) failures.push(`${label}: the end shows no "Play again"`);
  else if (keptFiles[scriptName] && !viaField)
    await controls.checkPlayAgain(page, helpers, snaps, keptFiles[scriptName], `${label}: the end`, failures);
  if (!viaField) await checkKeptFiles(page, snaps, scriptName, failures);
  await context.close();
  if (failures.length === 0) fs.rmSync(snaps, { recursive: true, force: true });
  return failures;
}

// Compares the page with snapshot `name`; on a difference the page's picture is kept beside
// the snapshot.
async function checkSnap(page, snaps, name, what, failures) {
  const png = path.join(snaps, `${name}.png`);
  if (!fs.existsSync(png)) {
    failures.push(`${what}: the headless run made no ${png}`);
    return;
  }
  const difference = await compareSnap(page, png);
  if (!difference) {
    console.log(`${what}: same pixels`);
    return;
  }
  const screen = page.locator("#screen");
  await screen.evaluate((canvas) => (canvas.style.display = "block"));
  const shot = path.join(snaps, `${name}.web.png`);
  await screen.screenshot({ path: shot });
  await screen.evaluate((canvas) => (canvas.style.display = "none"));
  failures.push(`${what}: ${difference} (the page's: ${shot})`);
}

// The site's server (the one README offers for playing too) answers addresses it cannot
// serve and goes on serving: a malformed escape, a NUL byte, a way out of the site. The
// site's pages and program files come compressed as the build shipped them, a page asked
// again each time and a program file kept for good, and the copy a browser has is answered 304.
async function checkServer(url) {
  const http = require("http");
  const answerOf = (address, headers = {}) =>
    new Promise((resolve) => {
      const { port } = new URL(url);
      const request = http.get({ host: "127.0.0.1", port, path: address, headers }, (response) => {
        response.resume();
        resolve(response);
      });
      request.on("error", (error) => resolve({ statusCode: error.code, headers: {} }));
    });
  const statusOf = async (address) => (await answerOf(address)).statusCode;
  const cases = [
    ["/%E0%A4%A", 400],
    ["/a%00b", 403],
    ["/../../etc/passwd", 403],
    ["/%2e%2e/%2e%2e/etc/passwd", 403],
    ["/nothing.html", 404],
    ["/plumw10.html?x=1", 200],
    ["//", 200],
  ];
  const failures = [];
  for (const [address, expected] of cases) {
    const status = await statusOf(address);
    if (status !== expected) failures.push(`static server: ${address} gave ${status}, not ${expected}`);
  }
  const wasm = fs.readdirSync(options.site).find((name) => /^plumw10\.[0-9a-f]{12}\.wasm$/.test(name));
  for (const [address, caching] of [["/plumw10.html", "no-cache"], [`/${wasm}`, "immutable"]]) {
    const accepts = { "Accept-Encoding": "gzip, deflate, br" };
    const first = await answerOf(address, accepts);
    const sent = fs.existsSync(path.join(options.site, `${address}.br`)) ? "br" : "gzip";
    if (first.headers["content-encoding"] !== sent || !(first.headers["cache-control"] || "").includes(caching))
      failures.push(`static server: ${address} came with ${first.headers["content-encoding"]}, ${first.headers["cache-control"]}`);
    const again = await answerOf(address, { ...accepts, "If-None-Match": first.headers.etag });
    if (again.statusCode !== 304) failures.push(`static server: ${address} asked again with its ETag gave ${again.statusCode}`);
  }
  return failures;
}

// What the page's control checks use of this driver.
const helpers = { recordHeadless, settled, pointOf, checkSnap, clickHeld_ms };

(async () => {
  const { server, url } = await serve(options.site);
  const browser = await launchBrowser();
  let failed = 0;
  try {
    for (const failure of await checkServer(url)) {
      console.error(failure);
      ++failed;
    }
    for (const program of options.programs) {
      // Plumwick is played a second time with taps: a tap's press and release come together.
      // and its listing with what its prompts read typed in the page's text field, as a phone's
      // keyboard types (the snaps show the program given exactly that).
      const runs = (scriptsOf[program] || [program]).map((scriptName) => ({ scriptName, taps: false }));
      if (program === "plumw10") runs.push({ scriptName: "plumw10", taps: true }, { scriptName: "plumw10_listing", taps: true, viaField: true });
      for (const { scriptName, taps, viaField } of runs) {
        const failures = await play(browser, url, program, scriptName, taps, viaField).catch((error) => [
          `${scriptName}: ${error.message}`,
        ]);
        for (const failure of failures) console.error(failure);
        failed += failures.length;
      }
      if (program === "plumw10") {
        const failures = await controls.checkFullScreen(browser, url, helpers).catch((error) => [`full screen: ${error.message}`]);
        // A tap held as a player holds it: the answer's tune goes on before the release.
        failures.push(...(await checkHeldTouch(browser, url, helpers).catch((error) => [`a held tap: ${error.message}`])));
        // Without a mouse and without sight: Tab through the page, the keyboard alone playing,
        // the page's text for a screen reader.
        failures.push(...(await checkAccess(browser, url, helpers, "plumw10").catch((error) => [`plumw10 by keyboard: ${error.message}`])));
        // Drive C shared by several tabs.
        failures.push(...(await checkDriveC(browser, url, helpers).catch((error) => [`drive C in tabs: ${error.message}`])));
        // A quiz of the player's own: dropped, by address, and refused with the checker's lines.
        failures.push(
          ...(await checkOwnQuiz(browser, url, helpers, options.site, options.native).catch((error) => [
            `own quiz: ${error.message}`,
          ])),
        );
        for (const failure of failures) console.error(failure);
        failed += failures.length;
      }
      if (program === "snarlgt") {
        // Its pages build up at the machine's pace, a picture a display frame.
        const failures = await checkBuildUp(browser, url, helpers).catch((error) => [`pages building up: ${error.message}`]);
        failures.push(...(await checkAccess(browser, url, helpers, "snarlgt").catch((error) => [`snarlgt by keyboard: ${error.message}`])));
        for (const failure of failures) console.error(failure);
        failed += failures.length;
      }
    }
    // The site as an app (app_checks.js) and served by nginx (nginx_checks.js).
    if (options.programs.length === 2) {
      const checks = [
        ["installable", () => app.checkInstallable(url)],
        ["offline", () => app.checkOffline(browser, options.site, helpers)],
        ["an update", () => app.checkUpdate(browser, options.site, helpers)],
        ["loading", () => app.checkLoading(browser, url, helpers)],
        ["what cannot load", () => app.checkFailures(browser, url)],
        ["nginx", () => checkNginx(browser, options.site, helpers)],
      ];
      for (const [what, check] of checks) {
        const failures = await check().catch((error) => [`${what}: ${error.message}`]);
        for (const failure of failures) console.error(failure);
        failed += failures.length;
      }
    }
    // Plumwick's tunes against sound.log, with the tab shown and hidden, and a Snarlgate page
    // drawn with the tab hidden (sound_checks.js).
    if (options.programs.includes("plumw10")) {
      const failures = await checkSound(url, recordHeadless);
      for (const failure of failures) console.error(failure);
      failed += failures.length;
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(failed === 0 ? "web tests: every snap the same" : `web tests: ${failed} failures`);
  process.exit(failed === 0 ? 0 : 1);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
