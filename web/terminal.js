// The dialogue in a terminal: the program runs with standard output and error on a terminal, and
// the page plays the terminal's line discipline as a Linux terminal does. What is typed is echoed;
// Backspace edits the line; Enter echoes a line break and sends the line with LF; Ctrl-D sends
// the line as it stands without LF, which at the start of a line is the end of input. Standard
// error is shown in red.
//
// The terminal widget (xterm.js and its style sheet) is loaded only for this panel: once the form
// has shown its first outcome and the panel is in view or has the focus, or when the dialogue is
// started with the button. The form never waits for it.
'use strict';

(() => {
  const kColumns = 64;
  const kRows = 24;
  // The width of a character cell of the monospace font, in units of the font size (a little more
  // than the font's own, which the terminal rounds up to whole pixels).
  const kCellWidth = 0.65;
  // On a narrow screen the font stays readable and the terminal has fewer columns; longer lines
  // wrap, as on any terminal.
  const kSmallestFont = 11;
  const kLargestFont = 15;
  const kRed = '\x1b[31m';
  const kPlain = '\x1b[0m';
  const kEnter = '\r';
  const kEndOfInput = '\x04';
  const kBackspaces = ['\x7f', '\b'];
  const kEscape = '\x1b';
  const kFirstPrintable = ' ';

  const container = document.getElementById('terminal');
  const panel = document.getElementById('terminal-panel');
  const status = document.getElementById('terminal-status');
  const formPanel = document.getElementById('form-panel');
  const encoder = new TextEncoder();
  let terminal = null;
  let loading = null;
  let session = null;

  // One run of the dialogue: the reads sent so far, the line being typed, how many bytes of the
  // program's output the terminal shows already, and a decoder for each of its two streams, which
  // holds a character that one write ends in the middle of until the next write completes it.
  function newSession() {
    return {
      reads: [],
      line: '',
      shown: 0,
      running: false,
      again: false,
      ended: false,
      decoders: { output: new TextDecoder(), error: new TextDecoder() },
    };
  }

  // What a terminal shows of the program's bytes: LF as CR LF (the terminal's output processing),
  // standard error in red.
  function displayed(current, write) {
    const decoder = write.error ? current.decoders.error : current.decoders.output;
    const text = decoder.decode(write.bytes, { stream: true }).replace(/\n/g, '\r\n');
    return write.error ? kRed + text + kPlain : text;
  }

  // Writes what this run wrote beyond what an earlier run of the same session wrote already.
  function showNewOutput(current, writes) {
    let offset = 0;
    for (const write of writes) {
      const end = offset + write.bytes.length;
      if (end > current.shown) {
        const part = write.bytes.subarray(Math.max(0, current.shown - offset));
        terminal.write(displayed(current, { error: write.error, bytes: part }));
        current.shown = end;
      }
      offset = end;
    }
  }

  // Resolves once the terminal has taken in everything written to it (it parses later).
  function drawn() {
    return new Promise((resolve) => terminal.write('', resolve));
  }

  function setState(state, text) {
    panel.dataset.state = state;
    status.textContent = text;
  }

  // Runs the program again from the start with every read sent so far.
  async function runDialogue(current) {
    if (current.running) {
      current.again = true;
      return;
    }
    current.running = true;
    setState('running', '');
    const reads = current.reads.slice();
    const outcome = await KatProcess.run([], reads, { terminal: true });
    if (current !== session) return;
    showNewOutput(current, outcome.writes);
    await drawn();
    current.running = false;
    if (current !== session) return;
    panel.dataset.reads = String(reads.length);
    if (outcome.waiting) {
      setState('reading', '');
    } else {
      current.ended = true;
      panel.dataset.status = String(outcome.status);
      setState('ended', `Program zakończył pracę, kod wyjścia ${outcome.status}. ` +
                        `The program has ended, exit status ${outcome.status}.`);
    }
    if (current.again && !current.ended) {
      current.again = false;
      await runDialogue(current);
    }
  }

  function send(current, text) {
    current.reads.push(encoder.encode(text));
    current.line = '';
    runDialogue(current).catch(failed);
  }

  // One typed character, as the line discipline takes it.
  function type(current, character) {
    if (character === kEnter) {
      terminal.write('\r\n');
      send(current, `${current.line}\n`);
    } else if (character === kEndOfInput) {
      send(current, current.line);
    } else if (kBackspaces.includes(character)) {
      if (current.line === '') return;
      current.line = Array.from(current.line).slice(0, -1).join('');
      terminal.write('\b \b');
    } else if (character >= kFirstPrintable) {
      current.line += character;
      terminal.write(character);
    }
  }

  function onData(data) {
    const current = session;
    // Keys that send escape sequences (arrows, function keys) have no meaning here.
    if (current.ended || data.startsWith(kEscape)) return;
    for (const character of data) type(current, character);
  }

  function failed(error) {
    setState('failed', `Nie udało się uruchomić programu / the program could not run: ${error}`);
  }

  function start() {
    terminal.reset();
    panel.dataset.status = '';
    panel.dataset.reads = '0';
    session = newSession();
    runDialogue(session).catch(failed);
  }

  // The terminal's font as large as the panel's width allows for its columns, or, where that is
  // too small to read, fewer columns.
  function fitToWidth() {
    const style = getComputedStyle(container);
    const width = container.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const size = Math.floor(width / (kColumns * kCellWidth));
    terminal.options.fontSize = Math.max(kSmallestFont, Math.min(kLargestFont, size));
    const columns = Math.min(kColumns, Math.floor(width / (terminal.options.fontSize * kCellWidth)));
    if (columns !== terminal.cols) terminal.resize(columns, kRows);
  }

  function loaded(element) {
    return new Promise((resolve, reject) => {
      element.addEventListener('load', resolve);
      element.addEventListener('error', () => reject(new Error(`${element.src || element.href} did not load`)));
    });
  }

  // The widget's script, and its style sheet ahead of the page's own, which adjusts it.
  function loadWidget() {
    const script = document.createElement('script');
    script.src = 'xterm.js';
    const style = document.createElement('link');
    style.rel = 'stylesheet';
    style.href = 'xterm.css';
    const done = Promise.all([loaded(script), loaded(style)]);
    document.head.append(script);
    document.querySelector('link[href="page.css"]').before(style);
    return done;
  }

  function createTerminal() {
    terminal = new Terminal({
      cols: kColumns,
      rows: kRows,
      cursorBlink: true,
      fontFamily: '"DejaVu Sans Mono", monospace',
      scrollback: 1000,
    });
    terminal.open(container);
    // Tab moves the focus on, as everywhere else in the page, instead of going to the program.
    terminal.attachCustomKeyEventHandler((event) => event.key !== 'Tab');
    terminal.onData(onData);
    window.addEventListener('resize', fitToWidth);
    fitToWidth();
    window.katTerminal = { terminal, restart: start };
  }

  // Loads the widget and opens the terminal, once.
  function openTerminal() {
    if (!loading) {
      setState('loading', 'Wczytywanie terminala. Loading the terminal.');
      loading = loadWidget().then(createTerminal);
    }
    return loading;
  }

  function widgetFailed(error) {
    setState('failed', `Nie udało się wczytać terminala / the terminal could not load: ${error.message}`);
  }

  function formShown() {
    if (['done', 'failed'].includes(formPanel.dataset.state)) return Promise.resolve();
    return new Promise((resolve) => formPanel.addEventListener('kat-form-shown', resolve, { once: true }));
  }

  function panelReached() {
    return new Promise((resolve) => {
      const observer = new IntersectionObserver((entries) => {
        if (entries.some((entry) => entry.isIntersecting)) {
          observer.disconnect();
          resolve();
        }
      });
      observer.observe(panel);
      panel.addEventListener('focusin', resolve, { once: true });
    });
  }

  document.getElementById('restart').addEventListener('click', () => {
    openTerminal().then(() => {
      start();
      terminal.focus();
    }, widgetFailed);
  });
  Promise.all([formShown(), panelReached()]).then(openTerminal).then(() => {
    if (!session) start();
  }, widgetFailed);
})();
