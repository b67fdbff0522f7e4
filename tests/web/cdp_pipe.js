// Chromium driven straight over its DevTools pipe, with no automation layer between: a page
// opened this way is hidden when another tab comes to the front, as a player's would be
// (the automation layer keeps every page it drives shown). Messages are JSON, each ended by
// a NUL byte, on file descriptors 3 (to the browser) and 4 (from it).
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

const clickHeld_ms = 80;

// A browser on a fresh profile; `send(method, params, sessionId)` answers with the result.
async function launchPiped(executable, args) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pcquiz-cdp-"));
  const child = spawn(executable, ["--remote-debugging-pipe", `--user-data-dir=${profile}`, ...args, "about:blank"], {
    stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"],
  });
  const toBrowser = child.stdio[3];
  toBrowser.on("error", () => {});  // a browser gone: the exit below says so
  const waiting = new Map();
  let nextId = 1;
  let buffer = "";
  child.stdio[4].on("data", (chunk) => {
    buffer += chunk.toString("utf8");
    for (let end = buffer.indexOf("\0"); end >= 0; end = buffer.indexOf("\0")) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      const answer = waiting.get(message.id);
      if (!answer) continue;
      waiting.delete(message.id);
      if (message.error) answer.reject(new Error(`${message.error.message}`));
      else answer.resolve(message.result);
    }
  });
  // A browser that ends (or never starts) answers nothing more.
  let gone = null;
  const exited = new Promise((resolve) => {
    const end = (why) => {
      gone = new Error(`the browser ended: ${why}`);
      for (const answer of waiting.values()) answer.reject(gone);
      waiting.clear();
      resolve();
    };
    child.once("exit", (code, signal) => end(signal || `status ${code}`));
    child.once("error", (error) => end(error.message));
  });
  const send = (method, params = {}, sessionId = undefined) =>
    new Promise((resolve, reject) => {
      if (gone) return reject(gone);
      const id = nextId++;
      waiting.set(id, { resolve, reject });
      toBrowser.write(JSON.stringify({ id, method, params, sessionId }) + "\0");
    });
  const close = async () => {
    await Promise.race([send("Browser.close").catch(() => {}), exited]);
    await exited;
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { send, close };
}

// A tab showing a program's page at `url`: expressions evaluated in it, the player's pointer
// and clicks in driver units, and another tab brought in front of it and taken away again.
async function openTab(browser, url) {
  const { targetId } = await browser.send("Target.createTarget", { url });
  const { sessionId } = await browser.send("Target.attachToTarget", { targetId, flatten: true });
  const evaluate = async (expression) => {
    const { result, exceptionDetails } = await browser.send(
      "Runtime.evaluate",
      { expression, returnByValue: true, awaitPromise: true },
      sessionId,
    );
    if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    return result.value;
  };
  const waitFor = async (expression, timeout_ms) => {
    const end = Date.now() + timeout_ms;
    for (;;) {
      if (await evaluate(`Boolean(${expression})`).catch(() => false)) return;
      if (Date.now() > end) throw new Error(`waited ${timeout_ms} ms for ${expression}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  };
  // The pointer over the middle of the cell or pixel that driver units name.
  let pointer = { x: 0, y: 0 };
  const move = async (x, y) => {
    const place = await evaluate(`(() => {
      const box = document.getElementById("picture").getBoundingClientRect();
      const textMode = document.getElementById("screen").width === 720;
      const across = textMode ? (Math.floor(${x} / 8) + 0.5) / 80 : (Math.floor(${x} / 2) + 0.5) / 320;
      const down = textMode ? (Math.floor(${y} / 8) + 0.5) / 25 : (${y} + 0.5) / 200;
      return { x: box.x + across * box.width, y: box.y + down * box.height };
    })()`);
    pointer = place;
    await browser.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: place.x, y: place.y }, sessionId);
  };
  // A player's button stays down a little while, however quickly it is let up.
  let downAt_ms = 0;
  const button = async (down) => {
    if (!down) await new Promise((resolve) => setTimeout(resolve, Math.max(0, downAt_ms + clickHeld_ms - Date.now())));
    else downAt_ms = Date.now();
    const type = down ? "mousePressed" : "mouseReleased";
    await browser.send(
      "Input.dispatchMouseEvent",
      { type, x: pointer.x, y: pointer.y, button: "left", buttons: down ? 1 : 0, clickCount: 1 },
      sessionId,
    );
  };
  const click = async (x, y) => {
    await move(x, y);
    await button(true);
    await button(false);
  };
  // A click on the page's element `selector` (a button beside the picture).
  const clickElement = async (selector) => {
    const place = await evaluate(`(() => {
      const box = document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    })()`);
    pointer = place;
    await browser.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: place.x, y: place.y }, sessionId);
    await button(true);
    await button(false);
  };
  let other = null;
  const hide = async () => {
    other = await browser.send("Target.createTarget", { url: "about:blank", newWindow: false, background: false });
  };
  const show = async () => {
    await browser.send("Target.activateTarget", { targetId });
    if (other) await browser.send("Target.closeTarget", { targetId: other.targetId });
    other = null;
  };
  return { evaluate, waitFor, move, button, click, clickElement, hide, show };
}

module.exports = { launchPiped, openTab };
