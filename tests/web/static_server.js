// A small static file server for the site, on 127.0.0.1 only, with the types a browser needs
// for WebAssembly. serve(folder, port) resolves to the server and its address (port 0: any
// free one). By itself: node static_server.js FOLDER [PORT].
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

function serve(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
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
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
      response.end(data);
    });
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
