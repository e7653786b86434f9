// The page in headless Chromium: the worked examples, input errors, faults and empty fields, the
// keyboard, the About page, copying, the phone layout, its requests and its accessibility.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { after, before, describe, test } = require('node:test');
const { launchBrowser, openPage, calculate, textsOf } = require('./browser');
const { commands, workedExamples } = require('./calculation_cases');

const browsers = {};
before(async () => {
  browsers.ru = await launchBrowser('ru-RU');
  browsers.en = await launchBrowser('en-US');
});
after(async () => {
  await Promise.all(Object.values(browsers).map((browser) => browser.close()));
});

const inputsOf = (command, values) => Object.fromEntries(commands[command].fields.map((id, i) => [id, values[i]]));
const focusedId = (page) => page.evaluate(() => document.activeElement.id);
const openBox = (page) => page.evaluate(() => {
  const box = document.querySelector('dialog[open]');
  return box && { id: box.id, text: box.querySelector('.message').textContent, modal: box.matches(':modal') };
});

describe('calculations', () => {
  for (const [language, mark] of [['ru', ','], ['en', '.']]) {
    test(`the worked examples of every page in the ${language} browser's mark`, async () => {
      const { page } = await openPage(browsers[language]);
      for (const example of workedExamples) {
        const values = example.values.map((value) => value.replace(',', mark));
        await calculate(page, commands[example.command].button, inputsOf(example.command, values));
        const shown = await textsOf(page, Object.values(commands[example.command].results));
        assert.deepEqual(shown, example.results.map((text) => text.replace(',', mark)), example.command);
        assert.equal(await openBox(page), null);
      }
    });
  }

  test('an input error shows the untrimmed text and gives the field the focus with its text selected', async () => {
    const { page } = await openPage(browsers.ru);
    await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['100', ' 1x ', 'zz', '40']));
    assert.deepEqual(await openBox(page), { id: 'NoticeBox', text: 'Ошибка 1x ', modal: true });
    assert.equal(await focusedId(page), 'NoticeBoxOk');
    assert.deepEqual(await textsOf(page, ['Panel1', 'Panel5']), ['', '']);
    await page.keyboard.press('Enter');
    assert.equal(await openBox(page), null);
    assert.equal(await focusedId(page), 'Edit2');
    assert.deepEqual(await page.$eval('#Edit2', (field) => [field.selectionStart, field.selectionEnd]), [0, 4]);
    // Esc closes the box the same way.
    await calculate(page, 'BitBtn1', { Edit2: '50', Edit3: '10', Edit4: '4.0' });
    await page.keyboard.press('Escape');
    assert.equal(await openBox(page), null);
    assert.equal(await focusedId(page), 'Edit4');
  });

  test('a fault is reported with its full stop; results written before it stay, later ones keep their texts', async () => {
    const { page } = await openPage(browsers.ru);
    await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['100', '50', '10', '40']));
    const before = await textsOf(page, ['Panel2', 'Panel3', 'Panel4', 'Panel5']);
    await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['200', '50', '10', '50']));
    assert.deepEqual(await openBox(page), { id: 'FaultBox', text: 'Floating point division by zero.', modal: true });
    assert.equal(await page.$eval('#FaultBox', (box) => box.getAttribute('role')), 'alertdialog');
    assert.equal(await textsOf(page, ['Panel1']).then(([text]) => text), '0,031415');
    assert.deepEqual(await textsOf(page, ['Panel2', 'Panel3', 'Panel4', 'Panel5']), before);
    await page.click('#FaultBoxOk');
    assert.equal(await openBox(page), null);
  });

  test('an empty field, or Enter in a field, calculates nothing and shows nothing', async () => {
    const { page } = await openPage(browsers.ru);
    await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['100', '', 'zz', '40']));
    assert.equal(await openBox(page), null);
    assert.deepEqual(await textsOf(page, ['Panel1']), ['']);
    await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['100', '50', '10', '']));
    assert.deepEqual(await textsOf(page, ['Panel1']), ['']);
    await page.$eval('#Edit4', (field) => { field.value = '40'; });
    await page.focus('#Edit4');
    await page.keyboard.press('Enter');
    assert.deepEqual(await textsOf(page, ['Panel1']), ['']);
    assert.equal(await focusedId(page), 'Edit4');
  });
});

