// The page's static server on a free port of 127.0.0.1 and Debian's Chromium, headless with a
// fresh profile, for the page's tests and benchmark.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const kChromium = process.env.KAT_CHROMIUM || '/usr/bin/chromium';
// Chromium as the machine's closed network and a root user need it.
const kChromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Resolves with the server's process and its address.
function startServer(folder) {
  const server = childProcess.spawn(process.execPath,
    [path.join(__dirname, '../../tools/serve_web.js'), folder, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve({ server, address: String(data).trim() }));
    server.once('exit', () => reject(new Error('the static server did not start')));
  });
}

// Resolves with the browser and a close() that also removes its profile.
async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kat-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: kChromium, headless: true, args: kChromiumFlags, userDataDir: profile,
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

module.exports = { startServer, launchBrowser };
