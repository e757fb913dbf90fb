// One run of the program on the page, without the page itself: what the program writes,
// the lines it is handed (typed by the student, or typed again from kept ones), its events
// and the closing key. The page sees it through `view`:
//   view.output(text)              the program wrote this (or a line was echoed);
//   view.running()                 the program works on a line;
//   view.waiting_for_line(resumed) it waits for the student; `resumed` once the kept lines
//                                  have all been typed again;
//   view.waiting_for_key()         it waits for the closing key;
//   view.event(record, replaying)  what it reported (see console/terminal_web.cpp).
// An object of this class is the program's Module.c2_page.
import { TypedBytes } from "./typed_bytes.js";

// What the program reports, as console/terminal_web.cpp hands it over (console/events.h
// says when each comes). Quantities are named by their ids (U, Theta_d, ... Z).
/** @typedef {{kind: "began", quantities: string[]}} Began the ids, in the order asked */
/** @typedef {{kind: "asked", quantity: string, label: string}} Asked the label without its " = " */
/** @typedef {{kind: "refused", quantity: string, complaint: string}} Refused the program's text, line ends and all */
/**
 * @typedef {{kind: "judged", quantity: string, entry: string, verdict: Verdict, expected: string}} Judged
 *   `entry` as typed; `expected` is empty for a reading.
 */
/** @typedef {"accepted" | "correct" | "wrong"} Verdict */
/** @typedef {{kind: "diagnosed", quantity: string, diagnosis: "rad" | "grad"}} Diagnosed after a wrong result's Judged: the calculator mode that explains it */
/** @typedef {{kind: "completed"}} Completed */
/** @typedef {Began | Asked | Refused | Judged | Diagnosed | Completed} ProgramEvent */

/**
 * The page's side of a run.
 * @typedef {object} RunView
 * @property {(text: string) => void} output
 * @property {() => void} running
 * @property {(resumed: boolean) => void} waiting_for_line
 * @property {() => void} waiting_for_key
 * @property {(record: ProgramEvent, replaying: boolean) => void} event
 */

/**
 * An entry that counts: judged, and not wrong. Each quantity is accepted once, in order.
 * @param {ProgramEvent} record
 * @returns {record is Judged}
 */
export const is_accepted = (record) => record.kind === "judged" && record.verdict !== "wrong";

const encoder = new TextEncoder();

/** @implements {C2Page} */
export class Run {
  /** @type {string[]} every line handed to the program, in order */
  lines = [];
  /** @type {Map<string, string>} each quantity's accepted entry, as typed */
  accepted = new Map();
  #typed = new TypedBytes();
  /** @type {{capacity: number, resolve: (bytes: Uint8Array) => void} | null} */
  #pending_read = null;
  /** @type {(() => void) | null} */
  #key = null;
  #decoder = new TextDecoder("utf-8");
  /** @type {string[]} */
  #replay;
  /** @type {RunView} */
  #view;
  #active = true;

  /** @param {{lines?: string[], language: string, view: RunView}} how */
  constructor({ lines = [], language, view }) {
    this.#replay = [...lines];
    this.replaying = lines.length > 0;
    this.options = [`--lang=${language}`];
    this.#view = view;
  }

  // A newer run takes over the page: this one's program is left waiting for good.
  stop() {
    this.#active = false;
  }

  get waiting_for_key() {
    return this.#key !== null;
  }

  // A line typed, or typed again from the kept ones: echoed as a terminal echoes it.
  /** @param {string} line */
  submit(line) {
    this.lines.push(line);
    this.#view.output(line + "\n");
    this.#typed.push(encoder.encode(line + "\n"));
    this.#deliver();
  }

  press_key() {
    const resolve = this.#key;
    this.#key = null;
    resolve?.();
  }

  // --- The program's side ---

  /** @param {Uint8Array} bytes */
  write(bytes) {
    if (this.#active) this.#view.output(this.#decoder.decode(bytes, { stream: true }));
  }

  /**
   * @param {number} capacity
   * @returns {Promise<Uint8Array>}
   */
  read(capacity) {
    return new Promise((resolve) => {
      if (!this.#active) return;
      this.#pending_read = { capacity, resolve };
      if (this.#typed.length > 0) this.#deliver();
      else this.#waiting_for_line();
    });
  }

  /** @returns {Promise<void>} */
  wait_for_key() {
    return new Promise((resolve) => {
      if (!this.#active) return;
      this.#replay = [];
      this.replaying = false;
      this.#key = resolve;
      this.#view.waiting_for_key();
    });
  }

  /** @param {ProgramEvent} record */
  event(record) {
    if (!this.#active) return;
    if (is_accepted(record)) this.accepted.set(record.quantity, record.entry);
    this.#view.event(record, this.replaying);
  }

  #deliver() {
    if (this.#pending_read === null || this.#typed.length === 0) return;
    const { capacity, resolve } = this.#pending_read;
    this.#pending_read = null;
    this.#view.running();
    resolve(this.#typed.take(capacity));
  }

  // The program waits for a line with none left: the next kept one, or the student's.
  #waiting_for_line() {
    const kept = this.#replay.shift();
    if (kept !== undefined) {
      this.submit(kept);
      return;
    }
    const resumed = this.replaying;
    this.replaying = false;
    this.#view.waiting_for_line(resumed);
  }
}
