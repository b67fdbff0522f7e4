// The speaker in the browser against the headless recorder's sound.log of the same script:
// every tone in order with its pitch and its length in steps, the pitch measured in the
// samples the page played, the length in the audio context's time, with the tab hidden for
// a while during the first tune and the sound turned off for a while during the second:
// the program's steps never run ahead of real time, its picture and its notes right again
// after each; and a tab hidden while a page is drawn: drawn to its end once shown. Driven over Chromium's own DevTools pipe (cdp_pipe.js), so the hidden tab is
// hidden as a player's would be.
"use strict";
const fs = require("fs");
const path = require("path");
const { launchPiped, openTab } = require("./cdp_pipe.js");
const { readPng, pixelDifference } = require("./png_pixels.js");

const script = path.join(__dirname, "plumw10_tunes.script");
const settleTimeout_ms = 30000;
const step_ms = (2048 / 1193180) * 1000;
// A tone's pitch measured from its rising zero crossings, against the speaker's own
// 1193180 / (1193180 div f): within this share.
const pitchTolerance = 0.0005;
// A note's length in the audio context's time against its steps: within this, a sample
// and a bit (each step starts on the first sample at or after its exact time).
const lengthTolerance_ms = 0.05;
// A rest is silent past an edge's settling; a tone sounds at its level (0.3).
const silentPeak = 0.001;
const soundingPeak = 0.25;
// The steps run at most the sound's lead (40 ms) and a frame (16 ms) ahead of the time
// that passed: how far ahead of real time the program's clock may seem.
const greatestLead_ms = 60;
// The tab hidden 700 ms after the wrong answer's click, for `hidden_ms`; the sound turned off
// 500 ms after the right answer's, for 600 ms (the steps then follow the page's clock, and
// the audio context's again after); the notes that start `settleAfterShow_ms` after each
// are whole.
const hidden_ms = 1500;
const tuneBreaks = [
  { after: "click 32 24", wait_ms: 700, kind: "hide", for_ms: hidden_ms },
  { after: "click 32 96", wait_ms: 500, kind: "mute", for_ms: 600 },
];
const settleAfterShow_ms = 100;
// Snarlgate: the tab hidden 150 ms after the click on "next" on the intro, while question
// 1 is drawn.
const pagesScript = path.join(__dirname, "snarlgt_page.script");
const hideInPage = { after: "up left", wait_ms: 150, kind: "hide", for_ms: hidden_ms };

// sound.log's tones: "start length hz" a line (hz 0 a rest), bells left out.
function readSoundLog(file) {
  return fs
    .readFileSync(file, "utf8")
    .split("\n")
    .map((line) => line.trim().split(/\s+/))
    .filter((words) => words.length === 3)
    .map(([start, length, hz]) => ({ start: Number(start), length: Number(length), hz: Number(hz) }));
}

// The page's record of the speaker (page.js, noteSpeaker) as the same lines: each tone or
// rest lasts to the next tone or off, and keeps what was measured of its samples.
function renderedTones(events, rate_hz) {
  const speaker = events.filter((event) => event.kind !== 2);
  const tones = [];
  let tune = 0;  // each off ends a tune
  for (let i = 0; i + 1 < speaker.length; ++i) {
    const event = speaker[i], next = speaker[i + 1];
    if (event.kind === 1) ++tune;
    if (event.kind !== 0) continue;
    const played = event.at_s !== null && next.at_s !== null;
    tones.push({
      tune,
      length: next.step - event.step,
      hz: event.hz,
      step: event.step,
      heard_ms: event.heard_ms,
      played_ms: played ? (next.at_s - event.at_s) * 1000 : null,
      // When it is heard less when it was rendered: a constant and the sound's latency.
      latency_ms: event.at_s === null ? null : event.at_s * 1000 - event.heard_ms,
      broken: event.broken,
      measured_hz: event.rises >= 3 ? ((event.rises - 1) * rate_hz) / (event.lastRise - event.firstRise) : null,
      peak: event.peak,
    });
  }
  return tones;
}

const speakerTone_hz = (hz) => 1193180 / Math.floor(1193180 / hz);

