// The web page in a headless browser (Chromium or Firefox ESR), against the native program:
//   - the form, on seeded generated cases, shows byte for byte what `kat [OPTION]... FROM NUMBER... TO`
//     writes, with every format, precisions and degree notations: the result, a usage message in
//     its own words beside the field it concerns, a failure's report under a sentence that names the
//     failure, and the command (none without a number); the formats of degrees and the precision
//     can be chosen only where they go; the examples of its hint write what they show;
//   - the terminal, typed into as a person types, shows the same lines as the native dialogue on a
//     Linux terminal (typed_dialogue.py), for every input of the end-to-end tests' dialogue tables
//     (tests/process/dialogue_cases.txt) that can be typed;
//   - a failure's report shows in red; the page works with the keyboard alone and fits a phone;
//     it is dark where the system's scheme is;
//   - the page's address holds the fields, so that a link or a reload shows the same conversion;
//     the copy button copies the result without the blank and the line end after it;
//   - the terminal widget (xterm.js) is requested only after the form has shown its first outcome,
//     and with it blocked the form still converts;
//   - after a first visit the page works without its server (its service worker), and opened from
//     a file it says that it must be served;
//   - each file that the page loads has a copy compressed by gzip beside it, without name or date;
//   - the traps of the fault program, run in the browser's own engine, are told apart and reported
//     as under Node;
//   - the accessibility check (axe-core) finds nothing serious in the form with a result, with the
//     dialogue started, and in the dark scheme.
//
//   node page_test.js PAGE_FOLDER NATIVE_PROGRAM NODE_PROGRAM DIALOGUE_CASES SCREENSHOT_FOLDER
//                     [chromium|firefox]
//
// NODE_PROGRAM is the page's kat.js, run by Node: a failure's report names the address of the
// failing statement in the module's code, which the native program cannot give.
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const os = require('os');
const { startServer, launchBrowser, allowClipboard } = require('./browser');
const { formCases, argumentsOf } = require('./form_cases');

const kSeed = 20261215;
const kPhoneWidth = 375;
const kPhoneHeight = 812;
const kDesktop = { width: 1280, height: 800 };
const kUsageStatus = 2;
const kFailureStatus = 1;
const kWaitMilliseconds = 20000;
// The address in a failure report: eight hex digits.
const kAddress = / at [0-9A-F]{8}\./g;
// What the page leaves out of a usage message: the program's name and the pointer to its help.
const kUsagePrefix = 'kat: ';
const kUsageHelp = "; zobacz 'kat --help'\n";
// Words of the sentence above a failure's report, by the failure's class.
const kFailureWords = { EOverflow: 'beyond the range of a double', EInvalidOp: 'infinite angle' };
const kRedPalette = 1;

const [pageFolder, nativeProgram, nodeProgram, dialogueCases, screenshotFolder,
       engine = 'chromium'] = process.argv.slice(2);
const failures = [];
// The classes of the failures that the form has shown.
const failureClasses = new Set();

function check(condition, what) {
  if (!condition) failures.push(what);
}

function checkEqual(actual, expected, what) {
  check(actual === expected, `${what}:\n  got      ${JSON.stringify(actual)}\n` +
                             `  expected ${JSON.stringify(expected)}`);
}

function runProgram(command, args, input = '') {
  const run = childProcess.spawnSync(command[0], [...command.slice(1), ...args],
    { input, encoding: 'utf8' });
  return { status: run.status, out: run.stdout, err: run.stderr };
}

// ---- The form

async function fillForm(page, formCase) {
  await page.evaluate(({ source, numbers, target, format = 'text', precision = '' }) => {
    const set = (id, value, event) => {
      const element = document.getElementById(id);
      element.value = value;
      element.dispatchEvent(new Event(event, { bubbles: true }));
    };
    set('source', source, 'change');
    const ids = source === 'st' ? ['degrees', 'minutes', 'seconds'] : ['value'];
    ids.forEach((id, index) => set(id, numbers[index] ?? '', 'input'));
    set('target', target, 'change');
    set('format', format, 'change');
    set('precision', precision, 'input');
  }, formCase);
}

