// The site's server against what a site folder may hold besides the site: a link to a file
// outside it, a link to a folder outside it, a FIFO, a folder, and addresses that climb out.
// Run by ctest (static_server) or by itself: node --test static_server_test.js
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { execFileSync } = require("child_process");
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const { serve } = require("./static_server.js");

// The status and body of `address`, asked of the server at `port` as a raw path.
function get(port, address) {
  return new Promise((resolve, reject) => {
    const request = http.get({ host: "127.0.0.1", port, path: address, timeout: 5000 }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, body: Buffer.concat(chunks).toString() }));
    });
    request.on("timeout", () => request.destroy(new Error(`no answer for ${address} within 5 s`)));
    request.on("error", reject);
  });
}

test("only the site's own regular files are served", async () => {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), "pcquiz-site-"));
  const site = path.join(top, "site");
  const outside = path.join(top, "outside");
  fs.mkdirSync(path.join(site, "sub"), { recursive: true });
  fs.mkdirSync(outside);
  fs.writeFileSync(path.join(site, "index.html"), "the page");
  fs.writeFileSync(path.join(site, "sub", "index.html"), "the sub page");
  fs.writeFileSync(path.join(outside, "secret.txt"), "not the site's");
  fs.symlinkSync("/etc/passwd", path.join(site, "passwd"));
  fs.symlinkSync(outside, path.join(site, "out"));
  fs.symlinkSync(path.join(outside, "secret.txt"), path.join(site, "secret.txt"));
  fs.symlinkSync("index.html", path.join(site, "same.html"));
  execFileSync("mkfifo", [path.join(site, "pipe.html")]);
  // The site named through a link of its own is still the site.
  fs.symlinkSync(site, path.join(top, "site-link"));
  const { server } = await serve(path.join(top, "site-link"));
  const { port } = server.address();
  try {
    const cases = [
      ["/", 200, "the page"],
      ["/index.html", 200, "the page"],
      ["/sub/", 200, "the sub page"],
      ["/same.html", 200, "the page"], // a link that stays inside the site
      ["/passwd", 404],
      ["/secret.txt", 404],
      ["/out/secret.txt", 404],
      ["/pipe.html", 404],
      ["/sub", 404],
      ["/missing.html", 404],
      ["/../outside/secret.txt", 403],
      ["/%2e%2e/outside/secret.txt", 403],
      ["/sub/../../outside/secret.txt", 403],
    ];
    for (const [address, status, body] of cases) {
      const answer = await get(port, address);
      assert.strictEqual(answer.status, status, address);
      if (body !== undefined) assert.strictEqual(answer.body, body, address);
    }
    // The FIFO held nothing up: the server still answers.
    assert.strictEqual((await get(port, "/index.html")).status, 200);
  } finally {
    server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
});
