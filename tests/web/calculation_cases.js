// One table of calculations for the three twins (parvek-calc --json, the Node module, the page):
// the worked examples, input errors, faults and empty values, under several decimal marks. Each
// button names the page's button for the command; fields are its input fields in value order.
const commands = {
  'vas-mass': { button: 'BitBtn1', tab: 'TabSheet1', fields: ['Edit1', 'Edit2', 'Edit3', 'Edit4'],
    results: { Sd: 'Panel1', Mms: 'Panel2', Mmd: 'Panel3', Vas: 'Panel4', Mair: 'Panel5' } },
  'vas-box': { button: 'BitBtn4', tab: 'TabSheet4', fields: ['Edit10', 'Edit11', 'Edit12'], results: { Vas: 'Panel10' } },
  rx: { button: 'BitBtn2', tab: 'TabSheet2', fields: ['Edit5', 'Edit6'], results: { Rx: 'Panel6' } },
  q: { button: 'BitBtn3', tab: 'TabSheet2', fields: ['Edit5', 'Edit6', 'Edit7', 'Edit8', 'Edit9'],
    results: { Qms: 'Panel7', Qes: 'Panel8', Qts: 'Panel9' } },
};

// The browser language that gives each mark.
const languageOfMark = { ',': 'ru-RU', '.': 'en-US', '٫': 'ar-EG' };

const cases = [
  ['vas-mass', ['100', '50', '10', '40'], ','],
  ['vas-mass', ['100', '50', '10', '40'], '.'],
  ['vas-box', ['32', '50', '20'], ','],
  ['rx', ['40', '6'], '.'],
  ['q', ['40', '6', '32', '25', '41'], ','],
  ['q', ['4e1', ' 6 ', '3,2E1', '25', '41'], ','],
  ['rx', ['4٫5E1', '6'], '٫'],
  ['vas-box', ['32·5', '50', '20'], '·'],
  // input errors: the untrimmed text, a number beyond the double range, blanks only, the other mark,
  // a character beyond 16 bits
  ['vas-mass', ['100', ' 1x ', 'zz', '40'], ','],
  ['rx', ['1e400', '6'], '.'],
  ['rx', ['40', '  '], ','],
  ['rx', ['1.5', '2'], ','],
  ['q', ['40', '6', '32', '25', '4٫1'], '.'],
  ['rx', ['\u{1F50A}4٫5', '6'], '٫'],
  // faults after results and before any, of each class
  ['vas-mass', ['200', '50', '10', '50'], ','],
  ['q', ['6', '6', '32', '25', '41'], '.'],
  ['rx', ['-40', '6'], ','],
  ['vas-box', ['1e-300', '1e300', '1'], '.'],
  // empty values: nothing is calculated, also with an input error beside it
  ['vas-mass', ['100', '', '10', '40'], ','],
  ['q', ['x', '6', '32', '25', ''], '.'],
].map(([command, values, mark]) => ({ command, values, mark }));

// The worked example of each calculation with its results as the window shows them with a comma.
const workedExamples = [
  { command: 'vas-mass', values: ['100', '50', '10', '40'],
    results: ['0,00785375', '17,7777777777778', '17,3775719082978', '5,10715768971278', '0,400205869479965'] },
  { command: 'vas-box', values: ['32', '50', '20'], results: ['28,828125'] },
  { command: 'rx', values: ['40', '6'], results: ['15,4919333848297'] },
  { command: 'q', values: ['40', '6', '32', '25', '41'],
    results: ['5,16397779494322', '0,911290199107627', '0,774596669241483'] },
];

module.exports = { commands, languageOfMark, cases, workedExamples };
