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
    const lines = kept?.lines ?? [];
    this.#notice = lines.length === 0 ? null : kept?.shortened ? "shortened" : "restored";
    return lines;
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