// What the form shows once it shows the outcome of the arguments.
async function formOutcome(page, args) {
  await page.waitForFunction((expected) => {
    const panel = document.getElementById('form-panel');
    return panel.dataset.state === 'done' && panel.dataset.args === expected;
  }, { timeout: kWaitMilliseconds }, JSON.stringify(args)).catch(async () => {
    const shown = await page.$eval('#form-panel', (panel) => panel.dataset.args);
    throw new Error(`the form ran ${shown}, not ${JSON.stringify(args)}`);
  });
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    const messages = {};
    for (const id of ['value', 'degrees', 'minutes', 'seconds', 'format', 'precision']) {
      const message = text(`${id}-message`);
      if (message !== '') messages[id] = message;
    }
    return { result: text('result'), report: text('report'), messages, command: text('command'),
             failure: text('failure'), note: text('notation-message') };
  });
}

function checkFormCase(formCase, args, shown) {
  const what = `form kat ${JSON.stringify(args)}`;
  const native = runProgram([nativeProgram], args);
  checkEqual(shown.result, native.out, `${what}: result`);
  const field = formCase.messageField;
  checkEqual(native.status === kUsageStatus, field !== undefined,
             `${what}: a usage error where the case names a message field`);
  let messages = {};
  if (field !== undefined) {
    check(native.err.startsWith(kUsagePrefix) && native.err.endsWith(kUsageHelp),
          `${what}: the usage message ${JSON.stringify(native.err)} has no frame to leave out`);
    messages = { [field]: native.err.slice(kUsagePrefix.length, -kUsageHelp.length) };
  }
  checkEqual(JSON.stringify(shown.messages), JSON.stringify(messages), `${what}: usage messages`);
  checkEqual(shown.note !== '', formCase.note === true, `${what}: where a notation goes`);
  checkEqual(shown.command === '', formCase.numbers.every((number) => number.trim() === ''),
             `${what}: an empty command without a number`);
  if (native.status === kFailureStatus) {
    const [, failureClass] = /^Exception (\w+) /.exec(native.err);
    const words = kFailureWords[failureClass];
    check(shown.failure !== '' && (!words || shown.failure.includes(words)),
          `${what}: the sentence ${JSON.stringify(shown.failure)} for ${failureClass}`);
    failureClasses.add(failureClass);
  } else {
    checkEqual(shown.failure, '', `${what}: failure sentence`);
  }
  if (native.status === kUsageStatus) {
    checkEqual(shown.report, '', `${what}: report`);
  } else if (native.status === kFailureStatus) {
    checkEqual(shown.report.replace(kAddress, ' at ADDRESS.'), native.err.replace(kAddress,
               ' at ADDRESS.'), `${what}: report`);
    checkEqual(shown.report, runProgram(['node', nodeProgram], args).err,
               `${what}: report of the same module under Node`);
  } else {
    checkEqual(shown.report, native.err, `${what}: report`);
  }
}

async function checkForm(page) {
  const cases = formCases(kSeed);
  for (const formCase of cases) {
    await fillForm(page, formCase);
    const args = argumentsOf(formCase);
    checkFormCase(formCase, args, await formOutcome(page, args));
  }
  for (const failureClass of Object.keys(kFailureWords)) {
    check(failureClasses.has(failureClass), `no form case fails with ${failureClass}`);
  }
  return cases.length;
}

// Fields as people type them: the command shows the arguments that the form runs, without the
// blanks around them and with 0 for an empty field before a filled one; the number fields ask for
// a keyboard of numbers.
async function checkTypedFields(page) {
  const typed = [
    { source: 'rad', numbers: [' 1.5 '], target: 'st', command: 'kat rad 1.5 st' },
    { source: 'st', numbers: ['12', '', '45'], target: 'g', command: 'kat st 12 0 45 g' },
    { source: 'st', numbers: ['', ' ', '7'], target: 'rad', command: 'kat st 0 0 7 rad' },
    { source: 'st', numbers: ['12', '30 ', ' '], target: 'st', command: 'kat st 12 30 st' },
    { source: 'rad', numbers: ['1.5'], target: 'st', format: 'dms', precision: ' 2 ',
      command: 'kat -f dms -p 2 rad 1.5 st' },
    { source: 'g', numbers: ['100'], target: 'rad', format: 'number', command: 'kat -f number g 100 rad' },
    { source: 'rad', numbers: ['1.5'], target: 'st', precision: '2', command: 'kat rad 1.5 st' },
    { source: 'st', numbers: [`12°30'45"`], target: 'g', format: 'colon', precision: '1',
      command: `kat -f colon -p 1 st '12°30'\\''45"' g`, messageField: 'format' },
    { source: 'rad', numbers: [' 1,5 '], target: 'st', command: 'kat --decimal-comma rad 1,5 st' },
  ];
  for (const formCase of typed) {
    await fillForm(page, formCase);
    const args = argumentsOf(formCase);
    checkFormCase(formCase, args, await formOutcome(page, args));
    checkEqual(await page.$eval('#command', (element) => element.textContent), formCase.command,
               `form ${JSON.stringify(formCase.numbers)}: command`);
  }
  const modes = await page.$$eval('[data-number] input', (inputs) => inputs.map((input) => input.inputMode));
  checkEqual(JSON.stringify(modes), JSON.stringify(modes.map(() => 'decimal')), 'number fields: inputmode');
}

