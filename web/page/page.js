'use strict';
// The page's behaviour: the tab row, the four buttons on the engine, the measurement files that fill
// the fields and draw their curves, the notice and fault boxes, the input fields' limits and the copy
// menu of the result fields.

// The engine from the WebAssembly module that engine_start.js began compiling as the page loaded.
const engine = ParvekEngine({
  instantiateWasm(imports, receiveInstance) {
    engineCode.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receiveInstance(instance));
    return {};
  },
});

// Each button's calculation: the engine's command, its values' keys with their fields, and the
// field of each result key.
const calculations = {
  BitBtn1: {
    command: 'vas-mass',
    inputs: { D: 'Edit1', Fs: 'Edit2', M: 'Edit3', Fm: 'Edit4' },
    results: { Sd: 'Panel1', Mms: 'Panel2', Mmd: 'Panel3', Vas: 'Panel4', Mair: 'Panel5' },
  },
  BitBtn4: {
    command: 'vas-box',
    inputs: { Fs: 'Edit10', Fc: 'Edit11', Vb: 'Edit12' },
    results: { Vas: 'Panel10' },
  },
  BitBtn2: { command: 'rx', inputs: { Rmax: 'Edit5', Re: 'Edit6' }, results: { Rx: 'Panel6' } },
  BitBtn3: {
    command: 'q',
    inputs: { Rmax: 'Edit5', Re: 'Edit6', Fs: 'Edit7', F1: 'Edit8', F2: 'Edit9' },
    results: { Qms: 'Panel7', Qes: 'Panel8', Qts: 'Panel9' },
  },
};

const byId = (id) => document.getElementById(id);

// The decimal separator of the browser's first language; the engine keeps it as the mark when it
// is one character, as the window does with the system's.
function languageSeparator() {
  try {
    const parts = new Intl.NumberFormat(navigator.languages[0] || navigator.language).formatToParts(1.5);
    const decimal = parts.find((part) => part.type === 'decimal');
    return decimal ? decimal.value : '';
  } catch {
    return '';
  }
}

// Characters that show nothing or act on the text around them (controls, format and bidi marks,
// line and paragraph separators, unpaired surrogates, the marks the window's rich text keeps for
// itself): a box writes each as its code, "<U+202E>", as the window does. The tab shows as a blank.
const hiddenCharacters = /[\p{Cc}\p{Cf}\p{Cs}\p{Zl}\p{Zp}\uFDD0\uFDD1\uFFFC]/gu;

function withHiddenCharactersShown(text) {
  return text.replace(hiddenCharacters, (character) => (character === '\t' ? character
    : `<U+${character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0')}>`));
}

// The nodes of a text drawn as a label caption: "&x" shows x underlined, "&&" shows "&", a final
// "&" shows nothing.
function captionNodes(text) {
  const nodes = [];
  let plain = '';
  for (let i = 0; i < text.length; ++i) {
    let underline = false;
    if (text[i] === '&') {
      if (++i === text.length) break;
      underline = text[i] !== '&';
    }
    const character = String.fromCodePoint(text.codePointAt(i));
    i += character.length - 1;
    if (underline) {
      const underlined = document.createElement('u');
      underlined.textContent = character;
      nodes.push(plain, underlined);
      plain = '';
    } else {
      plain += character;
    }
  }
  nodes.push(plain);
  return nodes;
}

// The field that gets the focus back once the open box is closed, and whether its text is then
// selected (after an input error) or keeps its caret (after a notice about its length).
let afterBox = null;

function showBox(box, nodes, after) {
  box.querySelector('.message').replaceChildren(...nodes);
  afterBox = after;
  box.showModal();
  box.querySelector('.ok').focus();
}

const showNotice = (text, after = null) => showBox(byId('NoticeBox'), captionNodes(withHiddenCharactersShown(text)), after);
const showFault = (text) => showBox(byId('FaultBox'), [text], null);

// OK, Enter and Esc close a box alike. The focus moves here, not on the close event, which comes a
// task later, after the browser has put the focus back on the element that had it before.
function closeBox(box) {
  if (!box.open) return;
  box.close();
  if (afterBox) {
    afterBox.field.focus();
    if (afterBox.select) afterBox.field.select();
  }
  afterBox = null;
}

for (const box of document.querySelectorAll('dialog')) {
  box.querySelector('.ok').addEventListener('click', () => closeBox(box));
  box.addEventListener('cancel', (event) => {
    event.preventDefault();
    closeBox(box);
  });
  // The box itself takes the focus of a click on its message, so Enter still reaches it.
  box.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    closeBox(box);
  });
}

// The input fields hold one line of at most 32,767 characters, as the window's do: a character
// that does not fit is refused with a notice; a paste keeps its first line with its hidden
// characters written out, and is refused whole when it does not fit.
const longestText = 32767;
const lineBreak = /[\n\v\f\r\u0085\u2028\u2029]/;

const pastedLine = (text) => withHiddenCharactersShown(text.split(lineBreak)[0]);
const hasRoomFor = (field, added) => field.value.length - (field.selectionEnd - field.selectionStart) + added <= longestText;

