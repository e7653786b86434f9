// The page in headless Chromium and Firefox ESR, every test in each: the worked examples, input
// errors, faults and empty fields, the boxes, the fields' limits, the keyboard, the About page,
// copying, the phone layout, its requests, its console and its accessibility.
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { describe, test } = require('node:test');
const { browserKinds, languageBrowsers, openPage, calculate, textsOf } = require('./browser');
const { commands, workedExamples } = require('./calculation_cases');
const { decodePng } = require('./png_pixels');

const inputsOf = (command, values) => Object.fromEntries(commands[command].fields.map((id, i) => [id, values[i]]));
const focusedId = (page) => page.evaluate(() => document.activeElement.id);
const openBox = (page) => page.evaluate(() => {
  const box = document.querySelector('dialog[open]');
  return box && { id: box.id, text: box.querySelector('.message').textContent, modal: box.matches(':modal') };
});
const selectionOf = (page, id) => page.$eval(`#${id}`, (field) => [field.selectionStart, field.selectionEnd]);
const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());
const putOnClipboard = (page, text) => page.evaluate((value) => navigator.clipboard.writeText(value), text);
async function pressWithControl(page, key) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key);
  await page.keyboard.up('Control');
}

// The red, green and blue of every pixel of a part of the page as the browser draws it.
async function pixelsOf(page, clip) {
  const picture = decodePng(Buffer.from(await page.screenshot({ clip, encoding: 'base64' }), 'base64'));
  const pixels = [];
  for (let y = 0; y < picture.height; ++y) for (let x = 0; x < picture.width; ++x) pixels.push(picture.rgb(x, y));
  return pixels;
}
const isRed = ([red, green, blue]) => red > 150 && green < 90 && blue < 90;

for (const kind of browserKinds) describe(kind, () => pageTests(kind));

