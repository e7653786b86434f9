// The loudspeaker model of tests/support in JavaScript, and measurement files written from it, for the
// page's tests and its benchmark (model_curve_test.js checks that both models give the same curve):
// Z(f) = Re + jωLe + Zmot(f), Zmot the parallel Res, Lces, Cmes with ωs² = 1/(Lces·Cmes),
// Qes = ωs·Cmes·Re and Qms = ωs·Cmes·Res.
function impedance({ fs, qms, qes, re, le }, frequency) {
  const ws = 2 * Math.PI * fs;
  const w = 2 * Math.PI * frequency;
  const cmes = qes / (ws * re);
  const lces = 1 / (ws * ws * cmes);
  const res = qms / (ws * cmes);
  // The admittance of the motional branch, 1/Res + 1/(jωLces) + jωCmes, then its inverse.
  const [g, b] = [1 / res, w * cmes - 1 / (w * lces)];
  const d = g * g + b * b;
  return [re + g / d, w * le - b / d];
}

// `count` points from 10 Hz to 20 kHz spaced evenly on a logarithmic axis: {frequency, magnitude,
// phase}, the phase in degrees.
function modelCurve(driver, count) {
  const points = [];
  for (let i = 0; i < count; ++i) {
    const frequency = 10 * 2000 ** (i / (count - 1));
    const [real, imaginary] = impedance(driver, frequency);
    const phase = (Math.atan2(imaginary, real) * 180) / Math.PI;
    points.push({ frequency, magnitude: Math.hypot(real, imaginary), phase });
  }
  return points;
}

// The curve as a measurement file: a header, then one "frequency |Z| phase" line a point.
function modelCurveFile(driver, count) {
  const lines = ['Freq(Hz) Impedance(ohm) Phase(deg)'];
  for (const { frequency, magnitude, phase } of modelCurve(driver, count)) {
    lines.push(`${frequency.toPrecision(8)} ${magnitude.toPrecision(7)} ${phase.toPrecision(6)}`);
  }
  return `${lines.join('\n')}\n`;
}

// A woofer whose voice-coil inductance leans its peak enough for the symmetry warning.
const leaningWoofer = { fs: 50, qms: 3, qes: 0.8, re: 4, le: 0.003 };

module.exports = { modelCurve, modelCurveFile, leaningWoofer };