// The formats of degrees can be chosen for the target st alone, the precision with any format but
// text.
async function checkOptionFields(page) {
  const choices = [
    { target: 'st', format: 'text', enabled: ['text', 'number', 'dms', 'colon'], precisionEnabled: false },
    { target: 'g', format: 'number', enabled: ['text', 'number'], precisionEnabled: true },
    { target: 'rad', format: 'dms', enabled: ['text', 'number'], precisionEnabled: true },
    { target: 'st', format: 'colon', enabled: ['text', 'number', 'dms', 'colon'], precisionEnabled: true },
  ];
  for (const { target, format, enabled, precisionEnabled } of choices) {
    await fillForm(page, { source: 'rad', numbers: ['1'], target, format, precision: '2' });
    const shown = await page.evaluate(() => ({
      enabled: [...document.getElementById('format').options]
        .filter((option) => !option.disabled).map((option) => option.value),
      precisionEnabled: !document.getElementById('precision').disabled,
    }));
    checkEqual(JSON.stringify(shown), JSON.stringify({ enabled, precisionEnabled }),
               `options for the target ${target} and the format ${format}`);
  }
}

// Each example of the form's hint writes what the hint shows.
async function checkHintExamples(page) {
  const examples = await page.$$eval('#form-hint .examples li', (items) => items.map((item) => ({
    command: item.querySelector('code').textContent, output: item.querySelector('samp').textContent,
  })));
  check(examples.length > 0, 'the form\'s hint has examples');
  for (const { command, output } of examples) {
    const [program, ...args] = command.split(' ');
    checkEqual(program, 'kat', `hint example ${command}: program`);
    checkEqual(output, runProgram([nativeProgram], args).out.trimEnd(), `hint example ${command}`);
  }
}

// The fields that the form shows.
async function formFields(page) {
  return page.evaluate(() => ['source', 'value', 'degrees', 'minutes', 'seconds', 'target', 'format',
    'precision'].map((id) => document.getElementById(id).value));
}

// A link with the options and the fields in the address opens the same conversion, and one with
// an unknown option changes nothing; a change of the fields replaces the address without a new
// entry in the history, and a reload shows that conversion.
async function checkAddress(browser, address) {
  const links = [
    { hash: '#rad/1.5/st', args: ['rad', '1.5', 'st'],
      fields: ['rad', '1.5', '', '', '', 'st', 'text', ''] },
    { hash: '#st/12/30/45/g', args: ['st', '12', '30', '45', 'g'],
      fields: ['st', '', '12', '30', '45', 'g', 'text', ''] },
    { hash: '#st/-7//2.5/rad', args: ['st', '-7', '0', '2.5', 'rad'],
      fields: ['st', '', '-7', '', '2.5', 'rad', 'text', ''] },
    { hash: '#st/12/30,5/45/g', args: ['--decimal-comma', 'st', '12', '30,5', '45', 'g'],
      fields: ['st', '', '12', '30,5', '45', 'g', 'text', ''] },
    { hash: '#-f/dms/-p/2/rad/1.5/st', args: ['-f', 'dms', '-p', '2', 'rad', '1.5', 'st'],
      fields: ['rad', '1.5', '', '', '', 'st', 'dms', '2'] },
    { hash: '#-f/bogus/g/1/rad', args: ['-f', 'dms', '-p', '2', 'rad', '1.5', 'st'],
      fields: ['rad', '1.5', '', '', '', 'st', 'dms', '2'] },
    { hash: '#-f/number/st/12%C2%B030\'45%22/g', args: ['-f', 'number', 'st', `12°30'45"`, 'g'],
      fields: ['st', '', `12°30'45"`, '', '', 'g', 'number', ''] },
  ];
  const page = await browser.newPage();
  for (const link of links) {
    await page.goto(`${address}${link.hash}`);
    const shown = await formOutcome(page, link.args);
    checkEqual(shown.result, runProgram([nativeProgram], link.args).out, `link ${link.hash}: result`);
    checkEqual(JSON.stringify(await formFields(page)), JSON.stringify(link.fields),
               `link ${link.hash}: fields`);
  }
  const entries = await page.evaluate(() => history.length);
  const formCase = { source: 'g', numbers: ['1e3 '], target: 'st', format: 'colon', precision: '3' };
  await fillForm(page, formCase);
  await formOutcome(page, argumentsOf(formCase));
  checkEqual(await page.evaluate(() => location.hash), '#-f/colon/-p/3/g/1e3/st', 'address after a change');
  checkEqual(await page.evaluate(() => history.length), entries, 'history entries after a change');
  await page.reload();
  await formOutcome(page, argumentsOf(formCase));
  checkEqual(JSON.stringify(await formFields(page)),
             JSON.stringify(['g', '1e3', '', '', '', 'st', 'colon', '3']), 'fields after a reload');
  await page.close();
}

