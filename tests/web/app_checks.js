// The site as an app, in Chromium (run_web_tests.js): each program's page installable (its
// manifest read without errors, nothing missing to install it), both programs playing after
// one visit with the server gone and with the browser offline, a new build replacing the one
// kept (the page says so, and the next start is the new build's page and program alike), the
// program's loading shown in the picture area, and what a browser without WebAssembly or a
// fetch that fails shows. Each check returns its failures as lines.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { chromium } = require("playwright-core");
const { launchArgs } = require("./browser_launch.js");
const { serve } = require("./static_server.js");

const root = path.resolve(__dirname, "../..");
const programs = ["plumw10", "snarlgt"];
// Each program's "next" on its first page, in driver units.
const firstNext = { plumw10: { x: 16, y: 160 }, snarlgt: { x: 40, y: 180 } };

// The program's picture, for telling whether a click changed it.
function pictureNow(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    let sum = 0;
    for (let i = 0; i < data.length; ++i) sum = (sum * 31 + data[i]) >>> 0;
    return `${canvas.width}x${canvas.height}:${sum}`;
  });
}

// The program on `page` starts (it waits for the player) and "next" brings another page.
async function playsOn(page, program, helpers, what, failures) {
  try {
    await helpers.settled(page);
    const before = await pictureNow(page);
    const point = await helpers.pointOf(page, firstNext[program].x, firstNext[program].y);
    await page.mouse.move(point.x, point.y);
    await page.mouse.down();
    await page.waitForTimeout(helpers.clickHeld_ms);
    await page.mouse.up();
    await helpers.settled(page);
    if ((await pictureNow(page)) === before) failures.push(`${what}: ${program}'s "next" changed nothing`);
    else console.log(`${what}: ${program} starts and plays`);
  } catch (error) {
    failures.push(`${what}: ${program} did not play (${error.message})`);
  }
}

// Waits until the page is in the hands of a service worker that has kept every file of the
// site's build (its cache holds as many as the site lists).
async function keptWhole(page) {
  await page.waitForFunction(
    async () => {
      if (!navigator.serviceWorker.controller) return false;
      const names = (await caches.keys()).filter((name) => name.startsWith("pcquiz "));
      if (names.length !== 1) return false;
      const text = await (await fetch("sw.js", { cache: "no-store" })).text();
      const listed = Object.keys(JSON.parse(/const files = (\{[^}]*\});/.exec(text)[1])).length;
      return (await (await caches.open(names[0])).keys()).length === listed;
    },
    null,
    { timeout: 30000, polling: 100 },
  );
}

// A server that can be stopped at once, connections and all, and started again on its port.
async function stoppableServer(folder, port = 0) {
  const served = await serve(folder, port);
  return {
    url: served.url,
    port: served.server.address().port,
    stop: () =>
      new Promise((resolve) => {
        served.server.close(resolve);
        served.server.closeAllConnections();
      }),
  };
}

// Installable: for each program's page, in a profile of its own (an off-the-record one never
// installs), DevTools reads its manifest with no errors and finds nothing missing.
async function checkInstallable(url) {
  const failures = [];
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "pcquiz-install-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: launchArgs(),
  });
  try {
    for (const program of programs) {
      const page = await context.newPage();
      await page.goto(`${url}${program}.html`);
      const session = await context.newCDPSession(page);
      const manifest = await session.send("Page.getAppManifest");
      if (!manifest.url.endsWith(`${program}.webmanifest`)) failures.push(`${program}: the page's manifest is ${manifest.url}`);
      for (const error of manifest.errors) failures.push(`${program}: the manifest: ${error.message}`);
      const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
      for (const error of installabilityErrors)
        failures.push(`${program}: not installable: ${error.errorId} ${error.errorArguments.map((a) => a.value).join(" ")}`);
      // The link preview's picture and the page's icon are the site's own PNG files.
      for (const selector of ['meta[property="og:image"]', 'link[rel="icon"]']) {
        const address = await page.evaluate((s) => {
          const element = document.querySelector(s);
          return element ? new URL(element.content || element.href, location.href).href : null;
        }, selector);
        const answer = address && (await page.request.get(address));
        if (!answer || answer.status() !== 200 || answer.headers()["content-type"] !== "image/png")
          failures.push(`${program}: ${selector} names no PNG of the site (${address})`);
      }
      if (failures.length === 0) console.log(`${program}: installable, its manifest without errors`);
      await page.close();
    }
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  return failures;
}

