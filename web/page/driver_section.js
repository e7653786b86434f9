'use strict';
// The section "Параметры динамика" below the window's frame: its fields and measurement files give
// the engine's datasheet of the driver, read again on every change, as a table of figures with the
// reading's warnings, an error that names its field or file, and the plot of the free-air curve.

// Each figure's Russian name and unit by the key the datasheet writes it under, in the order written;
// the fitted model's figures in a group of their own. A symbol's parts are held together by a no-break
// space, as "R e", and so is a number from its unit, so that a narrow column does not part them.
const datasheetFigures = {
  Fs: ['Резонансная частота F\u00a0s', 'Гц.'],
  Rmax: ['Сопротивление на резонансе R\u00a0max', 'Ом'],
  Re: ['Сопротивление катушки постоянному току R\u00a0e', 'Ом'],
  Qms: ['Механическая добротность Q\u00a0ms', ''],
  Qes: ['Электрическая добротность Q\u00a0es', ''],
  Qts: ['Полная добротность Q\u00a0ts', ''],
  EBP: ['Показатель EBP = F\u00a0s / Q\u00a0es', 'Гц.'],
  Le1k: ['Индуктивность катушки на 1\u00a0кГц', 'мГн'],
  Le10k: ['Индуктивность катушки на 10\u00a0кГц', 'мГн'],
  Sd: ['Площадь диффузора S\u00a0d', 'м.кв.'],
  Mms: ['Масса подвижной системы с соколеблющимся воздухом M\u00a0ms', 'г.'],
  Cms: ['Гибкость подвеса C\u00a0ms', 'мм/Н'],
  Rms: ['Механическое сопротивление R\u00a0ms', 'кг/с'],
  Bl: ['Силовой фактор Bl', 'Тл·м'],
  Vas: ['Эквивалентный объем V\u00a0as', 'л.'],
  eta0: ['КПД η0', '%'],
  SPL_1W: ['Уровень при 1\u00a0Вт на 1\u00a0м', 'дБ'],
  'SPL_2.83V': [(mark) => `Уровень при 2${mark}83\u00a0В на 1\u00a0м`, 'дБ'],
};
const fittedFigures = {
  fit_Fs: ['Резонансная частота F\u00a0s', 'Гц.'],
  fit_Qms: ['Механическая добротность Q\u00a0ms', ''],
  fit_Qes: ['Электрическая добротность Q\u00a0es', ''],
  fit_Qts: ['Полная добротность Q\u00a0ts', ''],
  fit_Re: ['Сопротивление катушки R\u00a0e', 'Ом'],
  fit_Leb: ['Индуктивность катушки L\u00a0eb', 'мГн'],
  fit_Ke: ['Полуиндуктивность K\u00a0e', 'Гн/√с'],
  fit_Rss: ['Сопротивление вихревых токов R\u00a0ss', 'Ом'],
  fit_residual: ['Отклонение модели от кривой', '%'],
};
const fittedCaption = 'Модель, подобранная по всей кривой';

// The fields and file controls by the names the datasheet's errors give them.
const driverFields = { Re: 'DriverRe', D: 'DriverD', Sd: 'DriverSd', Mass: 'DriverMass', Vb: 'DriverVb',
  Mms: 'DriverMms', Loaded: 'DriverLoadedFile', Boxed: 'DriverBoxedFile' };

// Each file control's last file: {name, bytes}, {name, unreadable: true} where the browser could not
// read it, or null before one is chosen.
const driverFiles = { DriverFile: null, DriverLoadedFile: null, DriverBoxedFile: null };

// The ways to the moving mass from the strongest: a way counts once its value (and its file, where
// it has one) is given; where none is complete, the strongest begun is taken, so that its value's error
// shows.
const massWays = [
  { source: 'known', field: 'DriverMms' },
  { source: 'box', field: 'DriverVb', file: 'DriverBoxedFile' },
  { source: 'added-mass', field: 'DriverMass', file: 'DriverLoadedFile' },
];

function chosenMassWay() {
  const valueGiven = (way) => byId(way.field).value !== '';
  const fileGiven = (way) => way.file !== undefined && driverFiles[way.file] !== null;
  const complete = (way) => valueGiven(way) && (way.file === undefined || fileGiven(way));
  return massWays.find(complete) ?? massWays.find((way) => valueGiven(way) || fileGiven(way));
}

// The name a field or file control goes by in an error: its label without the trailing "…".
const controlName = (id) => byId(id).labels[0].textContent.replace(/…$/, '');

// The error of the outcome as one line that names the field or file at fault.
function errorLine(outcome) {
  const { status } = outcome;
  const error = outcome[status];
  if (status === 'input_error') return `${controlName(driverFields[error.field] ?? 'DriverFile')}: ${error.message}`;
  if (status === 'curve_error') return error.file ? `Файл «${error.file}»: ${error.message}` : error.message;
  return error.message;
}

function figureRow(key, [label, unit], text, mark) {
  const row = document.createElement('tr');
  row.dataset.key = key;
  const name = document.createElement('th');
  name.scope = 'row';
  name.textContent = typeof label === 'function' ? label(mark) : label;
  const value = document.createElement('td');
  value.className = 'figure-text';
  value.textContent = text;
  const units = document.createElement('td');
  units.className = 'figure-unit';
  units.textContent = unit;
  row.append(name, value, units);
  return row;
}

