// A line as the student means it. Text copied from a PDF, a web page or a word processor
// can carry characters nobody sees: zero-width spaces and joiners, the word joiner, a byte
// order mark, soft hyphens, direction marks and the embedding and isolate controls. They
// are dropped. A non-breaking space (also the narrow one and the figure space) is read as a
// space, so that "31 3.0" pasted with one still answers two questions. Nothing else is
// touched: a decimal comma or a letter still reaches the program and gets its complaint.
const invisible = /[\u00AD\u200B-\u200F\u202A-\u202E\u2060\u2066-\u2069\uFEFF]/g;
const non_breaking = /[\u00A0\u2007\u202F]/g;

/** @param {string} line */
export function as_typed(line) {
  return line.replace(invisible, "").replace(non_breaking, " ");
}
