// The kept lines typed again as the page opens: a notice says so once the run is back at
// its question (or that the run was shortened to the accepted entries).
/** @typedef {"restored" | "shortened"} RestoreNotice */

export class Restore {
  /** @type {RestoreNotice | null} */
  #notice = null;

  /**
   * @param {{lines: string[], shortened: boolean} | null} kept the platform's
   * @returns {string[]} the lines to type again
   */
  from(kept) {
    if (!kept || kept.lines.length === 0) {
      this.#notice = null;
      return [];
    }
    this.#notice = kept.shortened ? "shortened" : "restored";
    return kept.lines;
  }

  // A run that restores nothing.
  none() {
    this.#notice = null;
  }

  // The program waits for a line, `resumed` once the kept lines are typed again: the notice
  // to say then, or null.
  /** @param {boolean} resumed */
  back(resumed) {
    return resumed ? this.#notice : null;
  }
}
