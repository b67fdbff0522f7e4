// The page played without a mouse and without sight, in Chromium: what a screen reader is
// given (the accessibility tree, read through the DevTools protocol), Tab through the page,
// and both programs played by the keyboard alone. Each check returns its failures as lines.
"use strict";
const fs = require("fs");
const path = require("path");

const root = path.resolve(__dirname, "../..");

// The accessibility tree's nodes that are not ignored, each with its children's ids.
async function accessibilityTree(session) {
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  return new Map(nodes.map((node) => [node.nodeId, node]));
}
const roleOf = (node) => (node.role ? node.role.value : "");
const nameOf = (node) => (node.name ? String(node.name.value) : "");

// The text a screen reader finds in the node named `name` with role `role`: its text's lines
// in order; null when there is no such node.
function textIn(tree, role, name) {
  const region = [...tree.values()].find((node) => roleOf(node) === role && nameOf(node) === name);
  if (!region) return null;
  const lines = [];
  const walk = (node) => {
    if (roleOf(node) === "StaticText") lines.push(nameOf(node));
    else for (const id of node.childIds || []) if (tree.has(id)) walk(tree.get(id));
  };
  walk(region);
  return lines;
}

// Question `number` of a bank: its text, its options and its right answer's letter. Plumwick's:
// a line of number and question, four options, the answer; Snarlgate's first item: four lines
// of question (a blank one " " among them), three options, the answer, three lines of
// explanation.
function plumwickQuestion(number) {
  const lines = fs.readFileSync(path.join(root, "plumw10/bank/questions.txt"), "latin1").split(/\r?\n/);
  const at = lines.findIndex((line) => new RegExp(`^${number}\\s*,`).test(line));
  const unquote = (line) => line.replace(/^[^"]*"|"$/g, "");
  return { text: unquote(lines[at]), options: lines.slice(at + 1, at + 5).map(unquote), answer: unquote(lines[at + 5]) };
}
function snarlgateFirstQuestion() {
  const lines = fs.readFileSync(path.join(root, "snarlgt/bank/items.txt"), "latin1").split(/\r?\n/).map((line) => line.replace(/^"|"$/g, ""));
  const shown = (some) => some.filter((line) => line.trim() !== "");
  return { lines: shown(lines.slice(0, 4)), options: lines.slice(4, 7), answer: lines[7], explanation: shown(lines.slice(8, 11)) };
}

// Words and their order, whatever the lines and blanks.
const words = (text) => text.split(/\s+/).filter((word) => word !== "");
const holds = (lines, text) => ` ${words(lines.join(" ")).join(" ")} `.includes(` ${words(text).join(" ")} `);

// What the page's text region and its news hold now, through the accessibility tree.
async function pageTextNow(page, session, title) {
  const tree = await accessibilityTree(session);
  return {
    lines: textIn(tree, "region", `${title}'s page as text`) || [],
    news: await page.evaluate(() => Module.pcPage.textNews),
  };
}

// Tab on the picture until the keyboard pointer is on the place named `name`: each Tab names
// the place it went to. Past the last place the focus goes round the page's controls and back
// to the picture, whose next Tab is its first place again. False when the place never came.
async function tabTo(page, name, helpers) {
  const onPicture = () => page.evaluate(() => document.activeElement.id === "picture");
  for (let tabs = 0; tabs < 30; ++tabs) {
    const named = await page.evaluate(() => Module.pcPage.placesNamed.length);
    await page.keyboard.press("Tab");
    if (!(await onPicture())) continue;
    if (!(await page.evaluate((before) => Module.pcPage.placesNamed.length > before, named))) {
      // The focus has just come back to the picture.
      if (tabs > 0) continue;
    }
    await page.waitForFunction((before) => Module.pcPage.placesNamed.length > before, named, { timeout: 5000 });
    await helpers.settled(page);
    if ((await page.evaluate(() => Module.pcPage.placesNamed[Module.pcPage.placesNamed.length - 1])) === name) return true;
  }
  return false;
}

// A click by the keyboard: Space on the place the pointer is on, the program then waiting again.
async function spaceOn(page, name, helpers, what, failures) {
  if (!(await tabTo(page, name, helpers))) {
    failures.push(`${what}: Tab on the picture does not come to "${name}"`);
    return false;
  }
  await page.keyboard.press(" ");
  await page.waitForTimeout(150);
  await helpers.settled(page);
  return true;
}

// From the page's start Tab reaches the picture, cycles its click places and goes on to every
// control of the page, each with a name and its focus seen; and past the last it comes round
// to the picture again: the keyboard is never kept anywhere.
async function checkTabOrder(page, session, failures) {
  const before = failures.length;
  const controls = await page.evaluate(() =>
    [...document.querySelectorAll("button, a[href], input, [tabindex]")]
      .filter((element) => element.offsetParent !== null || element === document.getElementById("picture"))
      .map((element) => element.id || element.textContent),
  );
  const reached = [];
  let pictureTabs = 0;
  for (let tabs = 0; tabs < 40; ++tabs) {
    await page.keyboard.press("Tab");
    const focus = await page.evaluate(() => {
      const element = document.activeElement;
      const style = getComputedStyle(element);
      return {
        id: element.id || (element === document.body ? "BODY" : element.textContent),
        body: element === document.body,
        ring: style.outlineStyle !== "none" && parseFloat(style.outlineWidth) >= 2 && element.matches(":focus-visible"),
      };
    });
    if (!focus.ring && !focus.body) failures.push(`Tab order: ${focus.id} has the focus with no ring to show it`);
    if (focus.id === "picture") ++pictureTabs;
    if (reached.length > 0 && focus.id === "picture" && reached[reached.length - 1] !== "picture") break;
    if (reached[reached.length - 1] !== focus.id) reached.push(focus.id);
  }
  const missed = controls.filter((id) => !reached.includes(id));
  if (reached[0] !== "picture") failures.push(`Tab order: the first Tab goes to ${reached[0]}, not the picture`);
  if (missed.length > 0) failures.push(`Tab order: Tab never reaches ${missed.join(", ")} (reached ${reached.join(", ")})`);
  const places = await page.evaluate(() => new Set(Module.pcPage.placesNamed).size);
  if (pictureTabs < 2 || places < 1) failures.push(`Tab order: the picture kept ${pictureTabs} Tabs and named ${places} places`);
  // Every control a screen reader finds has a name; the picture says what it is and how it is played.
  const tree = await accessibilityTree(session);
  for (const node of tree.values())
    if (!node.ignored && ["button", "link", "textbox"].includes(roleOf(node)) && nameOf(node).trim() === "")
      failures.push(`Tab order: a ${roleOf(node)} has no name`);
  const picture = [...tree.values()].find((node) => roleOf(node) === "application");
  const help = picture && picture.description ? String(picture.description.value) : "";
  if (!picture || !/screen/.test(nameOf(picture)) || !/Tab/.test(help) || !/Space clicks/.test(help))
    failures.push(`Tab order: the picture is ${picture ? `"${nameOf(picture)}" (${help})` : "not found"}, not a screen with its keys told`);
  if (failures.length === before)
    console.log(`Tab order: the picture (${pictureTabs} Tabs, ${places} places), then ${reached.slice(1).join(", ")}, each named, the focus seen`);
}

// Plumwick by the keyboard alone from its opening page to question 3 answered: the page's text
// region holds each question with its options, and after each answer the verdict and the
// score, both among the lines the change put in (what a screen reader reads out).
async function playPlumwick(page, session, helpers, failures) {
  const before = failures.length;
  for (let number = 1; number <= 3; ++number) {
    const what = `Plumwick by keyboard, question ${number}`;
    if (!(await spaceOn(page, "next", helpers, what, failures))) return;
    const question = plumwickQuestion(number);
    const shown = await pageTextNow(page, session, "Plumwick");
    if (!holds(shown.lines, `${number}. ${question.text}`) || !question.options.every((option, i) => holds(shown.lines, `${"abcd"[i]} ${option}`)))
      failures.push(`${what}: the page's text is ${JSON.stringify(shown.lines)}, without its question and options`);
    if (!(await spaceOn(page, question.answer, helpers, what, failures))) return;
    const answered = await pageTextNow(page, session, "Plumwick");
    // The question stays on the page and is not read out again; the score's heading stays
    // from the answer before; the verdict and the score are news.
    if (holds(answered.news, `a ${question.options[0]}`)) failures.push(`${what}: the answer's news reads the question out again`);
    if (!holds(answered.lines, "Progressive score")) failures.push(`${what}: after the answer the page's text has no score`);
    for (const wanted of ["CORRECT", `Correct ${number} Wrong 0`])
      if (!holds(answered.lines, wanted) || !holds(answered.news, wanted))
        failures.push(`${what}: after the answer the page's text and its news (${JSON.stringify(answered.news)}) lack "${wanted}"`);
  }
  if (failures.length === before) console.log("Plumwick by keyboard: to question 3 answered, each question, verdict and score in the page's text");
}

// Snarlgate by the keyboard alone: its intro, "next" into question 1 (its text and options in
// the page's text), the right answer and its verdict, "next" on.
async function playSnarlgate(page, session, helpers, failures) {
  const before = failures.length;
  const what = "Snarlgate by keyboard";
  await page.keyboard.press("Tab");
  if (!(await spaceOn(page, "next", helpers, what, failures))) return;
  const question = snarlgateFirstQuestion();
  const shown = await pageTextNow(page, session, "Snarlgate");
  if (![...question.lines, ...question.options.map((option, i) => `${"abc"[i]} ${option}`)].every((line) => holds(shown.lines, line)))
    failures.push(`${what}: question 1's page text is ${JSON.stringify(shown.lines)}, without its question and options`);
  if (!(await spaceOn(page, question.answer, helpers, what, failures))) return;
  // The program draws its verdict as a tick or a cross; in words it gives the answer and why.
  const answered = await pageTextNow(page, session, "Snarlgate");
  for (const wanted of [`Answer: ${question.answer}`, ...question.explanation])
    if (!holds(answered.lines, wanted) || !holds(answered.news, wanted))
      failures.push(`${what}: after the answer the page's text and its news (${JSON.stringify(answered.news)}) lack "${wanted}"`);
  const verdict = answered.news.join(" ");
  if (!(await spaceOn(page, "next", helpers, what, failures))) return;
  const next = await pageTextNow(page, session, "Snarlgate");
  if (holds(next.lines, question.lines[0])) failures.push(`${what}: after "next" the page's text is question 1's still`);
  if (failures.length === before) console.log(`${what}: question 1 in the page's text, answered (${JSON.stringify(verdict)}), and "next"`);
}

// F9 on the page: speech on, the browser's speech service handed the intro's text whole; the
// program never sees the key.
async function speechOn(page, failures) {
  await page.keyboard.press("F9");
  const state = await page.evaluate(() => ({ on: Module.pcPage.speaking, spoken: Module.pcPage.spoken.slice() }));
  if (!state.on || state.spoken.length !== 1 || !holds(state.spoken, "All of these questions are meant to trick you."))
    failures.push(`Speech: F9 on the intro handed over ${JSON.stringify(state.spoken)}, speech ${state.on ? "on" : "off"}`);
}

// After Snarlgate's play with speech on: the place "next", question 1 and the answer were each
// handed over as they came; F9 again stops speech, and a place named then is not said.
async function speechHeard(page, failures) {
  const before = failures.length;
  const question = snarlgateFirstQuestion();
  const spoken = await page.evaluate(() => Module.pcPage.spoken.slice());
  for (const wanted of ["next", question.lines[0], `Answer: ${question.answer}`])
    if (!spoken.some((text) => holds([text], wanted)))
      failures.push(`Speech: "${wanted}" was never handed over: ${JSON.stringify(spoken)}`);
  await page.keyboard.press("F9");
  const after = await page.evaluate(() => {
    Module.pcPage.namePlace("a");
    return { on: Module.pcPage.speaking, count: Module.pcPage.spoken.length };
  });
  if (after.on || after.count !== spoken.length)
    failures.push(`Speech: after F9 again speech is ${after.on ? "on" : "off"}, ${after.count - spoken.length} more handed over`);
  if (failures.length === before)
    console.log(`Speech: F9 said the intro, then ${spoken.length - 1} texts as they came (the place, question 1, the answer), and F9 stopped it`);
}

// Both programs without the mouse: Plumwick's page walked through by Tab and played to question
// 3 answered; Snarlgate's intro to question 1 answered and "next", speaking (F9).
async function checkAccess(browser, url, helpers, program) {
  const failures = [];
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  try {
    const page = await context.newPage();
    page.on("pageerror", (error) => failures.push(`${program} by keyboard: page error: ${error.message}`));
    const session = await context.newCDPSession(page);
    await page.goto(`${url}${program}.html`);
    await helpers.settled(page);
    if (program === "plumw10") {
      await checkTabOrder(page, session, failures);
      await playPlumwick(page, session, helpers, failures);
    } else {
      await speechOn(page, failures);
      await playSnarlgate(page, session, helpers, failures);
      await speechHeard(page, failures);
    }
  } finally {
    await context.close();
  }
  return failures;
}

module.exports = { checkAccess };
