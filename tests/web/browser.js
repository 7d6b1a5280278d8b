// The page's static server on a free port of 127.0.0.1 and a headless browser with a fresh
// profile, for the page's tests and benchmark: Debian's Chromium (through the DevTools protocol)
// or Debian's Firefox ESR (through WebDriver BiDi).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

// Chromium as the machine's closed network and a root user need it.
const kChromiumFlags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];
// Firefox's preferences: the clipboard read by the page's script without asking the user, and no
// connection but the page's own.
const kFirefoxPrefs = {
  'dom.events.testing.asyncClipboard': true,
  'network.captive-portal-service.enabled': false,
  'network.connectivity-service.enabled': false,
};
// Firefox's content in the dark colour scheme, whatever the system's scheme is.
const kFirefoxDarkPrefs = { 'layout.css.prefers-color-scheme.content-override': 0 };

const kEngines = {
  chromium: (options) => ({
    executablePath: process.env.KAT_CHROMIUM || '/usr/bin/chromium',
    args: options.dark ? [...kChromiumFlags, '--force-dark-mode'] : kChromiumFlags,
  }),
  firefox: (options) => ({
    browser: 'firefox', protocol: 'webDriverBiDi',
    executablePath: process.env.KAT_FIREFOX || '/usr/bin/firefox-esr',
    extraPrefsFirefox: { ...kFirefoxPrefs, ...(options.dark ? kFirefoxDarkPrefs : {}) },
  }),
};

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

// Resolves with the engine's browser and a close() that also removes its profile. With dark, the
// pages take the dark colour scheme.
async function launchBrowser(engine = 'chromium', options = {}) {
  if (!kEngines[engine]) {
    throw new Error(`no browser ${engine}: one of ${Object.keys(kEngines).join(', ')}`);
  }
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `kat-${engine}-`));
  const browser = await puppeteer.launch({
    headless: true, userDataDir: profile, ...kEngines[engine](options),
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// Lets the pages of the address read and write the clipboard without asking: Chromium grants it
// to the origin (through the DevTools protocol), Firefox's preferences above to every page.
async function allowClipboard(browser, address) {
  if (browser.protocol !== 'cdp') return;
  await browser.defaultBrowserContext().overridePermissions(new URL(address).origin,
    ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
}

module.exports = { startServer, launchBrowser, allowClipboard };
