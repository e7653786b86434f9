// The page's section "Параметры динамика" in headless Chromium and Firefox ESR: its files and fields
// give the module's datasheet as a table by key, read again on a change; its warnings and errors stand
// in the section; the ways to the moving mass take their turns; a dropped file goes to its control; and
// it keeps its place below the window's frame at desktop and phone widths.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, describe, test } = require('node:test');
const {
  browserKinds, languageBrowsers, openPage, textsOf, chooseDriverFile, fillDriverFields, driverSectionOf,
  untilDatasheetShown,
} = require('./browser');
const { loadEngine } = require('./engine');
const { modelCurveFile, leaningWoofer } = require('./model_curve');

const curveFiles = path.resolve(__dirname, '../curve/files');
const fixture = (name) => path.join(curveFiles, name);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'parvek-driver-page-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
function scratchFile(name, text) {
  fs.writeFileSync(path.join(scratch, name), text);
  return path.join(scratch, name);
}
const woofer = scratchFile('woofer.txt', modelCurveFile(leaningWoofer, 265));
const resistor = scratchFile('resistor.txt', '20 8\n50 8\n100 8\n200 8\n');
// A vented box's two resonances: a loaded curve with a warning of its own.
const vented = scratchFile('vented.txt', '10 6\n20 20\n30 8\n50 7\n70 19\n90 7\n120 6.5\n');

let engine;
before(async () => {
  engine = await loadEngine();
});

// The module's datasheet for those files (paths) and texts, as [key, text] in the order written.
function moduleDatasheet(request, mark) {
  const file = (filePath) => filePath && { name: path.basename(filePath), bytes: fs.readFileSync(filePath) };
  const outcome = engine.readDriver({ ...request, file: file(request.file), loaded: file(request.loaded),
    boxed: file(request.boxed) }, mark);
  return { outcome, rows: Object.entries(outcome.results).map(([key, result]) => [key, result.text]) };
}
// Puts the texts into the fields (id: text) without leaving any, so that nothing is read yet.
const setTexts = (page, texts) => page.evaluate((pairs) => {
  for (const [id, text] of pairs) document.getElementById(id).value = text;
}, Object.entries(texts));
const keysAndTexts = (shown) => shown.rows.map(([key, , text]) => [key, text]);
const openBox = (page) => page.evaluate(() => document.querySelector('dialog[open] .message')?.textContent ?? null);
const invalidIds = (page) => page.evaluate(() => Array.from(document.querySelectorAll('[aria-invalid="true"]'), (e) => e.id));

// Drops a file of that name and text onto the element as a file manager's drag does; whether the
// page refused the browser's own handling of the drop (opening the file in place of the page).
const dropFile = (page, selector, name, text) => page.$eval(selector, (target, fileName, fileText) => {
  const transfer = new DataTransfer();
  transfer.items.add(new File([fileText], fileName));
  const drop = new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true });
  for (const type of ['dragenter', 'dragover']) {
    target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }
  target.dispatchEvent(drop);
  return drop.defaultPrevented;
}, name, text);

for (const kind of browserKinds) describe(kind, () => driverSectionTests(kind));