// After one visit, with the server stopped, both programs start and play, and so they do
// with the browser offline.
async function checkOffline(browser, site, helpers) {
  const failures = [];
  const server = await stoppableServer(site);
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  try {
    const page = await context.newPage();
    page.on("pageerror", (error) => failures.push(`offline: page error: ${error.message}`));
    await page.goto(`${server.url}plumw10.html`);
    await helpers.settled(page);
    await keptWhole(page);
    await server.stop();
    for (const program of programs) {
      await page.goto(`${server.url}${program}.html`);
      await playsOn(page, program, helpers, "with the server stopped", failures);
    }
    await context.setOffline(true);
    await page.goto(server.url);
    if (!(await page.locator('a[href="snarlgt.html"]').isVisible())) failures.push("offline: the site's first page is not shown");
    await page.click('a[href="snarlgt.html"]');
    await playsOn(page, "snarlgt", helpers, "offline", failures);
    // A page address with a query is still the build's page, and a file the build does not
    // list is not there.
    await page.goto(`${server.url}plumw10.html?bank=quiz.txt`);
    await playsOn(page, "plumw10", helpers, "offline, with a query", failures);
    const answered = await page.evaluate(() => fetch("quiz.txt").then((r) => r.status, () => "no answer"));
    if (answered !== "no answer") failures.push(`offline: a file the build does not list was answered (${answered})`);
  } finally {
    await context.close();
    await server.stop().catch(() => {});
  }
  return failures;
}

// The site again as another build: a copy of the site's files with Plumwick's script marked,
// made a site by the build's own step.
function nextBuild(site, top) {
  const files = path.join(top, "files");
  fs.cpSync(path.join(site, "..", "site_files"), files, { recursive: true });
  fs.appendFileSync(path.join(files, "plumw10.js"), '\nwindow.pcquizBuildMark = "next";\n');
  const next = path.join(top, "site");
  const brotli = fs.existsSync("/usr/bin/brotli") ? ["--brotli", "/usr/bin/brotli"] : [];
  execFileSync(
    process.execPath,
    [path.join(root, "web/make_site.js"), files, next, "--pictures", path.join(site, "..", "desktop/icons/site"), "--gzip", "gzip", ...brotli],
    { stdio: ["ignore", "ignore", "inherit"] },
  );
  return next;
}

// The programs' script names a page loads, and whether the marked script ran.
function buildOfPage(page) {
  return page.evaluate(() => ({ script: window.pcLoad && pcLoad.js, marked: window.pcquizBuildMark === "next" }));
}

// One build kept, the server then serving half of the next (its worker must not take over),
// then all of it: the page kept says a new version is ready and goes on as it was; the next
// start is the next build's page and program, and only that build is kept.
async function checkUpdate(browser, site, helpers) {
  const failures = [];
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "pcquiz-update-"));
  const next = nextBuild(site, top);
  let server = await stoppableServer(site);
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  try {
    const page = await context.newPage();
    page.on("pageerror", (error) => failures.push(`update: page error: ${error.message}`));
    await page.goto(`${server.url}plumw10.html`);
    await helpers.settled(page);
    await keptWhole(page);
    const first = await buildOfPage(page);
    // Half of the next build copied: its sw.js, with this build's Plumwick page still there.
    // The next build's worker fails to keep it and the build kept stays, untold of.
    const half = path.join(top, "half");
    fs.cpSync(next, half, { recursive: true });
    for (const name of fs.readdirSync(site).filter((name) => name.startsWith("plumw10.html")))
      fs.copyFileSync(path.join(site, name), path.join(half, name));
    await server.stop();
    server = await stoppableServer(half, server.port);
    const halfKept = await page.evaluate(
      () =>
        new Promise((resolve) =>
          navigator.serviceWorker.getRegistration().then((registration) => {
            registration.addEventListener("updatefound", () => {
              const worker = registration.installing;
              worker.addEventListener("statechange", () => {
                if (worker.state === "redundant" || worker.state === "activated") resolve(worker.state);
              });
            });
            registration.update().catch((error) => resolve(error.message));
          }),
        ),
    );
    if (halfKept !== "redundant") failures.push(`update: a half-copied build was kept (its worker ${halfKept})`);
    if ((await page.locator("#newversion").count()) !== 0) failures.push("update: a half-copied build was told of as ready");
    await server.stop();
    server = await stoppableServer(next, server.port);
    await page.reload();
    await helpers.settled(page);
    const told = page.locator("#newversion");
    await told.waitFor({ timeout: 30000 }).catch(() => {});
    const text = (await told.count()) ? await told.textContent() : null;
    if (text !== "A new version is ready: it is used from the next start.")
      failures.push(`update: the page kept did not say a new version is ready (${text})`);
    const during = await buildOfPage(page);
    if (during.script !== first.script || during.marked) failures.push("update: the page kept changed its program meanwhile");
    await page.reload();
    await playsOn(page, "plumw10", helpers, "after the update", failures);
    const after = await buildOfPage(page);
    const nextScript = fs.readdirSync(next).find((name) => /^plumw10\.[0-9a-f]{12}\.js$/.test(name));
    if (after.script !== nextScript || !after.marked)
      failures.push(`update: the next start ran ${after.script} (marked: ${after.marked}), not the new build's ${nextScript}`);
    const caches = await page.evaluate(() => caches.keys());
    if (caches.filter((name) => name.startsWith("pcquiz ")).length !== 1) failures.push(`update: builds kept: ${caches.join(", ")}`);
    if (failures.length === 0) console.log("update: the new build is told of and used whole from the next start");
  } finally {
    await context.close();
    await server.stop().catch(() => {});
    fs.rmSync(top, { recursive: true, force: true });
  }
  return failures;
}