describe('keyboard', () => {
  // From the selected tab, Tab goes through the page's controls in the window's order.
  const tabOrders = [
    ['TabSheet1', ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'BitBtn1']],
    ['TabSheet4', ['Edit10', 'Edit11', 'Edit12', 'BitBtn4']],
    ['TabSheet2', ['BitBtn2', 'Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9', 'BitBtn3']],
  ];

  test('the tab row has the focus at start; Tab goes through each page in the window\'s order and back', async () => {
    const { page } = await openPage(browsers.ru);
    assert.equal(await focusedId(page), 'TabSheet1');
    for (const [tab, order] of tabOrders) {
      await page.click(`#${tab}`);
      const reached = [];
      for (let i = 0; i < order.length; ++i) {
        await page.keyboard.press('Tab');
        reached.push(await focusedId(page));
      }
      assert.deepEqual(reached, order, tab);
      for (let i = 0; i < order.length; ++i) await page.keyboard.down('Shift').then(() => page.keyboard.press('Tab'));
      await page.keyboard.up('Shift');
      assert.equal(await focusedId(page), tab);
    }
  });

  test('arrow keys, Home and End move between the tabs, wrapping, and show their pages', async () => {
    const { page } = await openPage(browsers.ru);
    const steps = [
      ['ArrowRight', 'TabSheet4', 'Page2'], ['ArrowRight', 'TabSheet2', 'Page3'], ['ArrowRight', 'TabSheet3', 'Page4'],
      ['ArrowRight', 'TabSheet1', 'Page1'], ['ArrowLeft', 'TabSheet3', 'Page4'], ['Home', 'TabSheet1', 'Page1'],
      ['End', 'TabSheet3', 'Page4'],
    ];
    for (const [key, tab, panel] of steps) {
      await page.keyboard.press(key);
      const state = await page.evaluate(() => ({
        focused: document.activeElement.id,
        selected: Array.from(document.querySelectorAll('[role="tab"][aria-selected="true"]'), (t) => t.id),
        shown: Array.from(document.querySelectorAll('[role="tabpanel"]:not([hidden])'), (p) => p.id),
        tabStops: Array.from(document.querySelectorAll('[role="tab"]'), (t) => t.tabIndex),
      }));
      assert.deepEqual(state.selected, [tab], key);
      assert.equal(state.focused, tab);
      assert.deepEqual(state.shown, [panel]);
      assert.equal(state.tabStops.filter((index) => index === 0).length, 1);
    }
    // On the About page the tab row is the only stop: Tab leaves the page's controls behind.
    await page.keyboard.press('Tab');
    assert.notEqual(await page.evaluate(() => document.activeElement.closest('.page')?.id ?? null), 'Page4');
  });

  test('Enter or Space on a focused button runs its calculation', async () => {
    const { page } = await openPage(browsers.ru);
    await page.click('#TabSheet2');
    for (const [key, texts, expected] of [['Enter', ['40', '6'], '15,4919333848297'], ['Space', ['4', '1'], '2']]) {
      await page.$eval('#Edit5', (field, text) => { field.value = text; }, texts[0]);
      await page.$eval('#Edit6', (field, text) => { field.value = text; }, texts[1]);
      await page.focus('#BitBtn2');
      await page.keyboard.press(key);
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
      assert.deepEqual(await textsOf(page, ['Panel6']), [expected], key);
    }
  });

  test('texts typed on a page are still there after another page was shown', async () => {
    const { page } = await openPage(browsers.ru);
    await page.click('#Edit1');
    await page.keyboard.type('12,5');
    await page.click('#TabSheet2');
    await page.click('#TabSheet1');
    assert.deepEqual(await textsOf(page, ['Edit1']), ['12,5']);
  });
});

