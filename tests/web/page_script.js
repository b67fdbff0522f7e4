// A program's script (tests/web/*.script) played on a playwright page with the mouse and the
// keyboard, as a player would, for the checks that play one by itself: "click", "move",
// "down", "up", "key", "type", "idle" (until the program waits for the player) and "snap"
// (the same, then `onSnap(name, where)`). Failures are pushed as lines.
"use strict";
const fs = require("fs");
const path = require("path");

const keyNames = { enter: "Enter", esc: "Escape", backspace: "Backspace", tab: "Tab", space: " " };

async function playScriptFile(page, file, helpers, label, failures, onSnap = async () => {}) {
  for (const [index, text] of fs.readFileSync(file, "utf8").split("\n").entries()) {
    const line = text.trim();
    if (line === "" || line.startsWith("#")) continue;
    const [command, ...words] = line.split(/\s+/);
    const where = `${label}: ${path.basename(file)}:${index + 1}`;
    if (command === "click" || command === "move") {
      const point = await helpers.pointOf(page, Number(words[0]), Number(words[1]));
      await page.mouse.move(point.x, point.y);
      if (command === "click") {
        await page.mouse.down();
        await page.waitForTimeout(helpers.clickHeld_ms);
        await page.mouse.up();
      }
    } else if (command === "down") await page.mouse.down();
    else if (command === "up") {
      await page.waitForTimeout(helpers.clickHeld_ms);
      await page.mouse.up();
    } else if (command === "key") await page.keyboard.press(keyNames[words[0].toLowerCase()] || words[0]);
    else if (command === "type") await page.keyboard.type(line.slice("type ".length), { delay: 60 });
    else if (command === "idle") await helpers.settled(page);
    else if (command === "snap") {
      await helpers.settled(page);
      await onSnap(words[0], where);
    } else failures.push(`${where}: ${command} is not played here`);
  }
}

module.exports = { playScriptFile };