// Puts the text in place of the selection as typing would, so that undo takes it back.
function insertText(field, text) {
  if (!document.execCommand('insertText', false, text)) {
    field.setRangeText(text, field.selectionStart, field.selectionEnd, 'end');
  }
}

function pasteInto(field, text) {
  const line = pastedLine(text);
  if (!hasRoomFor(field, line.length)) {
    showNotice(`Текст не вставлен: поле вмещает не более ${longestText} знаков.`, { field, select: false });
    return;
  }
  insertText(field, line);
}

function refuseTooLong(event) {
  if (!event.inputType.startsWith('insert')) return;
  const field = event.currentTarget;
  const dropped = event.inputType === 'insertFromDrop';
  const text = (dropped ? event.dataTransfer?.getData('text/plain') : event.data) ?? '';
  if (hasRoomFor(field, text.length)) return;
  event.preventDefault();
  showNotice(dropped ? `Текст не вставлен: поле вмещает не более ${longestText} знаков.`
    : `Поле вмещает не более ${longestText} знаков.`, { field, select: false });
}

for (const field of document.querySelectorAll('input[type="text"]')) {
  field.addEventListener('beforeinput', refuseTooLong);
  field.addEventListener('paste', (event) => {
    event.preventDefault();
    pasteInto(field, event.clipboardData.getData('text/plain'));
  });
}

async function runCalculation(button) {
  const module = await engine;
  const calculation = calculations[button.id];
  const values = Object.values(calculation.inputs).map((id) => byId(id).value);
  const outcome = module.calculate(calculation.command, values, module.decimalMark(languageSeparator()));
  for (const [key, result] of Object.entries(outcome.results)) byId(calculation.results[key]).textContent = result.text;
  if (outcome.status === 'input_error') {
    showNotice(outcome.input_error.message, { field: byId(calculation.inputs[outcome.input_error.field]), select: true });
  } else if (outcome.status === 'fault') {
    showFault(outcome.fault.message);
  }
}

for (const id of Object.keys(calculations)) byId(id).addEventListener('click', (event) => runCalculation(event.currentTarget));

// Each file control's fields by the keys of the reading, the plot it draws, and the field of Re
// where the page has one.
const curveFiles = {
  CurveFile1: { fields: { Fs: 'Edit2' }, plot: 'CurvePlot1' },
  CurveFile2: { fields: { Fs: 'Edit4' }, plot: 'CurvePlot1' },
  CurveFile3: { fields: { Fs: 'Edit10' }, plot: 'CurvePlot2' },
  CurveFile4: { fields: { Fs: 'Edit11' }, plot: 'CurvePlot2' },
  CurveFile5: { fields: { Rmax: 'Edit5', Fs: 'Edit7', F1: 'Edit8', F2: 'Edit9' }, plot: 'CurvePlot3', re: 'Edit6' },
};

// The last file of a control with Re that gave a reading, read again when Re changes.
const readFiles = new Map();

// Fills the control's fields from the file's bytes and draws its plot, as the window does with a
// dropped file. A file that gives no reading shows why and changes nothing; without a number for
// Re, only Rmax and Fs are filled and the Re field's error waits for the "Q ?" button.
function showReading(module, control, name, bytes) {
  const target = curveFiles[control];
  const outcome = module.readCurve(bytes, target.re && byId(target.re).value, module.decimalMark(languageSeparator()),
    `${target.plot}-svg`);
  if (target.re && outcome.results.Fs) readFiles.set(control, { name, bytes });
  if (outcome.status === 'curve_error') {
    showNotice(outcome.curve_error.message);
    return;
  }
  if (outcome.status === 'fault') {
    showFault(outcome.fault.message);
    return;
  }
  for (const [key, id] of Object.entries(target.fields)) {
    if (outcome.results[key]) byId(id).value = outcome.results[key].text;
  }
  const plot = byId(target.plot);
  plot.querySelector('figcaption').textContent = name;
  plot.querySelector('svg')?.remove();
  plot.insertAdjacentHTML('beforeend', outcome.plot.slice(outcome.plot.indexOf('<svg')));
  plot.hidden = false;
  if (outcome.warning) showNotice(outcome.warning);
}

// The file is read here, in the page, never sent anywhere; the engine reads no more of it than it
// takes to refuse a file too large.
async function readCurveFile(control, file) {
  const module = await engine;
  let bytes;
  try {
    bytes = new Uint8Array(await file.slice(0, module.curveFileLimit + 1).arrayBuffer());
  } catch {
    showNotice(`Файл «${file.name}» не удалось прочитать.`);
    return;
  }
  showReading(module, control, file.name, bytes);
}

for (const control of Object.keys(curveFiles)) {
  byId(control).addEventListener('change', (event) => {
    const [file] = event.currentTarget.files;
    // The same file chosen again is read again.
    event.currentTarget.value = '';
    if (file) readCurveFile(control, file);
  });
}

