// The browsers the page is tested in, driven by puppeteer-core: Debian's Chromium over the DevTools
// protocol and Debian's Firefox ESR over WebDriver BiDi, each with the page of the web build opened
// from file:// in a given browser language.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { after, before } = require('node:test');
const puppeteer = require('puppeteer-core');

const webBuild = path.resolve(process.env.PARVEK_WEB_BUILD || path.join(__dirname, '../../build/web'));
const pageUrl = `file://${path.join(webBuild, 'parvek_04.html')}`;

// PARVEK_BROWSERS narrows the run to some of them, as "chromium" or "firefox".
const browserKinds = (process.env.PARVEK_BROWSERS || 'chromium,firefox').split(',').filter(Boolean);

// Runs as root on a machine with a closed network: no sandbox and no background connections.
function launchOptions(kind, language, profile) {
  if (kind === 'firefox') {
    return {
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: process.env.PARVEK_FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        'intl.accept_languages': language,
        'intl.locale.requested': language,
        // Lets navigator.clipboard.readText() read without the paste prompt, for the copy tests.
        'dom.events.testing.asyncClipboard': true,
      },
    };
  }
  if (kind !== 'chromium') throw new Error(`no browser named ${kind}`);
  return {
    executablePath: process.env.PARVEK_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [
      '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--lang=${language}`, `--accept-lang=${language}`,
    ],
  };
}

async function launchBrowser(language, kind = 'chromium') {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), `parvek-${kind}-`));
  const browser = await puppeteer.launch(launchOptions(kind, language, profile));
  process.on('exit', () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }));
  // The tests read and fill the clipboard through navigator.clipboard; Firefox allows it by the pref.
  if (kind === 'chromium') {
    await browser.defaultBrowserContext().overridePermissions('file://',
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  }
  return browser;
}

// A new tab at the given viewport with the page loaded and its engine ready. requests lists the
// address of every request the page made; problems every console error, uncaught exception and
// policy violation from the first moment of the load on.
async function openPage(browser, { width = 800, height = 600 } = {}) {
  const page = await browser.newPage();
  const requests = [];
  const problems = [];
  page.on('request', (request) => requests.push(request.url()));
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  // Runs before the page's own scripts; a violation is reported whether or not the browser logs it.
  await page.evaluateOnNewDocument(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error(`policy violation: ${event.violatedDirective} ${event.blockedURI.slice(0, 40)}`);
    });
  });
  await page.setViewport({ width, height });
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
  return { page, requests, problems };
}

// Shows the button's page, puts the texts into the fields (id: text), clicks the button and waits until the page has
// handled the click.
async function calculate(page, button, texts) {
  const tab = await page.$eval(`#${button}`, (element) => {
    const panel = element.closest('[role="tabpanel"]');
    return panel.hidden ? document.querySelector(`[aria-controls="${panel.id}"]`).id : null;
  });
  if (tab) await page.click(`#${tab}`);
  for (const [id, text] of Object.entries(texts)) {
    await page.$eval(`#${id}`, (field, value) => {
      field.value = value;
    }, text);
  }
  await page.click(`#${button}`);
  await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
}

// Runs the action and waits until the page has drawn a new plot or opened a box: the plots drawn
// before are marked as old first.
async function untilCurveHandled(page, action) {
  await page.evaluate(() => {
    for (const svg of document.querySelectorAll('.curve-plot svg')) svg.dataset.old = '';
  });
  await action();
  await page.waitForFunction(() => document.querySelector('dialog[open], .curve-plot svg:not([data-old])'));
}

// Chooses the file in the file control, as the file picker does.
async function chooseCurveFile(page, control, file) {
  const tab = await page.$eval(`#${control}`, (element) => {
    const panel = element.closest('[role="tabpanel"]');
    return panel.hidden ? document.querySelector(`[aria-controls="${panel.id}"]`).id : null;
  });
  if (tab) await page.click(`#${tab}`);
  await untilCurveHandled(page, async () => (await page.$(`#${control}`)).uploadFile(file));
}

// Drops a file of that name and text onto the element, as a file manager's drag does.
async function dropCurveFile(page, selector, name, text) {
  await untilCurveHandled(page, () => page.$eval(selector, (target, fileName, fileText) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([fileText], fileName));
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, name, text));
}

// Runs the action and waits until the driver section has shown the datasheet it asked for: the table's
// bodies shown before are marked as old first, and each datasheet shown replaces them.
async function untilDatasheetShown(page, action) {
  await page.evaluate(() => {
    for (const body of document.querySelectorAll('#DriverTable tbody')) body.dataset.old = '';
  });
  await action();
  await page.waitForFunction(() => document.querySelector('#DriverTable tbody:not([data-old])'));
}

// Chooses the file in a file control of the driver section, as the file picker does; the section shows
// a datasheet once it holds the free-air file.
async function chooseDriverFile(page, control, file) {
  await untilDatasheetShown(page, async () => (await page.$(`#${control}`)).uploadFile(file));
}

// Puts the texts into the driver section's fields (id: text) and leaves the last of them, which reads
// the section again as its change event does.
async function fillDriverFields(page, texts) {
  await untilDatasheetShown(page, () => page.evaluate((pairs) => {
    for (const [id, text] of pairs) document.getElementById(id).value = text;
    document.getElementById(pairs[pairs.length - 1][0]).dispatchEvent(new Event('change'));
  }, Object.entries(texts)));
}

// What the driver section shows: each row of its table as [data-key, label, text, unit], the lines of
// its warning and its error, null where hidden.
const driverSectionOf = (page) => page.evaluate(() => {
  const shown = (id) => (document.getElementById(id).hidden ? null : document.getElementById(id));
  return {
    rows: Array.from(document.querySelectorAll('#DriverTable tr[data-key]'),
      (row) => [row.dataset.key, ...Array.from(row.cells, (cell) => cell.textContent)]),
    warnings: shown('DriverWarning') && Array.from(shown('DriverWarning').children, (line) => line.textContent),
    error: shown('DriverError')?.textContent ?? null,
  };
});

// A browser of the kind in each test language, launched before the tests of the describe block that
// calls this and closed after them.
function languageBrowsers(kind) {
  const browsers = {};
  before(async () => {
    browsers.ru = await launchBrowser('ru-RU', kind);
    browsers.en = await launchBrowser('en-US', kind);
  });
  after(async () => {
    await Promise.all(Object.values(browsers).map((browser) => browser.close()));
  });
  return browsers;
}

const textsOf = (page, ids) => page.evaluate((list) => list.map((id) => document.getElementById(id).value), ids);

module.exports = {
  webBuild, pageUrl, browserKinds, launchBrowser, languageBrowsers, openPage, calculate, textsOf, untilCurveHandled, chooseCurveFile,
  dropCurveFile, untilDatasheetShown, chooseDriverFile, fillDriverFields, driverSectionOf,
};
