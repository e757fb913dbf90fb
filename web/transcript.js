// The program's output on its way to the log, without the DOM. It is gathered and shown once
// the program waits, as one text: a line of many numbers must not lay the page out once per
// number.
// The page opens with the program's opening already shown, made when the page was put
// together, and the entry takes lines at once. The program, once started, writes its
// opening again: `ahead` is the text shown that it has not written yet (the opening, then
// the lines typed early), checked against what it writes; where the two part (another
// build), the program's own text is shown, quietly.
// The log is a live region: a screen reader reads what is added to it. What a run typed
// again from the kept lines writes (a restore, another language) is not news: it goes into
// a fresh log that takes the old one's place at once, so nothing is added to a region
// anyone follows, and only what comes after is added, and heard, line by line.
export class Transcript {
  #ahead = "";
  #written = ""; // all the program has written while `ahead` is not yet matched
  #gathered = ""; // written, not shown yet
  #quietly = false; // the next text shown is the run typed again, not news

  // A new run; `opening`: its opening as the page already shows it.
  /**
   * @param {string} opening
   * @param {boolean} quietly
   */
  restart(opening, quietly) {
    this.#ahead = opening;
    this.#written = "";
    this.#gathered = "";
    this.#quietly = quietly;
  }

  // The program wrote this (or a line was echoed).
  /** @param {string} text */
  output(text) {
    this.#gathered += text;
  }

  // The page showed this before the program wrote it (a line typed early).
  /** @param {string} text */
  shown_ahead(text) {
    this.#ahead += text;
  }

  /** @returns {{text: string, fresh: boolean} | null} what to show now, and whether in a fresh log */
  take() {
    if (this.#ahead !== "" && this.#gathered !== "") this.#match();
    if (this.#gathered === "") return null;
    const shown = { text: this.#gathered, fresh: this.#quietly };
    this.#gathered = "";
    this.#quietly = false;
    return shown;
  }

  #match() {
    this.#written += this.#gathered;
    if (this.#ahead.startsWith(this.#gathered) || this.#gathered.startsWith(this.#ahead)) {
      const rest = this.#gathered.slice(this.#ahead.length);
      this.#ahead = this.#ahead.slice(this.#gathered.length);
      this.#gathered = rest;
    } else {
      this.#ahead = "";
      this.#gathered = this.#written;
      this.#quietly = true;
    }
    if (this.#ahead === "") this.#written = "";
  }
}
