// The conversion form: the program runs as `kat FROM NUMBER... TO` for what the fields hold, at
// every change, and the page shows what it writes: the result, a usage message beside the field
// it concerns, or the report of a failure under a sentence that says what went wrong. Its standard
// input is empty, as from /dev/null: with no number given, `kat FROM TO` converts the lines of its
// input, which are none, and the command line stays empty. Each outcome shown is signalled on the
// panel (the event kat-form-shown), which the terminal waits for.
//
// The fields are taken as people type them: blanks around a number are dropped, and an empty field
// before a filled one is 0. A comma in a field is the decimal mark, as Polish users write numbers:
// the program then runs with --decimal-comma, which reads every field so. The degrees field also
// takes a whole angle in a degree notation (12°30'45"), which the program reads as an argument
// standing alone. The format and the precision chosen are the options in front of the source unit
// (kat -f dms -p 2 rad 1.5 st); the precision goes with every format but text, and dms and colon
// with the target st alone. The page's address holds the options and the fields as the command's
// words (#rad/1.5/st, #st/12/30/45/g, #-f/dms/-p/2/rad/1.5/st), so that a link or a reload shows
// the same conversion; it is replaced as the fields change, so that the browser's history does not
// step through each key typed.
'use strict';

(() => {
  const kUsageStatus = 2;
  const kNoInput = [new Uint8Array(0)];
  const kFailureStatus = 1;
  const kUnits = ['rad', 'g', 'st'];
  const kFormats = ['text', 'number', 'dms', 'colon'];
  // The format that the program writes without the option, and the only one without a precision.
  const kDefaultFormat = 'text';
  // The formats of degrees, minutes and seconds, and the only target unit they go with.
  const kDegreeFormats = ['dms', 'colon'];
  const kDegreeUnit = 'st';
  const kFormatOption = '-f';
  const kPrecisionOption = '-p';
  // A precision is checked with a format that takes any precision, on a conversion that holds.
  const kPrecisionCheck = [kFormatOption, 'number', kPrecisionOption];
  const kPrecisionCheckConversion = ['rad', '0', 'rad'];
  // More numbers than a degrees conversion takes: what the program says when a degree notation
  // does not stand alone.
  const kTooManyDegrees = ['st', '0', '0', '0', '0', 'st'];
  const kNotationAlone = 'Kąt zapisany w jednym polu (np. 12°30\'45") wpisz sam w pole stopni, ' +
                         'a pola minut i sekund zostaw puste. An angle in one notation ' +
                         '(e.g. 12°30\'45") goes alone in the degrees field: leave the minutes ' +
                         'and seconds empty.';
  const kDecimalComma = '--decimal-comma';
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
  const formatField = document.getElementById('format');
  const precisionField = document.getElementById('precision');
  const notationMessage = document.getElementById('notation-message');
  // The fields that a usage message may concern, each with its message beside it.
  const messageFields = [valueField, ...degreeFields, formatField, precisionField];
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

  // The formats of degrees can be chosen only for the target st; one already chosen stays, and the
  // program's message says why it does not convert. The precision goes with any format but text.
  function showOptionFields() {
    for (const option of formatField.options) {
      option.disabled = kDegreeFormats.includes(option.value) && target.value !== kDegreeUnit;
    }
    precisionField.disabled = formatField.value === kDefaultFormat;
  }

  // The precision that the form runs with: the field's text without its blanks, empty for none and
  // for the default format, which takes none.
  function givenPrecision() {
    return formatField.value === kDefaultFormat ? '' : precisionField.value.trim();
  }

  // The options chosen in the fields, as the program takes them: none for the default format.
  function chosenOptions() {
    if (formatField.value === kDefaultFormat) return [];
    const format = [kFormatOption, formatField.value];
    const precision = givenPrecision();
    return precision === '' ? format : [...format, kPrecisionOption, precision];
  }

  // The fields that give arguments: all up to the last one that holds more than blanks.
  function givenFields() {
    const fields = numberFields();
    let count = fields.length;
    while (count > 0 && fields[count - 1].value.trim() === '') count -= 1;
    return fields.slice(0, count);
  }

  // The options for the fields given: the decimal comma when one of them holds a comma.
  function optionsOf(given) {
    return given.some((field) => field.value.includes(',')) ? [kDecimalComma] : [];
  }

  // A field's argument: its text without the blanks around it, 0 for an empty one.
  function argumentOf(field) {
    return field.value.trim() || '0';
  }

  // A word as a shell would need it quoted to pass it unchanged.
  function shellWord(word) {
    return /^[A-Za-z0-9_.+=:,/-]+$/.test(word) ? word : `'${word.replace(/'/g, `'\\''`)}'`;
  }

  // The page's address for the fields: the options chosen, the units and the fields given, without
  // their blanks.
  function addressOf(given) {
    const words = [...chosenOptions(), source.value, ...given.map((field) => field.value.trim()),
                   target.value];
    return `#${words.map(encodeURIComponent).join('/')}`;
  }

  // The options in front of an address's words, taken off them: the format and the precision, or
  // null when the words begin with anything else that looks like an option.
  function takeOptions(words) {
    const options = { format: kDefaultFormat, precision: '' };
    while (words.length > 0 && words[0].startsWith('-')) {
      const [name, value] = words.splice(0, 2);
      if (name === kFormatOption && kFormats.includes(value)) options.format = value;
      else if (name === kPrecisionOption && value !== undefined) options.precision = value;
      else return null;
    }
    return options;
  }

  // Fills the fields from the page's address; an address that names no conversion changes nothing.
  function fillFromAddress() {
    let words;
    try {
      words = location.hash.slice(1).split('/').map(decodeURIComponent);
    } catch {
      return;
    }
    const options = takeOptions(words);
    if (options === null || words.length < 2) return;
    const [from, ...numbers] = words;
    const to = numbers.pop();
    if (!kUnits.includes(from) || !kUnits.includes(to) || numbers.length > numberFields(from).length) {
      return;
    }
    source.value = from;
    target.value = to;
    formatField.value = options.format;
    precisionField.value = options.precision;
    for (const field of [valueField, ...degreeFields]) field.value = '';
    numbers.forEach((number, index) => {
      numberFields()[index].value = number;
    });
  }

  async function isUsageError(args) {
    return (await KatProcess.run(args, kNoInput)).status === kUsageStatus;
  }

  // Whether a usage message is the one of a degree notation beside other numbers.
  async function isNotationBesideNumbers(errors) {
    return source.value === kDegreeUnit &&
           KatProcess.errors(await KatProcess.run(kTooManyDegrees, kNoInput)) === errors;
  }

  // The field that a usage message concerns, in the order that the program checks its arguments:
  // the precision; for a degree notation beside other numbers, the first of those; the first given
  // field that is no number; the format chosen for a target it does not go with; else the first
  // number field. The second also has a sentence that says where a notation goes.
  async function usageConcern(given, errors) {
    const precision = givenPrecision();
    if (precision !== '' &&
        await isUsageError([...kPrecisionCheck, precision, ...kPrecisionCheckConversion])) {
      return { field: precisionField };
    }
    if (await isNotationBesideNumbers(errors)) {
      const filled = given.slice(1).find((field) => field.value.trim() !== '');
      return { field: filled || degreeFields[0], note: kNotationAlone };
    }
    // A conversion to the source unit itself checks one number (for st, or one notation) alone.
    for (const field of given) {
      const check = [...optionsOf(given), source.value, argumentOf(field), source.value];
      if (await isUsageError(check)) return { field };
    }
    if (kDegreeFormats.includes(formatField.value) && target.value !== kDegreeUnit) {
      return { field: formatField };
    }
    return { field: numberFields()[0] };
  }

  function failureSentence(errors) {
    const name = kFailureClass.exec(errors);
    return (name && kFailureSentences[name[1]]) || kOtherFailure;
  }

  function clearMessages() {
    for (const field of messageFields) {
      field.removeAttribute('aria-invalid');
      document.getElementById(`${field.id}-message`).textContent = '';
    }
    notationMessage.textContent = '';
  }

  async function show(args, given, outcome) {
    const errors = KatProcess.errors(outcome);
    const { field, note } = outcome.status === kUsageStatus ? await usageConcern(given, errors) : {};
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
      notationMessage.textContent = note || '';
      panel.dataset.args = JSON.stringify(args);
      panel.dataset.status = String(outcome.status);
    };
  }

  // Runs the program for the fields as they are; only the latest run's outcome is shown. With no
  // number given, the command line stays empty: the page never stands for the filter form.
  async function convert() {
    const run = ++latestRun;
    const given = givenFields();
    const args = [...optionsOf(given), ...chosenOptions(), source.value, ...given.map(argumentOf),
                  target.value];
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
  for (const select of [target, formatField]) {
    select.addEventListener('change', () => {
      showOptionFields();
      onChange();
    });
  }
  for (const field of [valueField, ...degreeFields, precisionField]) {
    field.addEventListener('input', onChange);
  }
  copyButton.addEventListener('click', () => {
    copyResult().catch((error) => {
      copyStatus.textContent = `Nie udało się skopiować / could not copy: ${error}`;
    });
  });
  window.addEventListener('hashchange', () => {
    fillFromAddress();
    showNumberFields();
    showOptionFields();
    onChange();
  });
  fillFromAddress();
  showNumberFields();
  showOptionFields();
  onChange();
})();
