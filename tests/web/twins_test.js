// Three twins agree: for each case of the table, the Node module gives the very object that
// parvek-calc --json prints, and the page, in Chromium and in Firefox ESR, in a browser language with
// the case's mark, shows its texts; the same for measurement files read by each file control.
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { browserKinds, launchBrowser, openPage, calculate, textsOf, chooseCurveFile } = require('./browser');
const { commands, languageOfMark, cases } = require('./calculation_cases');
const { loadEngine, parvekCalc } = require('./engine');
const { modelCurveFile, leaningWoofer } = require('./model_curve');

let engine;
before(async () => {
  engine = await loadEngine();
});

function parvekCalcJson({ command, values, mark }) {
  try {
    return execFileSync(parvekCalc, ['--mark', mark, '--json', command, ...values], { encoding: 'utf8', stdio: 'pipe' });
  } catch (failed) {
    // A run that does not complete ends with a status of its own; its object is printed all the same.
    return failed.stdout;
  }
}

const describeCase = ({ command, values, mark }) => `${command} ${JSON.stringify(values)} with "${mark}"`;

test('the Node module gives the object parvek-calc --json prints, key order included', () => {
  for (const c of cases) {
    const printed = parvekCalcJson(c);
    assert.equal(JSON.stringify(engine.calculate(c.command, c.values, c.mark)), JSON.stringify(JSON.parse(printed)),
      describeCase(c));
  }
});

test('the Node module refuses what parvek-calc refuses as a usage error, with status 64 and why', () => {
  const usageErrors = [
    ['vas', ['1'], '.', /unknown command vas/], ['rx', ['1'], '.', /rx takes 2 values, not 1/],
    ['rx', ['1', '2', '3'], ',', /rx takes 2 values, not 3/], ['rx', ['1', '2'], '', /--mark/],
    ['rx', ['1', '2'], ',,', /--mark/],
  ];
  for (const [command, values, mark, why] of usageErrors) {
    const call = `${command} ${JSON.stringify(values)} "${mark}"`;
    assert.throws(() => engine.calculate(command, values, mark), Error, call);
    const run = spawnSync(parvekCalc, ['--mark', mark, '--json', command, ...values], { encoding: 'utf8' });
    assert.equal(run.error, undefined, call);
    assert.equal(run.status, 64, call);
    assert.match(run.stderr, why, call);
    assert.equal(run.stdout, '', call);
  }
});

test('the Node module and parvek-calc --mark refuse the same marks with the same message', () => {
  const file = fs.readFileSync(path.join(curveFiles, 'free_air.zma'));
  for (const mark of ['5', '\u00A0', '\u0085', '\u202E', '\uFEFF']) {
    const call = JSON.stringify(mark);
    let message = null;
    assert.throws(() => engine.readCurve(file, null, mark), (error) => ((message = error.message), true), call);
    assert.throws(() => engine.calculate('rx', ['40', '6'], mark), { message }, call);
    const run = spawnSync(parvekCalc, ['--mark', mark, '--json', 'curve', path.join(curveFiles, 'free_air.zma')],
      { encoding: 'utf8' });
    assert.equal(run.status, 64, call);
    assert.ok(run.stderr.startsWith(`parvek-calc: --mark: ${message}`), `${call}: ${run.stderr}`);
    assert.equal(run.stdout, '', call);
  }
});

// Each file control with a file, Re where its page has it (its mark written as "~"), and the fields
// filled from the reading's keys.
const curveFiles = path.resolve(__dirname, '../curve/files');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'parvek-twins-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
const leaningFile = path.join(scratch, 'woofer.txt');
fs.writeFileSync(leaningFile, modelCurveFile(leaningWoofer, 265));
// A vented box's two resonances, and one bad sample far below a resonance: readings with warnings.
const ventedFile = path.join(scratch, 'vented.txt');
fs.writeFileSync(ventedFile, '10 6\n20 20\n30 8\n50 7\n70 19\n90 7\n120 6.5\n');
const spikeFile = path.join(scratch, 'spike.txt');
fs.writeFileSync(spikeFile, ['2 6', '2.18 30', '2.4 6.1'].concat(Array.from({ length: 40 }, (_, i) => {
  const f = 20 + i;
  return `${f} ${(6 + 15 / (1 + ((f - 40) / 4) ** 2)).toFixed(4)}`;
})).join('\n') + '\n');
const page3 = { Rmax: 'Edit5', Fs: 'Edit7', F1: 'Edit8', F2: 'Edit9' };
const curveCases = [
  { control: 'CurveFile1', file: path.join(curveFiles, 'free_air.zma'), fields: { Fs: 'Edit2' } },
  { control: 'CurveFile2', file: path.join(curveFiles, 'added_mass.zma'), fields: { Fs: 'Edit4' } },
  { control: 'CurveFile3', file: path.join(curveFiles, 'free_air.zma'), fields: { Fs: 'Edit10' } },
  { control: 'CurveFile4', file: path.join(curveFiles, 'in_box.txt'), fields: { Fs: 'Edit11' } },
  { control: 'CurveFile5', file: path.join(curveFiles, 'free_air.zma'), re: '6~2', fields: page3 },
  { control: 'CurveFile5', file: path.join(curveFiles, 'added_mass.zma'), re: '6~2x', fields: page3 },
  { control: 'CurveFile5', file: leaningFile, re: '4', fields: page3 },
  { control: 'CurveFile5', file: path.join(curveFiles, 'free_air_re_im.csv'), re: '6~2', fields: page3 },
  { control: 'CurveFile1', file: path.join(curveFiles, 'free_air_khz.txt'), fields: { Fs: 'Edit2' } },
  { control: 'CurveFile3', file: ventedFile, fields: { Fs: 'Edit10' } },
  { control: 'CurveFile5', file: ventedFile, re: '6', fields: page3 },
  { control: 'CurveFile5', file: spikeFile, re: '6', fields: page3 },
];
const withMark = (re, mark) => re && re.replace('~', mark);
const describeCurve = ({ control, file, re }, mark) => `${control} ${path.basename(file)} Re ${withMark(re, mark)}`;

