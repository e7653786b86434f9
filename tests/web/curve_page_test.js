// The page's measurement files in headless Chromium and Firefox ESR: a dropped file, the plot in
// the page at both widths, a file that gives no reading, Re changed after a reading on the Q page,
// and the file staying on the machine.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { describe, test } = require('node:test');
const { browserKinds, languageBrowsers, openPage, textsOf, chooseCurveFile, dropCurveFile } = require('./browser');

const curveFiles = path.resolve(__dirname, '../curve/files');
const freeAir = fs.readFileSync(path.join(curveFiles, 'free_air.zma'), 'utf8');
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'parvek-curve-page-'));
process.on('exit', () => fs.rmSync(scratch, { recursive: true, force: true }));
function scratchFile(name, text) {
  fs.writeFileSync(path.join(scratch, name), text);
  return path.join(scratch, name);
}

const openBox = (page) => page.evaluate(() => document.querySelector('dialog[open] .message')?.textContent ?? null);
const setTexts = (page, texts) => page.evaluate((pairs) => {
  for (const [id, text] of pairs) document.getElementById(id).value = text;
}, Object.entries(texts));
const plotOf = (page, id) => page.$eval(`#${id}`, (figure) => {
  const svg = figure.querySelector('svg');
  return svg && {
    caption: figure.querySelector('figcaption').textContent,
    role: svg.getAttribute('role'),
    name: svg.getAttribute('aria-labelledby').split(' ').map((part) => document.getElementById(part)?.textContent),
    title: svg.querySelector('title').textContent,
    desc: svg.querySelector('desc').textContent,
    labels: Array.from(svg.querySelectorAll('text'), (text) => text.textContent).join(' | '),
  };
});

for (const kind of browserKinds) describe(kind, () => curvePageTests(kind));

