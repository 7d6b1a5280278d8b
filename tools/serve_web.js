#!/usr/bin/env node
// Serves the web page's static files on 127.0.0.1, as any static web server would, and prints its
// address:
//
//   node tools/serve_web.js FOLDER [PORT]
//
// Without a port (or with 0) the system chooses a free one. Only files inside the folder are
// served. A request that accepts gzip gets the compressed copy beside a file (FILE.gz, made by the
// build), sent with Content-Encoding: gzip, as a host that serves precompressed files sends it;
// any other request, or a file without a copy, gets the file itself.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const kHost = '127.0.0.1';
const kContentTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};
const kCompressedSuffix = '.gz';

function usage() {
  console.error('usage: serve_web.js FOLDER [PORT]');
  process.exit(2);
}

const [folderArgument, portArgument = '0'] = process.argv.slice(2);
if (!folderArgument || !/^\d+$/.test(portArgument)) usage();
const root = fs.realpathSync(folderArgument);

// The file that a request's path names inside the folder, or null.
function fileOf(url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, `http://${kHost}`).pathname);
  } catch {
    return null;
  }
  if (name.endsWith('/')) name += 'index.html';
  const file = path.resolve(root, `.${name}`);
  return file.startsWith(root + path.sep) ? file : null;
}

// Whether the request accepts gzip: it names it among its encodings, with no weight of 0.
function acceptsGzip(request) {
  return (request.headers['accept-encoding'] || '').split(',').some((item) => {
    const [coding, ...parameters] = item.split(';').map((part) => part.trim());
    return coding === 'gzip' && !parameters.some((parameter) => /^q=0(?:\.0*)?$/.test(parameter));
  });
}

function answer(response, status, headers, body) {
  response.writeHead(status, headers);
  response.end(body);
}

// The body and headers for the file: its compressed copy where the request accepts gzip and the
// copy exists, else the file; null when neither can be read.
async function contentOf(file, request) {
  const headers = { 'Content-Type': kContentTypes[path.extname(file)] || 'application/octet-stream',
                    Vary: 'Accept-Encoding' };
  if (acceptsGzip(request)) {
    const compressed = await fs.promises.readFile(file + kCompressedSuffix).catch(() => null);
    if (compressed) return { body: compressed, headers: { ...headers, 'Content-Encoding': 'gzip' } };
  }
  const body = await fs.promises.readFile(file).catch(() => null);
  return body && { body, headers };
}

const server = http.createServer(async (request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    answer(response, 405, { Allow: 'GET, HEAD' }, '');
    return;
  }
  const file = fileOf(request.url);
  const content = file && await contentOf(file, request);
  if (!content) {
    answer(response, 404, { 'Content-Type': kContentTypes['.txt'] }, 'Not found\n');
    return;
  }
  const headers = { ...content.headers, 'Content-Length': content.body.length };
  answer(response, 200, headers, request.method === 'HEAD' ? '' : content.body);
});

server.listen(Number(portArgument), kHost, () => {
  console.log(`http://${kHost}:${server.address().port}/`);
});
