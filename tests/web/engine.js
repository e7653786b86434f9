// The Node module of the web build and the native programs the tests compare it with.
const path = require('node:path');
const { webBuild } = require('./browser');

const nativeBuild = path.resolve(process.env.PARVEK_NATIVE_BUILD || path.join(__dirname, '../../build/release'));

const loadEngine = () => require(path.join(webBuild, 'parvek_engine.js'))();

module.exports = {
  loadEngine,
  parvekCalc: path.join(nativeBuild, 'cli', 'parvek-calc'),
  nativeOutcomes: path.join(nativeBuild, 'tests', 'web', 'native_outcomes'),
  nativeDatasheets: path.join(nativeBuild, 'tests', 'web', 'native_datasheets'),
};
