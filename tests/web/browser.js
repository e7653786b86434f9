// Headless Chromium from Debian, driven by puppeteer-core, with the page of the web build opened
// from file:// in a given browser language.
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const webBuild = path.resolve(process.env.PARVEK_WEB_BUILD || path.join(__dirname, '../../build/web'));
const pageUrl = `file://${path.join(webBuild, 'parvek_04.html')}`;

// Runs as root on a machine with a closed network: no sandbox and no background connections.
async function launchBrowser(language) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'parvek-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.PARVEK_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: [
      '--headless=new', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--lang=${language}`, `--accept-lang=${language}`,
    ],
  });
  process.on('exit', () => fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }));
  return browser;
}

// A new tab at the given viewport with the page loaded and its engine ready; requests lists the
// address of every request the page made.
async function openPage(browser, { width = 800, height = 600 } = {}) {
  const page = await browser.newPage();
  const requests = [];
  page.on('request', (request) => requests.push(request.url()));
  await page.setViewport({ width, height });
  await page.goto(pageUrl);
  await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
  return { page, requests };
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

const textsOf = (page, ids) => page.evaluate((list) => list.map((id) => document.getElementById(id).value), ids);

module.exports = { webBuild, pageUrl, launchBrowser, openPage, calculate, textsOf };
