// The JavaScript port of the loudspeaker model gives the native model's curve: the same frequencies,
// |Z| and phase to 1e-12 relative (the phase, which crosses zero at the peak, to 1e-12 radians) for
// drivers with and without inductance, on grids of two to ten thousand points.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { modelCurve, leaningWoofer } = require('./model_curve');

const nativeBuild = path.resolve(process.env.PARVEK_NATIVE_BUILD || path.join(__dirname, '../../build/release'));
const writer = path.join(nativeBuild, 'tests', 'web', 'write_model_curve');
// A cross build's program runs through its emulator, as tests/support/emulator.sh runs it.
const emulator = (process.env.PARVEK_EMULATOR || '').split(/\s+/).filter(Boolean);

function nativeCurve({ fs, qms, qes, re, le }, count) {
  const args = [writer, ...[fs, qms, qes, re, le].map((v) => v.toPrecision(17)), String(count)];
  const [program, ...rest] = [...emulator, ...args];
  const text = execFileSync(program, rest, { encoding: 'utf8' });
  return text.trimEnd().split('\n').map((line) => {
    const [frequency, magnitude, phase] = line.split(' ').map(Number);
    return { frequency, magnitude, phase };
  });
}

function assertClose(actual, expected, tolerance, what) {
  assert.ok(Number.isFinite(actual) && Number.isFinite(expected), `${what}: ${actual} against ${expected}`);
  assert.ok(Math.abs(actual - expected) <= tolerance, `${what}: ${actual} against ${expected}`);
}

const drivers = [
  ['the leaning woofer', leaningWoofer, 265],
  ['the fixture driver, no inductance', { fs: 42, qms: 4.5, qes: 0.45, re: 6.2, le: 0 }, 10000],
  ['a woofer of Qes above 1', { fs: 45, qms: 5, qes: 5 * 6.2 / 23, re: 6.2, le: 0.00025 }, 400],
  ['a tweeter of low Q', { fs: 1200, qms: 0.9, qes: 0.3, re: 3.3, le: 0.00005 }, 2],
];

for (const [name, driver, count] of drivers) {
  test(`the JavaScript model gives the native curve of ${name}`, () => {
    const native = nativeCurve(driver, count);
    const port = modelCurve(driver, count);
    assert.strictEqual(native.length, count);
    assert.strictEqual(port.length, count);
    native.forEach((n, i) => {
      const p = port[i];
      assertClose(p.frequency, n.frequency, 1e-12 * n.frequency, `frequency ${i}`);
      assertClose(p.magnitude, n.magnitude, 1e-12 * n.magnitude, `|Z| ${i}`);
      assertClose((p.phase * Math.PI) / 180, (n.phase * Math.PI) / 180, 1e-12, `phase ${i}`);
    });
  });
}
