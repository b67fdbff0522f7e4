// Build step: makes the site (build/web/site/) from the files the build put together for it
// (build/web/site_files/: the pages, the programs' scripts and WebAssembly, the pictures).
//   node make_site.js FILES SITE --pictures DIR --gzip GZIP [--brotli BROTLI]
// - Each program's script and WebAssembly get names that carry their contents' hash
//   (plumw10.0123456789ab.wasm), so a server may let browsers keep them for good.
// - Each page's {{{ SCRIPT }}} becomes the page's own scripts, inline: the service worker's
//   registration (offline.js) and, on a program's page, its loader (loader.js) with the
//   program's file names and sizes.
// - Each program's page gets its web app manifest (PROGRAM.webmanifest) from its title and
//   description; the pictures make_icons drew (PPM) become PNG files.
// - sw.js (service_worker.js) lists every file of the build with its hash; the build's id is
//   the hash of them all, so a build that changes any file is a new build for the browser.
// - Each text and WebAssembly file is shipped compressed beside itself too: FILE.gz
//   (gzip -9n, the same bytes at every build) and, with brotli, FILE.br.
// The site folder is made afresh: nothing of an earlier build stays in it.
"use strict";
const { execFileSync } = require("child_process");
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const usage = "usage: make_site.js FILES SITE --pictures DIR --gzip GZIP [--brotli BROTLI]";
const options = { files: null, site: null, pictures: null, gzip: null, brotli: null };
const positional = [];
for (let i = 2; i < process.argv.length; ++i) {
  const word = process.argv[i];
  if (["--pictures", "--gzip", "--brotli"].includes(word)) options[word.slice(2)] = process.argv[++i];
  else positional.push(word);
}
[options.files, options.site] = positional;
if (!options.files || !options.site || !options.gzip || positional.length !== 2) {
  console.error(usage);
  process.exit(2);
}

const here = __dirname;
const compressed = new Set([".html", ".js", ".wasm", ".webmanifest", ".json", ".css", ".svg", ".txt"]);
// The colours of the installed app's window and splash: the pages' own black.
const themeColour = "#000000";

const sha256 = (data) => crypto.createHash("sha256").update(data);

// A PNG of the binary PPM `data` (8-bit RGB, no filter, zlib at its best).
function pngOf(data) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(data.toString("latin1", 0, 32));
  if (!header) throw new Error("not a binary PPM of 8-bit channels");
  const width = Number(header[1]);
  const height = Number(header[2]);
  const pixels = data.subarray(header[0].length);
  const rows = Buffer.alloc(height * (width * 3 + 1));
  for (let y = 0; y < height; ++y) pixels.copy(rows, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const chunk = (type, body) => {
    const typed = Buffer.concat([Buffer.from(type, "latin1"), body]);
    let crc = 0xffffffff;
    for (const byte of typed) crc = crcTable[(crc ^ byte) & 0xff] ^ (crc >>> 8);
    const length = Buffer.alloc(4);
    length.writeUInt32BE(body.length);
    const sum = Buffer.alloc(4);
    sum.writeUInt32BE((crc ^ 0xffffffff) >>> 0);
    return Buffer.concat([length, typed, sum]);
  };
  const head = Buffer.alloc(13);
  head.writeUInt32BE(width, 0);
  head.writeUInt32BE(height, 4);
  head[8] = 8;  // bits a channel
  head[9] = 2;  // RGB
  return {
    width,
    height,
    data: Buffer.concat([
      Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
      chunk("IHDR", head),
      chunk("IDAT", zlib.deflateSync(rows, { level: 9 })),
      chunk("IEND", Buffer.alloc(0)),
    ]),
  };
}

// The text of a page's element or attribute, as the page's HTML has it.
function pageText(html, pattern, what, page) {
  const found = pattern.exec(html);
  if (!found) throw new Error(`${page} has no ${what}`);
  return found[1]
    .replace(/&quot;/g, '"')
    .replace(/&lt;/g, "<")
    .replace(/&gt;/g, ">")
    .replace(/&amp;/g, "&");
}

// A script inline in a page: nothing in it may end the element early.
function inline(source) {
  if (/<\/script/i.test(source)) throw new Error("a page's script holds </script");
  return `<script>\n${source}</script>`;
}

const site = new Map();  // the site's files by name, with their bytes
const files = fs.readdirSync(options.files).sort();

// The programs: a script and its WebAssembly of the same name.
const programs = new Map();
for (const name of files) {
  if (!name.endsWith(".wasm")) continue;
  const program = name.slice(0, -".wasm".length);
  if (!files.includes(program + ".js")) continue;
  const script = fs.readFileSync(path.join(options.files, program + ".js"));
  const binary = fs.readFileSync(path.join(options.files, name));
  // The script names its WebAssembly, which the loader fetches itself and hands it.
  const named = (data, suffix) => `${program}.${sha256(data).digest("hex").slice(0, 12)}${suffix}`;
  const entry = { js: named(script, ".js"), wasm: named(binary, ".wasm"), bytes: { js: script.length, wasm: binary.length } };
  programs.set(program, entry);
  site.set(entry.js, script);
  site.set(entry.wasm, binary);
}

