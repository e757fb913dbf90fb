// The page's languages, the default first: the program's own, as its --lang= takes them
// (options.cpp). The page's words (words.js), the figures' (figures.js), the language
// buttons and the page's default language (assemble.mjs, page.js) all follow this list.
export const languages = /** @type {const} */ (["pl", "en"]);

/** @typedef {typeof languages[number]} Language */

/**
 * The language a code names, or the default.
 * @param {string | null} code
 * @returns {Language}
 */
export const language_of = (code) => languages.find((language) => language === code) ?? languages[0];
