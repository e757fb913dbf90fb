// The closing key counts only from the moment its prompt was shown: a key pressed before,
// while the student was still typing, does not end the program unseen.
export class ClosingKey {
  #now;
  #shown_at = 0;

  /** @param {() => number} now in milliseconds, as events' time stamps */
  constructor(now) {
    this.#now = now;
  }

  shown() {
    this.#shown_at = this.#now();
  }

  /** @param {number} time_stamp the key's */
  counts(time_stamp) {
    return time_stamp >= this.#shown_at;
  }
}
