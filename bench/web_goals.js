// The web site's goals, measured in Debian's Chromium and printed against each goal: a first
// visit over a phone's link (DevTools' throttling: 150 ms latency, 1.6 Mbit/s), a second
// visit offline from the service worker, the bytes a first visit transfers, the processor a
// page waiting for the player uses, and how soon a press's sound starts (web_latency.js). A
// benchmark: it asserts nothing.
//   node bench/web_goals.js [--site DIR] [--rounds N] [--no-sound]
// --site: the web build's site (build/web/site, `make web`); --rounds: visits of each kind to
// take the median of (default 3); --no-sound: leave out web_latency.js's rounds (half a
// minute). playwright-core comes from tests/web (`cd tests/web && npm ci`).
"use strict";
const { execFileSync } = require("child_process");
const path = require("path");
const root = path.resolve(__dirname, "..");
const { launchBrowser } = require(path.join(root, "tests/web/browser_launch.js"));
const { serve } = require(path.join(root, "tests/web/static_server.js"));

const options = { site: path.join(root, "build/web/site"), rounds: 3, sound: true };
for (let i = 2; i < process.argv.length; ++i) {
  if (process.argv[i] === "--site") options.site = process.argv[++i];
  else if (process.argv[i] === "--rounds") options.rounds = Math.max(1, Number(process.argv[++i]) || 1);
  else if (process.argv[i] === "--no-sound") options.sound = false;
}

// A phone's link as DevTools' throttling makes it: each answer 150 ms late, 1.6 Mbit/s down.
const phoneLink = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
const goals = {
  firstPicture_s: { plumw10: 1.5, snarlgt: 2.0 },
  offlinePicture_s: 0.3,
  transferred_KB: 250,
  idleShare: 0.01,
  sound_ms: 50,
};
const programs = [
  ["plumw10", "Plumwick"],
  ["snarlgt", "Snarlgate"],
];

// In every page: the page's clock (from the start of its navigation) at the program's first
// picture, the first time the page's canvas gets one.
function markFirstPicture() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    if (window.firstPicture_ms === undefined && this.canvas.id === "screen") window.firstPicture_ms = performance.now();
    return put.apply(this, arguments);
  };
}
async function firstPicture(page) {
  await page.waitForFunction(() => window.firstPicture_ms !== undefined, null, { timeout: 60000, polling: 10 });
  return page.evaluate(() => window.firstPicture_ms / 1000);
}

// The site's server, counting the bytes it sends (headers and all).
async function countingServer() {
  const { server, url } = await serve(options.site);
  const sockets = new Set();
  let closed = 0;
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => {
      closed += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  const sent = () => closed + [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, 0);
  return { server, url, sent };
}

// One first visit to a program's page over the phone's link, then a second one offline.
async function visit(browser, url, sent, program) {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  await context.addInitScript(markFirstPicture);
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send("Network.enable");
  await session.send("Network.emulateNetworkConditions", phoneLink);
  // What the page itself fetched (as sent over the link), by when it finished.
  const fetched = [];
  session.on("Network.loadingFinished", (event) => fetched.push({ at_s: event.timestamp, bytes: event.encodedDataLength }));
  let started_s = null;
  session.on("Network.requestWillBeSent", (event) => {
    if (started_s === null) started_s = event.timestamp;
  });
  const sentBefore = sent();
  await page.goto(`${url}${program}.html`);
  const first_s = await firstPicture(page);
  const beforePicture = fetched.filter((f) => f.at_s - started_s <= first_s).reduce((sum, f) => sum + f.bytes, 0);
  // The service worker keeps the rest of the site meanwhile: the visit's whole transfer.
  await page.waitForFunction(
    async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith("pcquiz "));
      return navigator.serviceWorker.controller && names.length === 1 && (await (await caches.open(names[0])).keys()).length > 10;
    },
    null,
    { timeout: 60000, polling: 100 },
  );
  await page.waitForTimeout(500);
  const wholeVisit = sent() - sentBefore;
  // The second visit: offline, from what the service worker kept.
  await session.send("Network.emulateNetworkConditions", { ...phoneLink, offline: true });
  await context.setOffline(true);
  const second = await context.newPage();
  await second.goto(`${url}${program}.html`);
  const offline_s = await firstPicture(second);
  await context.close();
  return { first_s, offline_s, beforePicture, wholeVisit };
}

