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

// Each button's command; its values' fields and its results' fields come from the engine's table.
const buttonCommands = { BitBtn1: 'vas-mass', BitBtn4: 'vas-box', BitBtn2: 'rx', BitBtn3: 'q' };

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
// The program's own sentences, such as a reading's warnings, one under another.
const showNoticeLines = (lines) => showBox(byId('NoticeBox'),
  lines.flatMap((line, i) => [...(i > 0 ? ['\n'] : []), ...captionNodes(withHiddenCharactersShown(line))]), null);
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
  const command = buttonCommands[button.id];
  const calculation = module.commands[command];
  const values = Object.values(calculation.inputs).map((id) => byId(id).value);
  const outcome = module.calculate(command, values, module.decimalMark(languageSeparator()));
  for (const [key, result] of Object.entries(outcome.results)) byId(calculation.results[key]).textContent = result.text;
  if (outcome.status === 'input_error') {
    showNotice(outcome.input_error.message, { field: byId(calculation.inputs[outcome.input_error.field]), select: true });
  } else if (outcome.status === 'fault') {
    showFault(outcome.fault.message);
  }
}

for (const id of Object.keys(buttonCommands)) byId(id).addEventListener('click', (event) => runCalculation(event.currentTarget));

// Each file control's fields by the keys of the reading, the plot it draws, and the field of Re
// where the page has one.
const curveFiles = {
  CurveFile1: { fields: { Fs: 'Edit2' }, plot: 'CurvePlot1' },
  CurveFile2: { fields: { Fs: 'Edit4' }, plot: 'CurvePlot1' },
  CurveFile3: { fields: { Fs: 'Edit10' }, plot: 'CurvePlot2' },
  CurveFile4: { fields: { Fs: 'Edit11' }, plot: 'CurvePlot2' },
  CurveFile5: { fields: { Rmax: 'Edit5', Fs: 'Edit7', F1: 'Edit8', F2: 'Edit9' }, plot: 'CurvePlot3', re: 'Edit6' },
};

// The last file of a control with Re that gave a reading, with the texts of F1 and F2 after it: it is
// read again when Re changes, for as long as F1 and F2 hold what it gave them.
const readFiles = new Map();

function showPlot(target, name, outcome) {
  const plot = byId(target.plot);
  plot.querySelector('figcaption').textContent = name;
  plot.querySelector('svg')?.remove();
  plot.insertAdjacentHTML('beforeend', outcome.plot.slice(outcome.plot.indexOf('<svg')));
  plot.hidden = false;
}

// The reading of the file for the control: its Re where it has one, its plot's id.
function readingOf(module, control, bytes) {
  const target = curveFiles[control];
  return module.readCurve(bytes, target.re && byId(target.re).value, module.decimalMark(languageSeparator()),
    `${target.plot}-svg`);
}

// Whether the reading gives the fields anything; a file that gives no reading says why.
function givesReading(outcome) {
  if (outcome.status === 'curve_error') {
    showNotice(outcome.curve_error.message);
    return false;
  }
  if (outcome.status === 'fault') {
    showFault(outcome.fault.message);
    return false;
  }
  return true;
}

function fill(fields, outcome) {
  for (const [key, id] of Object.entries(fields)) {
    if (outcome.results[key]) byId(id).value = outcome.results[key].text;
  }
}

// Fills the control's fields from the file's bytes and draws its plot, as the window does with a
// dropped file. A file that gives no reading shows why and changes nothing; without a number for
// Re, only Rmax and Fs are filled and the Re field's error waits for the "Q ?" button. A file with
// a resonance is kept for its Re, F1 and F2 not yet its own until it has filled them.
function showReading(module, control, name, bytes) {
  const target = curveFiles[control];
  const outcome = readingOf(module, control, bytes);
  const kept = target.re && outcome.results.Fs ? { name, bytes, f1: null, f2: null } : null;
  if (kept) readFiles.set(control, kept);
  if (!givesReading(outcome)) return;
  fill(target.fields, outcome);
  if (kept) [kept.f1, kept.f2] = [byId('Edit8').value, byId('Edit9').value];
  showPlot(target, name, outcome);
  if (outcome.warning) showNoticeLines(outcome.warning.split('\n'));
}

// Re changed: the kept file is read again; F1 and F2 are written for the new Re unless the user has
// typed over what the file gave them.
async function readAgainForRe(control) {
  const read = readFiles.get(control);
  if (!read) return;
  const module = await engine;
  if (read.f1 === null) {
    showReading(module, control, read.name, read.bytes);
    return;
  }
  if (byId('Edit8').value !== read.f1 || byId('Edit9').value !== read.f2) {
    readFiles.delete(control);
    return;
  }
  const outcome = readingOf(module, control, read.bytes);
  if (!givesReading(outcome)) return;
  fill({ F1: 'Edit8', F2: 'Edit9' }, outcome);
  [read.f1, read.f2] = [byId('Edit8').value, byId('Edit9').value];
  showPlot(curveFiles[control], read.name, outcome);
  if (outcome.warning) showNoticeLines(outcome.warning.split('\n'));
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
  if (target.re) byId(target.re).addEventListener('change', () => readAgainForRe(control));
}

// A file dropped on the window goes to the file control of the part of the page it lands on: the
// loaded or boxed curve's field, its label or its button take that curve; elsewhere the page's first
// control. A dropped text still goes into its field, and a file never replaces the page in the browser.
const carriesFiles = (event) => event.dataTransfer && Array.from(event.dataTransfer.types).includes('Files');
const dropParts = {
  CurveFile2: '#Edit4, #Label15, #CurveFile2, label[for="CurveFile2"]',
  CurveFile4: '#Edit11, #Label21, #CurveFile4, label[for="CurveFile4"]',
};

function droppedControl(event) {
  if (!byId('Form1').contains(event.target)) return null;
  for (const [control, part] of Object.entries(dropParts)) {
    if (event.target.closest(part)) return byId(control);
  }
  return document.querySelector('.page:not([hidden])').querySelector('.file-input');
}

document.addEventListener('dragover', (event) => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = droppedControl(event) ? 'copy' : 'none';
});
document.addEventListener('drop', (event) => {
  if (!carriesFiles(event)) return;
  event.preventDefault();
  const control = droppedControl(event);
  const [file] = event.dataTransfer.files;
  if (control && file) readCurveFile(control.id, file);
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
