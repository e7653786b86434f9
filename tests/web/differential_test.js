// The WebAssembly engine against the native one on the differential tests' random inputs, and on
// random drivers' datasheets from their files: the same object, key order and plot included, for every
// case. PARVEK_WEB_DIFFERENTIAL_CASES and PARVEK_WEB_DATASHEET_CASES set how many.
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const readline = require('node:readline');
const { test } = require('node:test');
const { loadEngine, nativeOutcomes, nativeDatasheets } = require('./engine');

const caseCount = Number(process.env.PARVEK_WEB_DIFFERENTIAL_CASES || 100000);
const datasheetCount = Number(process.env.PARVEK_WEB_DATASHEET_CASES || 1000);
const seed = process.env.PARVEK_WEB_DIFFERENTIAL_SEED || '20261216';

// Each line the native program writes, as the object it holds.
async function* nativeLines(program, count) {
  const native = spawn(program, [String(count), seed], { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => native.on('close', resolve));
  for await (const line of readline.createInterface({ input: native.stdout, crlfDelay: Infinity })) yield JSON.parse(line);
  assert.equal(await exited, 0);
}

test(`${caseCount} random calculations give the same objects in WebAssembly as natively`, async () => {
  const engine = await loadEngine();
  let compared = 0;
  const mismatches = [];
  for await (const { command, mark, values, outcome } of nativeLines(nativeOutcomes, caseCount)) {
    const web = JSON.stringify(engine.calculate(command, values, mark));
    if (web !== JSON.stringify(outcome) && mismatches.length < 10) {
      mismatches.push(`${command} ${JSON.stringify(values)} "${mark}"\n  native: ${JSON.stringify(outcome)}\n  web:    ${web}`);
    }
    ++compared;
  }
  assert.deepEqual(mismatches, []);
  assert.equal(compared, caseCount);
});

test(`${datasheetCount} random datasheets from the files give the same objects in WebAssembly as natively`, async () => {
  const engine = await loadEngine();
  const bytesOf = (file) => file && { name: file.name, bytes: Buffer.from(file.text, 'latin1') };
  let compared = 0;
  const mismatches = [];
  for await (const { mark, request, outcome } of nativeLines(nativeDatasheets, datasheetCount)) {
    const files = { file: bytesOf(request.file), loaded: bytesOf(request.loaded), boxed: bytesOf(request.boxed) };
    const web = engine.readDriver({ ...request, ...files }, mark, 'P');
    if (JSON.stringify(web) !== JSON.stringify(outcome) && mismatches.length < 10) {
      const { plot, ...shown } = web;
      const { plot: nativePlot, ...nativeShown } = outcome;
      const texts = Object.fromEntries(['re', 'd', 'sd', 'massSource', 'mass', 'vb', 'mms'].map((key) => [key, request[key]]));
      mismatches.push(`case ${compared} ${JSON.stringify(texts)} "${mark}"\n  native: ${JSON.stringify(nativeShown)}\n`
        + `  web:    ${JSON.stringify(shown)}\n  plots ${plot === nativePlot ? 'equal' : 'differ'}`);
    }
    ++compared;
  }
  assert.deepEqual(mismatches, []);
  assert.equal(compared, datasheetCount);
});
