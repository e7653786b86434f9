// The driver's datasheet in three twins: for each case of files and values, the Node module gives the
// very object parvek-calc --json ts prints (key order included, its plot after it), and the page's
// driver section, in Chromium and in Firefox ESR, in a browser language with the case's mark, shows its
// texts key by key, its warnings line by line and its error.
const assert = require('node:assert/strict');
const { spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before, test } = require('node:test');
const { browserKinds, launchBrowser, openPage, chooseDriverFile, driverSectionOf } = require('./browser');
const { languageOfMark } = require('./calculation_cases');
const { loadEngine, parvekCalc } = require('./engine');
const { modelCurveFile, leaningWoofer } = require('./model_curve');

// Every file in one folder, which parvek-calc runs in, so that all three twins call a file by its name.
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'parvek-driver-twins-'));
process.on('exit', () => fs.rmSync(folder, { recursive: true, force: true }));
for (const name of ['free_air.zma', 'added_mass.zma', 'in_box.txt', 'free_air_re_im.csv', 'free_air_khz.txt']) {
  fs.copyFileSync(path.resolve(__dirname, '../curve/files', name), path.join(folder, name));
}
fs.writeFileSync(path.join(folder, 'woofer.txt'), modelCurveFile(leaningWoofer, 265));
fs.writeFileSync(path.join(folder, 'vented.txt'), '10 6\n20 20\n30 8\n50 7\n70 19\n90 7\n120 6.5\n');

// Each case: the mark, the free-air file, its values by parvek-calc's options and the way to the mass.
const cases = [
  { mark: ',', file: 'free_air.zma', re: '6,2', d: '115', way: { mass: '8', loaded: 'added_mass.zma' } },
  { mark: '.', file: 'free_air_re_im.csv', re: '6.2', sd: '0.0104', way: { vb: '5.5', boxed: 'in_box.txt' } },
  { mark: ',', file: 'free_air_khz.txt', re: '6,2', d: '115', way: { mms: '20' } },
  // No Re: the fit's, and a warning that says so.
  { mark: ',', file: 'free_air.zma', d: '115', way: { vb: '5,5', boxed: 'in_box.txt' } },
  // A leaning peak, a loaded curve with two resonances: a warning of each.
  { mark: '.', file: 'woofer.txt', re: '4', d: '200', way: { mass: '20', loaded: 'vented.txt' } },
  { mark: '.', file: 'woofer.txt', re: '4', d: '200' },
  // Errors: a value in the other mark, a loaded curve whose resonance is not below Fs.
  { mark: ',', file: 'free_air.zma', re: '6,2', d: '115', way: { mms: '20.5' } },
  { mark: '.', file: 'free_air.zma', re: '6.2', d: '115', way: { mass: '8', loaded: 'free_air.zma' } },
];
const optionsOf = (c) => ['re', 'd', 'sd', 'mass', 'loaded', 'vb', 'boxed', 'mms']
  .flatMap((key) => { const value = c[key] ?? c.way?.[key]; return value === undefined ? [] : [`--${key}`, value]; });
const describeCase = (c) => `${c.file} ${optionsOf(c).join(' ')} with "${c.mark}"`;

function parvekCalcTs(c) {
  const run = spawnSync(parvekCalc, ['--mark', c.mark, '--json', 'ts', c.file, ...optionsOf(c)],
    { cwd: folder, encoding: 'utf8' });
  assert.equal(run.error, undefined);
  return JSON.parse(run.stdout);
}

// The module's request for the case.
function requestOf(c) {
  const file = (name) => name && { name, bytes: fs.readFileSync(path.join(folder, name)) };
  const way = c.way ?? {};
  const massSource = way.loaded ? 'added-mass' : way.boxed ? 'box' : way.mms ? 'known' : undefined;
  return { ...c, ...way, massSource, file: file(c.file), loaded: file(way.loaded), boxed: file(way.boxed) };
}

let engine;
before(async () => {
  engine = await loadEngine();
});

test('the Node module gives the object parvek-calc --json ts prints, key order included, and adds its plot', () => {
  for (const c of cases) {
    const { plot, ...outcome } = engine.readDriver(requestOf(c), c.mark, 'P');
    assert.equal(JSON.stringify(outcome), JSON.stringify(parvekCalcTs(c)), describeCase(c));
    assert.match(plot, /^<\?xml[^]*<svg [^]*<title id="P-title">[^]*<\/svg>\n$/, describeCase(c));
  }
});

const browsers = {};
after(async () => Promise.all(Object.values(browsers).map((browser) => browser.close())));

// The page's fields of the case's values, and its file controls with their files.
const fieldsOf = (c) => Object.fromEntries([['re', 'DriverRe'], ['d', 'DriverD'], ['sd', 'DriverSd'], ['mass', 'DriverMass'],
  ['vb', 'DriverVb'], ['mms', 'DriverMms']].map(([key, id]) => [id, c[key] ?? c.way?.[key] ?? '']));
const filesOf = (c) => [['DriverFile', c.file], ['DriverLoadedFile', c.way?.loaded], ['DriverBoxedFile', c.way?.boxed]]
  .filter(([, name]) => name);

for (const kind of browserKinds) {
  test(`the page's driver section in ${kind} shows parvek-calc's texts key by key, its warnings and its error`, async () => {
    for (const c of cases) {
      const language = languageOfMark[c.mark];
      browsers[language] ??= await launchBrowser(language, kind);
      const { page } = await openPage(browsers[language]);
      await page.evaluate((pairs) => {
        for (const [id, text] of pairs) document.getElementById(id).value = text;
      }, Object.entries(fieldsOf(c)));
      for (const [control, name] of filesOf(c)) await chooseDriverFile(page, control, path.join(folder, name));
      const printed = parvekCalcTs(c);
      const shown = await driverSectionOf(page);
      assert.deepEqual(shown.rows.map(([key, , text]) => [key, text]),
        Object.entries(printed.results).map(([key, result]) => [key, result.text]), describeCase(c));
      assert.deepEqual(shown.warnings, printed.warning?.split('\n') ?? null, describeCase(c));
      const error = printed[printed.status]?.message;
      if (error) assert.ok(shown.error?.endsWith(error), `${describeCase(c)}: ${shown.error}`);
      else assert.equal(shown.error, null, describeCase(c));
      await page.close();
    }
    await Promise.all(Object.values(browsers).map((browser) => browser.close()));
    for (const language of Object.keys(browsers)) delete browsers[language];
  });
}
