// The web page's costs, measured in headless Chromium against the page served from 127.0.0.1:
// the size of the WebAssembly module (compressed as a web server would send it), and the time
// from loading the page to the dialogue's first prompt and to the form's first result, and from
// a change in the form to its result. Medians of several loads, in a desktop's window, where the
// dialogue's panel is in view from the start (it loads its terminal widget once in view). Then
// the same loads on a slow mobile link (DevTools' network conditions), each in a fresh context
// (no cache, no service worker): the times to the form's first result and to the dialogue's first
// prompt, and the bytes that came over the link before each.
//
//   node page_bench.js PAGE_FOLDER
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { startServer, launchBrowser } = require('../../tests/web/browser');

const kLoads = 15;
const kChanges = 50;
const kModuleLimitKiB = 100;
const kDesktop = { width: 1280, height: 800 };
// The slow link: 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips (bytes per second).
const kSlowLink = { download: 1.6e6 / 8, upload: 750e3 / 8, latency: 150 };
const kSlowLoads = 5;
const kSlowWaitMilliseconds = 60000;
const kSlowFormGoalMilliseconds = 1200;
const kSlowFormGoalKilobytes = 80;
const kBytesPerKilobyte = 1000;

const pageFolder = process.argv[2];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Records, in the page's own clock, when each panel first reaches a state. The whole document is
// watched from its start, since the form may show its result before the document has loaded.
function recordFirstStates() {
  window.katTimes = {};
  const firsts = { 'terminal-panel': ['reading', 'prompt'], 'form-panel': ['done', 'form'] };
  new MutationObserver((changes) => {
    for (const { target } of changes) {
      const [state, name] = firsts[target.id] || [];
      if (state && target.dataset.state === state && !(name in window.katTimes)) {
        window.katTimes[name] = performance.now();
      }
    }
  }).observe(document, { attributes: true, subtree: true, attributeFilter: ['data-state'] });
}

async function measureLoads(browser, address) {
  const prompts = [];
  const results = [];
  for (let load = 0; load < kLoads; load += 1) {
    const page = await browser.newPage();
    await page.setViewport(kDesktop);
    await page.evaluateOnNewDocument(recordFirstStates);
    await page.goto(address);
    await page.waitForFunction(() => window.katTimes && window.katTimes.prompt && window.katTimes.form);
    const times = await page.evaluate(() => window.katTimes);
    prompts.push(times.prompt);
    results.push(times.form);
    await page.close();
  }
  return { prompt: median(prompts), form: median(results) };
}

// One load on the slow link, in a context of its own: the times from the start of the navigation
// to the form's first result and to the dialogue's first prompt, and the bytes transferred (the
// page, the files and their headers, as they came over the link) of the responses that had ended
// by each.
async function measureSlowLoad(browser, address) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport(kDesktop);
    await page.emulateNetworkConditions(kSlowLink);
    await page.evaluateOnNewDocument(recordFirstStates);
    await page.goto(address);
    await page.waitForFunction(() => window.katTimes && window.katTimes.prompt && window.katTimes.form,
                               { timeout: kSlowWaitMilliseconds });
    return await page.evaluate(() => {
      const entries = [...performance.getEntriesByType('navigation'),
                       ...performance.getEntriesByType('resource')];
      const bytesBy = (time) => entries.filter((entry) => entry.responseEnd <= time)
        .reduce((sum, entry) => sum + entry.transferSize, 0);
      const { form, prompt } = window.katTimes;
      return { form, prompt, formBytes: bytesBy(form), promptBytes: bytesBy(prompt) };
    });
  } finally {
    await context.close();
  }
}

// The medians of the slow loads' figures.
async function measureSlowLoads(browser, address) {
  const loads = [];
  for (let load = 0; load < kSlowLoads; load += 1) loads.push(await measureSlowLoad(browser, address));
  const figures = {};
  for (const name of Object.keys(loads[0])) figures[name] = median(loads.map((load) => load[name]));
  return figures;
}

// From an input event in a number field to the form showing its result.
async function measureChanges(browser, address) {
  const page = await browser.newPage();
  await page.goto(address);
  const times = [];
  for (let change = 0; change < kChanges; change += 1) {
    times.push(await page.evaluate((number) => new Promise((resolve) => {
      const panel = document.getElementById('form-panel');
      const field = document.getElementById('value');
      const start = performance.now();
      new MutationObserver((changes, observer) => {
        if (panel.dataset.state === 'done') {
          observer.disconnect();
          resolve(performance.now() - start);
        }
      }).observe(panel, { attributes: true, attributeFilter: ['data-state'] });
      field.value = number;
      field.dispatchEvent(new Event('input', { bubbles: true }));
    }), `${change}.${change * 7}`));
  }
  await page.close();
  return median(times);
}

async function main() {
  const module = fs.readFileSync(path.join(pageFolder, 'kat.wasm'));
  const compressedKiB = zlib.gzipSync(module, { level: 9 }).length / 1024;
  const { server, address } = await startServer(pageFolder);
  const { browser, close } = await launchBrowser();
  try {
    const loads = await measureLoads(browser, address);
    const change = await measureChanges(browser, address);
    const slow = await measureSlowLoads(browser, address);
    console.log(`kat.wasm: ${(module.length / 1024).toFixed(1)} KiB, gzip -9 ` +
                `${compressedKiB.toFixed(1)} KiB (at most ${kModuleLimitKiB} KiB)`);
    console.log(`page load to the dialogue's first prompt: ${loads.prompt.toFixed(1)} ms ` +
                `(median of ${kLoads} loads)`);
    console.log(`page load to the form's first result: ${loads.form.toFixed(1)} ms`);
    console.log(`a change in the form to its result: ${change.toFixed(2)} ms ` +
                `(median of ${kChanges} changes)`);
    const kilobytes = (bytes) => `${(bytes / kBytesPerKilobyte).toFixed(1)} kB`;
    console.log(`on a 1.6 Mbit/s link with 150 ms round trips (median of ${kSlowLoads} loads):`);
    console.log(`  the form's first result: ${slow.form.toFixed(0)} ms ` +
                `(at most ${kSlowFormGoalMilliseconds} ms), after ${kilobytes(slow.formBytes)} ` +
                `(at most ${kSlowFormGoalKilobytes} kB)`);
    console.log(`  the dialogue's first prompt: ${slow.prompt.toFixed(0)} ms, after ` +
                `${kilobytes(slow.promptBytes)}`);
  } finally {
    await close();
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