// Over a slow link the picture area shows the program's bytes coming, "N KB of M KB", until
// the program starts.
async function checkLoading(browser, url, helpers) {
  const failures = [];
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
  try {
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", {
      offline: false,
      latency: 20,
      downloadThroughput: 300 * 1024,
      uploadThroughput: 300 * 1024,
    });
    await page.addInitScript(() => {
      window.loadingSeen = [];
      new MutationObserver(() => {
        const text = document.getElementById("loadtext");
        const box = document.getElementById("loading");
        if (text && box && !box.hidden && window.loadingSeen[window.loadingSeen.length - 1] !== text.textContent)
          window.loadingSeen.push(text.textContent);
      }).observe(document, { subtree: true, childList: true, characterData: true });
    });
    await page.goto(`${url}snarlgt.html`);
    await helpers.settled(page);
    const seen = await page.evaluate(() => window.loadingSeen);
    const counts = seen.map((text) => /^Loading the program: (\d+) KB of (\d+) KB$/.exec(text)).filter(Boolean);
    const rising = counts.every((count, i) => i === 0 || Number(count[1]) >= Number(counts[i - 1][1]));
    const last = counts[counts.length - 1];
    if (counts.length < 3 || !rising || Number(last[1]) !== Number(last[2]))
      failures.push(`loading: the picture area showed ${JSON.stringify(seen.slice(0, 3))} ... ${JSON.stringify(seen.slice(-2))}`);
    else if (!(await page.locator("#loading").isHidden())) failures.push("loading: the progress stays over the started program");
    else console.log(`loading: the picture area showed the bytes coming in ${counts.length} steps, up to ${last[0]}`);
  } finally {
    await context.close();
  }
  return failures;
}

// The page's message in the picture area, once there.
async function messageOf(page) {
  const box = page.locator("#loading.failed");
  await box.waitFor({ timeout: 15000 });
  return box.textContent();
}

// A fetch that fails and a browser without WebAssembly: a plain message in the page, saying
// what is missing.
async function checkFailures(browser, url) {
  const failures = [];
  const context = await browser.newContext();
  try {
    const page = await context.newPage();
    await page.route(/\.wasm$/, (route) => route.abort("failed"));
    await page.goto(`${url}plumw10.html`);
    const text = await messageOf(page).catch((error) => `none (${error.message})`);
    if (!/^The program could not be loaded: plumw10\.[0-9a-f]{12}\.wasm could not be fetched/.test(text))
      failures.push(`a failed fetch: the page says ${text}`);
    else console.log(`a failed fetch: the page says "${text}"`);
  } finally {
    await context.close();
  }
  // V8's flag that hides WebAssembly no longer hides it from Chromium's pages, whose own
  // bindings put it there; without its compilers (jitless, as some locked-down browsers run)
  // V8 offers no WebAssembly at all.
  const bare = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: [...launchArgs(), "--js-flags=--jitless --noexpose_wasm"],
  });
  try {
    const page = await bare.newPage();
    await page.goto(`${url}snarlgt.html`);
    if (await page.evaluate(() => typeof WebAssembly !== "undefined"))
      failures.push("no WebAssembly: Chromium run jitless still offers WebAssembly");
    const text = await messageOf(page).catch((error) => `none (${error.message})`);
    if (!text.includes("it needs WebAssembly")) failures.push(`no WebAssembly: the page says ${text}`);
    else console.log(`no WebAssembly: the page says "${text}"`);
  } finally {
    await bare.close();
  }
  return failures;
}

module.exports = { checkInstallable, checkOffline, checkUpdate, checkLoading, checkFailures, playsOn, keptWhole };
