// A finger on Plumwick's answer, held as a player's tap is: the answer's tune must begin and
// go on while the finger is still down. Chromium holds a page's timers back from a touch's
// start until it ends (or about a tenth of a second passes), and a program waiting on its
// time would go on only at the release. The tune is the second right answer's, a sweep of
// short tones, each queued only once the one before has nearly played: the program waits
// on the speaker's time before each. The check is of order, not of time: the tune's first
// tone, and a tone that starts later than the host's first rendering covers (the sound's
// lead and a frame past the first tone's start), both reach the page before the release.
"use strict";

// A player's tap, shorter than the time the browser holds timers back for.
const tapHeld_ms = 90;
// Plumwick's buttons in driver units: "next" on the opening and answered pages; the right
// answers of questions 1 and 2.
const next = { x: 16, y: 160 };
const rightAnswers = [
  { x: 32, y: 48 },
  { x: 32, y: 96 },
];
const step_ms = (2048 / 1193180) * 1000;
// What the host renders at once, ahead of the sound's clock (web_host.cpp), and a frame.
const firstRendering_ms = 40 + 16;

// A touch held `held_ms` through the DevTools protocol (Playwright's own tap lifts at once).
async function touch(page, session, point, held_ms) {
  await session.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: point.x, y: point.y }] });
  await page.waitForTimeout(held_ms);
  await session.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// What reached the page from the press on, in order: { what: "down" | "up" } and each tone
// the host noted, { what: "tone", step }.
async function pressTimeline(page, session, helpers, place) {
  await page.evaluate(() => {
    const seen = (window.touchTimeline = []);
    const picture = document.getElementById("picture");
    picture.addEventListener("pointerdown", () => seen.push({ what: "down" }), { capture: true, once: true });
    picture.addEventListener("pointerup", () => seen.push({ what: "up" }), { capture: true, once: true });
    const pcPage = Module.pcPage;
    if (pcPage.heldTouchWatched) return;
    pcPage.heldTouchWatched = true;
    const noteSpeaker = pcPage.noteSpeaker;
    pcPage.noteSpeaker = (kind, step, ...rest) => {
      if (window.touchTimeline.length > 0 && kind === 0) window.touchTimeline.push({ what: "tone", step });
      noteSpeaker(kind, step, ...rest);
    };
  });
  await touch(page, session, await helpers.pointOf(page, place.x, place.y), tapHeld_ms);
  await helpers.settled(page);
  return page.evaluate(() => window.touchTimeline);
}

// Question 1 answered right with a tap, then question 2 held as a tap is, its sound asleep
// after more than a second of silence.
async function checkHeldTouch(browser, url, helpers) {
  const failures = [];
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  page.on("pageerror", (error) => failures.push(`a held tap: page error: ${error.message}`));
  const session = await context.newCDPSession(page);
  await page.goto(`${url}plumw10.html`);
  await helpers.settled(page);
  let timeline = [];
  for (const answer of rightAnswers) {
    await touch(page, session, await helpers.pointOf(page, next.x, next.y), tapHeld_ms);
    await helpers.settled(page);
    await page.waitForFunction(() => !Module.pcPage.soundAwake(), null, { timeout: 10000, polling: 50 });
    timeline = await pressTimeline(page, session, helpers, answer);
  }
  await context.close();
  const what = `a ${tapHeld_ms} ms tap on question 2's right answer, the sound asleep`;
  const up = timeline.findIndex((event) => event.what === "up");
  const tones = timeline.slice(0, up < 0 ? timeline.length : up).filter((event) => event.what === "tone");
  const reached_ms = tones.length > 0 ? (tones[tones.length - 1].step - tones[0].step) * step_ms : null;
  const order = `${tones.length} tones before the release, the last ${reached_ms === null ? "-" : reached_ms.toFixed(0)} ms into the tune`;
  if (up < 0) failures.push(`${what}: no release reached the page`);
  else if (tones.length === 0) failures.push(`${what}: the tune began only at the release`);
  else if (reached_ms <= firstRendering_ms) failures.push(`${what}: the tune stood still until the release (${order})`);
  else console.log(`${what}: the tune began and went on before the release (${order})`);
  return failures;
}

module.exports = { checkHeldTouch };
