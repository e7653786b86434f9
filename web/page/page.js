'use strict';
// The page's behaviour: the tab row, the four buttons on the engine, the notice and fault boxes and
// the copy menu of the result fields.

const engine = ParvekEngine();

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

// The field that gets the focus back, its text selected, once the open box is closed.
let fieldAfterBox = null;

function showBox(box, text, field) {
  box.querySelector('.message').textContent = text;
  fieldAfterBox = field;
  box.showModal();
  box.querySelector('.ok').focus();
}

// OK and Esc close a box alike. The focus moves here, not on the close event, which comes a task
// later, after the browser has put the focus back on the button that opened the box.
function closeBox(box) {
  box.close();
  if (fieldAfterBox) {
    fieldAfterBox.focus();
    fieldAfterBox.select();
  }
  fieldAfterBox = null;
}

async function runCalculation(button) {
  const module = await engine;
  const calculation = calculations[button.id];
  const values = Object.values(calculation.inputs).map((id) => byId(id).value);
  const outcome = module.calculate(calculation.command, values, module.decimalMark(languageSeparator()));
  for (const [key, result] of Object.entries(outcome.results)) byId(calculation.results[key]).textContent = result.text;
  if (outcome.status === 'input_error') {
    showBox(byId('NoticeBox'), outcome.input_error.message, byId(calculation.inputs[outcome.input_error.field]));
  } else if (outcome.status === 'fault') {
    showBox(byId('FaultBox'), outcome.fault.message, null);
  }
}

for (const id of Object.keys(calculations)) byId(id).addEventListener('click', (event) => runCalculation(event.currentTarget));
for (const box of document.querySelectorAll('dialog')) {
  box.querySelector('.ok').addEventListener('click', () => closeBox(box));
  box.addEventListener('cancel', (event) => {
    event.preventDefault();
    closeBox(box);
  });
}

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
  const fields = Array.from(page.querySelectorAll('input, output'));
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
