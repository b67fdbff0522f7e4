// The site served by Debian's nginx with the configuration docs/web.md gives (its ```nginx
// block, as written there), run privately: its configuration, pid, logs and a copy of the
// site in a temporary folder, on a free port. The compressed copies are sent as such, with the types, caching
// and 304s the site needs; in Chromium the service worker's scope is the site and a program
// plays, then plays again with nginx stopped.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");
const { playsOn, keptWhole } = require("./app_checks.js");

const root = path.resolve(__dirname, "../..");
const nginx = process.env.NGINX || "/usr/sbin/nginx";

// The configuration docs/web.md gives, for the http block.
function documentedConfiguration() {
  const docs = fs.readFileSync(path.join(root, "docs/web.md"), "utf8");
  const block = /```nginx\n([\s\S]*?)```/.exec(docs);
  if (!block) throw new Error("docs/web.md has no ```nginx block");
  return block[1];
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// nginx serving `site` on `port`, everything it writes in `folder`; resolves once it answers.
async function startNginx(site, folder, port) {
  const served = documentedConfiguration()
    .replace(/listen\s+[^;]+;/, `listen 127.0.0.1:${port};`)
    .replace(/root\s+[^;]+;/, `root ${site};`);
  const temp = (name) => path.join(folder, name);
  fs.writeFileSync(
    temp("nginx.conf"),
    [
      `pid ${temp("nginx.pid")};`,
      `error_log ${temp("error.log")};`,
      "worker_processes 1;",
      "events { worker_connections 64; }",
      "http {",
      "  include /etc/nginx/mime.types;",
      `  access_log ${temp("access.log")};`,
      ...["client_body", "proxy", "fastcgi", "uwsgi", "scgi"].map((kind) => `  ${kind}_temp_path ${temp(kind)};`),
      served,
      "}",
      "",
    ].join("\n"),
  );
  const child = spawn(nginx, ["-p", folder, "-e", temp("error.log"), "-c", temp("nginx.conf"), "-g", "daemon off;"], {
    stdio: ["ignore", "inherit", "inherit"],
  });
  let ended = null;
  child.once("exit", (code, signal) => (ended = signal || `status ${code}`));
  child.once("error", (error) => (ended = error.message));
  const end = Date.now() + 10000;
  for (;;) {
    if (ended) throw new Error(`nginx ended (${ended}): ${fs.readFileSync(temp("error.log"), "utf8").trim()}`);
    const answered = await get(port, "/", {}).then(
      () => true,
      () => false,
    );
    if (answered) break;
    if (Date.now() > end) throw new Error("nginx did not answer within 10 s");
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return {
    url: `http://127.0.0.1:${port}/`,
    stop: () =>
      new Promise((resolve) => {
        if (ended) return resolve();
        child.once("exit", resolve);
        child.kill("SIGQUIT");
      }),
  };
}

function get(port, address, headers) {
  return new Promise((resolve, reject) => {
    const request = http.get({ host: "127.0.0.1", port, path: address, headers, timeout: 5000 }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on("timeout", () => request.destroy(new Error(`no answer for ${address} within 5 s`)));
    request.on("error", reject);
  });
}

// What nginx sends for each kind of file, against the site's own bytes.
async function checkAnswers(port, site, failures) {
  const names = fs.readdirSync(site);
  const wasm = names.find((name) => /^plumw10\.[0-9a-f]{12}\.wasm$/.test(name));
  const hasBrotli = fs.existsSync(path.join(site, wasm + ".br"));
  const cases = [
    // [address, file, Accept-Encoding, the encoding sent, its type, its caching]
    ["/plumw10.html", "plumw10.html", "gzip, deflate, br", hasBrotli ? "br" : "gzip", "text/html", "no-cache"],
    ["/plumw10.html", "plumw10.html", "gzip", "gzip", "text/html", "no-cache"],
    ["/plumw10.html", "plumw10.html", "", undefined, "text/html", "no-cache"],
    ["/", "index.html", "gzip", "gzip", "text/html", "no-cache"],
    [`/${wasm}`, wasm, "gzip, deflate, br", hasBrotli ? "br" : "gzip", "application/wasm", "immutable"],
    [`/${wasm}`, wasm, "identity", undefined, "application/wasm", "immutable"],
    ["/sw.js", "sw.js", "gzip", "gzip", "text/javascript", "no-cache"],
    ["/plumw10.webmanifest", "plumw10.webmanifest", "gzip", "gzip", "application/manifest+json", "no-cache"],
    ["/plumw10-192.png", "plumw10-192.png", "gzip, br", undefined, "image/png", "no-cache"],
  ];
  const suffixes = { br: ".br", gzip: ".gz" };
  for (const [address, file, accepts, encoding, type, caching] of cases) {
    const what = `nginx: ${address} (Accept-Encoding: ${accepts || "none"})`;
    const answer = await get(port, address, accepts ? { "Accept-Encoding": accepts } : {});
    const expected = fs.readFileSync(path.join(site, file + (encoding ? suffixes[encoding] : "")));
    const faults = [];
    if (answer.status !== 200) faults.push(`status ${answer.status}`);
    if (answer.headers["content-encoding"] !== encoding) faults.push(`Content-Encoding ${answer.headers["content-encoding"]}`);
    if (!(answer.headers["content-type"] || "").startsWith(type)) faults.push(`Content-Type ${answer.headers["content-type"]}`);
    if (!(answer.headers["cache-control"] || "").includes(caching)) faults.push(`Cache-Control ${answer.headers["cache-control"]}`);
    if (!answer.body.equals(expected)) faults.push(`not the bytes of ${file}${encoding ? suffixes[encoding] : ""}`);
    const again = await get(port, address, { "Accept-Encoding": accepts, "If-None-Match": answer.headers.etag || "" });
    if (again.status !== 304) faults.push(`asked again with its ETag: status ${again.status}, not 304`);
    if (faults.length > 0) failures.push(`${what}: ${faults.join(", ")}`);
  }
  if (failures.length === 0) console.log(`nginx: every kind of file sent compressed as shipped, typed, cached and answered 304`);
}

async function checkNginx(browser, site, helpers) {
  const failures = [];
  if (!fs.existsSync(nginx)) return [`nginx: no ${nginx} (install nginx-light: bash tools/setup.sh web)`];
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "pcquiz-nginx-"));
  let server = null;
  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  try {
    // A copy of the site that nginx's workers may read: run as root, nginx reads as nobody,
    // which may not enter the folder the build is in.
    const copy = path.join(folder, "site");
    fs.cpSync(site, copy, { recursive: true });
    fs.chmodSync(folder, 0o755);
    server = await startNginx(copy, folder, await freePort());
    await checkAnswers(new URL(server.url).port, site, failures);
    const page = await context.newPage();
    page.on("pageerror", (error) => failures.push(`nginx: page error: ${error.message}`));
    await page.goto(`${server.url}plumw10.html`);
    await playsOn(page, "plumw10", helpers, "served by nginx", failures);
    await keptWhole(page);
    const scope = await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r && r.scope));
    if (scope !== server.url) failures.push(`nginx: the service worker's scope is ${scope}, not ${server.url}`);
    await server.stop();
    await page.goto(`${server.url}snarlgt.html`);
    await playsOn(page, "snarlgt", helpers, "kept from nginx, nginx stopped", failures);
  } catch (error) {
    failures.push(`nginx: ${error.message}`);
  } finally {
    await context.close();
    if (server) await server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  return failures;
}

module.exports = { checkNginx };
