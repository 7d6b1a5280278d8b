// The web page's costs, measured in headless Chromium against the page served from 127.0.0.1:
// the size of the WebAssembly module (compressed as a web server would send it), and the time
// from loading the page to the dialogue's first prompt and to the form's first result, and from
// a change in the form to its result. Medians of several loads, in a desktop's window, where the
// dialogue's panel is in view from the start (it loads its terminal widget once in view).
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

const pageFolder = process.argv[2];

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Records, in the page's own clock, when each panel first reaches a state.
function recordFirstStates() {
  window.katTimes = {};
  const watch = (id, state, name) => new MutationObserver((changes, observer) => {
    if (document.getElementById(id).dataset.state === state) {
      window.katTimes[name] = performance.now();
      observer.disconnect();
    }
  });
  document.addEventListener('DOMContentLoaded', () => {
    const options = { attributes: true, attributeFilter: ['data-state'] };
    watch('terminal-panel', 'reading', 'prompt').observe(document.getElementById('terminal-panel'), options);
    watch('form-panel', 'done', 'form').observe(document.getElementById('form-panel'), options);
  });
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
    console.log(`kat.wasm: ${(module.length / 1024).toFixed(1)} KiB, gzip -9 ` +
                `${compressedKiB.toFixed(1)} KiB (at most ${kModuleLimitKiB} KiB)`);
    console.log(`page load to the dialogue's first prompt: ${loads.prompt.toFixed(1)} ms ` +
                `(median of ${kLoads} loads)`);
    console.log(`page load to the form's first result: ${loads.form.toFixed(1)} ms`);
    console.log(`a change in the form to its result: ${change.toFixed(2)} ms ` +
                `(median of ${kChanges} changes)`);
  } finally {
    await close();
    server.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