// The table anew on every run, one row per result: the datasheet's figures, then the fitted model's
// under their caption.
function showFigures(outcome, mark) {
  const figures = document.createElement('tbody');
  const fitted = document.createElement('tbody');
  for (const [key, result] of Object.entries(outcome.results)) {
    const fit = fittedFigures[key];
    (fit ? fitted : figures).append(figureRow(key, fit ?? datasheetFigures[key], result.text, mark));
  }
  if (fitted.rows.length > 0) {
    const caption = document.createElement('th');
    caption.colSpan = 3;
    caption.scope = 'rowgroup';
    caption.textContent = fittedCaption;
    fitted.insertRow(0).append(caption);
  }
  const table = byId('DriverTable');
  table.replaceChildren(figures, fitted);
  table.parentElement.hidden = figures.rows.length + fitted.rows.length === 0;
}

function showMessages(outcome) {
  const warnings = byId('DriverWarning');
  warnings.replaceChildren(...(outcome.warning ?? '').split('\n').filter(Boolean).map((line) => {
    const paragraph = document.createElement('p');
    paragraph.textContent = withHiddenCharactersShown(line);
    return paragraph;
  }));
  warnings.hidden = warnings.childElementCount === 0;
  const error = byId('DriverError');
  error.textContent = outcome.status === 'completed' ? '' : withHiddenCharactersShown(errorLine(outcome));
  error.hidden = outcome.status === 'completed';
  const atFault = outcome.status === 'completed' ? null : driverFields[outcome[outcome.status].field];
  for (const id of Object.values(driverFields)) {
    if (id === atFault) byId(id).setAttribute('aria-invalid', 'true');
    else byId(id).removeAttribute('aria-invalid');
  }
}

// The datasheet of what the section holds, shown; nothing before the free-air file is chosen. A
// file the browser could not read is reported by its name, and the fields keep what was typed.
async function showDatasheet() {
  const module = await engine;
  const freeAir = driverFiles.DriverFile;
  if (freeAir === null) return;
  const way = chosenMassWay();
  const second = way?.file ? driverFiles[way.file] : null;
  const unreadable = [freeAir, second].find((file) => file?.unreadable);
  const mark = module.decimalMark(languageSeparator());
  let outcome;
  if (unreadable) {
    outcome = { status: 'file_error', results: {}, file_error: { file: unreadable.name,
      message: `Файл «${unreadable.name}» не удалось прочитать.` } };
  } else {
    const value = (id) => byId(id).value;
    outcome = module.readDriver({
      file: freeAir, re: value('DriverRe'), d: value('DriverD'), sd: value('DriverSd'), massSource: way?.source,
      mass: value('DriverMass'), loaded: second, vb: value('DriverVb'), boxed: second, mms: value('DriverMms'),
    }, mark, 'DriverPlot-svg');
  }
  showFigures(outcome, mark);
  showMessages(outcome);
  if (outcome.plot) showPlot({ plot: 'DriverPlot' }, freeAir.name, outcome);
  else byId('DriverPlot').hidden = true;
}

// The files being read; files chosen or dropped together give one datasheet, once the last is in.
let filesBeingRead = 0;

// The file is read here, in the page, as far as the engine reads it, and goes nowhere.
async function chooseDriverFile(control, file) {
  const module = await engine;
  ++filesBeingRead;
  let chosen;
  try {
    chosen = { name: file.name, bytes: new Uint8Array(await file.slice(0, module.curveFileLimit + 1).arrayBuffer()) };
  } catch {
    chosen = { name: file.name, unreadable: true };
  }
  driverFiles[control] = chosen;
  byId(`${control}Name`).textContent = withHiddenCharactersShown(file.name);
  if (--filesBeingRead === 0) await showDatasheet();
}

for (const control of Object.keys(driverFiles)) {
  byId(control).addEventListener('change', (event) => {
    const [file] = event.currentTarget.files;
    // The same file chosen again is read again.
    event.currentTarget.value = '';
    if (file) chooseDriverFile(control, file);
  });
}
for (const id of ['DriverRe', 'DriverD', 'DriverSd', 'DriverMass', 'DriverVb', 'DriverMms']) {
  byId(id).addEventListener('change', showDatasheet);
}

// A file dropped on a file control of the section, its button or its file's name, fills that control;
// elsewhere in the section a file does nothing, and never replaces the page in the browser.
const driverSection = byId('Driver');
const droppedDriverControl = (event) => event.target.closest('.driver-file')?.querySelector('.file-input') ?? null;

driverSection.addEventListener('dragover', (event) => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  event.stopPropagation();
  event.dataTransfer.dropEffect = droppedDriverControl(event) ? 'copy' : 'none';
});
driverSection.addEventListener('drop', (event) => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  event.stopPropagation();
  const control = droppedDriverControl(event);
  const [file] = event.dataTransfer.files;
  if (control && file) chooseDriverFile(control.id, file);
});
