// A small static file server for the site, on 127.0.0.1 only, with the types a browser needs
// for WebAssembly; only the site's own regular files are served, anything else is not there
// (404). A file the site ships compressed beside it (FILE.br, FILE.gz) is sent so when the
// browser takes that encoding; each answer carries an ETag, Last-Modified and Cache-Control
// (the build's program files, whose names carry their contents' hash, are kept a year; every
// other file is asked again each time), and a request that names what the browser has is
// answered 304. serve(folder, port) resolves to the server and its address (port 0: any free
// one). By itself: node static_server.js FOLDER [PORT].
"use strict";
const http = require("http");
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".css": "text/css; charset=utf-8",
  ".txt": "text/plain; charset=utf-8",
};
// The encodings the site may ship beside a file, the better first.
const encodings = [
  ["br", ".br"],
  ["gzip", ".gz"],
];
// A name with its contents' hash in it (plumw10.0123456789ab.wasm) never changes what it holds.
const buildNamed = /\.[0-9a-f]{12}\.(js|wasm)$/;

// The bytes and modification time of `file` when it is a regular file whose real path lies
// inside the site's real `root`, else null: a link inside the site that leads out of it (to
// /etc/passwd), a folder, a FIFO or a device is as good as not there. The file is opened
// without waiting (a FIFO would wait for a writer) and without following a link put in its
// place since.
async function siteFile(root, file) {
  let real;
  try {
    real = await fs.promises.realpath(file);
  } catch (error) {
    return null;
  }
  if (!real.startsWith(root + path.sep)) return null;
  let handle;
  try {
    handle = await fs.promises.open(real, fs.constants.O_RDONLY | fs.constants.O_NONBLOCK | fs.constants.O_NOFOLLOW);
    const stat = await handle.stat();
    if (!stat.isFile()) return null;
    return { data: await handle.readFile(), modified: stat.mtime };
  } catch (error) {
    return null;
  } finally {
    if (handle) await handle.close();
  }
}

// The encodings an Accept-Encoding header takes (a q of 0 refuses one).
function accepted(header) {
  const taken = new Set();
  for (const part of (header || "").split(",")) {
    const [name, ...parameters] = part.trim().toLowerCase().split(";");
    const q = parameters.map((p) => p.trim()).find((p) => p.startsWith("q="));
    if (name && !(q && Number(q.slice(2)) === 0)) taken.add(name);
  }
  return taken;
}

// Whether the browser's copy (If-None-Match, else If-Modified-Since) is the one it would get.
function stillFresh(request, tag, modified) {
  const match = request.headers["if-none-match"];
  if (match !== undefined)
    return match.trim() === "*" || match.split(",").some((one) => one.trim().replace(/^W\//, "") === tag);
  const since = Date.parse(request.headers["if-modified-since"] || "");
  return !Number.isNaN(since) && Math.floor(modified.getTime() / 1000) <= Math.floor(since / 1000);
}

function serve(folder, port = 0) {
  const root = fs.realpathSync(path.resolve(folder));
  const server = http.createServer(async (request, response) => {
    // A malformed escape or a NUL byte in the address is the asker's fault, not the server's end.
    let asked;
    try {
      asked = decodeURIComponent(request.url.split(/[?#]/)[0]);
    } catch (error) {
      response.writeHead(400).end();
      return;
    }
    const file = path.resolve(root, "." + (asked.endsWith("/") ? asked + "index.html" : asked));
    if (asked.includes("\0") || !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    const plain = await siteFile(root, file);
    if (!plain) {
      response.writeHead(404).end();
      return;
    }
    // The compressed copy, when the browser takes it and the site has it.
    const takes = accepted(request.headers["accept-encoding"]);
    let sent = plain;
    let encoding = null;
    for (const [name, suffix] of encodings) {
      if (!takes.has(name)) continue;
      const packed = await siteFile(root, file + suffix);
      if (packed) {
        sent = packed;
        encoding = name;
        break;
      }
    }
    const hash = crypto.createHash("sha256").update(sent.data).digest("base64url").slice(0, 22);
    const tag = `"${hash}${encoding ? "-" + encoding : ""}"`;
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "ETag": tag,
      "Last-Modified": sent.modified.toUTCString(),
      "Cache-Control": buildNamed.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      "Vary": "Accept-Encoding",
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (stillFresh(request, tag, sent.modified)) {
      delete headers["Content-Type"];
      delete headers["Content-Encoding"];
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = sent.data.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : sent.data);
  });
  return new Promise((resolve) => {
    server.listen(port, "127.0.0.1", () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2] || ".";
  serve(folder, Number(process.argv[3] || 0)).then(({ url }) => console.log(`serving ${folder} at ${url}`));
}