// The copy button puts the result on the clipboard without the blank and the line end after it.
async function checkCopy(browser, address) {
  await allowClipboard(browser, address);
  const page = await browser.newPage();
  const formCase = { source: 'rad', numbers: ['1.5'], target: 'st' };
  await page.goto(address);
  await fillForm(page, formCase);
  await formOutcome(page, argumentsOf(formCase));
  await page.click('#copy');
  await page.waitForFunction(() => document.getElementById('copy-status').textContent !== '',
                             { timeout: kWaitMilliseconds });
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  const out = runProgram([nativeProgram], argumentsOf(formCase)).out;
  check(out.endsWith(' \n'), `kat rad 1.5 st writes no blank and line end after its result: ${out}`);
  checkEqual(copied, out.slice(0, -' \n'.length), 'copied result');
  await page.close();
}

// The form with the keyboard alone: the source unit chosen with an arrow key, the fields reached
// with Tab, the target unit chosen with an arrow key.
async function checkFormByKeyboard(page) {
  await page.evaluate(() => {
    document.getElementById('format').value = 'text';
    document.getElementById('source').value = 'rad';
    document.getElementById('source').dispatchEvent(new Event('change', { bubbles: true }));
    document.getElementById('target').value = 'st';
  });
  await page.focus('#source');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('ArrowDown');
  for (const number of ['12', '30', '45']) {
    await page.keyboard.press('Tab');
    await page.keyboard.press('End');
    await page.keyboard.down('Shift');
    await page.keyboard.press('Home');
    await page.keyboard.up('Shift');
    await page.keyboard.type(number);
  }
  await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowUp');
  const args = ['st', '12', '30', '45', 'g'];
  const shown = await formOutcome(page, args);
  checkEqual(shown.result, runProgram([nativeProgram], args).out, 'form by keyboard: result');
}

// ---- The form without the terminal widget

// Records, in the page's clock, when the form first shows an outcome.
function recordFormShown() {
  document.addEventListener('kat-form-shown', () => {
    window.katFormShown = performance.now();
  }, { capture: true, once: true });
}

// The widget's script was requested after the form had shown its first outcome.
async function checkWidgetAfterForm(page) {
  const times = await page.evaluate(() => {
    const [widget] = performance.getEntriesByName(new URL('xterm.js', location.href).href);
    return { form: window.katFormShown, widget: widget ? widget.startTime : null };
  });
  check(times.form !== undefined && times.widget !== null && times.widget >= times.form,
        `xterm.js requested at ${times.widget} ms, the form shown at ${times.form} ms`);
}

// The page's files but the terminal widget's script, linked into a new folder: served from there,
// the widget fails to load for the page and its service worker alike. The compressed copies are
// left out too, so that the page comes as from a server that sends the files themselves.
function folderWithoutWidget() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'kat-page-'));
  for (const name of fs.readdirSync(pageFolder)) {
    if (name === 'xterm.js' || name.endsWith('.gz')) continue;
    fs.symlinkSync(path.resolve(pageFolder, name), path.join(folder, name));
  }
  return folder;
}

