// The WebAssembly engine against the native one on the differential tests' random inputs: the
// same object, key order included, for every case. PARVEK_WEB_DIFFERENTIAL_CASES sets how many.
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const readline = require('node:readline');
const { test } = require('node:test');
const { loadEngine, nativeOutcomes } = require('./engine');

const caseCount = Number(process.env.PARVEK_WEB_DIFFERENTIAL_CASES || 100000);
const seed = process.env.PARVEK_WEB_DIFFERENTIAL_SEED || '20261216';

test(`${caseCount} random calculations give the same objects in WebAssembly as natively`, async () => {
  const engine = await loadEngine();
  const native = spawn(nativeOutcomes, [String(caseCount), seed], { stdio: ['ignore', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => native.on('close', resolve));
  let compared = 0;
  const mismatches = [];
  for await (const line of readline.createInterface({ input: native.stdout, crlfDelay: Infinity })) {
    const { command, mark, values, outcome } = JSON.parse(line);
    const web = JSON.stringify(engine.calculate(command, values, mark));
    if (web !== JSON.stringify(outcome) && mismatches.length < 10) {
      mismatches.push(`${command} ${JSON.stringify(values)} "${mark}"\n  native: ${JSON.stringify(outcome)}\n  web:    ${web}`);
    }
    ++compared;
  }
  assert.equal(await exited, 0);
  assert.deepEqual(mismatches, []);
  assert.equal(compared, caseCount);
});
