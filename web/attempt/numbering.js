// The interaction numbers: each answer has its own number and is written once. A run's
// judgement j is interaction base + j - unnumbered (the first `unnumbered` judgements of a
// run typed again from a shortened copy have lost theirs).

/** @typedef {{base: number, unnumbered: number, judged: number}} Run */

export class Numbering {
  /** @type {Run} */
  #run;
  #next; // the next free interaction number
  #queued = 0; // interactions below this number have been queued by this page
  #floor; // no new interaction is numbered below this

  /** @param {number} count cmi.interactions._count at launch */
  constructor(count) {
    this.#run = { base: count, unnumbered: 0, judged: 0 };
    this.#next = count;
    this.#floor = count;
  }

  /** @returns {Readonly<Run>} */
  get run() {
    return this.#run;
  }

  get next() {
    return this.#next;
  }

  // The tab knows the numbers its attempt has given, where an old launch state (Back) does
  // not: nothing new is numbered below `next`.
  /** @param {number} next */
  lift(next) {
    this.#floor = Math.max(this.#floor, next);
    this.#next = Math.max(this.#next, next);
    this.#run = { base: Math.max(this.#run.base, next), unnumbered: 0, judged: 0 };
  }

  // A kept run typed again. A platform takes interaction numbers in order: a run numbered
  // past what a fresh launch shows (`count`) is numbered again from there.
  /**
   * @param {{base: number, unnumbered: number}} kept
   * @param {boolean} old_state the launch may be an old launch state, shown again by Back
   * @param {number} count
   */
  resume(kept, old_state, count) {
    const base = old_state ? kept.base : Math.min(kept.base, count);
    this.#run = { base, unnumbered: kept.unnumbered, judged: 0 };
  }

  // The program begins the run again (a restore, another language): its judgements count
  // from the first.
  began() {
    this.#run.judged = 0;
  }

  // A run afresh (start over), numbered after what was judged.
  start_over() {
    this.#run = { base: this.#next, unnumbered: 0, judged: 0 };
  }

  // The number of the run's next judgement, or null where it has none.
  /**
   * @param {boolean} replaying typed again
   * @returns {number | null}
   */
  judged(replaying) {
    const j = this.#run.judged++;
    if (j < this.#run.unnumbered) return null;
    let number = this.#run.base + j - this.#run.unnumbered;
    // A new answer never takes a number the platform or this page has given already (a
    // shortened copy saved before the last judgements came knows too low a number).
    const floor = Math.max(this.#floor, this.#queued);
    if (!replaying && number < floor) {
      this.#run.base += floor - number;
      number = floor;
    }
    this.#next = Math.max(this.#next, number + 1);
    return number;
  }

  // Whether the platform's launch (`count`) or this page holds `number` already.
  /**
   * @param {number} number
   * @param {number} count
   */
  given(number, count) {
    return number < Math.max(count, this.#queued);
  }

  /** @param {number} number */
  queued(number) {
    this.#queued = Math.max(this.#queued, number + 1);
  }

  // Each of `numbers` (ascending) under the next free number: the player takes the old ones
  // as sent.
  /**
   * @param {number[]} numbers
   * @returns {Map<number, number>} the old number to the new
   */
  renumber(numbers) {
    const renumbered = new Map(numbers.map((old) => [old, this.#next++]));
    this.#queued = Math.max(this.#queued, this.#next);
    return renumbered;
  }
}
