'use strict';
// The page's first script: starts compiling the engine's WebAssembly, carried as base64 in the
// element before it, while the browser reads the rest of the page; page.js instantiates it.
const engineCode = (() => {
  const base64 = document.getElementById('EngineCode').textContent;
  const bytes = Uint8Array.fromBase64
    ? Uint8Array.fromBase64(base64)
    : Uint8Array.from(atob(base64), (character) => character.charCodeAt(0));
  return WebAssembly.compile(bytes);
})();
