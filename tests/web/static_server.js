// A small static file server for the site, on 127.0.0.1 only, with the types a browser needs
// for WebAssembly; only the site's own regular files are served, anything else is not there
// (404). serve(folder, port) resolves to the server and its address (port 0: any free one).
// By itself: node static_server.js FOLDER [PORT].
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".png": "image/png",
};

// The bytes of `file` when it is a regular file whose real path lies inside the site's real
// `root`, else null: a link inside the site that leads out of it (to /etc/passwd), a folder,
// a FIFO or a device is as good as not there. The file is opened without waiting (a FIFO
// would wait for a writer) and without following a link put in its place since.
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
    if (!(await handle.stat()).isFile()) return null;
    return await handle.readFile();
  } catch (error) {
    return null;
  } finally {
    if (handle) await handle.close();
  }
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
    const data = await siteFile(root, file);
    if (!data) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    response.end(data);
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