function curvePageTests(kind) {
  const browsers = languageBrowsers(kind);

  test('a file dropped onto a page, a field or its plot fills what the page\'s first control fills; onto the loaded or boxed curve\'s field, label or button, what that control fills', async () => {
    const { page } = await openPage(browsers.ru);
    const url = page.url();
    const drops = [
      ['TabSheet1', '#Edit3', ['Edit2', 'Edit4'], ['42,00', '35,5']],
      ['TabSheet4', '#Page2', ['Edit10', 'Edit11'], ['42,00', '72,73']],
      ['TabSheet2', '#Edit9', ['Edit5', 'Edit7', 'Edit8'], ['68,173', '42,00', 'x']],
      ['TabSheet2', '#CurvePlot3', ['Edit5', 'Edit7', 'Edit8'], ['68,173', '42,00', 'x']],
      ['TabSheet1', '#Edit4', ['Edit2', 'Edit4'], ['', '42,00']],
      ['TabSheet1', '#Label15', ['Edit2', 'Edit4'], ['', '42,00']],
      ['TabSheet1', 'label[for="CurveFile2"]', ['Edit2', 'Edit4'], ['', '42,00']],
      ['TabSheet4', '#Edit11', ['Edit10', 'Edit11'], ['', '42,00']],
      ['TabSheet4', 'label[for="CurveFile4"]', ['Edit10', 'Edit11'], ['', '42,00']],
    ];
    for (const [tab, target, fields, expected] of drops) {
      await page.click(`#${tab}`);
      await setTexts(page, { Edit2: '', Edit4: '35,5', Edit10: '', Edit11: '72,73', Edit5: '', Edit6: '', Edit7: '',
        Edit8: 'x' });
      await dropCurveFile(page, target, 'free_air.zma', freeAir);
      assert.deepEqual(await textsOf(page, fields), expected, `${tab} ${target}`);
      assert.equal(await openBox(page), null, `${tab} ${target}`);
    }
    // On the About page a file does nothing, and never replaces the page.
    await page.click('#TabSheet3');
    await page.$eval('#Page4', (target, text) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], 'free_air.zma'));
      target.dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, freeAir);
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
    assert.equal(await openBox(page), null);
    assert.equal(page.url(), url);
  });

  for (const [language, mark] of [['ru', ','], ['en', '.']]) {
    test(`the plot names what it shows, with its values in the ${language} browser's mark`, async () => {
      const { page } = await openPage(browsers[language]);
      assert.equal(await page.$eval('#CurvePlot3', (figure) => figure.hidden), true);
      await page.click('#TabSheet2');
      await setTexts(page, { Edit6: `6${mark}2` });
      await chooseCurveFile(page, 'CurveFile5', path.join(curveFiles, 'free_air.zma'));
      const plot = await plotOf(page, 'CurvePlot3');
      assert.equal(plot.caption, 'free_air.zma');
      assert.equal(plot.role, 'img');
      assert.deepEqual(plot.name, [plot.title, plot.desc]);
      assert.match(plot.title, /^Кривая импеданса/);
      for (const value of [`Fs = 42${mark}00 Гц`, `Rmax = 68${mark}173 Ом`, `F1 = 29${mark}28 Гц`, `F2 = 60${mark}25 Гц`]) {
        assert.ok(plot.desc.includes(value), `${value} in ${plot.desc}`);
        assert.ok(plot.labels.includes(value), `${value} in ${plot.labels}`);
      }
      // Each page's plot has ids of its own.
      await chooseCurveFile(page, 'CurveFile1', path.join(curveFiles, 'free_air.zma'));
      const ids = await page.$$eval('[id]', (elements) => elements.map((element) => element.id));
      assert.equal(new Set(ids).size, ids.length);
    });
  }

  test('at desktop width the plot stands below the window\'s frame; on a phone it flows inside the screen', async () => {
    for (const width of [800, 360]) {
      const { page } = await openPage(browsers.ru, { width, height: 640 });
      await chooseCurveFile(page, 'CurveFile5', path.join(curveFiles, 'free_air.zma'));
      const layout = await page.evaluate(() => {
        const box = (element) => {
          const { left, right, top, bottom, width, height } = element.getBoundingClientRect();
          return { left, right, top, bottom, width, height };
        };
        // The frame's lowest control: the page's own, without its measurement files.
        const frameBottom = Math.max(...Array.from(document.querySelectorAll('#Page3 > :not(.curves)'),
          (element) => element.getBoundingClientRect().bottom));
        return { form: box(Form1), plot: box(CurvePlot3), svg: box(document.querySelector('#CurvePlot3 svg')),
          button: box(BitBtn3), frameBottom, scrollWidth: document.documentElement.scrollWidth,
          width: document.documentElement.clientWidth };
      });
      assert.equal(layout.scrollWidth, layout.width, `${width}`);
      assert.ok(layout.svg.height > 0.5 * layout.svg.width && layout.svg.right <= layout.width, `${width}`);
      if (width === 800) {
        assert.ok(layout.plot.top > layout.frameBottom, 'below the frame');
        assert.ok(layout.plot.left >= layout.form.left && layout.plot.right <= layout.form.right, 'within its width');
      } else {
        assert.ok(layout.plot.top > layout.button.bottom, 'after the page\'s own controls');
      }
    }
  });

  test('a file that gives no reading shows why in the notice box and changes neither the fields nor the plot', async () => {
    const { page } = await openPage(browsers.ru);
    await setTexts(page, { Edit6: '6,2' });
    await chooseCurveFile(page, 'CurveFile5', path.join(curveFiles, 'free_air.zma'));
    const before = await textsOf(page, ['Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9']);
    const plot = await plotOf(page, 'CurvePlot3');
    const cases = [
      [scratchFile('resistor.txt', '20 8\n50 8\n100 8\n200 8\n'), /^На кривой нет резонансного пика/],
      [scratchFile('broken.txt', '20 8\n50 9\n100 abc\n'), /^Строка 3: /],
      [scratchFile('binary.bin', Buffer.from([0, 1, 2, 255, 0, 7, 0, 0])), /./],
      [path.join(curveFiles, 'README.md'), /^Строка \d+: /],
    ];
    for (const [file, notice] of cases) {
      await chooseCurveFile(page, 'CurveFile5', file);
      assert.match(await openBox(page) ?? '', notice, file);
      await page.keyboard.press('Enter');
      assert.deepEqual(await textsOf(page, ['Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9']), before, file);
      assert.deepEqual(await plotOf(page, 'CurvePlot3'), plot, file);
    }
    // Re above Rmax: the reading of the file stands, F1 and F2 cannot be read.
    await setTexts(page, { Edit6: '80' });
    await chooseCurveFile(page, 'CurveFile5', path.join(curveFiles, 'free_air.zma'));
    assert.equal(await openBox(page), 'Re должно быть больше нуля и меньше Rmax; проверьте Re.');
    await page.keyboard.press('Enter');
    assert.deepEqual(await textsOf(page, ['Edit5', 'Edit7', 'Edit8', 'Edit9']), [before[0], ...before.slice(2)]);
  });

  test('on the Q page a change of Re reads the last file again; Re that is no number leaves F1 and F2', async () => {
    const { page } = await openPage(browsers.ru);
    await page.click('#TabSheet2');
    await setTexts(page, { Edit6: '6,2x', Edit8: '1', Edit9: '2' });
    await chooseCurveFile(page, 'CurveFile5', path.join(curveFiles, 'free_air.zma'));
    assert.equal(await openBox(page), null);
    assert.deepEqual(await textsOf(page, ['Edit5', 'Edit7', 'Edit8', 'Edit9']), ['68,173', '42,00', '1', '2']);
    // The Re error waits for the button that uses Re.
    await page.click('#BitBtn3');
    assert.equal(await openBox(page), 'Ошибка6,2x');
    await page.keyboard.press('Enter');

    // Typing alone reads nothing; leaving the field does.
    await page.$eval('#Edit6', (field) => field.select());
    await page.keyboard.type('6,2');
    assert.deepEqual(await textsOf(page, ['Edit8', 'Edit9']), ['1', '2']);
    await page.$eval('#CurvePlot3 svg', (svg) => { svg.dataset.old = ''; });
    await page.keyboard.press('Tab');
    await page.waitForFunction(() => document.querySelector('#CurvePlot3 svg:not([data-old])'));
    assert.deepEqual(await textsOf(page, ['Edit5', 'Edit7', 'Edit8', 'Edit9']), ['68,173', '42,00', '29,28', '60,25']);
    assert.ok((await plotOf(page, 'CurvePlot3')).desc.includes('Re = 6,200 Ом'));

    // A new Re that gives no F1 and F2 is reported, and the fields keep what they held.
    await page.$eval('#Edit6', (field) => { field.value = '90'; field.dispatchEvent(new Event('change')); });
    await page.waitForFunction(() => document.querySelector('dialog[open]'));
    assert.equal(await openBox(page), 'Re должно быть больше нуля и меньше Rmax; проверьте Re.');
    await page.keyboard.press('Enter');
    assert.deepEqual(await textsOf(page, ['Edit8', 'Edit9']), ['29,28', '60,25']);

    // F1 and F2 follow Re while they hold what the file gave them; once typed over, they are the user's.
    const changeRe = (re) => page.$eval('#Edit6', (field, text) => {
      field.value = text;
      field.dispatchEvent(new Event('change'));
    }, re);
    await changeRe('5');
    await page.waitForFunction(() => document.getElementById('Edit8').value === '27,92');
    assert.deepEqual(await textsOf(page, ['Edit8', 'Edit9']), ['27,92', '63,17']);
    await setTexts(page, { Edit9: '61' });
    await changeRe('6,2');
    await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 200)));
    assert.deepEqual(await textsOf(page, ['Edit8', 'Edit9']), ['27,92', '61']);
    assert.equal(await openBox(page), null);
  });

  test('reading files makes no request and no console error, and axe-core finds no violation with a plot', async () => {
    const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    for (const width of [800, 360]) {
      const { page, requests, problems } = await openPage(browsers.ru, { width, height: 640 });
      await page.evaluate(axeSource);
      for (const [control, file] of [['CurveFile2', 'added_mass.zma'], ['CurveFile4', 'in_box.txt'],
        ['CurveFile5', 'free_air.zma']]) {
        await chooseCurveFile(page, control, path.join(curveFiles, file));
        const { violations } = await page.evaluate(() => axe.run());
        assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), [],
          `${control} at ${width}`);
      }
      await chooseCurveFile(page, 'CurveFile5', path.join(curveFiles, 'README.md'));
      await page.keyboard.press('Enter');
      assert.deepEqual(requests.filter((url) => !url.startsWith('file://') && !url.startsWith('data:')), []);
      assert.deepEqual(problems, []);
    }
  });
}