// With xterm.js blocked, the form converts and the terminal says that it could not load.
async function checkFormWithoutWidget(browser) {
  const folder = folderWithoutWidget();
  const { server, address } = await startServer(folder);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('pageerror', (error) => failures.push(`page error without xterm.js: ${error.message}`));
    await page.goto(address);
    const formCase = { source: 'st', numbers: ['12', '30', '45'], target: 'rad' };
    await fillForm(page, formCase);
    const args = argumentsOf(formCase);
    checkFormCase(formCase, args, await formOutcome(page, args));
    await page.$eval('#terminal-panel', (panel) => panel.scrollIntoView());
    await page.click('#restart');
    const said = await page.waitForFunction(
      () => document.getElementById('terminal-panel').dataset.state === 'failed',
      { timeout: kWaitMilliseconds }).then(() => true, () => false);
    check(said, 'without xterm.js: the terminal does not say that it could not load');
  } finally {
    await context.close();
    server.kill();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// ---- Offline

// After a first visit, a reload without the server shows the conversion of the address, and the
// terminal starts: the service worker answers from its cache, named after the files' digest.
async function checkOffline(browser) {
  const { server, address } = await startServer(pageFolder);
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    page.on('pageerror', (error) => failures.push(`page error offline: ${error.message}`));
    const formCase = { source: 'st', numbers: ['12', '30', '45'], target: 'g' };
    const args = argumentsOf(formCase);
    await page.goto(`${address}#st/12/30/45/g`);
    await formOutcome(page, args);
    const cacheNames = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      const { serviceWorker } = navigator;
      while (!serviceWorker.controller) {
        await new Promise((resolve) => {
          serviceWorker.addEventListener('controllerchange', resolve, { once: true });
        });
      }
      return caches.keys();
    });
    checkEqual(JSON.stringify(cacheNames.map((name) => /^kat-[0-9a-f]{16}$/.test(name))), '[true]',
               `offline: the page's caches ${JSON.stringify(cacheNames)}`);
    const stopped = new Promise((resolve) => server.once('exit', resolve));
    server.kill();
    await stopped;
    await page.reload();
    const shown = await formOutcome(page, args);
    checkEqual(shown.result, runProgram([nativeProgram], args).out, 'offline: result');
    checkEqual(await startDialogue(page), 'reading', 'offline: the terminal');
  } finally {
    await context.close();
    server.kill();
  }
}

// Opened from a file, the page says that it must be served.
async function checkOpenedFromFile(browser) {
  const page = await browser.newPage();
  await page.goto(`file://${path.resolve(pageFolder, 'index.html')}`);
  const notice = await page.$eval('#served-notice',
    (element) => element.checkVisibility() && element.textContent);
  check(notice && notice.includes('make web-run'),
        `opened from a file: the notice ${JSON.stringify(notice)}`);
  await page.close();
}

// ---- Compressed copies

// The gzip header's flags (one of them: a file name follows) and its date (four bytes).
const kFlagsOffset = 3;
const kNameFlag = 0x08;
const kDateOffset = 4;

// The page itself and every file that it has loaded have a copy compressed by gzip beside them:
// the same bytes, with neither the file's name nor its date, so that a build gives the same copy.
// The page's server sent the module's copy.
async function checkCompressedCopies(page) {
  const module = await page.evaluate(() => {
    const [entry] = performance.getEntriesByName(new URL('kat.wasm', location.href).href);
    return { encoded: entry.encodedBodySize, decoded: entry.decodedBodySize };
  });
  check(module.encoded < module.decoded, `kat.wasm sent as it is: ${JSON.stringify(module)}`);
  const names = await page.evaluate(() => ['index.html', ...performance.getEntriesByType('resource')
    .map((entry) => new URL(entry.name))
    .filter((url) => url.origin === location.origin)
    .map((url) => url.pathname.slice(1))]);
  check(names.includes('kat.wasm') && names.includes('xterm.js'),
        `compressed copies: the page loaded ${JSON.stringify(names)}`);
  for (const name of new Set(names)) {
    const file = path.join(pageFolder, name);
    const copy = `${file}.gz`;
    if (!fs.existsSync(copy)) {
      failures.push(`no compressed copy ${copy}`);
      continue;
    }
    const compressed = fs.readFileSync(copy);
    check(zlib.gunzipSync(compressed).equals(fs.readFileSync(file)), `${copy}: not the file's bytes`);
    check((compressed[kFlagsOffset] & kNameFlag) === 0 &&
          compressed.readUInt32LE(kDateOffset) === 0,
          `${copy}: holds the file's name or date`);
  }
}

// ---- Traps in the browser's engine

/* global KatProcess -- kat_process.js, in the page's document */

// The fault program of the WebAssembly build, beside the page's program.
const kFaultProgram = 'kat_fault_program';

