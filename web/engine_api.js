// The module's JavaScript interface around the engine's C entry points:
//   calculate(command, values, mark): the object that parvek-calc --mark MARK --json COMMAND VALUES...
//     prints; throws an Error for an unknown command, a wrong number of values or a bad mark.
//   decimalMark(separator): the mark the window takes from a locale with that decimal separator.

// Runs use(pointers, lengths) with each text copied into the engine's memory as UTF-8 (NULs
// included, hence the lengths), all of it freed afterwards.
function withUtf8Texts(texts, use) {
  const blocks = [];
  const allocate = (size) => {
    const pointer = _malloc(size);
    blocks.push(pointer);
    return pointer;
  };
  try {
    const pointers = allocate(4 * texts.length);
    const lengths = allocate(4 * texts.length);
    texts.forEach((text, index) => {
      const length = lengthBytesUTF8(text);
      const pointer = allocate(length + 1);
      stringToUTF8(text, pointer, length + 1);
      HEAPU32[(pointers >> 2) + index] = pointer;
      HEAPU32[(lengths >> 2) + index] = length;
    });
    return use(pointers, lengths);
  } finally {
    blocks.forEach((pointer) => _free(pointer));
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