for (const [control, target] of Object.entries(curveFiles)) {
  if (!target.re) continue;
  byId(target.re).addEventListener('change', async () => {
    const read = readFiles.get(control);
    if (read) showReading(await engine, control, read.name, read.bytes);
  });
}

// A file dropped anywhere on the window goes to the first file control of the page shown; a dropped
// text still goes into its field, and a file never replaces the page in the browser.
const carriesFiles = (event) => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
const firstCurveFile = (page) => page.querySelector('.file-input');

document.addEventListener('dragover', (event) => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  const page = document.querySelector('.page:not([hidden])');
  const takes = byId('Form1').contains(event.target) && firstCurveFile(page);
  event.dataTransfer.dropEffect = takes ? 'copy' : 'none';
});
document.addEventListener('drop', (event) => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  const control = firstCurveFile(document.querySelector('.page:not([hidden])'));
  const [file] = event.dataTransfer.files;
  if (control && file && byId('Form1').contains(event.target)) readCurveFile(control.id, file);
});

// The tab row: a click or an arrow key shows a page; only the selected tab is in the Tab order.
const tabs = Array.from(document.querySelectorAll('[role="tab"]'));

function selectTab(tab) {
  for (const other of tabs) {
    const selected = other === tab;
    other.setAttribute('aria-selected', String(selected));
    other.tabIndex = selected ? 0 : -1;
    byId(other.getAttribute('aria-controls')).hidden = !selected;
  }
  tab.focus();
}

for (const tab of tabs) tab.addEventListener('click', () => selectTab(tab));
document.querySelector('[role="tablist"]').addEventListener('keydown', (event) => {
  const at = tabs.indexOf(document.activeElement);
  const step = { ArrowRight: 1, ArrowLeft: -1, ArrowDown: 1, ArrowUp: -1 }[event.key];
  let target = null;
  if (step !== undefined) target = tabs[(at + step + tabs.length) % tabs.length];
  if (event.key === 'Home') target = tabs[0];
  if (event.key === 'End') target = tabs[tabs.length - 1];
  if (at < 0 || target === null) return;
  event.preventDefault();
  selectTab(target);
});

// A field's name as the window gives it: its labels' captions, or the element that names it.
function fieldName(field) {
  const names = field.labels && field.labels.length > 0
    ? Array.from(field.labels)
    : (field.getAttribute('aria-labelledby') || '').split(' ').filter(Boolean).map(byId);
  return names.map((element) => element.textContent).join(' ');
}

// Every input and result field of a page, one "label<TAB>text" line each, in the order of the page;
// a tab or line break inside a text becomes a blank, so that each field stays two cells.
function pageFieldsText(page) {
  const oneCell = (text) => text.replace(/[\t\n\r\u2028\u2029]/g, ' ');
  const fields = Array.from(page.querySelectorAll('input[type="text"], output'));
  return fields.map((field) => `${oneCell(fieldName(field))}\t${oneCell(field.value)}\n`).join('');
}

// The result fields' menu: copy the field's text, or every field of its page.
const copyMenu = byId('CopyMenu');
const copyItems = Array.from(copyMenu.querySelectorAll('[role="menuitem"]'));
let copySource = null;

function closeCopyMenu() {
  if (copyMenu.hidden) return;
  copyMenu.hidden = true;
  copySource = null;
}

// Through the copy command, which a click allows on any page; the asynchronous clipboard needs a
// permission that pages opened from file:// are not given.
function copyText(text) {
  const putText = (event) => {
    event.clipboardData.setData('text/plain', text);
    event.preventDefault();
  };
  document.addEventListener('copy', putText, { once: true });
  document.execCommand('copy');
  document.removeEventListener('copy', putText);
  closeCopyMenu();
}

for (const result of document.querySelectorAll('.result')) {
  result.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    copySource = result;
    byId('CopyOne').disabled = result.value === '';
    copyMenu.hidden = false;
    const width = copyMenu.offsetWidth;
    copyMenu.style.left = `${Math.min(event.pageX, document.documentElement.clientWidth - width)}px`;
    copyMenu.style.top = `${event.pageY}px`;
    copyItems.find((item) => !item.disabled).focus();
  });
}
byId('CopyOne').addEventListener('click', () => copyText(copySource.value));
byId('CopyAll').addEventListener('click', () => copyText(pageFieldsText(copySource.closest('.page'))));
copyMenu.addEventListener('keydown', (event) => {
  const enabled = copyItems.filter((item) => !item.disabled);
  const at = enabled.indexOf(document.activeElement);
  if (event.key === 'Escape' || event.key === 'Tab') {
    event.preventDefault();
    closeCopyMenu();
  } else if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
    event.preventDefault();
    enabled[(at + (event.key === 'ArrowDown' ? 1 : enabled.length - 1)) % enabled.length].focus();
  }
});
document.addEventListener('pointerdown', (event) => {
  if (!copyMenu.contains(event.target)) closeCopyMenu();
});

// At start the tab row has the focus, as in the window; the page is ready once the engine is.
tabs[0].focus();
engine.then(() => {
  performance.mark('parvek-ready');
  document.documentElement.dataset.engine = 'ready';
});
