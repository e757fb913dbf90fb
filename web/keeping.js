// What the platform keeps of the run, and when: once the program waits again after lines
// were added. A run typed again starts with its lines counted as kept: the program waits
// only once it has them all (run.js), and they are not kept again.
/** @typedef {import("./page_model.js").Snapshot} Snapshot */
/** @typedef {Pick<import("./run.js").Run, "lines" | "accepted">} Run */

export class Keeping {
  #keep;
  #kept_count = 0;
  /** @type {string | null} the quantity being asked */
  #asked = null;

  /** @param {(run: Snapshot) => void} keep the platform's */
  constructor(keep) {
    this.#keep = keep;
  }

  // A new run, of which the platform has the first `kept_count` lines.
  /** @param {number} kept_count */
  start(kept_count) {
    this.#kept_count = kept_count;
    this.#asked = null;
  }

  /** @param {string} quantity */
  asked(quantity) {
    this.#asked = quantity;
  }

  // The program waits again: the run is kept where it has grown.
  /** @param {Run} run */
  waiting(run) {
    if (run.lines.length === this.#kept_count) return;
    this.#kept_count = run.lines.length;
    // Each quantity is accepted once, in order: its entries alone replay the same run.
    this.#keep({ lines: run.lines, accepted: [...run.accepted.values()], quantity: this.#asked ?? "" });
  }
}
