// The attempt's copies: the tab's (kept in the tab and, by the tab that records, on the
// device), and the platform's suspend_data; the fingerprints of the suspend_data the tab
// gave, by which a launch knows the platform holds something of this tab's.
import { fingerprint, format_kept } from "../kept.js";

/** @typedef {import("../kept.js").TabCopy} TabCopy */

export const suspend_limit = 4096; // characters of cmi.suspend_data in SCORM 1.2
const given_kept = 20; // fingerprints of the suspend_data sent, in the tab's copy

/**
 * The tab's copy of an attempt nothing is known of, numbered from `count`.
 * @param {number} count
 * @returns {TabCopy}
 */
export const fresh_copy = (count) => ({ lines: [], accepted: [], shortened: false, base: count, unnumbered: 0, next: count, attempt: "open", confirmed: false });

// The whole history where it fits; else the accepted entries alone, numbered afresh from
// the next free number; else nothing.
/**
 * @param {{lines: string[], accepted: string[], shortened: boolean}} run
 * @param {{base: number, unnumbered: number}} numbering the run's
 * @param {number} next the next free interaction number
 */
export function suspend_data({ lines, accepted, shortened }, numbering, next) {
  // One character to spare, for the trailing blank that gets past a player's tracking.
  const whole = format_kept(lines, shortened, numbering);
  if (whole.length < suspend_limit) return whole;
  const short = format_kept(accepted, true, { base: next, unnumbered: accepted.length });
  return short.length < suspend_limit ? short : "";
}

export class Copies {
  /** @type {TabCopy} what the tab keeps */
  tab;
  final_line_due = false; // the line that completed the run is still to come
  foreign = false; // the tab's copy is another attempt's, to be dropped

  /** @param {TabCopy} copy */
  constructor(copy) {
    this.tab = copy;
  }

  /** @param {Partial<TabCopy>} change */
  update(change) {
    this.tab = { ...this.tab, ...change };
    return this.tab;
  }

  // A send's suspend_data, known by its fingerprint from now on.
  /** @param {import("./effects.js").Value[]} values */
  gave(values) {
    const data = values.find(({ element }) => element === "cmi.suspend_data");
    if (data) this.update({ given: [...(this.tab.given ?? []), fingerprint(data.value)].slice(-given_kept) });
  }
}
