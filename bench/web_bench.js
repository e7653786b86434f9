// The browser build's figures: the page's size in bytes and gzip bytes; the time from navigation
// start until the engine is ready and the first field takes input, beside an empty page, median
// of RUNS interleaved loads in headless Chromium; from a 10,000-line measurement file's bytes to
// filled fields and a drawn plot in the page; from two 10,000-line files' bytes to the driver section's
// filled table and drawn plot; one whole calculation in WebAssembly (Node.js) against the same run
// natively (whole_run_bench).
// Usage: node web_bench.js WEB_BUILD NATIVE_BUILD [RUNS]
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const zlib = require('node:zlib');

const [webBuild, nativeBuild, runsText] = process.argv.slice(2).map(String);
process.env.PARVEK_WEB_BUILD = path.resolve(webBuild);
const { launchBrowser, openPage, pageUrl } = require('../tests/web/browser');
const { modelCurveFile } = require('../tests/web/model_curve');
const runs = Number(runsText || 10);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function pageSize() {
  const page = fs.readFileSync(path.join(webBuild, 'parvek_04.html'));
  const gzip = zlib.gzipSync(page, { level: 9 }).length;
  console.log(`page parvek_04.html: ${page.length} bytes, ${gzip} bytes gzip (goal: at most 153600 gzip)`);
}

async function timeToReady() {
  const empty = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'parvek-bench-')), 'empty.html');
  fs.writeFileSync(empty, '<!DOCTYPE html><html lang="en"><title>empty</title></html>');
  const browser = await launchBrowser('ru-RU');
  const times = { empty: [], page: [] };
  const load = async (url, ready) => {
    const page = await browser.newPage();
    await page.goto(url);
    if (ready) await page.waitForFunction(() => document.documentElement.dataset.engine === 'ready');
    const ms = await page.evaluate(() => {
      const navigation = performance.getEntriesByType('navigation')[0];
      const mark = performance.getEntriesByName('parvek-ready')[0];
      return Math.max(navigation.loadEventEnd, mark ? mark.startTime : 0);
    });
    await page.close();
    return ms;
  };
  // One unmeasured load of each first: the browser's own start-up is no part of either.
  await load(`file://${empty}`, false);
  await load(pageUrl, true);
  for (let i = 0; i < runs; ++i) {
    times.empty.push(await load(`file://${empty}`, false));
    times.page.push(await load(pageUrl, true));
  }
  await browser.close();
  const [page, bare] = [median(times.page), median(times.empty)];
  console.log(`ready after navigation start, median of ${runs}: page ${page.toFixed(1)} ms, empty page ${bare.toFixed(1)} ms, `
    + `difference ${(page - bare).toFixed(1)} ms (goal: at most 100 ms)`);
}

// Wall time in the page from dropping the file on the Q page to the frame after the plot is drawn:
// reading the bytes, the reading and calculations in WebAssembly, the fields, the SVG's layout and paint.
async function curveFileTime() {
  const text = modelCurveFile({ fs: 42, qms: 4.5, qes: 0.45, re: 6.2, le: 0 }, 10000);
  const browser = await launchBrowser('ru-RU');
  const { page } = await openPage(browser);
  await page.click('#TabSheet2');
  await page.$eval('#Edit6', (field) => { field.value = '6,2'; });
  const times = [];
  const inserted = [];
  for (let i = 0; i < runs + 1; ++i) {
    const [shown, drawn] = await page.evaluate((fileText) => new Promise((resolve) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([fileText], 'model.txt'));
      const plot = document.getElementById('CurvePlot3');
      const observer = new MutationObserver(() => {
        observer.disconnect();
        const shownAfter = performance.now() - start;
        requestAnimationFrame(() => setTimeout(() => resolve([shownAfter, performance.now() - start])));
      });
      observer.observe(plot, { childList: true });
      const start = performance.now();
      document.getElementById('Edit7').dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }), text);
    inserted.push(shown);
    times.push(drawn);
  }
  const filled = await page.$eval('#Edit8', (field) => field.value);
  await browser.close();
  console.log(`a ${text.split('\n').length - 2}-line file to filled fields (F1 ${filled}) and a drawn plot in the page, `
    + `median of ${runs}: ${median(times.slice(1)).toFixed(1)} ms, of which ${median(inserted.slice(1)).toFixed(1)} ms `
    + 'until the fields are filled and the SVG is in the page (goal: at most 50 ms)');
}

// The loudspeaker model's driver in free air and with a mass on its cone, as the driver section reads them.
const benchDriver = { fs: 42, qms: 4.5, qes: 0.45, re: 6.2, le: 0.0005 };
const [benchMms, benchMass] = [20, 8];
function loadedDriver() {
  const ratio = Math.sqrt((benchMms + benchMass) / benchMms);
  return { ...benchDriver, fs: benchDriver.fs / ratio, qms: benchDriver.qms * ratio, qes: benchDriver.qes * ratio };
}

