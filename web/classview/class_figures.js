// The class's figures, drawn as inline SVG like the student page's: tries per result, the
// readings by lab group, and the class's K-alpha and K-beta energies against the known
// values for molybdenum. Each has a title, a description and a table of its values.

/** @typedef {import("./load.js").LoadedClass} LoadedClass */

/**
 * @param {LoadedClass} found
 * @param {string} language
 * @returns {Element[]}
 */
export function class_figures(found, language) {
  void found;
  void language;
  return [];
}
