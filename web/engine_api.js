// The module's JavaScript interface around the engine's C entry points:
//   calculate(command, values, mark): the object that parvek-calc --mark MARK --json COMMAND VALUES...
//     prints; throws an Error for an unknown command, a wrong number of values or a bad mark.
//   readCurve(bytes, re, mark, plotId): the object that parvek-calc --mark MARK --json curve FILE [--re RE]
//     prints for a file of those bytes (a Uint8Array or ArrayBuffer; re undefined or null for none),
//     with "plot" after its members: the SVG of the reading, its ids starting with plotId, where the
//     file gave one. Throws an Error for a bad mark.
//   readDriver(request, mark, plotId): the object that parvek-calc --mark MARK --json ts prints for the
//     driver's files and values, with "plot" after its members as readCurve gives it. request holds
//     file, the free-air curve, as {name, bytes}; the texts re, d, sd, mass, vb and mms ('' or absent
//     where not given); massSource, the way to the moving mass: 'added-mass' (mass, with the curve
//     `loaded`), 'box' (vb, with the curve `boxed`), 'known' (mms) or absent for none; loaded and boxed
//     as file. The texts of the other ways are not read, and D counts over Sd, as in a batch's row,
//     where parvek-calc takes one of each. Throws an Error for a bad mark or another massSource.
//   curveFileLimit: the largest file readCurve and readDriver read; it refuses a larger one with the reader's message,
//     so that bytes beyond curveFileLimit + 1 need not be read at all.
//   decimalMark(separator): the mark the window takes from a locale with that decimal separator.
//   commands: for each command, its inputs and its results, each key with the id of its field:
//     {rx: {inputs: {Rmax: 'Edit5', Re: 'Edit6'}, results: {Rx: 'Panel6'}}, ...}, inputs in the order
//     calculate takes their values.

const utf8Encoder = new TextEncoder();
const utf8Decoder = new TextDecoder();

// One block of the engine's memory, kept from call to call and grown when a call needs more.
let scratch = 0;
let scratchSize = 0;

function scratchOf(size) {
  if (size > scratchSize) {
    if (scratch) _free(scratch);
    scratchSize = Math.max(size, 2 * scratchSize, 1024);
    scratch = _malloc(scratchSize);
  }
  return scratch;
}

// Writes the text as UTF-8 at `at`, with room for 3 bytes a UTF-16 unit, and returns its length in
// bytes. Most texts are ASCII, which is copied here without a call; the rest goes to the encoder,
// which writes a lone surrogate as U+FFFD, as node does with the arguments of a program it starts.
function writeUtf8(text, at) {
  for (let i = 0; i < text.length; ++i) {
    const unit = text.charCodeAt(i);
    if (unit >= 0x80) return i + utf8Encoder.encodeInto(text.slice(i), HEAPU8.subarray(at + i, at + 3 * text.length)).written;
    HEAPU8[at + i] = unit;
  }
  return text.length;
}

function readUtf8(at, length) {
  let text = '';
  for (let i = 0; i < length; ++i) {
    const byte = HEAPU8[at + i];
    if (byte >= 0x80) return utf8Decoder.decode(HEAPU8.subarray(at, at + length));
    text += String.fromCharCode(byte);
  }
  return text;
}

// The names of members are constant texts of the engine, read once each.
const memberNames = new Map();
function memberName(at, length) {
  let name = memberNames.get(at);
  if (name === undefined) memberNames.set(at, (name = readUtf8(at, length)));
  return name;
}

// Runs call(pointers, lengths, count) on the texts copied into the engine's memory as UTF-8, NULs
// included (hence the lengths): the table of pointers, the table of lengths, then the texts.
function withUtf8Texts(texts, call) {
  const count = texts.length;
  let room = 8 * count;
  for (let i = 0; i < count; ++i) room += 3 * texts[i].length + 1;
  const block = scratchOf(room);
  const pointers = block >> 2;
  let at = block + 8 * count;
  for (let i = 0; i < count; ++i) {
    const length = writeUtf8(texts[i], at);
    HEAPU8[at + length] = 0;
    HEAPU32[pointers + i] = at;
    HEAPU32[pointers + count + i] = length;
    at += length + 1;
  }
  return call(block, block + 4 * count, count);
}

