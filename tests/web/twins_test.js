// Three twins agree: for each case of the table, the Node module gives the very object that
// parvek-calc --json prints, and the page, in Chromium and in Firefox ESR, in a browser language with
// the case's mark, shows its texts.
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const { after, before, test } = require('node:test');
const { browserKinds, launchBrowser, openPage, calculate, textsOf } = require('./browser');
const { commands, languageOfMark, cases } = require('./calculation_cases');
const { loadEngine, parvekCalc } = require('./engine');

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
