// Debian's Chromium, headless, as the web tests and the web benchmark drive it.
"use strict";
const { chromium } = require("playwright-core");

// As root (CI) Chromium will not start with its sandbox: the pages are our own site on
// 127.0.0.1. Its shared memory in /tmp, not /dev/shm: a container's /dev/shm is often too
// small for it. Sound only after a press, as for a player.
function launchArgs() {
  return [
    ...(process.getuid?.() === 0 ? ["--no-sandbox"] : []),
    "--disable-dev-shm-usage",
    "--autoplay-policy=user-gesture-required",
  ];
}

function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: launchArgs(),
  });
}

module.exports = { launchBrowser, launchArgs };