function pageTests(kind) {
  const browsers = languageBrowsers(kind);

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
      assert.deepEqual(await selectionOf(page, 'Edit2'), [0, 4]);
      // Esc closes the box the same way.
      await calculate(page, 'BitBtn1', { Edit2: '50', Edit3: '10', Edit4: '4.0' });
      await page.keyboard.press('Escape');
      assert.equal(await openBox(page), null);
      assert.equal(await focusedId(page), 'Edit4');
    });

    test('the notice writes hidden characters as their codes and underlines the character after "&"', async () => {
      const { page } = await openPage(browsers.ru);
      const cases = [
        [' x\u202E5,1', 'Ошибка x<U+202E>5,1', []],
        [' \u200B1\u00AD', 'Ошибка <U+200B>1<U+00AD>', []],
        [' 1\u20282\u0085', 'Ошибка 1<U+2028>2<U+0085>', []],
        [' 1\t2', 'Ошибка 1\t2', []],
        [' a&b', 'Ошибка ab', ['b']],
        [' a&&b', 'Ошибка a&b', []],
        [' &&&x&', 'Ошибка &x', ['x']],
        [' a&\u{1F600}', 'Ошибка a\u{1F600}', ['\u{1F600}']],
        [' &<b>', 'Ошибка <b>', ['<']],
      ];
      for (const [text, shown, underlined] of cases) {
        await calculate(page, 'BitBtn2', { Edit5: text, Edit6: '6' });
        assert.deepEqual(await openBox(page), { id: 'NoticeBox', text: shown, modal: true }, JSON.stringify(text));
        const drawn = await page.$$eval('#NoticeBoxText > *', (elements) => elements.map((e) => [e.tagName, e.textContent]));
        assert.deepEqual(drawn, underlined.map((character) => ['U', character]), JSON.stringify(text));
        await page.keyboard.press('Enter');
        assert.equal(await page.$eval('#Edit5', (field) => field.value), text);
      }
    });

    test('a fault is reported with its full stop and the stop icon; results written before it stay', async () => {
      const { page } = await openPage(browsers.ru);
      await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['100', '50', '10', '40']));
      const before = await textsOf(page, ['Panel2', 'Panel3', 'Panel4', 'Panel5']);
      await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['200', '50', '10', '50']));
      assert.deepEqual(await openBox(page), { id: 'FaultBox', text: 'Floating point division by zero.', modal: true });
      assert.equal(await page.$eval('#FaultBox', (box) => box.getAttribute('role')), 'alertdialog');
      assert.equal(await textsOf(page, ['Panel1']).then(([text]) => text), '0,031415');
      assert.deepEqual(await textsOf(page, ['Panel2', 'Panel3', 'Panel4', 'Panel5']), before);
      // The icon is drawn left of the message: red around a white cross.
      const [icon, message] = await page.$$eval('#FaultBox .icon, #FaultBoxText', (elements) => elements.map((e) => {
        const box = e.getBoundingClientRect();
        return { x: box.left, y: box.top, width: box.width, height: box.height, right: box.right };
      }));
      assert.ok(icon.right <= message.x, 'the icon stands left of the message');
      const pixels = await pixelsOf(page, { x: icon.x, y: icon.y, width: icon.width, height: icon.height });
      assert.ok(pixels.filter(isRed).length > pixels.length / 3, 'the icon is mostly red');
      assert.ok(pixels.some(([red, green, blue]) => Math.min(red, green, blue) > 230), 'the icon has its white cross');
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

  describe('boxes and fields', () => {
    test('Enter closes a box on its OK button, and after a click on its message or its caption', async () => {
      const { page } = await openPage(browsers.ru);
      for (const target of [null, '#NoticeBoxText', '#NoticeBoxCaption']) {
        await calculate(page, 'BitBtn2', { Edit5: '40', Edit6: 'x' });
        if (target) await page.click(target);
        assert.equal(await page.evaluate(() => document.activeElement.closest('dialog')?.id), 'NoticeBox', target);
        await page.keyboard.press('Enter');
        assert.equal(await openBox(page), null, target);
        assert.equal(await focusedId(page), 'Edit6', target);
        assert.deepEqual(await selectionOf(page, 'Edit6'), [0, 1], target);
      }
      await calculate(page, 'BitBtn2', { Edit5: '-40', Edit6: '6' });
      await page.click('#FaultBoxText');
      await page.keyboard.press('Enter');
      assert.equal(await openBox(page), null);
    });

    test('a field holds 32767 characters: one more, typed or pasted, is refused with the window\'s notice', async () => {
      const { page } = await openPage(browsers.ru);
      const full = '1'.repeat(32767);
      await page.click('#TabSheet2');
      await page.$eval('#Edit5', (field, text) => { field.value = text; }, full);
      await page.focus('#Edit5');
      await page.$eval('#Edit5', (field) => field.setSelectionRange(100, 100));
      await page.keyboard.type('5');
      assert.deepEqual(await openBox(page), { id: 'NoticeBox', text: 'Поле вмещает не более 32767 знаков.', modal: true });
      await page.keyboard.press('Enter');
      // The field keeps its text and its caret.
      assert.equal(await focusedId(page), 'Edit5');
      assert.equal(await page.$eval('#Edit5', (field) => field.value), full);
      assert.deepEqual(await selectionOf(page, 'Edit5'), [100, 100]);

      await putOnClipboard(page, '9');
      await pressWithControl(page, 'KeyV');
      assert.deepEqual(await openBox(page),
        { id: 'NoticeBox', text: 'Текст не вставлен: поле вмещает не более 32767 знаков.', modal: true });
      await page.keyboard.press('Enter');
      assert.equal(await page.$eval('#Edit5', (field) => field.value), full);

      // In place of a selection as long as itself, a paste fits; so does typing over a selection.
      await page.$eval('#Edit5', (field) => field.setSelectionRange(0, 3));
      await putOnClipboard(page, '234');
      await pressWithControl(page, 'KeyV');
      assert.equal(await openBox(page), null);
      await page.$eval('#Edit5', (field) => field.setSelectionRange(3, 4));
      await page.keyboard.type('5');
      assert.equal(await openBox(page), null);
      assert.equal(await page.$eval('#Edit5', (field) => field.value), `2345${full.slice(4)}`);
    });

    test('a paste keeps its first line, with its hidden characters written out, in place of the selection', async () => {
      const { page } = await openPage(browsers.ru);
      await page.click('#TabSheet2');
      const cases = [
        ['12,5\n7', '12,5'], ['3\r\n4', '3'], ['5\u20286', '5'], ['\n8', ''], ['4\u202E0', '4<U+202E>0'], ['1\t2', '1\t2'],
      ];
      for (const [pasted, kept] of cases) {
        await page.$eval('#Edit5', (field) => { field.value = 'a[b]c'; });
        await page.focus('#Edit5');
        await page.$eval('#Edit5', (field) => field.setSelectionRange(1, 4));
        await putOnClipboard(page, pasted);
        await pressWithControl(page, 'KeyV');
        assert.equal(await page.$eval('#Edit5', (field) => field.value), `a${kept}c`, JSON.stringify(pasted));
        assert.equal(await openBox(page), null);
      }
    });
  });

  describe('keyboard', () => {
    // From the selected tab, Tab goes through the page's controls in the window's order, then its file controls.
    const tabOrders = [
      ['TabSheet1', ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'BitBtn1', 'CurveFile1', 'CurveFile2']],
      ['TabSheet4', ['Edit10', 'Edit11', 'Edit12', 'BitBtn4', 'CurveFile3', 'CurveFile4']],
      ['TabSheet2', ['BitBtn2', 'Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9', 'BitBtn3', 'CurveFile5']],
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
        await page.keyboard.down('Shift');
        for (let i = 0; i < order.length; ++i) await page.keyboard.press('Tab');
        await page.keyboard.up('Shift');
        assert.equal(await focusedId(page), tab);
      }
    });

    test('arrow keys, Home and End move between the tabs, wrapping, and show their pages', async () => {
      const { page } = await openPage(browsers.ru);
      const tabIds = ['TabSheet1', 'TabSheet4', 'TabSheet2', 'TabSheet3'];
      const steps = [
        ['ArrowRight', 'TabSheet4', 'Page2'], ['ArrowRight', 'TabSheet2', 'Page3'], ['ArrowRight', 'TabSheet3', 'Page4'],
        ['ArrowRight', 'TabSheet1', 'Page1'], ['ArrowLeft', 'TabSheet3', 'Page4'], ['Home', 'TabSheet1', 'Page1'],
        ['ArrowDown', 'TabSheet4', 'Page2'], ['ArrowUp', 'TabSheet1', 'Page1'], ['End', 'TabSheet3', 'Page4'],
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
        assert.equal(state.focused, tab, key);
        assert.deepEqual(state.shown, [panel], key);
        assert.deepEqual(state.tabStops, tabIds.map((id) => (id === tab ? 0 : -1)), key);
      }
      // The About page has nothing to focus: Tab from the tab row leaves the window's frame for the
      // driver section below it.
      await page.keyboard.press('Tab');
      assert.equal(await focusedId(page), 'DriverFile');
    });

    test('Enter or Space on a focused button runs its calculation', async () => {
      const { page } = await openPage(browsers.ru);
      await page.click('#TabSheet2');
      for (const [key, texts, expected] of [['Enter', ['40', '6'], '15,4919333848297'], [' ', ['4', '1'], '2']]) {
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
    test('the tabs carry the window\'s captions, blanks included', async () => {
      const { page } = await openPage(browsers.ru);
      const tabCaptions = await page.$$eval('[role="tab"]', (tabs) => tabs.map((tab) => tab.textContent));
      assert.deepEqual(tabCaptions, ['Vas по доб. массе', 'Vas по известному объему', '      Q      ', 'О программе']);
    });

    // The accessibility tree comes through the DevTools protocol, which only Chromium speaks.
    test('every control carries its window name and its label\'s caption as its accessible name',
      { skip: kind !== 'chromium' && 'accessible names are read through the DevTools protocol' }, async () => {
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
          ['BitBtn1', 'Vas ?'], ['Edit10', 'Резонанс ГГ без акустического оформления (Гц.)'],
          ['Edit12', 'Объем ящика (л.)'], ['Panel10', 'Vas ?'], ['BitBtn2', 'Rx ?'], ['Edit5', 'R max'],
          ['Panel6', 'R x'], ['Edit9', 'F 2'], ['Panel9', 'Q ts'], ['BitBtn3', 'Q ?'],
          ['CurveFile1', 'Файл кривой ГГ…'], ['CurveFile2', 'Файл кривой с грузом…'],
          ['CurveFile3', 'Файл кривой без оформления…'], ['CurveFile4', 'Файл кривой в ящике…'],
          ['CurveFile5', 'Файл кривой импеданса…'],
        ];
        for (const [id, name] of names) assert.equal(await nameOf(id), name, id);
      });

    test('at desktop width every control stands where the window has it, and the tab row fits its frame', async () => {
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
      for (const tab of ['TabSheet1', 'TabSheet3']) {
        await page.click(`#${tab}`);
        const row = await page.evaluate(() => {
          const frame = document.querySelector('.page:not([hidden])').getBoundingClientRect();
          const tabs = Array.from(document.querySelectorAll('[role="tab"]'), (t) => t.getBoundingClientRect());
          return { frame: [frame.left, frame.right], tabs: tabs.map((t) => [t.left, t.right, t.top]) };
        });
        for (const [left, right, top] of row.tabs) {
          assert.ok(left >= row.frame[0] && right <= row.frame[1], `a tab at ${left}..${right} outside ${row.frame}`);
          assert.equal(top, row.tabs[0][2], 'the tabs stand in one row');
        }
      }
    });

    test('on a 360 × 640 screen no page scrolls sideways and every control is inside the screen', async () => {
      const { page } = await openPage(browsers.ru, { width: 360, height: 640 });
      for (const tab of ['TabSheet1', 'TabSheet4', 'TabSheet2', 'TabSheet3']) {
        await page.click(`#${tab}`);
        // Firefox's scroll bar takes its width from the screen's, Chromium's overlays it.
        const layout = await page.evaluate(() => ({
          scrollWidth: document.documentElement.scrollWidth,
          width: document.documentElement.clientWidth,
          outside: Array.from(document.querySelectorAll('.page:not([hidden]) *, [role="tab"]'))
            .filter((element) => {
              // A picture clipped by its control counts by the control.
              const clipped = getComputedStyle(element.parentElement).overflow === 'hidden';
              const box = (clipped ? element.parentElement : element).getBoundingClientRect();
              return box.width > 0 && (box.left < 0 || box.right > document.documentElement.clientWidth);
            })
            .map((element) => element.id || element.tagName),
        }));
        assert.equal(layout.scrollWidth, layout.width, tab);
        assert.ok(layout.width >= 340, tab);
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
      // The picture is really drawn: its red curve passes the peak, on the white of its ground.
      const atPicture = (x, y, width, height) => page.$eval('#Image1', (box, part) => {
        const r = box.getBoundingClientRect();
        return { x: r.left + part.x, y: r.top + part.y, width: part.width, height: part.height };
      }, { x, y, width, height });
      assert.ok((await pixelsOf(page, await atPicture(176, 8, 4, 6))).some(isRed), 'a red pixel on the peak');
      const ground = await pixelsOf(page, await atPicture(20, 40, 4, 4));
      assert.ok(ground.every((rgb) => Math.min(...rgb) > 240), 'white ground left of the curve');
    });
  });

  describe('copying', () => {
    test('the result fields\' menu copies a field, or every field of its page as label<TAB>text lines', async () => {
      const { page } = await openPage(browsers.ru);
      await calculate(page, 'BitBtn1', inputsOf('vas-mass', ['100', '50', '10', '40']));
      await page.click('#Panel3', { button: 'right' });
      assert.equal(await page.$eval('#CopyMenu', (menu) => menu.hidden), false);
      assert.equal(await focusedId(page), 'CopyOne');
      await page.keyboard.press('Enter');
      assert.equal(await clipboard(page), '17,3775719082978');
      assert.equal(await page.$eval('#CopyMenu', (menu) => menu.hidden), true);

      await page.click('#Panel1', { button: 'right' });
      await page.click('#CopyAll');
      assert.equal(await clipboard(page), [
        'Диаметр диффузора до середины гофра (мм.)\t100', 'Резонансная частота ГГ (Гц.)\t50',
        'Масса дополнительного груза (г.)\t10', 'Резонансная частота с грузом (Гц.)\t40',
        'Площадь диффузора (м.кв.)\t0,00785375',
        'Масса подвижной системы с соколеблющимся воздухом (г.)\t17,7777777777778',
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
      assert.equal(await clipboard(page), 'Резонанс ГГ без акустического оформления (Гц.)\ta b\n'
        + 'Резонанс ГГ в ящике (Гц.)\t\nОбъем ящика (л.)\t\nVas ?\t\n');
    });
  });

  describe('the file itself', () => {
    test('loads and runs with no console error, exception or policy violation', async () => {
      const { page, problems } = await openPage(browsers.ru);
      for (const example of workedExamples) {
        await calculate(page, commands[example.command].button, inputsOf(example.command, example.values));
      }
      await calculate(page, 'BitBtn2', { Edit5: 'x', Edit6: '6' });
      await page.keyboard.press('Enter');
      await calculate(page, 'BitBtn2', { Edit5: '-40', Edit6: '6' });
      await page.keyboard.press('Enter');
      await page.click('#TabSheet3');
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
      assert.deepEqual(problems, []);
    });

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
        await new Promise((resolve) => {
          image.onerror = resolve;
          image.onload = resolve;
          image.src = 'http://127.0.0.1:9/x.png';
        });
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
          assert.deepEqual(violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), [],
            `${tab} at ${width}`);
        }
        await page.click('#TabSheet1');
        for (const values of [['100', 'x', '10', '40'], ['200', '50', '10', '50']]) {
          await calculate(page, 'BitBtn1', inputsOf('vas-mass', values));
          const { violations } = await page.evaluate(() => axe.run());
          assert.deepEqual(violations.map((v) => v.id), [], `${values} at ${width}`);
          await page.keyboard.press('Escape');
        }
      }
    });
  });
}
