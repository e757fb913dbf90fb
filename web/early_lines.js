// The lines typed before the program is ready: taken while the page shows an opening the
// program has not yet written, and handed to the program, in order, at its first questions.
export class EarlyLines {
  /** @type {string[] | null} null where no more are taken */
  #lines = null;

  // A new run: lines are taken ahead only where the page shows its opening already.
  /** @param {boolean} opening_shown */
  open(opening_shown) {
    this.#lines = opening_shown ? [] : null;
  }

  /**
   * @param {string} line
   * @returns {boolean} whether it was taken ahead
   */
  take(line) {
    this.#lines?.push(line);
    return this.#lines !== null;
  }

  // The program asks: the next line taken ahead; once none is left, no more are taken.
  /** @returns {string | undefined} */
  next() {
    const line = this.#lines?.shift();
    if (line === undefined) this.#lines = null;
    return line;
  }

  // Those not yet handed over, for the same run started again.
  get waiting() {
    return [...(this.#lines ?? [])];
  }
}