// Wall time in the page from dropping the loaded and the free-air file on the driver section's controls
// to the frame after its table and plot are drawn: reading both files' bytes, the datasheet with its
// fit in WebAssembly, the table's rows, the SVG's layout and paint; the first drop in the freshly opened
// page apart, as the engine's code and the page's drawing are still cold there. Beside it the
// datasheet alone in the Node module, processor time.
async function driverFilesTime() {
  const freeAir = modelCurveFile(benchDriver, 10000);
  const loaded = modelCurveFile(loadedDriver(), 10000);
  const browser = await launchBrowser('ru-RU');
  const { page } = await openPage(browser);
  await page.evaluate(() => {
    for (const [id, text] of [['DriverRe', '6,2'], ['DriverD', '115'], ['DriverMass', '8']]) {
      document.getElementById(id).value = text;
    }
  });
  const times = [];
  const inserted = [];
  for (let i = 0; i < runs + 1; ++i) {
    const [shown, drawn] = await page.evaluate((freeAirText, loadedText) => new Promise((resolve) => {
      const drop = (control, text, name) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([text], name));
        document.getElementById(control).dispatchEvent(new DragEvent('drop', { dataTransfer: transfer, bubbles: true, cancelable: true }));
      };
      for (const body of document.querySelectorAll('#DriverTable tbody')) body.dataset.old = '';
      const observer = new MutationObserver(() => {
        if (!document.querySelector('#DriverTable tbody:not([data-old])')) return;
        observer.disconnect();
        const shownAfter = performance.now() - start;
        requestAnimationFrame(() => setTimeout(() => resolve([shownAfter, performance.now() - start])));
      });
      observer.observe(document.getElementById('DriverTable'), { childList: true });
      const start = performance.now();
      drop('DriverLoadedFile', loadedText, 'loaded.txt');
      drop('DriverFile', freeAirText, 'free.txt');
    }), freeAir, loaded);
    inserted.push(shown);
    times.push(drawn);
  }
  const rows = await page.$$eval('#DriverTable tr[data-key]', (all) => all.map((row) => row.dataset.key));
  const plotted = await page.$eval('#DriverPlot', (figure) => !figure.hidden && figure.querySelector('svg') !== null);
  await browser.close();
  if (!rows.includes('Mms') || !plotted) throw new Error(`the driver section showed ${rows.join(' ')}, plot ${plotted}`);

  const engine = await require(path.join(path.resolve(webBuild), 'parvek_engine.js'))();
  const request = { file: { name: 'free.txt', bytes: Buffer.from(freeAir) }, re: '6,2', d: '115', massSource: 'added-mass',
    mass: '8', loaded: { name: 'loaded.txt', bytes: Buffer.from(loaded) } };
  engine.readDriver(request, ',');
  const perCall = [];
  for (let round = 0; round < runs; ++round) {
    const start = process.cpuUsage();
    engine.readDriver(request, ',');
    const used = process.cpuUsage(start);
    perCall.push((used.user + used.system) / 1000);
  }
  console.log(`two ${freeAir.split('\n').length - 2}-line files to the driver section's table (${rows.length} rows) and a `
    + `drawn plot in the page, median of ${runs}: ${median(times.slice(1)).toFixed(1)} ms, of which `
    + `${median(inserted.slice(1)).toFixed(1)} ms until the table and the SVG are in the page (goal: at most 100 ms); `
    + `the first drop in the fresh page ${times[0].toFixed(1)} ms; the datasheet alone in the Node module `
    + `${median(perCall).toFixed(1)} ms`);
}

async function calculationTime() {
  const engine = await require(path.join(path.resolve(webBuild), 'parvek_engine.js'))();
  const values = ['130', '41.5', '10', '33.2'];
  const batch = 2000;
  const perCall = [];
  for (let i = 0; i < 3 * batch; ++i) engine.calculate('vas-mass', values, '.');
  // Processor time, as the native benchmark's, so that the other work on a shared machine counts in neither.
  for (let round = 0; round < runs; ++round) {
    const start = process.cpuUsage();
    for (let i = 0; i < batch; ++i) engine.calculate('vas-mass', values, '.');
    const used = process.cpuUsage(start);
    perCall.push(((used.user + used.system) * 1000) / batch);
  }
  const wasm = median(perCall);
  const report = JSON.parse(execFileSync(path.join(nativeBuild, 'bench', 'whole_run_bench'),
    ['--benchmark_format=json', '--benchmark_repetitions=5', '--benchmark_report_aggregates_only=true']));
  const native = report.benchmarks.find((b) => b.aggregate_name === 'median').cpu_time;
  console.log(`one whole calculation (vas-mass to its JSON object), processor time: WebAssembly ${wasm.toFixed(0)} ns, `
    + `native ${native.toFixed(0)} ns (${report.benchmarks[0].label}), ratio ${(wasm / native).toFixed(2)} (goal: at most 3)`);
}

(async () => {
  pageSize();
  await timeToReady();
  await curveFileTime();
  await driverFilesTime();
  await calculationTime();
})();