function parvekCalcCurve({ file, re }, mark) {
  const args = ['--mark', mark, '--json', 'curve', file, ...(re ? ['--re', withMark(re, mark)] : [])];
  const run = spawnSync(parvekCalc, args, { encoding: 'utf8' });
  assert.equal(run.error, undefined);
  return run.stdout;
}

test('the Node module reads each file to the object parvek-calc --json curve prints, and adds its plot', () => {
  for (const c of curveCases) {
    for (const mark of [',', '.']) {
      const { plot, ...outcome } = engine.readCurve(fs.readFileSync(c.file), withMark(c.re, mark), mark, 'P');
      assert.equal(JSON.stringify(outcome), JSON.stringify(JSON.parse(parvekCalcCurve(c, mark))), describeCurve(c, mark));
      assert.match(plot, /^<\?xml[^]*<svg [^]*<title id="P-title">[^]*<\/svg>\n$/, describeCurve(c, mark));
    }
  }
});

const browsers = {};
after(async () => Promise.all(Object.values(browsers).map((browser) => browser.close())));

for (const kind of browserKinds) {
  test(`the page in ${kind} shows the texts of the module's object, in the boxes or the result fields`, async () => {
    for (const c of cases.filter(({ mark }) => mark in languageOfMark)) {
      const language = languageOfMark[c.mark];
      browsers[`${kind} ${language}`] ??= await launchBrowser(language, kind);
      const { page } = await openPage(browsers[`${kind} ${language}`]);
      const { button, fields, results } = commands[c.command];
      await calculate(page, button, Object.fromEntries(fields.map((id, i) => [id, c.values[i]])));
      const outcome = engine.calculate(c.command, c.values, c.mark);
      const shown = await textsOf(page, Object.values(results));
      const expected = Object.keys(results).map((key) => outcome.results[key]?.text ?? '');
      assert.deepEqual(shown, expected, describeCase(c));
      const box = await page.evaluate(() => document.querySelector('dialog[open] .message')?.textContent ?? null);
      const message = outcome.input_error?.message ?? outcome.fault?.message ?? null;
      assert.equal(box, message, describeCase(c));
      await page.close();
    }
  });
}

for (const kind of browserKinds) {
  test(`the page in ${kind} fills each file control's fields with the module's texts, and shows its warning`, async () => {
    for (const [mark, language] of [[',', 'ru-RU'], ['.', 'en-US']]) {
      browsers[`${kind} ${language}`] ??= await launchBrowser(language, kind);
      const { page } = await openPage(browsers[`${kind} ${language}`]);
      for (const c of curveCases) {
        const ids = Object.values(c.fields);
        await page.evaluate((list) => list.forEach((id) => { document.getElementById(id).value = ''; }), ids);
        if (c.re) await page.$eval('#Edit6', (field, text) => { field.value = text; }, withMark(c.re, mark));
        await chooseCurveFile(page, c.control, c.file);
        const outcome = engine.readCurve(fs.readFileSync(c.file), withMark(c.re, mark), mark);
        const expected = Object.keys(c.fields).map((key) => outcome.results[key]?.text ?? '');
        assert.deepEqual(await textsOf(page, ids), expected, describeCurve(c, mark));
        const box = await page.evaluate(() => document.querySelector('dialog[open] .message')?.textContent ?? null);
        assert.equal(box, outcome.warning ?? null, describeCurve(c, mark));
        if (box !== null) await page.keyboard.press('Enter');
      }
      await page.close();
    }
  });
}
