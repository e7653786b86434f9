// The module's JavaScript interface around the engine's C entry points:
//   calculate(command, values, mark): the object that parvek-calc --mark MARK --json COMMAND VALUES...
//     prints; throws an Error for an unknown command, a wrong number of values or a bad mark.
//   decimalMark(separator): the mark the window takes from a locale with that decimal separator.

// Runs use(pointers) with each text copied into the engine's memory as UTF-8, freed afterwards.
function withUtf8Texts(texts, use) {
  const pointers = [];
  try {
    for (const text of texts) {
      const size = lengthBytesUTF8(text) + 1;
      const pointer = _malloc(size);
      pointers.push(pointer);
      stringToUTF8(text, pointer, size);
    }
    return use(pointers);
  } finally {
    pointers.forEach((pointer) => _free(pointer));
  }
}

Module['calculate'] = function (command, values, mark) {
  const texts = [String(command), String(mark), ...Array.from(values, String)];
  return withUtf8Texts(texts, ([commandText, markText, ...valueTexts]) => {
    const list = _malloc(4 * Math.max(valueTexts.length, 1));
    try {
      valueTexts.forEach((pointer, index) => {
        HEAPU32[(list >> 2) + index] = pointer;
      });
      const answer = _parvek_calculate(commandText, list, valueTexts.length, markText);
      if (!answer) throw new Error(UTF8ToString(_parvek_last_error()));
      return JSON.parse(UTF8ToString(answer));
    } finally {
      _free(list);
    }
  });
};

Module['decimalMark'] = function (separator) {
  return withUtf8Texts([String(separator)], ([text]) => UTF8ToString(_parvek_decimal_mark(text)));
};