// The rendered tones against sound.log: order, pitch and length in steps exactly; the pitch
// heard and the length played within their tolerances (for `whole(tone)` ones).
function compareTones(label, expected, tones, whole, failures) {
  if (tones.length !== expected.length)
    failures.push(`${label}: the page rendered ${tones.length} tones and rests, sound.log has ${expected.length}`);
  let worstPitch = 0, worstLength_ms = 0, checkedLengths = 0;
  for (let i = 0; i < Math.min(tones.length, expected.length); ++i) {
    const tone = tones[i], want = expected[i];
    const what = `${label}: tone ${i + 1} (sound.log: ${want.length} steps of ${want.hz} Hz)`;
    if (tone.hz !== want.hz || tone.length !== want.length) {
      failures.push(`${what} is ${tone.length} steps of ${tone.hz} Hz in the page`);
      break;
    }
    if (want.hz === 0 && tone.peak > silentPeak) failures.push(`${what}: the rest is not silent (peak ${tone.peak})`);
    if (want.hz > 0 && tone.peak < soundingPeak) failures.push(`${what}: sounds at ${tone.peak.toFixed(3)} only`);
    if (want.hz > 0 && tone.measured_hz !== null) {
      const off = Math.abs(tone.measured_hz / speakerTone_hz(want.hz) - 1);
      worstPitch = Math.max(worstPitch, off);
      if (off > pitchTolerance) failures.push(`${what}: measured at ${tone.measured_hz.toFixed(2)} Hz`);
    }
    if (!whole(tone)) continue;
    if (tone.played_ms === null || tone.broken) {
      failures.push(`${what}: not played whole`);
      continue;
    }
    const off_ms = Math.abs(tone.played_ms - want.length * step_ms);
    worstLength_ms = Math.max(worstLength_ms, off_ms);
    ++checkedLengths;
    if (off_ms > lengthTolerance_ms) failures.push(`${what}: played for ${tone.played_ms.toFixed(3)} ms`);
  }
  console.log(
    `${label}: ${tones.length} tones and rests as in sound.log; pitch within ${(worstPitch * 100).toFixed(4)} %, ` +
      `${checkedLengths} lengths within ${worstLength_ms.toFixed(4)} ms`,
  );
}

// How far the program's steps ran ahead of the time that passed since the start of their
// stretch of sound, at worst (milliseconds). A stretch's first tone is rendered as the
// program sets it; a later one may be rendered late (the tab hidden) and the steps after it
// catch up, but never past the time since the stretch began.
function greatestAhead_ms(tones) {
  let worst = -Infinity;
  for (let i = 0, first = 0; i < tones.length; ++i) {
    if (tones[i].tune !== tones[first].tune) first = i;
    worst = Math.max(worst, (tones[i].step - tones[first].step) * step_ms - (tones[i].heard_ms - tones[first].heard_ms));
  }
  return worst;
}

const shownCanvas = `(() => {
  const canvas = document.getElementById("screen");
  const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  return { width: canvas.width, height: canvas.height, rgba: Array.from(data) };
})()`;
const settledExpression = "Module.pcPage && (Module.pcPage.settledSinceInput() || Module.pcPage.ended)";

// Plays `scriptFile` on a fresh tab of `program`, comparing each snap and the final screen
// with the headless run's. `breaks`: what interrupts it, each { after, wait_ms, kind,
// for_ms }: `wait_ms` after the script's first line `after` the tab is hidden behind another
// (kind "hide") or the page's sound turned off (kind "mute"), for `for_ms`. The tab, each
// interruption's start and end on the page's clock (`from_ms`, `to_ms`), and the picture as
// the tab was hidden.
async function playScript(browser, url, program, scriptFile, snaps, label, breaks, failures) {
  const tab = await openTab(browser, `${url}${program}.html`);
  await tab.waitFor(settledExpression, settleTimeout_ms);
  const spans = [];
  let hiddenPicture = null;
  const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  const where = (index) => `${label}: ${path.basename(scriptFile)}:${index + 1}`;
  for (const [index, text] of fs.readFileSync(scriptFile, "utf8").split("\n").entries()) {
    const line = text.trim();
    if (line === "" || line.startsWith("#")) continue;
    const [command, ...words] = line.split(/\s+/);
    if (command === "click") await tab.click(Number(words[0]), Number(words[1]));
    else if (command === "move") await tab.move(Number(words[0]), Number(words[1]));
    else if (command === "down" || command === "up") await tab.button(command === "down");
    else if (command === "idle" || command === "snap") await tab.waitFor(settledExpression, settleTimeout_ms);
    else failures.push(`${where(index)}: ${command} is not played here`);
    if (command === "snap") {
      const difference = pixelDifference(readPng(path.join(snaps, `${words[0]}.png`)), await tab.evaluate(shownCanvas));
      if (difference) failures.push(`${where(index)}: snap ${words[0]}: ${difference}`);
    }
    const interruption = breaks.find((b) => b.after === line && !spans.some((span) => span.of === b));
    if (!interruption) continue;
    await pause(interruption.wait_ms);
    const span = { of: interruption, kind: interruption.kind, from_ms: await tab.evaluate("performance.now()") };
    if (interruption.kind === "hide") {
      await tab.hide();
      hiddenPicture = await tab.evaluate(shownCanvas);
      await pause(interruption.for_ms / 2);
      if ((await tab.evaluate("document.visibilityState")) !== "hidden")
        failures.push(`${label}: the page is not hidden behind the other tab`);
      await pause(interruption.for_ms / 2);
      await tab.show();
    } else {
      await tab.clickElement("#sound");
      await pause(interruption.for_ms);
      await tab.clickElement("#sound");
      if (await tab.evaluate("Module.pcPage.muted")) failures.push(`${label}: the sound stays off`);
    }
    span.to_ms = await tab.evaluate("performance.now()");
    spans.push(span);
  }
  await tab.waitFor("Module.pcPage.ended", settleTimeout_ms);
  const difference = pixelDifference(readPng(path.join(snaps, "final.png")), await tab.evaluate(shownCanvas));
  if (difference) failures.push(`${label}: the final screen: ${difference}`);
  return { tab, spans, hiddenPicture };
}

