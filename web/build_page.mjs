// Builds the one self-contained page: the template with the styles, the engine's WebAssembly as
// base64 with the script that compiles it, the engine's script, the page's scripts, the About
// picture, the icon and the About text put inside it, and a Content-Security-Policy that allows
// exactly those inline scripts and styles and nothing from anywhere else.
// Usage: node build_page.mjs SOURCE_DIR ENGINE_JS OUTPUT_HTML (the WebAssembly ENGINE.wasm beside ENGINE.js)
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [sourceDir, engineFile, outputFile] = process.argv.slice(2);
const read = (...parts) => readFileSync(join(sourceDir, ...parts));
const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

// The About text has one home, the window's source: its lines are the string literals of
// AboutTextLines(), QString() being an empty line.
function aboutTextLines() {
  const source = read('ui', 'about', 'about_text.cpp').toString('utf8');
  const body = source.match(/QStringList AboutTextLines\(\) \{\s*return \{([\s\S]*?)\};/)[1];
  return Array.from(body.matchAll(/QStringLiteral\("((?:[^"\\]|\\.)*)"\)|QString\(\)/g), (match) =>
    match[1] === undefined ? '' : match[1].replace(/\\(.)/g, '$1'));
}

const escapeHtml = (text) => text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
const inlineScript = (text) => {
  if (/<\/script|<!--/i.test(text)) throw new Error('a script holds text that would end its element');
  return text;
};

const style = read('web', 'page', 'page.css').toString('utf8');
const engineCode = readFileSync(engineFile.replace(/\.js$/, '.wasm')).toString('base64');
const engineStart = inlineScript(read('web', 'page', 'engine_start.js').toString('utf8'));
const engine = inlineScript(readFileSync(engineFile, 'utf8'));
const script = inlineScript(read('web', 'page', 'page.js').toString('utf8'));
const driverScript = inlineScript(read('web', 'page', 'driver_section.js').toString('utf8'));
const policy = [
  "default-src 'none'",
  `script-src ${hash(engineStart)} ${hash(engine)} ${hash(script)} ${hash(driverScript)} 'wasm-unsafe-eval'`,
  `style-src ${hash(style)}`,
  'img-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

const parts = {
  CONTENT_SECURITY_POLICY: policy,
  ICON_PNG: read('resources', 'parvek_04.png').toString('base64'),
  ABOUT_PICTURE_JPEG: read('resources', 'about_picture.jpg').toString('base64'),
  ABOUT_TEXT: escapeHtml(aboutTextLines().join('\n')),
  PAGE_STYLE: style,
  ENGINE_CODE: engineCode,
  ENGINE_START_SCRIPT: engineStart,
  ENGINE_SCRIPT: engine,
  PAGE_SCRIPT: script,
  DRIVER_SCRIPT: driverScript,
};
const page = read('web', 'page', 'parvek_04.html').toString('utf8').replace(/@([A-Z_]+)@/g, (whole, name) => {
  if (!(name in parts)) throw new Error(`no content for ${whole}`);
  return parts[name];
});
writeFileSync(outputFile, page);
