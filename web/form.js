// The conversion form: the program runs as `kat FROM NUMBER... TO` for what the fields hold, at
// every change, and the page shows what it writes: the result, a usage message beside the field
// it concerns, or the report of a failure under a sentence that says what went wrong. Its standard
// input is empty, as from /dev/null: with no number given, `kat FROM TO` converts the lines of its
// input, which are none, and the command line stays empty. Each outcome shown is signalled on the
// panel (the event kat-form-shown), which the terminal waits for.
//
// The fields are taken as people type them: blanks around a number are dropped, and an empty
// field before a filled one is 0. The page's address holds the fields (#rad/1.5/st,
// #st/12/30/45/g), so that a link or a reload shows the same conversion; it is replaced as the
// fields change, so that the browser's history does not step through each key typed.
'use strict';

(() => {
  const kUsageStatus = 2;
  const kNoInput = [new Uint8Array(0)];
  const kFailureStatus = 1;
  const kUnits = ['rad', 'g', 'st'];
  // Any two units and a number check one number alone.
  const kNumberCheck = ['rad', 'g'];
  // What a usage message says around its own words: the program's name and a pointer to the help
  // of the command line, which mean nothing in the page.
  const kUsageFrame = /^kat: |; zobacz 'kat --help'\n?$/g;
  // The failure's class, named in the first line of its report.
  const kFailureClass = /^Exception (\w+) /;
  const kFailureSentences = {
    EOverflow: 'Wartość wykracza poza zakres liczby typu double. ' +
               'The value is beyond the range of a double.',
    EInvalidOp: 'Kąt nieskończony nie ma podziału na stopnie, minuty i sekundy. ' +
                'An infinite angle has no split into degrees, minutes and seconds.',
  };
  const kOtherFailure = 'Program przerwał obliczenie z powodu błędu. ' +
                        'The program stopped the computation with a failure.';
  const kCopied = 'Skopiowano. Copied.';
  const kSelected = 'Zaznaczono: skopiuj klawiszami Ctrl-C. Selected: copy it with Ctrl-C.';

  const panel = document.getElementById('form-panel');
  const source = document.getElementById('source');
  const target = document.getElementById('target');
  const valueField = document.getElementById('value');
  const degreeFields = ['degrees', 'minutes', 'seconds'].map((id) => document.getElementById(id));
  const command = document.getElementById('command');
  const result = document.getElementById('result');
  const copyButton = document.getElementById('copy');
  const copyStatus = document.getElementById('copy-status');
  const failure = document.getElementById('failure');
  const report = document.getElementById('report');
  let latestRun = 0;

  function numberFields(unit = source.value) {
    return unit === 'st' ? degreeFields : [valueField];
  }

  function showNumberFields() {
    const degrees = source.value === 'st';
    for (const field of document.querySelectorAll('[data-number]')) {
      field.hidden = field.hasAttribute('data-degrees') !== degrees;
    }
  }

  // The fields that give arguments: all up to the last one that holds more than blanks.
  function givenFields() {
    const fields = numberFields();
    let count = fields.length;
    while (count > 0 && fields[count - 1].value.trim() === '') count -= 1;
    return fields.slice(0, count);
  }

  // A field's argument: its text without the blanks around it, 0 for an empty one.
  function argumentOf(field) {
    return field.value.trim() || '0';
  }

  // A word as a shell would need it quoted to pass it unchanged.
  function shellWord(word) {
    return /^[A-Za-z0-9_.+=:,/-]+$/.test(word) ? word : `'${word.replace(/'/g, `'\\''`)}'`;
  }

  // The page's address for the fields: the units and the fields given, without their blanks.
  function addressOf(given) {
    const words = [source.value, ...given.map((field) => field.value.trim()), target.value];
    return `#${words.map(encodeURIComponent).join('/')}`;
  }

  // Fills the fields from the page's address; an address that names no conversion changes nothing.
  function fillFromAddress() {
    let words;
    try {
      words = location.hash.slice(1).split('/').map(decodeURIComponent);
    } catch {
      return;
    }
    if (words.length < 2) return;
    const [from, ...numbers] = words;
    const to = numbers.pop();
    if (!kUnits.includes(from) || !kUnits.includes(to) || numbers.length > numberFields(from).length) {
      return;
    }
    source.value = from;
    target.value = to;
    for (const field of [valueField, ...degreeFields]) field.value = '';
    numbers.forEach((number, index) => {
      numberFields()[index].value = number;
    });
  }

  // The field that a usage message concerns: the first given one that is no number, else the
  // first number field.
  async function concernedField(given) {
    for (const field of given) {
      const check = await KatProcess.run([kNumberCheck[0], argumentOf(field), kNumberCheck[1]]);
      if (check.status === kUsageStatus) return field;
    }
    return numberFields()[0];
  }

  function failureSentence(errors) {
    const name = kFailureClass.exec(errors);
    return (name && kFailureSentences[name[1]]) || kOtherFailure;
  }

  function clearMessages() {
    for (const field of [valueField, ...degreeFields]) {
      field.removeAttribute('aria-invalid');
      document.getElementById(`${field.id}-message`).textContent = '';
    }
  }

  async function show(args, given, outcome) {
    const errors = KatProcess.errors(outcome);
    const field = outcome.status === kUsageStatus ? await concernedField(given) : null;
    return () => {
      clearMessages();
      result.textContent = KatProcess.output(outcome);
      copyButton.disabled = result.textContent.trim() === '';
      copyStatus.textContent = '';
      failure.textContent = outcome.status === kFailureStatus ? failureSentence(errors) : '';
      report.textContent = field ? '' : errors;
      if (field) {
        field.setAttribute('aria-invalid', 'true');
        document.getElementById(`${field.id}-message`).textContent = errors.replace(kUsageFrame, '');
      }
      panel.dataset.args = JSON.stringify(args);
      panel.dataset.status = String(outcome.status);
    };
  }

  // Runs the program for the fields as they are; only the latest run's outcome is shown. With no
  // number given, the command line stays empty: the page never stands for the filter form.
  async function convert() {
    const run = ++latestRun;
    const given = givenFields();
    const args = [source.value, ...given.map(argumentOf), target.value];
    command.textContent = given.length > 0 ? ['kat', ...args].map(shellWord).join(' ') : '';
    history.replaceState(null, '', addressOf(given));
    panel.dataset.state = 'running';
    const outcome = await KatProcess.run(args, kNoInput);
    const display = await show(args, given, outcome);
    if (run !== latestRun) return;
    display();
    panel.dataset.state = 'done';
    panel.dispatchEvent(new Event('kat-form-shown'));
  }

  function failed(error) {
    failure.textContent = '';
    report.textContent = `Nie udało się uruchomić programu / the program could not run: ${error}`;
    panel.dataset.state = 'failed';
    panel.dispatchEvent(new Event('kat-form-shown'));
  }

  function onChange() {
    convert().catch(failed);
  }

  // The result without the blank and the line end that the program writes after it.
  async function copyResult() {
    const text = result.textContent.trimEnd();
    if (navigator.clipboard) {
      await navigator.clipboard.writeText(text);
      copyStatus.textContent = kCopied;
    } else {
      // Outside a secure context the page has no clipboard: the result is selected for Ctrl-C.
      getSelection().selectAllChildren(result);
      copyStatus.textContent = kSelected;
    }
  }

  source.addEventListener('change', () => {
    showNumberFields();
    onChange();
  });
  target.addEventListener('change', onChange);
  for (const field of [valueField, ...degreeFields]) field.addEventListener('input', onChange);
  copyButton.addEventListener('click', () => {
    copyResult().catch((error) => {
      copyStatus.textContent = `Nie udało się skopiować / could not copy: ${error}`;
    });
  });
  window.addEventListener('hashchange', () => {
    fillFromAddress();
    showNumberFields();
    onChange();
  });
  fillFromAddress();
  showNumberFields();
  onChange();
})();
