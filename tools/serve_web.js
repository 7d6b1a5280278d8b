#!/usr/bin/env node
// Serves the web page's static files on 127.0.0.1, as any static web server would, and prints its
// address:
//
//   node tools/serve_web.js FOLDER [PORT]
//
// Without a port (or with 0) the system chooses a free one. Only files inside the folder are
// served, with no special headers.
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

function answer(response, status, headers, body) {
  response.writeHead(status, headers);
  response.end(body);
}

const server = http.createServer((request, response) => {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    answer(response, 405, { Allow: 'GET, HEAD' }, '');
    return;
  }
  const file = fileOf(request.url);
  fs.readFile(file || '', (error, body) => {
    if (file === null || error) {
      answer(response, 404, { 'Content-Type': kContentTypes['.txt'] }, 'Not found\n');
      return;
    }
    const type = kContentTypes[path.extname(file)] || 'application/octet-stream';
    answer(response, 200, { 'Content-Type': type }, request.method === 'HEAD' ? '' : body);
  });
});

server.listen(Number(portArgument), kHost, () => {
  console.log(`http://${kHost}:${server.address().port}/`);
});