// The pictures: each program's icons, its maskable icon and its screen.
const pictures = new Map();
if (options.pictures)
  for (const name of fs.readdirSync(options.pictures).sort()) {
    if (!name.endsWith(".ppm")) continue;
    const png = pngOf(fs.readFileSync(path.join(options.pictures, name)));
    const pngName = name.replace(/\.ppm$/, ".png");
    pictures.set(pngName, png);
    site.set(pngName, png.data);
  }

const offline = fs.readFileSync(path.join(here, "offline.js"), "utf8");
const loader = fs.readFileSync(path.join(here, "loader.js"), "utf8");
for (const name of files) {
  if (programs.has(name.replace(/\.(js|wasm)$/, ""))) continue;
  const data = fs.readFileSync(path.join(options.files, name));
  if (!name.endsWith(".html")) {
    site.set(name, data);
    continue;
  }
  const program = programs.get(name.slice(0, -".html".length));
  let scripts = inline(offline + (program ? "" : "pcOffline.keep();\n"));
  if (program) scripts += "\n" + inline(`var pcLoad = ${JSON.stringify(program)};\n${loader}`);
  const html = data.toString("utf8");
  if (!html.includes("{{{ SCRIPT }}}")) throw new Error(`${name} has no {{{ SCRIPT }}} for its scripts`);
  site.set(name, Buffer.from(html.replace("{{{ SCRIPT }}}", () => scripts)));
  if (!program) continue;
  // Its manifest: the program installed as an app of its own, started at its page, shown
  // whole (no browser bar) and as the page lays itself out, upright or across.
  const command = name.slice(0, -".html".length);
  const icon = (file, purpose) => {
    const picture = pictures.get(file);
    if (!picture) throw new Error(`make_icons drew no ${file}`);
    return { src: file, sizes: `${picture.width}x${picture.height}`, type: "image/png", purpose };
  };
  const screen = pictures.get(`${command}-screen.png`);
  const manifest = {
    id: `./${name}`,
    name: pageText(html, /<title>([^<]*)<\/title>/, "title", name),
    short_name: pageText(html, /<title>([^<]*)<\/title>/, "title", name),
    description: pageText(html, /<meta name="description" content="([^"]*)">/, "description", name),
    start_url: `./${name}`,
    scope: "./",
    display: "fullscreen",
    display_override: ["fullscreen", "standalone"],
    orientation: "any",
    theme_color: themeColour,
    background_color: themeColour,
    categories: ["games", "education"],
    icons: [
      icon(`${command}-192.png`, "any"),
      icon(`${command}-512.png`, "any"),
      icon(`${command}-maskable-512.png`, "maskable"),
    ],
    screenshots: screen
      ? [{ src: `${command}-screen.png`, sizes: `${screen.width}x${screen.height}`, type: "image/png", form_factor: "wide" }]
      : [],
  };
  site.set(`${command}.webmanifest`, Buffer.from(JSON.stringify(manifest, null, 2) + "\n"));
}

// The service worker: every file of the build with its hash (a file fetched is kept only when
// it is this build's), and the build's id from them all.
const listed = [...site.keys()].sort();
const integrity = {};
const whole = sha256("");
for (const name of listed) {
  integrity[name] = "sha256-" + sha256(site.get(name)).digest("base64");
  whole.update(name + "\0" + integrity[name] + "\0");
}
const build = whole.digest("hex").slice(0, 16);
const worker = fs
  .readFileSync(path.join(here, "service_worker.js"), "utf8")
  .replace("{{{ BUILD }}}", () => build)
  .replace("{{{ FILES }}}", () => JSON.stringify(integrity, null, 2));
site.set("sw.js", Buffer.from(worker));

fs.rmSync(options.site, { recursive: true, force: true });
fs.mkdirSync(options.site, { recursive: true });
for (const [name, data] of site) {
  const file = path.join(options.site, name);
  fs.writeFileSync(file, data);
  if (!compressed.has(path.extname(name))) continue;
  const packers = [[".gz", options.gzip, ["-9n", "-c", file]]];
  if (options.brotli) packers.push([".br", options.brotli, ["-q", "11", "-c", file]]);
  for (const [suffix, command, args] of packers) {
    const packed = execFileSync(command, args, { maxBuffer: 64 << 20 });
    // A file too small to gain is left as it is.
    if (packed.length < data.length) fs.writeFileSync(file + suffix, packed);
  }
}
console.log(`make_site: build ${build}, ${site.size} files in ${options.site}`);