// Each fault that the fault program raises, run in the page's engine through the page's own
// process (kat_process.js, with the fault program's module in place of kat's): the trap is told
// apart from the engine's message and reported as under Node, whose engine has messages of its
// own. The page's host names the program kat.
async function checkTraps(browser, address) {
  const nodeFaultProgram = path.join(path.dirname(nodeProgram), `${kFaultProgram}.js`);
  const names = runProgram(['node', nodeFaultProgram], ['--list']).out.split('\n').filter(Boolean);
  const page = await browser.newPage();
  try {
    // A document of the page's origin with no script of its own: the server's page for a missing
    // file.
    await page.goto(`${address}${kFaultProgram}-page`);
    await page.evaluate((program) => {
      const fetchFile = window.fetch;
      window.fetch = (url, ...rest) => fetchFile(url === 'kat.wasm' ? `${program}.wasm` : url, ...rest);
    }, kFaultProgram);
    await page.addScriptTag({ url: `${kFaultProgram}.js` });
    await page.addScriptTag({ url: 'kat_process.js' });
    for (const name of names) {
      const shown = await page.evaluate(async (argument) => {
        const outcome = await KatProcess.run([argument]);
        return { status: outcome.status, err: KatProcess.errors(outcome) };
      }, name);
      const expected = runProgram(['node', nodeFaultProgram], [name]);
      checkEqual(JSON.stringify(shown), JSON.stringify({
        status: expected.status, err: expected.err.replaceAll(kFaultProgram, 'kat'),
      }), `the trap of ${name}`);
    }
  } finally {
    await page.close();
  }
  return names.length;
}

// ---- The terminal

