// The page's own controls in Chromium, around the programs' scripts (run_web_tests.js): full
// screen (its button, Alt+Enter, Esc), the key row of a page with no fine pointer, Print and
// Save on a printout, and "Play again" at the end. Each check returns its failures as lines.
"use strict";
const fs = require("fs");
const path = require("path");

// The key row's label for a script's key name or a typed character.
const rowLabels = { enter: "Enter", esc: "Esc", backspace: "\u2190" };

// Plays a script's "key NAME" or "type TEXT" on the key row, a tap a key, as a phone's player
// does; a key the row lacks is a failure.
async function typeOnKeyRow(page, command, text, where, failures) {
  const labels = command === "key" ? [rowLabels[text.toLowerCase()] || text] : text.split("");
  for (const label of labels) {
    const key = page.locator("#keys button", { hasText: new RegExp(`^${label.replace(/[.\\]/g, "\\$&")}$`) });
    if ((await key.count()) !== 1) {
      failures.push(`${where}: the key row has no key "${label}"`);
      continue;
    }
    const box = await key.boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForTimeout(60);
  }
}

// On a phone a prompt raises the phone's own keyboard: while the program reads a line the
// page's text field is shown with the focus. A script's "type TEXT" is put in it as a phone's
// keyboard does (text inserted, no keys), first a wrong letter that the keyboard's correction
// then replaces by TEXT, so the program is given the letter, its Backspace and TEXT; "key
// Enter" is the field's Enter. Once the line is read the field is gone.
async function typeInPromptField(page, command, text, helpers, where, failures) {
  const field = page.locator("#prompt");
  if (!(await field.isVisible()) || !(await field.evaluate((input) => document.activeElement === input))) {
    failures.push(`${where}: the program reads a line and the page's text field is not raised`);
    return;
  }
  if (command === "type") {
    await page.keyboard.insertText("d");
    await page.waitForTimeout(60);
    await field.evaluate((input) => input.select());
    await page.keyboard.insertText(text);
    return;
  }
  await field.press(text === "enter" ? "Enter" : text);
  await helpers.settled(page);
  if (await field.isVisible()) failures.push(`${where}: the line is read and the page's text field is still shown`);
}
async function promptFieldShown(page) {
  return page.locator("#prompt").isVisible();
}

// Where the picture is and how it is drawn: its box on the page, the canvas the page scales
// from, the native picture's size, the room it has (its area) and the full-screen element, the host's repeats
// for the box's size in device pixels.
function pictureState(page) {
  return page.evaluate(() => {
    const shown = document.getElementById("picture");
    const backing = document.getElementById("screen");
    const box = shown.getBoundingClientRect();
    const area = shown.parentElement;
    const ratio = window.devicePixelRatio || 1;
    return {
      full: document.fullscreenElement ? document.fullscreenElement.id || document.fullscreenElement.tagName : null,
      box: { width: box.width, height: box.height },
      area: { width: area.clientWidth, height: area.clientHeight },
      canvas: { width: shown.width, height: shown.height },
      native: { width: backing.width, height: backing.height },
      across: Module._pc_page_prescale_columns(backing.width, Math.round(box.width * ratio)),
      down: Module._pc_page_prescale_rows(backing.height, Math.round(box.height * ratio)),
    };
  });
}

// The picture fills the page (or the screen) at 4:3, as large as fits, drawn from whole repeats
// of the native pixels by the host's rule.
function layoutFaults(state, room) {
  const faults = [];
  const { box, canvas, native } = state;
  if (Math.abs(box.width * 3 - box.height * 4) > 4) faults.push(`the picture is ${box.width} x ${box.height}, not 4:3`);
  if (box.width > room.width + 0.5 || box.height > room.height + 0.5) faults.push(`the picture is larger than ${room.width} x ${room.height}`);
  if (box.width < room.width - 1 && box.height < room.height - 1)
    faults.push(`the picture (${box.width} x ${box.height}) does not fill ${room.width} x ${room.height}`);
  if (canvas.width !== native.width * state.across || canvas.height !== native.height * state.down)
    faults.push(
      `the picture is scaled from ${canvas.width} x ${canvas.height}, not the host's ` +
        `${state.across} x ${state.down} repeats of ${native.width} x ${native.height}`,
    );
  return faults;
}