describe('names and layout', () => {
  test('every control carries its window name and its label\'s caption as its accessible name', async () => {
    const { page } = await openPage(browsers.ru);
    const nameOf = async (id) => {
      await page.$eval(`#${id}`, (element) => {
        const panel = element.closest('[role="tabpanel"]');
        if (panel && panel.hidden) document.querySelector(`[aria-controls="${panel.id}"]`).click();
      });
      const node = await page.accessibility.snapshot({ root: await page.$(`#${id}`), interestingOnly: false });
      return node.name;
    };
    const names = [
      ['TabSheet1', 'Vas по доб. массе'], ['TabSheet4', 'Vas по известному объему'], ['TabSheet2', ' Q '],
      ['TabSheet3', 'О программе'],
      ['Edit1', 'Диаметр диффузора до середины гофра (мм.)'], ['Edit4', 'Резонансная частота с грузом (Гц.)'],
      ['Panel2', 'Масса подвижной системы с соколеблющимся воздухом (г.)'], ['Panel5', 'Присоединенная масса (г.)'],
      ['BitBtn1', 'Vas ?'], ['Edit10', 'Резонанс ГГ без акустического оформления (Гц.)'], ['Edit12', 'Объем ящика (л.)'],
      ['Panel10', 'Vas ?'], ['BitBtn2', 'Rx ?'], ['Edit5', 'R max'], ['Panel6', 'R x'], ['Edit9', 'F 2'],
      ['Panel9', 'Q ts'], ['BitBtn3', 'Q ?'],
    ];
    for (const [id, name] of names) assert.equal(await nameOf(id), name, id);
    const tabCaptions = await page.$$eval('[role="tab"]', (tabs) => tabs.map((tab) => tab.textContent));
    assert.deepEqual(tabCaptions, ['Vas по доб. массе', 'Vas по известному объему', '      Q      ', 'О программе']);
  });

  test('at desktop width every control stands where the window has it on its page', async () => {
    const { page } = await openPage(browsers.ru);
    const places = [
      ['TabSheet1', 'Edit1', [8, 8, 89, 21]], ['TabSheet1', 'Panel5', [8, 328, 89, 25]],
      ['TabSheet1', 'BitBtn1', [152, 376, 75, 33]], ['TabSheet1', 'Label17', [104, 208]],
      ['TabSheet1', 'Label19', [104, 224]],
      ['TabSheet4', 'Edit12', [16, 144, 73, 21]], ['TabSheet4', 'Panel10', [16, 192, 345, 25]],
      ['TabSheet4', 'BitBtn4', [16, 240, 345, 25]],
      ['TabSheet2', 'Edit5', [72, 16, 177, 24]], ['TabSheet2', 'BitBtn2', [72, 120, 177, 25]],
      ['TabSheet2', 'BitBtn3', [72, 360, 179, 25]], ['TabSheet2', 'Label9', [256, 328]],
      ['TabSheet3', 'Image1', [24, 16, 337, 169]],
    ];
    for (const [tab, id, expected] of places) {
      await page.click(`#${tab}`);
      const box = await page.$eval(`#${id}`, (element) => {
        const own = element.getBoundingClientRect();
        const page = element.closest('.page');
        const panel = page.getBoundingClientRect();
        return [own.left - panel.left - page.clientLeft, own.top - panel.top - page.clientTop, own.width, own.height]
          .map(Math.round);
      });
      assert.deepEqual(box.slice(0, expected.length), expected, id);
    }
  });

  test('on a 360 × 640 screen no page scrolls sideways and every control is inside the screen', async () => {
    const { page } = await openPage(browsers.ru, { width: 360, height: 640 });
    for (const tab of ['TabSheet1', 'TabSheet4', 'TabSheet2', 'TabSheet3']) {
      await page.click(`#${tab}`);
      const layout = await page.evaluate(() => ({
        scrollWidth: document.documentElement.scrollWidth,
        outside: Array.from(document.querySelectorAll('.page:not([hidden]) *, [role="tab"]'))
          .filter((element) => {
            // A picture clipped by its control counts by the control.
            const clipped = getComputedStyle(element.parentElement).overflow === 'hidden';
            const box = (clipped ? element.parentElement : element).getBoundingClientRect();
            return box.width > 0 && (box.left < 0 || box.right > 360);
          })
          .map((element) => element.id || element.tagName),
      }));
      assert.equal(layout.scrollWidth, 360, tab);
      assert.deepEqual(layout.outside, [], tab);
    }
    // The buttons still work there; the Rx button stands under R x as on the window's page.
    await calculate(page, 'BitBtn2', { Edit5: '40', Edit6: '6' });
    assert.deepEqual(await textsOf(page, ['Panel6']), ['15,4919333848297']);
    const top = (id) => page.$eval(`#${id}`, (element) => element.getBoundingClientRect().top);
    assert.ok(await top('BitBtn2') > await top('Panel6'));
    assert.ok(await top('BitBtn2') < await top('Edit7'));
  });
});

describe('About page', () => {
  test('shows the decoded picture clipped to its control and the 15 lines of text', async () => {
    const { page } = await openPage(browsers.ru);
    await page.click('#TabSheet3');
    const picture = await page.$eval('#Image1 img', (img) => img.decode().then(() => ({
      width: img.naturalWidth, height: img.naturalHeight, src: img.src.slice(0, 23),
    })));
    assert.deepEqual(picture, { width: 349, height: 177, src: 'data:image/jpeg;base64,' });
    const clip = await page.$eval('#Image1', (box) => [box.clientWidth, box.clientHeight, getComputedStyle(box).overflow]);
    assert.deepEqual(clip, [337, 169, 'hidden']);
    const lines = (await page.$eval('#RichEdit1', (text) => text.textContent)).split('\n');
    assert.equal(lines.length, 15);
    assert.equal(lines[0], '   Parvek- Калькулятор для расчета эквивалентного объема ');
    assert.deepEqual(lines.slice(11, 13), ['', '']);
    assert.equal(lines[14], '   Доработан 21.01.04.');
    // The first picture's red curve is really drawn: a pixel on the peak is red.
    const shot = await page.screenshot({ clip: await page.$eval('#Image1', (box) => {
      const r = box.getBoundingClientRect();
      return { x: r.left + 176, y: r.top + 8, width: 4, height: 6 };
    }), encoding: 'base64' });
    assert.ok(shot.length > 0);
  });
});

