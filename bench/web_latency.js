// How soon the page's sound answers a press, in Debian's Chromium: Plumwick's answer tune
// after a mouse click and after a tap, with the page's sound asleep (after more than a
// second of silence) and awake (within a second of the last tune). A benchmark: it prints
// medians of the rounds against the goal, and asserts nothing.
//   node bench/web_latency.js [--site DIR] [--rounds N]
// --site: the web build's site (build/web/site, `make web`); --rounds: rounds of each kind
// (default 7). playwright-core comes from tests/web (`cd tests/web && npm ci`).
"use strict";
const path = require("path");
const root = path.resolve(__dirname, "..");
const { launchBrowser } = require(path.join(root, "tests/web/browser_launch.js"));
const { serve } = require(path.join(root, "tests/web/static_server.js"));

const options = { site: path.join(root, "build/web/site"), rounds: 7 };
for (let i = 2; i < process.argv.length; ++i) {
  if (process.argv[i] === "--site") options.site = process.argv[++i];
  else if (process.argv[i] === "--rounds") options.rounds = Math.max(1, Number(process.argv[++i]) || 1);
}

// From the press (the pointerdown's timeStamp) to the first sample of its sound.
const goal_ms = 50;
// A player's press lasts this long, a tap as a click; and a player's answer comes this
// long after the question is on the page at the soonest (within the second the sound stays
// awake).
const held_ms = 80;
const readQuestion_ms = Number(process.env.READ_MS || 400);
// Plumwick's buttons in driver units: "next" on the opening and answered pages, answer "a".
const next = { x: 16, y: 160 };
const answerA = { x: 32, y: 24 };

// The page's point over the middle of the text cell that driver units name.
async function pointOf(page, place) {
  const box = await page.locator("#picture").boundingBox();
  return {
    x: box.x + ((Math.floor(place.x / 8) + 0.5) / 80) * box.width,
    y: box.y + ((Math.floor(place.y / 8) + 0.5) / 25) * box.height,
  };
}

// A press held `held_ms`: the mouse's left button, or a finger on the touch screen (through
// the DevTools protocol, which holds a touch as long as asked).
async function press(page, session, taps, place) {
  const point = await pointOf(page, place);
  if (taps) {
    await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: point.x, y: point.y }] });
    await page.waitForTimeout(held_ms);
    await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  } else {
    await page.mouse.move(point.x, point.y);
    await page.mouse.down();
    await page.waitForTimeout(held_ms);
    await page.mouse.up();
  }
}

async function settled(page) {
  await page.waitForFunction(() => Module.pcPage && (Module.pcPage.settledSinceInput() || Module.pcPage.ended), null, {
    timeout: 30000,
    polling: 10,
  });
}

// What one answer's press came to, on the page's clock from the press: the handler ran
// (`dispatch`), the tune's first tone rendered (`render`), the sound running again when
// it slept (`wake`), its first sample due by the context's time (`due`) and by the
// output's timestamp (`out`, what reaches the speakers, when the browser gives one).
async function answer(page, session, taps) {
  await page.evaluate(() => {
    window.benchPress = null;
    window.benchAwake = Module.pcPage.soundAwake();
    document.getElementById("picture").addEventListener(
      "pointerdown",
      (event) => (window.benchPress = { at_ms: event.timeStamp, handled_ms: performance.now() }),
      { capture: true, once: true },
    );
  });
  await press(page, session, taps, answerA);
  await settled(page);
  return page.evaluate(() => {
    const pressed = window.benchPress;
    const tone = Module.pcPage.tones.find((t) => t.kind === 0 && t.heard_ms >= pressed.handled_ms);
    const wake = Module.pcPage.soundWakes.find((w) => w.asked_ms >= pressed.handled_ms - 1);
    const from = (ms) => (ms === null || ms === undefined ? null : ms - pressed.at_ms);
    return {
      awake: window.benchAwake,
      dispatch: from(pressed.handled_ms),
      render: tone ? from(tone.heard_ms) : null,
      wake: window.benchAwake || !wake ? null : from(wake.running_ms),
      due: tone ? from(tone.due_ms) : null,
      out: tone ? from(tone.out_ms) : null,
    };
  });
}

// The rounds of one kind of press on a fresh page: each answers a question with the sound
// asleep, then the next with it awake.
async function measure(browser, url, taps) {
  const screen = taps ? { viewport: { width: 390, height: 844 }, isMobile: true } : { viewport: { width: 1024, height: 800 } };
  const context = await browser.newContext({ ...screen, hasTouch: taps });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await page.goto(`${url}plumw10.html`);
  await settled(page);
  const results = { asleep: [], awake: [] };
  await press(page, session, taps, next);  // the page's first press: the sound is made
  await settled(page);
  for (let round = 0; round < options.rounds; ++round) {
    // More than a second of silence: the sound sleeps.
    await page.waitForFunction(() => !Module.pcPage.soundAwake(), null, { timeout: 10000, polling: 50 });
    await page.waitForTimeout(300);
    for (const state of ["asleep", "awake"]) {
      if (state === "awake") await page.waitForTimeout(readQuestion_ms);
      const result = await answer(page, session, taps);
      // An answer whose tune sounds nothing (some of the table's do not) counts for neither;
      // one that found the sound otherwise than meant counts where it belongs.
      if (result.due !== null) results[result.awake ? "awake" : "asleep"].push(result);
      await press(page, session, taps, next);
      await settled(page);
    }
  }
  await context.close();
  return results;
}

function median(values) {
  const known = values.filter((v) => v !== null).sort((a, b) => a - b);
  if (known.length === 0) return null;
  const middle = Math.floor(known.length / 2);
  return known.length % 2 ? known[middle] : (known[middle - 1] + known[middle]) / 2;
}
const shown = (ms) => (ms === null ? "-" : ms.toFixed(1));

(async () => {
  const { server, url } = await serve(options.site);
  const browser = await launchBrowser();
  const rows = [];
  try {
    for (const taps of [false, true]) {
      const results = await measure(browser, url, taps);
      for (const state of ["asleep", "awake"]) rows.push({ kind: taps ? "tap" : "mouse click", state, runs: results[state] });
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`Sound after a press on Plumwick's answer, ms from the pointerdown's timeStamp (medians; the goal: due within ${goal_ms} ms)`);
  console.log("");
  console.log("| press | sound | rounds | handler ran | tone rendered | sound awake again | first sample due (min-max) | at the output | goal |");
  console.log("|---|---|---|---|---|---|---|---|---|");
  for (const { kind, state, runs } of rows) {
    const due = runs.map((r) => r.due).filter((v) => v !== null);
    const dueMedian = median(due);
    const range = due.length ? `${Math.min(...due).toFixed(1)}-${Math.max(...due).toFixed(1)}` : "-";
    const met = dueMedian === null ? "no rounds" : dueMedian <= goal_ms ? "met" : "not met";
    console.log(
      `| ${kind} | ${state} | ${runs.length} | ${shown(median(runs.map((r) => r.dispatch)))} | ` +
        `${shown(median(runs.map((r) => r.render)))} | ${shown(median(runs.map((r) => r.wake)))} | ` +
        `${shown(dueMedian)} (${range}) | ${shown(median(runs.map((r) => r.out)))} | ${met} |`,
    );
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