// Plays the tunes script in a fresh tab, hidden during the first tune and its sound turned
// off and on again during the second.
async function playTunes(browser, url, snaps) {
  const label = "tunes, hidden during the first, the sound off for a while in the second";
  const failures = [];
  const { tab, spans } = await playScript(browser, url, "plumw10", script, snaps, label, tuneBreaks, failures);
  const record = await tab.evaluate("({ events: Module.pcPage.tones, rate_hz: Module.pcPage.soundRate, breaks: Module.pcPage.soundBreaks })");
  const tones = renderedTones(record.events, record.rate_hz);
  // Every note is played whole but those that reach into an interruption, or start soon
  // after its end.
  const whole = (tone) =>
    spans.every(
      (span) =>
        tone.heard_ms + tone.length * step_ms + greatestLead_ms < span.from_ms ||
        tone.heard_ms > span.to_ms + settleAfterShow_ms,
    );
  compareTones(label, readSoundLog(path.join(snaps, "sound.log")), tones, whole, failures);
  const ahead_ms = greatestAhead_ms(tones);
  const aheadLine = `${label}: the steps ran at most ${ahead_ms.toFixed(1)} ms ahead of the time that passed`;
  if (ahead_ms > greatestLead_ms) failures.push(aheadLine);
  else console.log(aheadLine);
  // Within each stretch of sound (from one off to the next, and no interruption within it)
  // the sound keeps with the steps. The sound turned off puts the audio context to sleep, its
  // time standing still meanwhile, so a tune that goes on through it (played twice over with
  // no off between) is heard later by the context's time after it, rightly.
  const stretchOf = (tone) => `${tone.tune} ${spans.filter((span) => span.to_ms < tone.heard_ms).length}`;
  let spread_ms = 0;
  for (const stretch of new Set(tones.map(stretchOf))) {
    const latencies = tones.filter((tone) => stretchOf(tone) === stretch && whole(tone) && tone.latency_ms !== null);
    if (latencies.length < 2) continue;
    const values = latencies.map((tone) => tone.latency_ms);
    spread_ms = Math.max(spread_ms, Math.max(...values) - Math.min(...values));
  }
  const spreadLine = `${label}: the sound kept with the steps within ${spread_ms.toFixed(1)} ms`;
  if (spread_ms > greatestLead_ms) failures.push(spreadLine);
  else console.log(spreadLine);
  let longest_ms = 0;
  for (let i = 1; i < tones.length; ++i) longest_ms = Math.max(longest_ms, tones[i].heard_ms - tones[i - 1].heard_ms);
  const heldLine = `${label}: the longest wait between two notes rendered was ${longest_ms.toFixed(0)} ms, the sound broke ${record.breaks} times`;
  // The browser must have held the hidden page back, or nothing here was caught up.
  if (longest_ms < hidden_ms / 3) failures.push(`${heldLine}: the hidden page was not held back`);
  else console.log(heldLine);
  return failures;
}

// Snarlgate's question page drawn with the tab hidden part way: once shown again the page
// is drawn to its end, the same as the headless run's.
async function playPageHidden(browser, url, snaps) {
  const label = "a page drawn with the tab hidden";
  const failures = [];
  const { hiddenPicture } = await playScript(browser, url, "snarlgt", pagesScript, snaps, label, [hideInPage], failures);
  // The page must still have been drawing when the tab was hidden, or nothing was caught up.
  if (hiddenPicture && !pixelDifference(readPng(path.join(snaps, "question1.png")), hiddenPicture))
    failures.push(`${label}: the page was drawn whole before the tab was hidden`);
  return failures;
}

// The runs; `recordHeadless(program, script)` makes the snapshots and sound.log.
async function checkSound(url, recordHeadless) {
  const snaps = recordHeadless("plumw10", script);
  const pageSnaps = recordHeadless("snarlgt", pagesScript);
  // Muted, a page is not one that plays sound, which the browser holds back less when
  // hidden.
  const browser = await launchPiped(process.env.CHROMIUM || "/usr/bin/chromium", [
    "--headless",
    "--no-sandbox",
    "--mute-audio",
    "--autoplay-policy=user-gesture-required",
    "--window-size=1024,800",
  ]);
  const failures = [];
  try {
    let started_ms = Date.now();
    failures.push(...(await playTunes(browser, url, snaps).catch((error) => [`tunes: ${error.message}`])));
    console.log(`tunes: ${((Date.now() - started_ms) / 1000).toFixed(1)} s`);
    started_ms = Date.now();
    failures.push(...(await playPageHidden(browser, url, pageSnaps).catch((error) => [`page hidden: ${error.message}`])));
    console.log(`a page drawn with the tab hidden: ${((Date.now() - started_ms) / 1000).toFixed(1)} s`);
  } finally {
    await browser.close();
  }
  if (failures.length === 0) for (const folder of [snaps, pageSnaps]) fs.rmSync(folder, { recursive: true, force: true });
  return failures;
}

module.exports = { checkSound };
