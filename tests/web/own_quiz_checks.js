// A quiz of the player's own in Plumwick's page: a file dropped on the page plays as
// `plumw10 --bank FILE` plays it headless, and is kept for "Play again"; the site's example by
// its address (?bank=); a file the checker refuses shows its lines in the page's panel, a CSV
// file the page says it cannot read, an address on another site is refused.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const script = path.join(__dirname, "own_quiz.script");
const siteQuiz = "quiz/plumw10-quiz.txt";
const brokenQuiz = '1,"One?"\n"a"\n"b"\n"c"\n"d"\n"e"\n"x"\n3,"Three?"\n"a"\n"b"\n"c"\n"d"\n"a"\n"x"\n-99\n';
const brokenLines = "quiz.txt:6:2: the right answer must be a, b, c or d, not 'e'\nquiz.txt:8:1: question 2 is missing\n";

function recordHeadless(native, bank) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), "pcquiz-web-own-quiz-"));
  execFileSync(path.join(native, "plumw10", "plumw10"), ["--headless", script, "--out", out, "--bank", bank], {
    stdio: "inherit",
  });
  return out;
}

// A file dropped on the page as a player drops one: the page starts afresh with it.
async function drop(page, name, text) {
  await Promise.all([
    page.waitForNavigation(),
    page.evaluate(
      ({ name, text }) => {
        const files = new DataTransfer();
        files.items.add(new File([text], name, { type: "text/plain" }));
        document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: files, bubbles: true, cancelable: true }));
      },
      { name, text },
    ),
  ]);
}

async function clickAt(page, helpers, x, y) {
  const point = await helpers.pointOf(page, x, y);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await page.waitForTimeout(helpers.clickHeld_ms);
  await page.mouse.up();
  await helpers.settled(page);
}

async function panelLines(page) {
  await page.waitForSelector("#quizlines", { timeout: 30000 });
  return page.locator("#quizlines").textContent();
}

async function checkOwnQuiz(browser, url, helpers, site, native) {
  const failures = [];
  const snaps = recordHeadless(native, path.join(site, siteQuiz));
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  try {
    const page = await context.newPage();
    page.on("pageerror", (error) => failures.push(`own quiz: page error: ${error.message}`));
    await page.goto(`${url}plumw10.html`);
    await helpers.settled(page);
    await drop(page, "plumw10-quiz.txt", fs.readFileSync(path.join(site, siteQuiz), "latin1"));
    await helpers.settled(page);
    await helpers.checkSnap(page, snaps, "opening", "own quiz: the dropped file's opening page", failures);
    await clickAt(page, helpers, 16, 160);
    await helpers.checkSnap(page, snaps, "question1", "own quiz: its first question", failures);
    await clickAt(page, helpers, 576, 168);
    await page.waitForFunction(() => Module.pcPage.ended, null, { timeout: 30000 });
    await Promise.all([page.waitForNavigation(), page.click("#again")]);
    await helpers.settled(page);
    await helpers.checkSnap(page, snaps, "opening", 'own quiz: "Play again" keeps it', failures);

    await drop(page, "quiz.txt", brokenQuiz);
    const lines = await panelLines(page);
    if (lines !== brokenLines) failures.push(`own quiz: the panel shows ${JSON.stringify(lines)}, not the checker's lines`);
    await drop(page, "quiz.csv", "question,a,b,c,d,answer,explanation\n");
    const csv = await panelLines(page);
    if (!csv.includes("quiz.csv:1:1: this build reads no CSV files: give the quiz as bank text"))
      failures.push(`own quiz: a CSV file shows ${JSON.stringify(csv)}`);
    await Promise.all([page.waitForNavigation(), page.click("#quizbuiltin")]);
    await helpers.settled(page);
    if (await page.evaluate(() => Module.pcPage.refusal !== null)) failures.push("own quiz: the built-in quiz is refused");

    // By address: the site's own example, and nothing from elsewhere.
    const byAddress = await context.newPage();
    await byAddress.goto(`${url}plumw10.html?bank=${siteQuiz}`);
    await helpers.settled(byAddress);
    await helpers.checkSnap(byAddress, snaps, "opening", "own quiz: ?bank= the site's example", failures);
    await byAddress.goto(`${url}plumw10.html?bank=http://example.org/quiz.txt`);
    const elsewhere = await panelLines(byAddress);
    if (elsewhere !== "http://example.org/quiz.txt: only a quiz on this site plays here")
      failures.push(`own quiz: another site's address shows ${JSON.stringify(elsewhere)}`);
  } finally {
    await context.close();
  }
  if (failures.length === 0) {
    console.log("own quiz: a dropped file and the site's example play as headless, the checker's lines show in the panel");
    fs.rmSync(snaps, { recursive: true, force: true });
  }
  return failures;
}

module.exports = { checkOwnQuiz };