// The object from the engine's table of members, seven 32-bit words each: kind, name, its length,
// then where its text and its number start and end among the member texts, in UTF-16 units.
// Kinds: 0 opens an object, 1 ends it, 2 is a text, 3 a result with its number as a JSON text, 4 a
// whole number.
function objectOfMembers(table, count) {
  const textsAt = _parvek_member_texts();
  const texts = utf8Decoder.decode(HEAPU8.subarray(textsAt, textsAt + _parvek_member_texts_size()));
  const objects = [{}];
  for (let word = table >> 2, end = word + 7 * count; word < end; word += 7) {
    const kind = HEAPU32[word];
    if (kind === 1) {
      objects.pop();
      continue;
    }
    const owner = objects[objects.length - 1];
    const name = memberName(HEAPU32[word + 1], HEAPU32[word + 2]);
    if (kind === 0) {
      objects.push((owner[name] = {}));
    } else if (kind === 2) {
      owner[name] = texts.slice(HEAPU32[word + 3], HEAPU32[word + 4]);
    } else if (kind === 4) {
      owner[name] = Number(texts.slice(HEAPU32[word + 5], HEAPU32[word + 6]));
    } else {
      const number = texts.slice(HEAPU32[word + 5], HEAPU32[word + 6]);
      owner[name] = { text: texts.slice(HEAPU32[word + 3], HEAPU32[word + 4]), value: number === 'null' ? null : Number(number) };
    }
  }
  return objects[0];
}

Module['calculate'] = function (command, values, mark) {
  const texts = [String(command), String(mark)];
  for (const value of values) texts.push(String(value));
  const count = withUtf8Texts(texts, _parvek_calculate);
  if (count < 0) throw new Error(UTF8ToString(_parvek_last_error()));
  return objectOfMembers(_parvek_members(), count);
};

// Read from the engine once it runs: the module object exists before its WebAssembly does.
Object.defineProperty(Module, 'curveFileLimit', { get: () => _parvek_curve_file_limit(), enumerable: true });

// Runs call(at, size) on a copy of the file's bytes (a Uint8Array or ArrayBuffer) in the engine's memory, as
// much of them as the reader reads.
function withFileBytes(bytes, call) {
  const file = bytes instanceof ArrayBuffer ? new Uint8Array(bytes) : bytes;
  const kept = file.subarray(0, _parvek_curve_file_limit() + 1);
  const at = _malloc(kept.length + 1);
  try {
    HEAPU8.set(kept, at);
    return call(at, kept.length);
  } finally {
    _free(at);
  }
}

function outcomeOfCount(count) {
  if (count < 0) throw new Error(UTF8ToString(_parvek_last_error()));
  return objectOfMembers(_parvek_members(), count);
}

Module['readCurve'] = function (bytes, re, mark, plotId = 'curve-plot') {
  const texts = [String(mark), String(plotId)];
  if (re !== undefined && re !== null) texts.push(String(re));
  return outcomeOfCount(withFileBytes(bytes, (at, size) =>
    withUtf8Texts(texts, (pointers, lengths, n) => _parvek_read_curve(at, size, pointers, lengths, n))));
};

Module['readDriver'] = function (request, mark, plotId = 'driver-plot') {
  const given = (text) => (text === undefined || text === null ? '' : String(text));
  const way = given(request.massSource);
  const second = { 'added-mass': request.loaded, box: request.boxed }[way];
  // In the order of the engine's DriverText; emcc's optimizer reads no optional chaining here.
  const texts = [String(mark), String(plotId), way, given(request.file.name), given(second && second.name),
    given(request.re), given(request.d), given(request.sd), given(request.mass), given(request.vb), given(request.mms)];
  const run = (secondAt, secondSize) => withFileBytes(request.file.bytes, (at, size) => withUtf8Texts(texts,
    (pointers, lengths, n) => _parvek_read_driver(at, size, secondAt, secondSize, pointers, lengths, n)));
  return outcomeOfCount(second ? withFileBytes(second.bytes, run) : run(0, 0));
};

let commands = null;
Object.defineProperty(Module, 'commands', {
  get: () => commands || (commands = JSON.parse(UTF8ToString(_parvek_command_table()))),
  enumerable: true,
});

Module['decimalMark'] = function (separator) {
  return withUtf8Texts([String(separator)], (pointers) => UTF8ToString(_parvek_decimal_mark(HEAPU32[pointers >> 2])));
};