async function untilFullScreen(page, id) {
  await page.waitForFunction((wanted) => (document.fullscreenElement ? document.fullscreenElement.id : null) === wanted, id, {
    timeout: 5000,
  });
  // The page lays the picture out again at the full-screen change's resize.
  await page.waitForTimeout(100);
}

// Full screen on a page with a mouse: the button and Alt+Enter give the picture's area the
// whole screen, the picture 4:3 and sharp there; Esc and Alt+Enter leave it; clicks in it reach
// the program (the snaps are the headless run's); a printout leaves it for its panel. The key row is absent.
async function checkFullScreen(browser, url, helpers) {
  const failures = [];
  const snaps = helpers.recordHeadless("plumw10", path.join(__dirname, "plumw10.script"));
  const context = await browser.newContext({ viewport: { width: 1000, height: 750 } });
  const page = await context.newPage();
  page.on("pageerror", (error) => failures.push(`full screen: page error: ${error.message}`));
  try {
    await page.goto(`${url}plumw10.html`);
    await helpers.settled(page);
    if (await page.locator("#keys").isVisible()) failures.push("full screen: a page with a mouse shows the key row");
    const windowed = await pictureState(page);
    for (const fault of layoutFaults(windowed, windowed.area)) failures.push(`full screen, before: ${fault}`);
    const screen = await page.evaluate(() => ({ width: screen.width, height: screen.height }));
    const steps = [
      { what: "the button", act: () => page.click("#fullscreen"), full: "area" },
      { what: "Esc", act: () => page.keyboard.press("Escape"), full: null },
      { what: "Alt+Enter", act: () => page.keyboard.press("Alt+Enter"), full: "area" },
      { what: "Alt+Enter again", act: () => page.keyboard.press("Alt+Enter"), full: null },
      { what: "Alt+Enter a third time", act: () => page.keyboard.press("Alt+Enter"), full: "area" },
    ];
    for (const step of steps) {
      await step.act();
      await untilFullScreen(page, step.full);
      const state = await pictureState(page);
      const room = step.full ? screen : windowed.area;
      for (const fault of layoutFaults(state, room)) failures.push(`full screen, after ${step.what}: ${fault}`);
      if (!step.full && (state.box.width !== windowed.box.width || state.box.height !== windowed.box.height))
        failures.push(`full screen, after ${step.what}: the picture is not back at ${windowed.box.width} x ${windowed.box.height}`);
    }
    // In full screen the picture takes the player's clicks: "next", the answer "b", "copy" (the
    // snaps the headless run's); the printout's panel then leaves full screen, to be seen.
    const clicks = [
      { x: 16, y: 160, snap: "question1" },
      { x: 32, y: 48, snap: "right" },
      { x: 416, y: 168, snap: "copied" },
    ];
    for (const click of clicks) {
      const point = await helpers.pointOf(page, click.x, click.y);
      await page.mouse.move(point.x, point.y);
      await page.mouse.down();
      await page.waitForTimeout(helpers.clickHeld_ms);
      await page.mouse.up();
      await helpers.settled(page);
      await helpers.checkSnap(page, snaps, click.snap, `full screen: a click at ${click.x}, ${click.y}`, failures);
    }
    await untilFullScreen(page, null).catch(() => failures.push("full screen: the printout's panel opens behind it"));
    if (!(await page.locator("#printtext").isVisible())) failures.push("full screen: after it the printout's panel is not shown");
    const beside = await pictureState(page);
    for (const fault of layoutFaults(beside, beside.area)) failures.push(`full screen, left for the printout: ${fault}`);
  } finally {
    await context.close();
  }
  if (failures.length === 0) {
    console.log("full screen: in by the button and Alt+Enter, out by Esc, Alt+Enter and a printout; the picture 4:3 and sharp, clicks in it");
    fs.rmSync(snaps, { recursive: true, force: true });
  }
  return failures;
}

