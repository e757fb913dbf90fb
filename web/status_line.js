// The status line: the page's message (the closing key, the end, a restore, a failure) and,
// after it, the platform's standing notice, in the page's language.
import { word } from "./words.js";

/** @typedef {import("./languages.js").Language} Language */
/** @typedef {import("./notices.js").Notice} Notice */
/** @typedef {import("./words.js").Word} Word */

/**
 * The status line's text: a message, and the platform's standing notice after it (once,
 * where the message is the notice).
 * @param {Word | null} key
 * @param {Notice | null} notice
 * @param {Language} language
 */
export function status_text(key, notice, language) {
  const standing = notice && notice !== key ? word(notice, language) : "";
  return [key ? word(key, language) : "", standing].filter(Boolean).join(" ");
}

export class StatusLine {
  #language;
  #show;
  /** @type {Word | null} */
  #message = null;
  /** @type {Notice | null} */
  #notice = null;

  // `show(key, text)` puts the line on the page: its message's key, and its whole text.
  /**
   * @param {Language} language
   * @param {(key: Word | null, text: string) => void} show
   */
  constructor(language, show) {
    this.#language = language;
    this.#show = show;
  }

  /** @param {Word | null} key the message, or none */
  say(key) {
    this.#message = key;
    this.#show(key, status_text(key, this.#notice, this.#language));
  }

  // The platform's notice; one given again is not said again.
  /** @param {Notice | null} notice */
  notice(notice) {
    if (this.#notice === notice) return;
    this.#notice = notice;
    this.say(this.#message);
  }

  // Another language, for what is said from now on.
  /** @param {Language} language */
  relanguage(language) {
    this.#language = language;
  }
}