function driverSectionTests(kind) {
  const browsers = languageBrowsers(kind);

  for (const [language, mark] of [['ru', ','], ['en', '.']]) {
    test(`the files and fields give the module's datasheet, a row per figure with its name and unit, in the ${language} browser's mark; a changed field reads it again`, async () => {
      const { page, problems } = await openPage(browsers[language]);
      const texts = { re: `6${mark}2`, d: '115', massSource: 'added-mass', mass: '8' };
      await setTexts(page, { DriverRe: texts.re, DriverD: texts.d, DriverMass: texts.mass });
      await chooseDriverFile(page, 'DriverFile', fixture('free_air.zma'));
      await chooseDriverFile(page, 'DriverLoadedFile', fixture('added_mass.zma'));
      let request = { ...texts, file: fixture('free_air.zma'), loaded: fixture('added_mass.zma') };
      let shown = await driverSectionOf(page);
      assert.deepEqual(keysAndTexts(shown), moduleDatasheet(request, mark).rows);
      assert.ok(shown.rows.some(([key]) => key === 'Vas') && shown.rows.some(([key]) => key === 'fit_Qts'));
      const units = Object.fromEntries(shown.rows.map(([key, , , unit]) => [key, unit]));
      assert.deepEqual([units.Fs, units.Rmax, units.Qts, units.Le1k, units.Sd, units.Mms, units.Cms, units.Vas,
        units.eta0, units.SPL_1W, units.fit_Ke],
      ['Гц.', 'Ом', '', 'мГн', 'м.кв.', 'г.', 'мм/Н', 'л.', '%', 'дБ', 'Гн/√с']);
      for (const [key, label] of shown.rows) assert.match(label, /[а-яё]{3}/i, key);
      assert.match(shown.rows.find(([key]) => key === 'SPL_2.83V')[1], new RegExp(`2\\${mark}83\u00a0В`));
      assert.deepEqual([shown.warnings, shown.error], [null, null]);
      const plot = await page.$eval('#DriverPlot', (figure, fs) => ({
        hidden: figure.hidden,
        caption: figure.querySelector('figcaption').textContent,
        title: figure.querySelector('svg title').id,
        fs: figure.querySelector('svg desc').textContent.includes(fs),
      }), `Fs = 42${mark}00 Гц`);
      assert.deepEqual(plot, { hidden: false, caption: 'free_air.zma', title: 'DriverPlot-svg-title', fs: true });

      // Leaving a changed field reads the section again; typing alone does not.
      await page.$eval('#DriverRe', (field) => field.select());
      await page.keyboard.type(`5${mark}9`);
      assert.deepEqual(keysAndTexts(await driverSectionOf(page)), keysAndTexts(shown));
      await untilDatasheetShown(page, () => page.keyboard.press('Tab'));
      request = { ...request, re: `5${mark}9` };
      const before = shown;
      shown = await driverSectionOf(page);
      assert.deepEqual(keysAndTexts(shown), moduleDatasheet(request, mark).rows);
      const qes = (rows) => rows.find(([key]) => key === 'Qes')[2];
      assert.notEqual(qes(shown.rows), qes(before.rows));
      assert.equal(await openBox(page), null);
      assert.deepEqual(problems, []);
    });
  }

  test('the readings\' warnings stand in the section, one a line, follow each reading, and open no box', async () => {
    const { page } = await openPage(browsers.ru);
    // Each step: the fields, the free-air file, the loaded file where one is chosen.
    const steps = [
      [{ DriverD: '200' }, woofer, null],
      [{ DriverRe: '4', DriverMass: '8' }, woofer, vented],
      [{ DriverRe: '6,2' }, fixture('free_air.zma'), fixture('added_mass.zma')],
    ];
    const seen = [];
    for (const [fields, file, loaded] of steps) {
      await setTexts(page, fields);
      await chooseDriverFile(page, 'DriverFile', file);
      if (loaded) await chooseDriverFile(page, 'DriverLoadedFile', loaded);
      const [re, d, mass] = await textsOf(page, ['DriverRe', 'DriverD', 'DriverMass']);
      const way = loaded ? { massSource: 'added-mass', mass, loaded } : {};
      const { outcome } = moduleDatasheet({ file, re, d, ...way }, ',');
      const { warnings } = await driverSectionOf(page);
      assert.deepEqual(warnings, outcome.warning?.split('\n') ?? null, path.basename(file));
      assert.equal(await openBox(page), null);
      seen.push(warnings);
    }
    // Without Re, the fit's Re; with it, the leaning peak and the loaded curve's second resonance; a clean curve none.
    assert.equal(seen[0].length, 1);
    assert.match(seen[0][0], /^Re не задано: Re = 4,000 Ом/);
    assert.equal(seen[1].length, 2);
    assert.match(seen[1][0], /^Пик несимметричен/);
    assert.match(seen[1][1], /^vented\.txt: На кривой несколько резонансов/);
    assert.equal(seen[2], null);
  });

  test('of the ways to the moving mass a known mass wins, then the box, then the added mass; a way begun gives way to a complete one', async () => {
    const { page } = await openPage(browsers.ru);
    await setTexts(page, { DriverRe: '6,2', DriverD: '115', DriverMass: '8', DriverVb: '5,5' });
    await chooseDriverFile(page, 'DriverFile', fixture('free_air.zma'));
    // Each step: what it does, the way the datasheet then takes.
    const steps = [
      [() => chooseDriverFile(page, 'DriverLoadedFile', fixture('added_mass.zma')), 'added-mass'],
      [() => chooseDriverFile(page, 'DriverBoxedFile', fixture('in_box.txt')), 'box'],
      [() => fillDriverFields(page, { DriverMms: '20' }), 'known'],
      [() => fillDriverFields(page, { DriverMms: '' }), 'box'],
      [() => fillDriverFields(page, { DriverVb: '' }), 'added-mass'],
      [() => fillDriverFields(page, { DriverMass: '' }), 'box'],
    ];
    const mms = [];
    for (const [step, massSource] of steps) {
      await step();
      const texts = await textsOf(page, ['DriverRe', 'DriverD', 'DriverMass', 'DriverVb', 'DriverMms']);
      const request = { file: fixture('free_air.zma'), re: texts[0], d: texts[1], massSource, mass: texts[2],
        loaded: fixture('added_mass.zma'), vb: texts[3], boxed: fixture('in_box.txt'), mms: texts[4] };
      const shown = await driverSectionOf(page);
      assert.deepEqual(keysAndTexts(shown), moduleDatasheet(request, ',').rows, `${mms.length}: ${massSource}`);
      mms.push(shown.rows.find(([key]) => key === 'Mms')?.[2] ?? null);
    }
    // Each way gives a mass of its own, so that the rows tell the ways apart; a box without its volume none.
    assert.equal(new Set(mms.slice(0, 3)).size, 3, mms.join(' '));
    assert.deepEqual(mms.slice(3), [mms[1], mms[0], null]);
  });

  test('an error names its field or file in the section and marks it, keeps every text typed, and goes with the next good reading', async () => {
    const { page } = await openPage(browsers.ru);
    const typed = { DriverRe: '6,2', DriverD: '115', DriverMass: '8' };
    await setTexts(page, typed);
    await chooseDriverFile(page, 'DriverFile', fixture('free_air.zma'));
    await chooseDriverFile(page, 'DriverLoadedFile', fixture('added_mass.zma'));
    const good = await driverSectionOf(page);
    assert.equal(good.error, null);

    const cases = [
      [() => fillDriverFields(page, { DriverD: '11,5 мм' }), 'Диаметр диффузора до середины гофра (мм.): Ошибка11,5 мм',
        ['DriverD'], { ...typed, DriverD: '11,5 мм' }],
      [() => fillDriverFields(page, { DriverD: '115', DriverMass: '8.0' }), 'Масса дополнительного груза (г.): Ошибка8.0',
        ['DriverMass'], { ...typed, DriverMass: '8.0' }],
      [() => fillDriverFields(page, { DriverMass: '8', DriverRe: '70' }),
        'Файл «free_air.zma»: Re должно быть больше нуля и меньше Rmax; проверьте Re.', [], { ...typed, DriverRe: '70' }],
      [async () => {
        await fillDriverFields(page, { DriverRe: '6,2' });
        await chooseDriverFile(page, 'DriverLoadedFile', fixture('free_air.zma'));
      }, /^Файл кривой с грузом: резонанс с грузом Fm = 42,00 Гц в файле free_air\.zma не ниже Fs = 42,00 Гц/,
      ['DriverLoadedFile'], typed],
      [() => chooseDriverFile(page, 'DriverFile', resistor), /^Файл «resistor\.txt»: На кривой нет резонансного пика/,
        [], typed],
      [() => chooseDriverFile(page, 'DriverFile', fixture('README.md')), /^Файл «README\.md»: Строка \d+: /, [], typed],
    ];
    for (const [action, error, invalid, texts] of cases) {
      await action();
      const shown = await driverSectionOf(page);
      if (typeof error === 'string') assert.equal(shown.error, error);
      else assert.match(shown.error ?? '', error);
      assert.deepEqual(await invalidIds(page), invalid, shown.error);
      assert.deepEqual(await textsOf(page, Object.keys(texts)), Object.values(texts), shown.error);
      assert.equal(await openBox(page), null, shown.error);
    }
    // A free-air file that gives no reading has no plot to show.
    assert.equal(await page.$eval('#DriverPlot', (figure) => figure.hidden), true);

    // A file the browser cannot read (moved away after it was chosen) is named, and nothing is lost.
    await page.evaluate(() => {
      window.readableBlob = Blob.prototype.arrayBuffer;
      Blob.prototype.arrayBuffer = () => Promise.reject(new DOMException('The file is gone.', 'NotReadableError'));
    });
    await chooseDriverFile(page, 'DriverBoxedFile', fixture('in_box.txt'));
    await fillDriverFields(page, { DriverVb: '5,5' });
    assert.equal((await driverSectionOf(page)).error, 'Файл «in_box.txt» не удалось прочитать.');
    assert.deepEqual(await textsOf(page, [...Object.keys(typed), 'DriverVb']), [...Object.values(typed), '5,5']);
    await page.evaluate(() => {
      Blob.prototype.arrayBuffer = window.readableBlob;
    });
    await fillDriverFields(page, { DriverVb: '' });

    await chooseDriverFile(page, 'DriverFile', fixture('free_air.zma'));
    await chooseDriverFile(page, 'DriverLoadedFile', fixture('added_mass.zma'));
    assert.deepEqual(await driverSectionOf(page), good);
    assert.deepEqual(await invalidIds(page), []);
    assert.equal(await page.$eval('#DriverPlot', (figure) => figure.hidden), false);
  });

  test('a file dropped on a file control of the section fills that control; elsewhere in the section it does nothing', async () => {
    const { page } = await openPage(browsers.ru);
    const url = page.url();
    await setTexts(page, { DriverRe: '6,2', DriverD: '115', DriverMass: '8' });
    const text = (name) => fs.readFileSync(fixture(name), 'utf8');
    await untilDatasheetShown(page, () => dropFile(page, 'label[for="DriverFile"]', 'free.zma', text('free_air.zma')));
    await untilDatasheetShown(page, () => dropFile(page, '#DriverLoadedFile', 'loaded.zma', text('added_mass.zma')));
    assert.deepEqual(await textsOf(page, ['DriverFileName', 'DriverLoadedFileName', 'DriverBoxedFileName']),
      ['free.zma', 'loaded.zma', '']);
    const filled = await driverSectionOf(page);
    assert.ok(filled.rows.some(([key]) => key === 'Mms'));

    // Onto a field, the table or the plot: refused, and nothing read.
    await page.evaluate(() => {
      for (const body of document.querySelectorAll('#DriverTable tbody')) body.dataset.old = '';
    });
    for (const target of ['#DriverRe', '#DriverMass', '#DriverTable', '#DriverPlot', '#DriverCaption']) {
      assert.equal(await dropFile(page, target, 'in_box.txt', text('in_box.txt')), true, target);
    }
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
    assert.equal(await page.$$eval('#DriverTable tbody:not([data-old])', (bodies) => bodies.length), 0);
    assert.deepEqual(await textsOf(page, ['DriverFileName', 'DriverLoadedFileName', 'DriverBoxedFileName', 'DriverRe']),
      ['free.zma', 'loaded.zma', '', '6,2']);
    assert.equal(page.url(), url);

    // Two files dropped at once give one datasheet, of both.
    const tables = await page.evaluate((freeAirText, loadedText) => new Promise((resolve) => {
      let shown = 0;
      new MutationObserver(() => { shown += 1; }).observe(document.getElementById('DriverTable'), { childList: true });
      for (const [control, text, name] of [['DriverLoadedFile', loadedText, 'm.zma'], ['DriverFile', freeAirText, 'f.zma']]) {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], name));
        document.getElementById(control).dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
      setTimeout(() => resolve(shown), 500);
    }), text('free_air.zma'), text('added_mass.zma'));
    assert.equal(tables, 1);
    assert.deepEqual(await textsOf(page, ['DriverFileName', 'DriverLoadedFileName']), ['f.zma', 'm.zma']);
    assert.deepEqual(await driverSectionOf(page), filled);

    // The window's pages still take their own drops.
    await page.$eval('#Edit2', (field) => { field.value = ''; });
    await dropFile(page, '#Edit3', 'free.zma', text('free_air.zma'));
    await page.waitForFunction(() => document.getElementById('Edit2').value !== '');
    assert.deepEqual(await textsOf(page, ['Edit2']), ['42,00']);
  });

  test('the section stands below the window\'s frame and its files; at 360 px it stays inside the screen and nothing in it overlaps', async () => {
    for (const width of [800, 360]) {
      const { page } = await openPage(browsers.ru, { width, height: 640 });
      // A leaning peak and a loaded curve with two resonances: two warnings.
      await setTexts(page, { DriverRe: '4', DriverD: '115', DriverMass: '8' });
      await chooseDriverFile(page, 'DriverFile', woofer);
      await chooseDriverFile(page, 'DriverLoadedFile', vented);
      for (const tab of ['TabSheet1', 'TabSheet2', 'TabSheet3']) {
        await page.click(`#${tab}`);
        const layout = await page.evaluate(() => {
          const box = (element) => element.getBoundingClientRect();
          const section = document.getElementById('Driver');
          const parts = Array.from(section.querySelectorAll(
            'input[type="text"], .driver-body > * > label, .driver-way label, .file-button, .file-name, legend, .driver-table, '
            + '#DriverWarning, #DriverPlot, #DriverCaption'));
          const overlapping = [];
          for (let i = 0; i < parts.length; ++i) {
            for (let j = i + 1; j < parts.length; ++j) {
              const [a, b] = [box(parts[i]), box(parts[j])];
              const inside = parts[i].contains(parts[j]) || parts[j].contains(parts[i]);
              if (!inside && Math.min(a.right, b.right) - Math.max(a.left, b.left) > 0.5
                && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 0.5) {
                overlapping.push(`${parts[i].id || parts[i].textContent} / ${parts[j].id || parts[j].textContent}`);
              }
            }
          }
          const width = document.documentElement.clientWidth;
          return {
            form: [box(Form1).left, box(Form1).right, box(Form1).bottom],
            section: [box(section).left, box(section).right, box(section).top],
            scrollWidth: document.documentElement.scrollWidth,
            width,
            outside: parts.filter((part) => box(part).left < 0 || box(part).right > width).map((part) => part.id || part.tagName),
            overlapping,
            rows: document.querySelectorAll('#DriverTable tr[data-key]').length,
            warnings: document.getElementById('DriverWarning').childElementCount,
          };
        });
        const where = `${width} ${tab}`;
        assert.ok(layout.rows > 20 && layout.warnings === 2, where);
        assert.ok(layout.section[2] >= layout.form[2], `${where}: the section starts at ${layout.section[2]}, above ${layout.form[2]}`);
        if (width === 800) assert.deepEqual(layout.section.slice(0, 2), layout.form.slice(0, 2), where);
        assert.equal(layout.scrollWidth, layout.width, where);
        assert.deepEqual(layout.outside, [], where);
        assert.deepEqual(layout.overlapping, [], where);
      }
    }
  });

  test('the section with its table, warnings, an error and its plot makes no request and no console error, and axe-core finds no violation', async () => {
    const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    for (const width of [800, 360]) {
      const { page, requests, problems } = await openPage(browsers.ru, { width, height: 640 });
      await page.evaluate(axeSource);
      await setTexts(page, { DriverD: '115', DriverMms: '20' });
      await chooseDriverFile(page, 'DriverFile', woofer);
      await chooseDriverFile(page, 'DriverBoxedFile', fixture('in_box.txt'));
      for (const fields of [{}, { DriverD: 'x' }]) {
        if (Object.keys(fields).length > 0) await fillDriverFields(page, fields);
        const { violations } = await page.evaluate(() => axe.run());
        assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), [],
          `${JSON.stringify(fields)} at ${width}`);
      }
      assert.deepEqual(requests.filter((url) => !url.startsWith('file://') && !url.startsWith('data:')), []);
      assert.deepEqual(problems, []);
    }
  });
}