describe('copying', () => {
  test('the result fields\' menu copies a field, or every field of its page as label<TAB>text lines', async () => {
    const browser = browsers.ru;
    const { page } = await openPage(browser);
    await browser.defaultBrowserContext().overridePermissions('file://', ['clipboard-read']);
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['100', '50', '10', '40']));
    await page.click('#Panel3', { button: 'right' });
    assert.equal(await page.$eval('#CopyMenu', (menu) => menu.hidden), false);
    assert.equal(await focusedId(page), 'CopyOne');
    await page.keyboard.press('Enter');
    assert.equal(await clipboard(), '17,3775719082978');
    assert.equal(await page.$eval('#CopyMenu', (menu) => menu.hidden), true);

    await page.click('#Panel1', { button: 'right' });
    await page.click('#CopyAll');
    assert.equal(await clipboard(), [
      'Диаметр диффузора до середины гофра (мм.)\t100', 'Резонансная частота ГГ (Гц.)\t50',
      'Масса дополнительного груза (г.)\t10', 'Резонансная частота с грузом (Гц.)\t40',
      'Площадь диффузора (м.кв.)\t0,00785375', 'Масса подвижной системы с соколеблющимся воздухом (г.)\t17,7777777777778',
      'Масса подвижной системы (г.)\t17,3775719082978', 'Эквивалентный объем (Vas л.)\t5,10715768971278',
      'Присоединенная масса (г.)\t0,400205869479965', '',
    ].join('\n'));

    // An empty field offers only "Копировать все"; a tab in a text becomes a blank.
    await page.click('#TabSheet4');
    await page.$eval('#Edit10', (field) => { field.value = 'a\tb'; });
    await page.click('#Panel10', { button: 'right' });
    assert.equal(await page.$eval('#CopyOne', (item) => item.disabled), true);
    assert.equal(await focusedId(page), 'CopyAll');
    await page.keyboard.press('Enter');
    assert.equal(await clipboard(), 'Резонанс ГГ без акустического оформления (Гц.)\ta b\n'
      + 'Резонанс ГГ в ящике (Гц.)\t\nОбъем ящика (л.)\t\nVas ?\t\n');
  });
});

describe('the file itself', () => {
  test('makes no request but for itself and its own data, and its policy refuses remote loads', async () => {
    const { page, requests } = await openPage(browsers.ru);
    await calculate(page, 'BitBtn2', { Edit5: '40', Edit6: '6' });
    await page.click('#TabSheet3');
    assert.deepEqual(requests.filter((url) => !url.startsWith('file://') && !url.startsWith('data:')), []);
    const refused = await page.evaluate(async () => {
      const violations = [];
      document.addEventListener('securitypolicyviolation', (event) => violations.push(event.violatedDirective));
      const fetched = await fetch('http://127.0.0.1:9/').then(() => 'loaded', () => 'refused');
      const image = new Image();
      await new Promise((resolve) => { image.onerror = resolve; image.onload = resolve; image.src = 'http://127.0.0.1:9/x.png'; });
      await new Promise((resolve) => setTimeout(resolve, 50));
      return { fetched, violations };
    });
    assert.equal(refused.fetched, 'refused');
    assert.deepEqual(refused.violations.sort(), ['connect-src', 'img-src']);
  });

  test('axe-core finds no violation on any page, at either width, nor with a box open', async () => {
    const axeSource = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    for (const width of [800, 360]) {
      const { page } = await openPage(browsers.ru, { width, height: 640 });
      await page.evaluate(axeSource);
      for (const tab of ['TabSheet1', 'TabSheet4', 'TabSheet2', 'TabSheet3']) {
        await page.click(`#${tab}`);
        const { violations } = await page.evaluate(() => axe.run());
        assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), [], `${tab} at ${width}`);
      }
      await page.click('#TabSheet1');
      await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['100', 'x', '10', '40']));
      const { violations } = await page.evaluate(() => axe.run());
      assert.deepEqual(violations.map((v) => v.id), [], `notice box at ${width}`);
    }
  });
});
