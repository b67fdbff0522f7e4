// Snarlgate's pages build up in the page at the machine's pace, as in the window: while a
// question page, the warm-up riddle and a text page are drawn, the picture the browser paints
// at each of its animation frames is kept, and the pictures must be several, coming nearer the
// finished page one after another, the last the headless run's snapshot of it.
"use strict";
const path = require("path");
const fs = require("fs");
const { playScriptFile } = require("./page_script.js");

const script = path.join(__dirname, "snarlgt_build.script");
// The snaps whose page is watched as it builds (each drawn in a quarter of a second or more).
const watched = ["question1", "riddle", "riddle_page_01"];
// A page that takes a quarter of a second is seen in this many pictures at least (15 frames
// of the display go by meanwhile).
const fewestPictures = 5;
// Pixels a picture may be further from the finished page than the one before, once the old
// page is cleared away: the program paints over a little of what it drew.
const greatestStepBack = (320 * 200) / 100;

// Installed in the page once the program waits: at each animation frame, when the program
// put a new picture on the canvas since the frame before, the canvas as the frame paints it.
function watchFrames() {
  const watch = { presents: 0, seen: 0, pictures: [] };
  window.buildUpWatch = watch;
  const present = Module.pcPage.present;
  Module.pcPage.present = function () {
    ++watch.presents;
    return present.apply(this, arguments);
  };
  const canvas = document.getElementById("screen");
  const frame = () => {
    if (watch.presents !== watch.seen) {
      watch.seen = watch.presents;
      watch.pictures.push(canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data);
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

// The pictures painted since the last call, as each one's count of pixels that differ from
// the canvas now (the finished page), and how many of them differ from the one before.
function takePictures() {
  const watch = window.buildUpWatch;
  const canvas = document.getElementById("screen");
  const now = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
  const differing = (a, b) => {
    let count = 0;
    for (let i = 0; i < a.length; i += 4)
      if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) ++count;
    return count;
  };
  const pictures = watch.pictures;
  watch.pictures = [];
  let distinct = 0;
  for (let i = 0; i < pictures.length; ++i) if (i === 0 || differing(pictures[i], pictures[i - 1]) > 0) ++distinct;
  return { distinct, fromFinished: pictures.map((picture) => differing(picture, now)) };
}

// Plays the script on a fresh page and checks the watched pages' pictures.
async function checkBuildUp(browser, url, helpers) {
  const failures = [];
  const snaps = helpers.recordHeadless("snarlgt", script);
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  const page = await context.newPage();
  page.on("pageerror", (error) => failures.push(`pages building up: page error: ${error.message}`));
  const seen = [];
  try {
    await page.goto(`${url}snarlgt.html`);
    await helpers.settled(page);
    await page.evaluate(watchFrames);
    await playScriptFile(page, script, helpers, "pages building up", failures, async (name, where) => {
      // The finished page is the headless run's; the pictures before it show it building.
      await helpers.checkSnap(page, snaps, name, `${where}: snap ${name}`, failures);
      const { distinct, fromFinished } = await page.evaluate(takePictures);
      if (!watched.includes(name)) return;
      const what = `${where}: ${name} was drawn`;
      seen.push(`${name} ${distinct}`);
      if (distinct < fewestPictures) failures.push(`${what} in ${distinct} pictures, not ${fewestPictures} or more`);
      // The old page may first be cleared away (further from the finished page); from then
      // on the pictures come nearer to it, never going back by more than a stroke the
      // program paints over (a hundredth of the picture).
      const peak = fromFinished.indexOf(Math.max(...fromFinished));
      const back = fromFinished.findIndex((count, i) => i > peak && count > fromFinished[i - 1] + greatestStepBack);
      if (back > 0)
        failures.push(
          `${what}: picture ${back + 1} is further from the finished page than the one before ` +
            `(${fromFinished[back]} pixels differ, ${fromFinished[back - 1]} before)`,
        );
      if (fromFinished.length > 0 && fromFinished[fromFinished.length - 1] !== 0)
        failures.push(`${what}: the last picture painted is not the finished page`);
    });
  } finally {
    await context.close();
  }
  if (failures.length === 0) {
    console.log(`pages building up: painted in pictures that come ever nearer the page (${seen.join(", ")})`);
    fs.rmSync(snaps, { recursive: true, force: true });
  }
  return failures;
}

module.exports = { checkBuildUp };
