// Seeded cases for the conversion form: every pair of units with typical numbers, degrees with one
// to three numbers, exponent forms, infinities, overflows and usage errors, blanks around numbers
// and empty fields; every format with precisions, and degree notations in the degrees field. A case
// holds what the fields hold, and for a usage error the field that its message shows beside
// (messageField: the precision when it is refused, the field after the degrees when a notation
// does not stand alone, which also has a sentence (note), the field of the first given text that
// is no number, the format for a target it does not go with, or the first number field); the
// arguments are the options chosen, then the fields up to the last one filled in, as the page
// passes them: without the blanks around them, an empty one as 0, behind --decimal-comma when a
// field holds a comma.
'use strict';

const kUnits = ['rad', 'g', 'st'];
const kTypicalPerPair = 12;
const kExponentsPerPair = 2;
const kLongestDigits = 17;
const kLargestExponent = 330;
const kInfinities = ['1e5000', '-1e6000', '1e5120'];
const kOverflows = ['1e400', '-2e308', '1.8e308'];
// Texts that are no numbers, even without the blanks around them.
const kNotNumbers = ['abc', '1,5,3', '1 5', '- 1', '1e', '-', '+', '1.2.3', '0x10', 'inf', 'ą',
  '--help', '1e+', `${'9'.repeat(70)}`];
const kFormats = ['number', 'dms', 'colon'];
const kDegreeFormats = ['dms', 'colon'];
const kCasesPerFormat = 3;
// Precisions as typed: none (the format's default), the limits, blanks around one.
const kPrecisions = ['', '', '0', '1', '2', '6', '10', '17', '20', ' 3 '];
const kBadPrecisions = ['21', '-1', 'x', '1.5', '+2', '1e1'];
// Every accepted degree notation, with primes, marks mixed, signs and hemisphere letters.
const kNotations = [`12°30'45"`, '12°30′45″', '12d30m45s', `12d30'45"`, '12:30:45', '12:30',
  `12°30'`, '12°', '12d', `-12°30'45"`, `+0°0'59.6"`, `S12°30'`, '12:30:45W', 'N12d30m',
  'E12°', `W0°30'`, `12°30'45''`, '359:59:59.9', '1.5e2d', `12.5°30.25'`];
const kBadNotations = ['12°°', '12:', ':30', '12d30', 'S-12°', `12°30'45"x`, `12°30'45`,
  '12:30:45:1', 'S12°N', '12d30m45s6'];

// A small seeded generator (mulberry32): the same cases on every run.
function generator(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 2 ** 32;
  };
}

function numberMaker(random) {
  const below = (count) => Math.floor(random() * count);
  const digits = (count) => Array.from({ length: count }, () => String(below(10))).join('');
  const sign = () => ['', '', '', '-', '+'][below(5)];
  // One to seventeen digits in all, the point anywhere among them (or none).
  const typical = () => {
    const total = 1 + below(kLongestDigits);
    const whole = below(total + 1);
    const fraction = total - whole;
    return sign() + digits(whole) + (fraction > 0 ? `.${digits(fraction)}` : '');
  };
  const exponent = () => {
    const letter = below(2) ? 'e' : 'E';
    const power = below(2 * kLargestExponent) - kLargestExponent;
    return `${typical()}${letter}${power >= 0 && below(2) ? '+' : ''}${power}`;
  };
  return { below, typical, exponent };
}

// The first number field of a source unit.
function firstField(source) {
  return source === 'st' ? 'degrees' : 'value';
}

// The fields of a source unit holding the numbers, degrees with one to three of them.
function fieldsFor(source, make, numbers) {
  if (source !== 'st') return [make()];
  const count = 1 + numbers.below(3);
  return Array.from({ length: count }, make);
}

function formCases(seed) {
  const numbers = numberMaker(generator(seed));
  const pick = (list) => list[numbers.below(list.length)];
  const cases = [];
  for (const source of kUnits) {
    for (const target of kUnits) {
      for (let index = 0; index < kTypicalPerPair; index += 1) {
        cases.push({ source, target, numbers: fieldsFor(source, numbers.typical, numbers) });
      }
      for (let index = 0; index < kExponentsPerPair; index += 1) {
        cases.push({ source, target, numbers: fieldsFor(source, numbers.exponent, numbers) });
      }
      cases.push({ source, target, numbers: [pick(kInfinities)] });
      cases.push({ source, target, numbers: [pick(kOverflows)] });
      cases.push({ source, target, numbers: [pick(kNotNumbers)],
                   messageField: firstField(source) });
      cases.push({ source, target, numbers: [] });
    }
  }
  for (const notNumber of kNotNumbers) {
    const source = pick(kUnits);
    cases.push({ source, target: pick(kUnits), numbers: [notNumber],
                 messageField: firstField(source) });
    cases.push({ source: 'st', target: pick(kUnits), numbers: ['1', notNumber, '2'],
                 messageField: 'minutes' });
  }
  // An empty field before a filled one is 0; blanks around a number are dropped.
  cases.push({ source: 'st', target: 'g', numbers: ['1', '', '3'] });
  cases.push({ source: 'st', target: 'rad', numbers: ['', ' ', '3'] });
  cases.push({ source: 'rad', target: 'st', numbers: [' 1.5 '] });
  cases.push({ source: 'st', target: 'g', numbers: ['  12', '30 ', ' 45\t'] });
  cases.push({ source: 'st', target: 'st', numbers: ['1', '  '] });
  cases.push({ source: 'g', target: 'rad', numbers: [' 1 x '], messageField: 'value' });
  cases.push({ source: 'st', target: 'g', numbers: ['1e5000', '-1e5000'] });
  cases.push({ source: 'st', target: 'st', numbers: ['12', '30', '1e400'] });
  cases.push({ source: 'st', target: 'rad', numbers: ['-1e6000', '0', '1e6000'] });
  // A comma is the decimal mark of every field, and a point beside it is no number.
  const withComma = () => numbers.typical().replace('.', ',');
  for (const source of kUnits) {
    cases.push({ source, target: pick(kUnits), numbers: fieldsFor(source, withComma, numbers) });
  }
  cases.push({ source: 'st', target: 'g', numbers: ['12', '30,5', ' ,25 '] });
  cases.push({ source: 'g', target: 'st', numbers: ['-1,5e3'] });
  cases.push({ source: 'st', target: 'g', numbers: ['12,5', '30.5'], messageField: 'minutes' });
  return [...cases, ...optionCases(numbers, pick), ...notationCases(pick)];
}

