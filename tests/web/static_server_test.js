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

// The status, headers and body of `address`, asked of the server at `port` as a raw path.
function get(port, address, headers = {}) {
  return new Promise((resolve, reject) => {
    const request = http.get({ host: "127.0.0.1", port, path: address, headers, timeout: 5000 }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () =>
        resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks).toString() }),
      );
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

test("compressed copies by Accept-Encoding, caching by name, and 304 for the copy the browser has", async () => {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), "pcquiz-site-"));
  const files = {
    "page.html": "the page",
    "page.html.gz": "the page, gzipped",
    "page.html.br": "the page, with brotli",
    "prog.0123456789ab.wasm": "the program",
    "prog.0123456789ab.wasm.gz": "the program, gzipped",
    "only.js": "a script with no copies",
  };
  for (const [name, text] of Object.entries(files)) fs.writeFileSync(path.join(site, name), text);
  const { server } = await serve(site);
  const { port } = server.address();
  try {
    const cases = [
      // [address, Accept-Encoding, body, Content-Encoding, Content-Type, Cache-Control]
      ["/page.html", "gzip, deflate, br", "the page, with brotli", "br", "text/html; charset=utf-8", "no-cache"],
      ["/page.html", "gzip", "the page, gzipped", "gzip", "text/html; charset=utf-8", "no-cache"],
      ["/page.html", "br;q=0, gzip", "the page, gzipped", "gzip", "text/html; charset=utf-8", "no-cache"],
      ["/page.html", "", "the page", undefined, "text/html; charset=utf-8", "no-cache"],
      ["/page.html?bank=x", "BR", "the page, with brotli", "br", "text/html; charset=utf-8", "no-cache"],
      ["/prog.0123456789ab.wasm", "br, gzip", "the program, gzipped", "gzip", "application/wasm", "public, max-age=31536000, immutable"],
      ["/prog.0123456789ab.wasm", "identity", "the program", undefined, "application/wasm", "public, max-age=31536000, immutable"],
      ["/only.js", "br, gzip", "a script with no copies", undefined, "text/javascript; charset=utf-8", "no-cache"],
      ["/page.html.gz", "gzip", "the page, gzipped", undefined, "application/octet-stream", "no-cache"],
    ];
    const tags = new Set();
    for (const [address, accepts, body, encoding, type, caching] of cases) {
      const what = `${address} (${accepts || "no Accept-Encoding"})`;
      const answer = await get(port, address, accepts ? { "Accept-Encoding": accepts } : {});
      assert.strictEqual(answer.status, 200, what);
      assert.strictEqual(answer.body, body, what);
      assert.strictEqual(answer.headers["content-encoding"], encoding, what);
      assert.strictEqual(answer.headers["content-type"], type, what);
      assert.strictEqual(answer.headers["cache-control"], caching, what);
      assert.strictEqual(answer.headers.vary, "Accept-Encoding", what);
      assert.ok(answer.headers["last-modified"], what);
      if (address === "/page.html") tags.add(`${answer.headers.etag} ${body}`);
      // The copy the browser has, named by its ETag (alone, in a list, weak) or its date: 304,
      // with nothing in its body; another copy's tag gets the whole file again.
      for (const asked of [
        { "If-None-Match": answer.headers.etag },
        { "If-None-Match": `"other", W/${answer.headers.etag}` },
        { "If-Modified-Since": answer.headers["last-modified"] },
      ]) {
        const again = await get(port, address, { "Accept-Encoding": accepts, ...asked });
        assert.strictEqual(again.status, 304, `${what} ${JSON.stringify(asked)}`);
        assert.strictEqual(again.body, "", what);
        assert.strictEqual(again.headers.etag, answer.headers.etag, what);
      }
      const changed = await get(port, address, { "Accept-Encoding": accepts, "If-None-Match": '"other"' });
      assert.strictEqual(changed.status, 200, what);
      assert.strictEqual(changed.body, body, what);
    }
    // Each copy has its own tag: a browser's gzipped copy is never taken for the brotli one.
    const pageTags = [...tags].filter((entry) => entry.includes(" the page"));
    assert.strictEqual(new Set(pageTags.map((entry) => entry.split(" ")[0])).size, pageTags.length);
  } finally {
    server.close();
    fs.rmSync(site, { recursive: true, force: true });
  }
});