// A page with no fine pointer shows the key row, and its full screen (a tap on the button,
// which stays there as the way back) takes the row along; the picture fits what is left.
async function checkKeyRowShown(page, what, failures) {
  const labels = await page.locator("#keys button").allTextContents();
  const wanted = ["0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", "Enter", "\u2190", "Esc", "j"];
  if (!(await page.locator("#keys").isVisible()) || labels.join(" ") !== wanted.join(" "))
    failures.push(`${what}: the key row shows ${JSON.stringify(labels)}, not ${JSON.stringify(wanted)}`);
  const fullScreen = async () => page.evaluate(() => (document.fullscreenElement ? document.fullscreenElement.tagName : null));
  await page.tap("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 }).catch(() => {});
  await page.waitForTimeout(100);
  const state = await pictureState(page);
  if ((await fullScreen()) !== "BODY" || !(await page.locator("#keys").isVisible()))
    failures.push(`${what}: full screen is ${await fullScreen()}, not the page with its key row`);
  for (const fault of layoutFaults(state, state.area)) failures.push(`${what}, in full screen: ${fault}`);
  await page.tap("#fullscreen");
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 }).catch(() => {});
  if ((await fullScreen()) !== null) failures.push(`${what}: the button does not leave full screen`);
}

// The printout panel's Save gives the panel's text as a file; Print prints the page, whose
// print style shows that text alone. `expected`: the headless run's printout as the page shows
// it, characters past ASCII as "?".
async function checkPrintPanel(page, program, expected, what, failures) {
  const before = failures.length;
  const shown = await page.locator("#printtext").textContent();
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#save")]);
  const saved = fs.readFileSync(await download.path(), "utf8");
  if (download.suggestedFilename() !== `${program}-printout.txt`)
    failures.push(`${what}: Save names the file ${download.suggestedFilename()}`);
  if (saved !== shown) failures.push(`${what}: the saved file is not the panel's text`);
  else if (saved.replace(/[^\x00-\x7f]/g, "?") !== expected) failures.push(`${what}: the saved file is not the headless run's printout`);
  // Print asks the browser to print this page (which shows no dialog when headless).
  await page.evaluate(() => {
    window.printsAsked = 0;
    window.addEventListener("beforeprint", () => ++window.printsAsked, { once: true });
  });
  await page.click("#print");
  if ((await page.evaluate(() => window.printsAsked)) !== 1) failures.push(`${what}: Print does not print the page`);
  // What the print shows: the panel's text, whole, and nothing else of the page.
  await page.emulateMedia({ media: "print" });
  const printed = await page.evaluate(() => {
    const text = document.getElementById("printtext");
    return { text: document.body.innerText, clipped: text.scrollHeight > text.clientHeight + 1 };
  });
  await page.emulateMedia({ media: "screen" });
  if (printed.text.replace(/\n+$/, "") !== shown.replace(/\n+$/, ""))
    failures.push(`${what}: the print shows ${JSON.stringify(printed.text.slice(0, 60))}..., not the panel's text alone`);
  if (printed.clipped) failures.push(`${what}: the print cuts the panel's text short`);
  if (failures.length === before) console.log(`${what}: Save gives the printout, Print prints it alone`);
}

// At the program's end the page still lays its picture out; "Play again" starts the program
// afresh: the opening snap again, the end's controls gone, the files the program left in
// drive C still there.
async function checkPlayAgain(page, helpers, snaps, keptFiles, what, failures) {
  // The last screen is still laid out by the host's rule after the program's end: a smaller page.
  const size = page.viewportSize();
  await page.setViewportSize({ width: Math.round(size.width * 0.7), height: Math.round(size.height * 0.7) });
  await page.waitForTimeout(100);
  const state = await pictureState(page);
  for (const fault of layoutFaults(state, state.area)) failures.push(`${what}: on a smaller page ${fault}`);
  await page.setViewportSize(size);
  await Promise.all([page.waitForEvent("load"), page.click("#again")]);
  await page.waitForFunction(() => Module.pcPage && Module.pcPage.idlePolls > 0, null, { timeout: 30000 });
  if (await page.evaluate(() => Module.pcPage.ended)) failures.push(`${what}: after "Play again" the program has ended`);
  if (await page.locator("#again").isVisible()) failures.push(`${what}: after "Play again" the page still offers it`);
  await helpers.checkSnap(page, snaps, "opening", `${what}: after "Play again"`, failures);
  const files = await page.evaluate(() => Module.pcPage.driveFiles());
  for (const file of keptFiles) {
    const kept = Object.keys(files).find((name) => name.endsWith(`drive_c/${file}`));
    if (kept === undefined || files[kept] !== fs.readFileSync(path.join(snaps, "drive_c", file), "latin1"))
      failures.push(`${what}: after "Play again" drive C has not kept ${file}`);
  }
}

module.exports = { typeInPromptField, promptFieldShown, typeOnKeyRow, checkFullScreen, checkKeyRowShown, checkPrintPanel, checkPlayAgain };