// Every format with precisions for every pair that it goes with, refused precisions, and the
// formats of degrees for other targets; the text format with a precision that it does not take.
function optionCases(numbers, pick) {
  const cases = [];
  for (const source of kUnits) {
    for (const target of kUnits) {
      const formats = kFormats.filter((format) => target === 'st' || !kDegreeFormats.includes(format));
      for (const format of formats) {
        for (let index = 0; index < kCasesPerFormat; index += 1) {
          cases.push({ source, target, format, precision: pick(kPrecisions),
                       numbers: fieldsFor(source, numbers.typical, numbers) });
        }
        cases.push({ source, target, format, precision: pick(kPrecisions),
                     numbers: [pick(kInfinities)] });
      }
    }
  }
  for (const precision of kBadPrecisions) {
    cases.push({ source: pick(kUnits), target: 'st', format: pick(kFormats), precision,
                 numbers: ['1'], messageField: 'precision' });
  }
  cases.push({ source: 'rad', target: 'g', format: 'dms', precision: '30', numbers: ['x'],
               messageField: 'precision' });
  for (const format of kDegreeFormats) {
    cases.push({ source: 'rad', target: 'g', format, numbers: ['1'], messageField: 'format' });
    cases.push({ source: 'g', target: 'rad', format, precision: '2', numbers: [],
                 messageField: 'format' });
    cases.push({ source: 'st', target: 'g', format, numbers: ['x'], messageField: 'degrees' });
  }
  cases.push({ source: 'rad', target: 'st', format: 'text', precision: '3', numbers: ['1.5'] });
  cases.push({ source: 'st', target: 'st', format: 'dms', numbers: ['0', '59', '59.9'] });
  cases.push({ source: 'st', target: 'st', format: 'colon', precision: '2', numbers: ['0.03125'] });
  return cases;
}

// Degree notations in the degrees field with each format; malformed ones; and a notation beside
// another number, which the program refuses and the page explains.
function notationCases(pick) {
  const cases = [];
  for (const notation of kNotations) {
    cases.push({ source: 'st', target: pick(kUnits), numbers: [notation] });
    cases.push({ source: 'st', target: 'st', format: pick(kFormats), precision: pick(kPrecisions),
                 numbers: [notation] });
  }
  for (const notation of kBadNotations) {
    cases.push({ source: 'st', target: pick(kUnits), numbers: [notation], messageField: 'degrees' });
  }
  cases.push({ source: 'rad', target: 'st', numbers: [`12°30'`], messageField: 'value' });
  cases.push({ source: 'st', target: 'g', numbers: [`12°30'`, '5'], messageField: 'minutes',
               note: true });
  cases.push({ source: 'st', target: 'rad', numbers: ['12:30', '', '7'], messageField: 'seconds',
               note: true });
  cases.push({ source: 'st', target: 'st', format: 'dms', numbers: ['1', `30'`],
               messageField: 'minutes', note: true });
  cases.push({ source: 'st', target: 'g', numbers: ['12d30m', 'x'], messageField: 'minutes',
               note: true });
  cases.push({ source: 'st', target: 'g', format: 'number', precision: '25',
               numbers: ['12d30m', 'x'], messageField: 'precision' });
  return cases;
}

// The arguments of a case: --decimal-comma when a field given holds a comma, the options, the
// source unit, the fields up to the last one filled in (without their blanks, an empty one as 0),
// the target.
function argumentsOf({ source, numbers, target, format = 'text', precision = '' }) {
  const given = numbers.map((number) => number.trim());
  while (given.length > 0 && given[given.length - 1] === '') given.pop();
  const comma = given.some((number) => number.includes(',')) ? ['--decimal-comma'] : [];
  return [...comma, ...optionsOf(format, precision), source, ...given.map((number) => number || '0'),
    target];
}

// The options of a format and a precision as typed: none for text, which takes no precision.
function optionsOf(format, precision) {
  if (format === 'text') return [];
  const digits = precision.trim();
  return ['-f', format, ...(digits === '' ? [] : ['-p', digits])];
}

module.exports = { formCases, argumentsOf };
