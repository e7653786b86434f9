// The module's JavaScript interface around the engine's C entry points:
//   calculate(command, values, mark): the object that parvek-calc --mark MARK --json COMMAND VALUES...
//     prints; throws an Error for an unknown command, a wrong number of values or a bad mark.
//   decimalMark(separator): the mark the window takes from a locale with that decimal separator.

// Runs use(pointers, lengths) with each text copied into the engine's memory as UTF-8 (NULs
// included, hence the lengths): one block holds the two tables and the texts, freed afterwards.
function withUtf8Texts(texts, use) {
  const lengths = texts.map((text) => lengthBytesUTF8(text));
  const tableBytes = 4 * texts.length;
  const block = _malloc(2 * tableBytes + lengths.reduce((sum, length) => sum + length + 1, 0));
  try {
    let at = block + 2 * tableBytes;
    texts.forEach((text, index) => {
      stringToUTF8(text, at, lengths[index] + 1);
      HEAPU32[(block >> 2) + index] = at;
      HEAPU32[((block + tableBytes) >> 2) + index] = lengths[index];
      at += lengths[index] + 1;
    });
    return use(block, block + tableBytes);
  } finally {
    _free(block);
  }
}

Module['calculate'] = function (command, values, mark) {
  const texts = [String(command), String(mark), ...Array.from(values, String)];
  return withUtf8Texts(texts, (pointers, lengths) => {
    const answer = _parvek_calculate(pointers, lengths, texts.length);
    if (!answer) throw new Error(UTF8ToString(_parvek_last_error()));
    return JSON.parse(UTF8ToString(answer));
  });
};

Module['decimalMark'] = function (separator) {
  return withUtf8Texts([String(separator)], (pointers) => UTF8ToString(_parvek_decimal_mark(HEAPU32[pointers >> 2])));
};
