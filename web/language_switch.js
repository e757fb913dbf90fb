// The page's language, and after a switch the one sentence that says, once the run typed
// again in the new language is back at its question, which question that is.
import { word } from "./words.js";

/** @typedef {import("./languages.js").Language} Language */

export class LanguageSwitch {
  #language;
  #label; // the question's, as the entry is named
  #switched = false;

  /**
   * @param {Language} language
   * @param {string} label the entry's name as the page opens
   */
  constructor(language, label) {
    this.#language = language;
    this.#label = label;
  }

  get language() {
    return this.#language;
  }

  /**
   * @param {Language} language
   * @returns {boolean} whether it is another language
   */
  to(language) {
    if (language === this.#language) return false;
    this.#language = language;
    return true;
  }

  /** @param {string} label */
  asked(label) {
    this.#label = label;
  }

  // A new run: `in_language`, the same one typed again after a switch.
  /** @param {boolean} in_language */
  started(in_language) {
    this.#switched = in_language;
  }

  // The run waits for a line: the sentence to say, once after a switch, or null.
  sentence() {
    if (!this.#switched) return null;
    this.#switched = false;
    return word("switched", this.#language).replace("{question}", this.#label);
  }
}