// A row of dialogue_cases.txt: the quoted answers, the prompts, the quoted result.
const kDialogueRow = /^"((?:[^"\\]|\\.)*)" (?:value|degrees) "(?:[^"\\]|\\.)*"$/;
const kEscapes = { n: '\n', r: '\r', t: '\t', '"': '"', '\\': '\\' };

function unescaped(text) {
  return text.replace(/\\(x[0-9a-fA-F]{2}|.)/g, (escape, code) => {
    if (code.length === 3) return String.fromCharCode(parseInt(code.slice(1), 16));
    if (!(code in kEscapes)) throw new Error(`unknown escape ${escape} in ${dialogueCases}`);
    return kEscapes[code];
  });
}

// The answers of every row of the end-to-end tests' dialogue tables, in their order.
function dialogueInputs() {
  const inputs = [];
  for (const [index, line] of fs.readFileSync(dialogueCases, 'utf8').split('\n').entries()) {
    if (line === '' || line.startsWith('#') || line.startsWith('[')) continue;
    const row = kDialogueRow.exec(line);
    if (!row) throw new Error(`${dialogueCases}:${index + 1}: not a row: ${line}`);
    inputs.push(unescaped(row[1]));
  }
  return inputs;
}

// The inputs that a person can type: printable characters and line ends only.
function typableDialogues() {
  return dialogueInputs().filter((input) => /^[\x20-\x7e\n]*$/.test(input));
}

// What the native program shows on a Linux terminal, typed into the same way.
function nativeScreens(inputs) {
  const run = childProcess.spawnSync('python3', [path.join(__dirname, 'typed_dialogue.py'),
    nativeProgram], { input: JSON.stringify(inputs), encoding: 'utf8', maxBuffer: 1 << 26 });
  if (run.status !== 0) throw new Error(`typed_dialogue.py: ${run.stderr}`);
  return JSON.parse(run.stdout);
}

async function waitForTerminal(page, reads) {
  await page.waitForFunction((sent) => {
    const panel = document.getElementById('terminal-panel');
    return ['reading', 'ended'].includes(panel.dataset.state) && panel.dataset.reads === sent;
  }, { timeout: kWaitMilliseconds }, String(reads));
  return page.$eval('#terminal-panel', (panel) => panel.dataset.state);
}

// Starts the dialogue as a person does: the panel scrolled into view, where the terminal opens,
// then "start again" clicked once the terminal is there, so that no layout shift moves the button
// while it is clicked.
async function startDialogue(page) {
  await page.$eval('#terminal-panel', (panel) => panel.scrollIntoView());
  await waitForTerminal(page, 0);
  await page.click('#restart');
  return waitForTerminal(page, 0);
}

async function pressControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// Types the input as typed_dialogue.py does: each line once the program waits for it, the last
// one without LF ended by Ctrl-D, then Ctrl-D until the program ends. The first line is typed
// with a wrong last letter, taken back with Backspace.
async function typeDialogue(page, input) {
  await page.click('#restart');
  const lines = input.split('\n');
  let reads = 0;
  let state = await waitForTerminal(page, reads);
  for (let index = 0; state === 'reading'; index += 1) {
    const line = lines[index] ?? '';
    if (index === 0 && line !== '') {
      await page.keyboard.type(`${line}x`);
      await page.keyboard.press('Backspace');
    } else {
      await page.keyboard.type(line);
    }
    if (index < lines.length - 1) {
      await page.keyboard.press('Enter');
    } else {
      await pressControl(page, 'KeyD');
    }
    reads += 1;
    state = await waitForTerminal(page, reads);
  }
}

// The terminal's lines, a wrapped line joined to the one before, trailing blanks removed.
async function terminalLines(page) {
  return page.evaluate(() => {
    const buffer = window.katTerminal.terminal.buffer.active;
    const lines = [];
    for (let row = 0; row < buffer.length; row += 1) {
      const line = buffer.getLine(row);
      const text = line.translateToString(true);
      if (line.isWrapped) lines[lines.length - 1] += text;
      else lines.push(text);
    }
    return lines.map((text) => text.trimEnd());
  });
}

function withoutTrailingEmptyLines(lines) {
  const kept = [...lines];
  while (kept.length > 0 && kept[kept.length - 1] === '') kept.pop();
  return kept;
}

async function checkDialogues(page, inputs, screens) {
  // A person reaches the panel before typing into it, and the terminal opens there: the buttons
  // stay where they are while it is clicked.
  await page.$eval('#terminal-panel', (panel) => panel.scrollIntoView());
  await waitForTerminal(page, 0);
  for (const [index, input] of inputs.entries()) {
    await typeDialogue(page, input);
    checkEqual(JSON.stringify(withoutTrailingEmptyLines(await terminalLines(page))),
               JSON.stringify(withoutTrailingEmptyLines(screens[index])),
               `terminal, typed ${JSON.stringify(input)}`);
  }
}

// A failure's report in the terminal: the native program's lines but for the address, the
// module's own address, and in red.
async function checkFailureInTerminal(page) {
  const input = 'rad\n1e400\n';
  await typeDialogue(page, input);
  const masked = (lines) => lines.map((line) => line.replace(kAddress, ' at ADDRESS.'));
  const shown = withoutTrailingEmptyLines(await terminalLines(page));
  const native = withoutTrailingEmptyLines(nativeScreens([input])[0]);
  checkEqual(JSON.stringify(masked(shown)), JSON.stringify(masked(native)), 'terminal, a failure');
  const report = runProgram(['node', nodeProgram], [], input).err.split('\r\n')[0];
  check(shown.includes(report), `terminal, the module's own report line ${report}`);
  const red = await page.evaluate((text) => {
    const buffer = window.katTerminal.terminal.buffer.active;
    for (let row = 0; row < buffer.length; row += 1) {
      const line = buffer.getLine(row);
      if (line.translateToString(true) === text) {
        const cell = line.getCell(0);
        return cell.isFgPalette() ? cell.getFgColor() : -1;
      }
    }
    return -2;
  }, report);
  checkEqual(red, kRedPalette, 'terminal, the report in red');
}

// ---- Accessibility

// The impacts of axe-core's findings that fail the page.
const kFailingImpacts = ['serious', 'critical'];
const kAxeScript = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

// axe-core's rules over the whole page as it stands: no serious or critical finding.
async function checkAccessibility(page, state) {
  if (!await page.evaluate(() => 'axe' in window)) await page.addScriptTag({ content: kAxeScript });
  const findings = await page.evaluate(async (impacts) => {
    const results = await window.axe.run(document, { resultTypes: ['violations'] });
    return results.violations.filter((violation) => impacts.includes(violation.impact))
      .map((violation) => `${violation.id} (${violation.impact}): ${violation.help}, at ` +
           violation.nodes.map((node) => node.target.join(' ')).join(', '));
  }, kFailingImpacts);
  check(findings.length === 0, `accessibility, ${state}:\n    ${findings.join('\n    ')}`);
}

// The form with its result, then with the dialogue started.
async function checkPanelsAccessibility(browser, address) {
  const page = await browser.newPage();
  try {
    await page.goto(`${address}#st/12/30/45/g`);
    await formOutcome(page, ['st', '12', '30', '45', 'g']);
    await checkAccessibility(page, 'the form');
    await startDialogue(page);
    await checkAccessibility(page, 'the dialogue started');
  } finally {
    await page.close();
  }
}

// ---- Screenshots and the phone's width

async function takeScreenshots(page) {
  fs.mkdirSync(screenshotFolder, { recursive: true });
  for (const panel of ['form-panel', 'terminal-panel']) {
    await (await page.$(`#${panel}`)).screenshot({ path: path.join(screenshotFolder, `${panel}.png`) });
  }
  await page.setViewport({ width: kPhoneWidth, height: kPhoneHeight });
  // The terminal takes its new size at its next drawing.
  const fits = await page.waitForFunction((limit) => {
    const terminal = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    return document.documentElement.scrollWidth <= limit && terminal.right <= limit;
  }, { timeout: kWaitMilliseconds }, kPhoneWidth).then(() => true, () => false);
  check(fits, `phone width: the page or its terminal is wider than ${kPhoneWidth} px`);
  await page.screenshot({ path: path.join(screenshotFolder, 'phone.png'), fullPage: true });
  await page.setViewport(kDesktop);
  await page.screenshot({ path: path.join(screenshotFolder, 'desktop.png'), fullPage: true });
}

// In a browser of the dark scheme, with the terminal started: the colours, and screenshots at a
// phone's width and a desktop's.
async function checkDarkScheme(address) {
  const { browser, close } = await launchBrowser(engine, { dark: true });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: kPhoneWidth, height: kPhoneHeight });
    await page.goto(`${address}#rad/1.5/st`);
    await formOutcome(page, ['rad', '1.5', 'st']);
    await startDialogue(page);
    checkDark(await pageColours(page));
    await checkAccessibility(page, 'the dark scheme');
    await page.screenshot({ path: path.join(screenshotFolder, 'phone-dark.png'), fullPage: true });
    await page.setViewport(kDesktop);
    await page.screenshot({ path: path.join(screenshotFolder, 'desktop-dark.png'), fullPage: true });
  } finally {
    await close();
  }
}

