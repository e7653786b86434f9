// Three twins agree: for each case of the table, the Node module gives the very object that
// parvek-calc --json prints, and the page, in a browser language with the case's mark, shows its texts.
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const { after, before, test } = require('node:test');
const { launchBrowser, openPage, calculate, textsOf } = require('./browser');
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

test('the Node module refuses what parvek-calc refuses as a usage error', () => {
  for (const [command, values, mark] of [['vas', ['1'], '.'], ['rx', ['1'], '.'], ['rx', ['1', '2', '3'], ','],
    ['rx', ['1', '2'], ''], ['rx', ['1', '2'], ',,']]) {
    assert.throws(() => engine.calculate(command, values, mark), Error, `${command} ${values} "${mark}"`);
    assert.throws(() => execFileSync(parvekCalc, ['--mark', mark, '--json', command, ...values], { stdio: 'pipe' }));
  }
});

const browsers = {};
after(async () => Promise.all(Object.values(browsers).map((browser) => browser.close())));

test('the page shows the texts of the module\'s object, in the boxes or the result fields', async () => {
  for (const c of cases.filter(({ mark }) => mark in languageOfMark)) {
    const language = languageOfMark[c.mark];
    browsers[language] ??= await launchBrowser(language);
    const { page } = await openPage(browsers[language]);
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