// The share of a core the browser's renderers use while a program's page waits for the player.
async function idleShare(browser, url, program) {
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  const page = await context.newPage();
  await page.goto(`${url}${program}.html`);
  await page.waitForFunction(() => window.Module && Module.pcPage && Module.pcPage.settledSinceInput(), null, { timeout: 30000 });
  await page.waitForTimeout(3000);  // the service worker has kept the site by then
  const times = async () => {
    const session = await browser.newBrowserCDPSession();
    const { processInfo } = await session.send("SystemInfo.getProcessInfo");
    await session.detach();
    return processInfo.filter((p) => p.type === "renderer").reduce((sum, p) => sum + p.cpuTime, 0);
  };
  const measure_s = 10;
  const before = await times();
  await page.waitForTimeout(measure_s * 1000);
  const share = ((await times()) - before) / measure_s;
  await context.close();
  return share;
}

// The sound's delay after a press on Plumwick's answer: web_latency.js's median for a mouse
// click with the sound asleep (its slowest case), in ms.
function soundDelay() {
  const table = execFileSync(process.execPath, [path.join(__dirname, "web_latency.js"), "--site", options.site, "--rounds", "3"], {
    encoding: "utf8",
    stdio: ["ignore", "pipe", "inherit"],
  });
  const delays = table
    .split("\n")
    .filter((line) => line.startsWith("| mouse click |") || line.startsWith("| tap |"))
    .map((line) => Number(/\| ([\d.]+) \([\d.]+-[\d.]+\) \|/.exec(line)?.[1]))
    .filter((ms) => !Number.isNaN(ms));
  return delays.length ? Math.max(...delays) : null;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

(async () => {
  const { server, url, sent } = await countingServer();
  const browser = await launchBrowser();
  const rows = [];
  const row = (what, measured, goal, met) => rows.push({ what, measured, goal, met });
  try {
    for (const [program, name] of programs) {
      const visits = [];
      for (let round = 0; round < options.rounds; ++round) visits.push(await visit(browser, url, sent, program));
      const first = median(visits.map((v) => v.first_s));
      const offline = median(visits.map((v) => v.offline_s));
      const before = median(visits.map((v) => v.beforePicture)) / 1024;
      const whole = median(visits.map((v) => v.wholeVisit)) / 1024;
      const firstGoal = goals.firstPicture_s[program];
      row(`${name}: first picture, first visit over a phone's link`, `${first.toFixed(2)} s`, `≤ ${firstGoal} s`, first <= firstGoal);
      row(`${name}: first picture, second visit offline`, `${offline.toFixed(2)} s`, `≤ ${goals.offlinePicture_s} s`, offline <= goals.offlinePicture_s);
      row(`${name}: transferred before its first picture`, `${before.toFixed(0)} KB`, `≤ ${goals.transferred_KB} KB`, before <= goals.transferred_KB);
      row(
        `${name}: transferred in all on the first visit (the site kept offline: both programs)`,
        `${whole.toFixed(0)} KB (${(whole / 2).toFixed(0)} KB a program)`,
        `≤ ${goals.transferred_KB} KB a program`,
        whole / 2 <= goals.transferred_KB,
      );
      const idle = await idleShare(browser, url, program);
      row(`${name}: a page waiting for the player, renderers`, `${(idle * 100).toFixed(2)} % of a core`, "< 1 % of a core", idle < goals.idleShare);
    }
  } finally {
    await browser.close();
    server.close();
  }
  if (options.sound) {
    const delay = soundDelay();
    row("Plumwick: a press's sound due after the press (web_latency.js, slowest median)", delay === null ? "-" : `${delay.toFixed(1)} ms`, `≤ ${goals.sound_ms} ms`, delay !== null && delay <= goals.sound_ms);
  }
  console.log(`The web site's goals (Chromium; the phone's link: ${phoneLink.latency} ms latency, 1.6 Mbit/s; medians of ${options.rounds} visits)`);
  console.log("");
  console.log("| what | measured | goal | met |");
  console.log("|---|---|---|---|");
  for (const { what, measured, goal, met } of rows) console.log(`| ${what} | ${measured} | ${goal} | ${met ? "met" : "not met"} |`);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