// The page's background, its text and the terminal's background, each as [red, green, blue].
async function pageColours(page) {
  return page.evaluate(() => {
    const rgb = (colour) => colour.match(/\d+/g).slice(0, 3).map(Number);
    const root = getComputedStyle(document.documentElement);
    const terminal = getComputedStyle(document.querySelector('#terminal .xterm-viewport'));
    return { paper: rgb(root.backgroundColor), ink: rgb(root.color),
             terminal: rgb(terminal.backgroundColor) };
  });
}

// In the dark scheme the page and the terminal are dark, the text light.
function checkDark(colours) {
  const lightness = ([red, green, blue]) => (red + green + blue) / (3 * 255);
  check(lightness(colours.paper) < 0.2 && lightness(colours.terminal) < 0.2 &&
        lightness(colours.ink) > 0.8, `dark scheme: colours ${JSON.stringify(colours)}`);
}

async function main() {
  const { server, address } = await startServer(pageFolder);
  const { browser, close } = await launchBrowser(engine);
  try {
    const page = await browser.newPage();
    page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
    await page.evaluateOnNewDocument(recordFormShown);
    await page.goto(address);
    const formCount = await checkForm(page);
    await checkFormByKeyboard(page);
    await checkTypedFields(page);
    await checkOptionFields(page);
    await checkHintExamples(page);
    const inputs = typableDialogues();
    await checkDialogues(page, inputs, nativeScreens(inputs));
    await checkFailureInTerminal(page);
    await checkWidgetAfterForm(page);
    await checkCompressedCopies(page);
    await takeScreenshots(page);
    await checkDarkScheme(address);
    await checkPanelsAccessibility(browser, address);
    await checkAddress(browser, address);
    await checkCopy(browser, address);
    await checkFormWithoutWidget(browser);
    await checkOffline(browser);
    await checkOpenedFromFile(browser);
    const trapCount = await checkTraps(browser, address);
    console.log(`web page in ${engine}: ${formCount} form cases, ${inputs.length} typed dialogues, ` +
                `${trapCount} traps, screenshots in ${screenshotFolder}`);
  } finally {
    await close();
    server.kill();
  }
  if (failures.length > 0) {
    console.error(`${failures.length} differences:\n${failures.slice(0, 40).join('\n')}`);
    process.exit(1);
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
