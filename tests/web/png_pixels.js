// The pixels of a PNG file as RGB, for the snapshots the headless recorder writes: 8-bit RGB
// or a palette of 4 or 8 bits a pixel, no interlace (what png_file.cpp writes).
"use strict";
const fs = require("fs");
const zlib = require("zlib");

function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// { width, height, rgb: Uint8Array of width * height * 3 }
function readPng(file) {
  const data = fs.readFileSync(file);
  let at = 8;
  let width = 0, height = 0, depth = 0, type = 0, palette = null;
  const compressed = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const kind = data.toString("latin1", at + 4, at + 8);
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (body[12] !== 0) throw new Error(`${file}: interlaced`);
    } else if (kind === "PLTE") {
      palette = body;
    } else if (kind === "IDAT") {
      compressed.push(body);
    }
    at += 12 + length;
  }
  if (!((type === 2 && depth === 8) || (type === 3 && (depth === 4 || depth === 8))))
    throw new Error(`${file}: colour type ${type} at ${depth} bits is not read here`);
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const channels = type === 2 ? 3 : 1;
  const rowBytes = Math.ceil((width * channels * depth) / 8);
  const step = Math.max(1, (channels * depth) / 8);
  const rows = Buffer.alloc(rowBytes * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (rowBytes + 1)];
    const line = raw.subarray(y * (rowBytes + 1) + 1, (y + 1) * (rowBytes + 1));
    for (let i = 0; i < rowBytes; ++i) {
      const left = i >= step ? rows[y * rowBytes + i - step] : 0;
      const up = y > 0 ? rows[(y - 1) * rowBytes + i] : 0;
      const upLeft = y > 0 && i >= step ? rows[(y - 1) * rowBytes + i - step] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[y * rowBytes + i] = (line[i] + predictor) & 0xff;
    }
  }
  const rgb = new Uint8Array(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 3;
      if (type === 2) {
        rows.copy(rgb, o, y * rowBytes + x * 3, y * rowBytes + x * 3 + 3);
        continue;
      }
      const byte = rows[y * rowBytes + (depth === 8 ? x : x >> 1)];
      const index = depth === 8 ? byte : x % 2 === 0 ? byte >> 4 : byte & 15;
      rgb[o] = palette[index * 3];
      rgb[o + 1] = palette[index * 3 + 1];
      rgb[o + 2] = palette[index * 3 + 2];
    }
  return { width, height, rgb };
}

// A picture shown as RGBA ({ width, height, rgba }) against a PNG read back: the first
// difference in words, or null when every pixel is the same.
function pixelDifference(expected, shown) {
  if (shown.width !== expected.width || shown.height !== expected.height)
    return `the page shows ${shown.width} x ${shown.height}, the snapshot is ${expected.width} x ${expected.height}`;
  let differing = 0, first = null;
  for (let i = 0; i < expected.width * expected.height; ++i)
    for (let c = 0; c < 3; ++c)
      if (shown.rgba[i * 4 + c] !== expected.rgb[i * 3 + c]) {
        ++differing;
        if (!first) first = { x: i % expected.width, y: Math.floor(i / expected.width) };
        break;
      }
  return differing === 0 ? null : `${differing} pixels differ, the first at ${first.x}, ${first.y}`;
}

module.exports = { readPng, pixelDifference };
