// The outbox and what each commit confirmed.
//
// - A commit is accepted when it answers "true", true or 1 (accepted_answer).
// - An accepted commit means "sent", not "held": a player may answer "true" for a request
//   that never reached the server (a beacon after a reset, a session that ended). `#held` is
//   what the platform is known to hold: the launch's values, and what accepted commits
//   carried past the player's tracking.
// - A player may send only what changed since its last request, whatever became of that
//   request (`#shadow`). After a failed commit, what it carried is made to differ before it
//   is sent again: an interaction is repeated under the next free number (the same quantity,
//   response and result), the kept lines gain or lose a trailing blank, and the completion
//   and score go out in two commits, first "incomplete" and 0 (the detours), then
//   "completed" and 100 with all that waits. A detour is never a finished status: a
//   platform that stores it alone never holds a finished attempt short of its answers.
// - A failed commit is followed by an empty one (the probe) before anything is sent again,
//   so that an unreachable platform costs no interaction numbers.
// - A finished status goes last in its send, its full marks just before. Where the player
//   refused an answer for its number, past its count (a player that takes numbers in order,
//   given an old launch state after Back), the shell withholds both; once such a send is
//   accepted, and its answers so dropped, no finished status goes from this page: the
//   platform would hold it short of them. The tab's copy still owes it to a launch. A failed
//   send's answers go again, and the status and its marks with them, as never sent.

import { finished_statuses } from "./values.js";

/** @typedef {import("./effects.js").Value} Value */
/** @typedef {{element: string, value: string, number?: number}} Item a value waiting, an interaction's with its number */

/** @param {unknown} answer */
export const accepted_answer = (answer) => answer === true || answer === 1 || answer === "true" || answer === "1";

/** @typedef {(value: {element: string, value: string}) => boolean} Test */
/** @type {Test} a finished status */
const finished_status = ({ element, value }) => element === "cmi.core.lesson_status" && finished_statuses.has(value);
/** @type {Test} the full marks that go with it */
const full_marks = ({ element, value }) => element === "cmi.core.score.raw" && value === "100";
// What finishes the attempt: a finished status and its full marks. They go last in their
// send, the status last of all, and the shell sets both or neither: marks the player took
// without the status would, after a failed commit, need a detour of their own, which could
// land on a finished record the platform holds.
/** @type {Test} */
export const finishing = (value) => finished_status(value) || full_marks(value);

// The values sent first, in a commit of their own, where a player would not send the real
// one again: no finished status, and a score the next commit replaces. The launch's
// "incomplete" goes by "browsed", which a later launch turns into "incomplete" too.
const detours = new Map([
  ["cmi.core.lesson_status completed", "incomplete"],
  ["cmi.core.lesson_status incomplete", "browsed"],
  ["cmi.core.score.raw 100", "0"],
]);

export class Ledger {
  /** @type {Item[]} in order */
  #outbox = [];
  /** @type {Map<string, string>} what the platform is known to hold */
  #held = new Map();
  /** @type {Map<string, string>} what the player takes as sent, whatever became of the request */
  #shadow = new Map();
  #probe = false; // the last commit failed: the next one is an empty one
  /** @type {"probe" | "detour" | "main"} */
  #sending = "main";
  /** @type {Item[]} */
  #in_flight = [];
  /** @type {Set<string>} the elements of the send that the player carries */
  #carried = new Set();
  #withholding = false; // answers refused past the player's count were dropped: no finished status goes

  #careful; // the page Back shows: what the platform holds, it cannot tell

  /**
   * @param {[string, string | undefined][]} launch_values what the platform held at launch
   * @param {boolean} [careful] the launch may be an old launch state (Back)
   */
  constructor(launch_values, careful = false) {
    this.#careful = careful;
    for (const [element, value] of launch_values) {
      if (value === undefined) continue;
      this.#held.set(element, value);
      this.#shadow.set(element, value);
    }
  }

  get waiting() {
    return this.#outbox.length > 0;
  }

  get withholding() {
    return this.#withholding;
  }

  // The status the player takes as set: the launch's, or the last this page sent (a finished
  // one only once the shell set it).
  get status() {
    return this.#shadow.get("cmi.core.lesson_status") ?? "";
  }

  // A value set again before it was sent replaces the waiting one: an interaction's in its
  // place, any other's at the end.
  /**
   * @param {string} element
   * @param {string | number} value
   * @param {number} [number] the interaction's number
   */
  queue(element, value, number) {
    const item = { element, value: String(value), number };
    const waiting = this.#outbox.findIndex((other) => other.element === element);
    if (waiting >= 0 && number !== undefined) {
      this.#outbox[waiting] = item;
      return;
    }
    if (waiting >= 0) this.#outbox.splice(waiting, 1);
    this.#outbox.push(item);
  }

  // Another tab records: nothing of this one's goes.
  drop() {
    this.#outbox = [];
  }

  // The next send: an empty commit after a failure, the detours, or all that waits.
  /** @returns {Value[]} */
  next_send() {
    if (this.#probe) return this.#emit("probe", []);
    /** @type {(item: Item) => boolean} */
    const tracked = (item) => this.#shadow.get(item.element) === item.value && this.#held.get(item.element) !== item.value;
    // From a page Back shows, the way past the player's tracking would take a finished record
    // the platform may hold back to "incomplete": what finishes the attempt, once the player
    // took it, goes no more from this page, and the tab's copy owes it to the next launch.
    if (this.#careful && this.#outbox.some((item) => finishing(item) && tracked(item))) {
      this.#withholding = true;
      this.#outbox = this.#outbox.filter((item) => !finishing(item));
    }
    // What the player would not send again, being what it last took as sent, and the
    // platform is not known to hold.
    /** @type {Value[]} */
    const first = [];
    for (const item of this.#outbox) {
      if (!tracked(item)) continue;
      if (item.element === "cmi.suspend_data") item.value = item.value.endsWith(" ") ? item.value.slice(0, -1) : `${item.value} `;
      const detour = detours.get(`${item.element} ${item.value}`);
      if (detour !== undefined) first.push({ element: item.element, value: detour });
    }
    if (first.length > 0) return this.#emit("detour", first);
    this.#in_flight = [...this.#outbox.filter((item) => !finishing(item)), ...this.#outbox.filter(full_marks), ...this.#outbox.filter(finished_status)];
    return this.#emit("main", this.#in_flight.map(({ element, value }) => ({ element, value })));
  }

  /**
   * @param {"probe" | "detour" | "main"} kind
   * @param {Value[]} values
   */
  #emit(kind, values) {
    this.#sending = kind;
    this.#carried = new Set(values.filter(({ element, value }) => this.#shadow.get(element) !== value).map(({ element }) => element));
    // What finishes the attempt, which the shell may withhold, is the player's only once set.
    for (const value of values) if (!finishing(value)) this.#shadow.set(value.element, value.value);
    return values;
  }

  // What the shell said of the last send's finished status and its marks: set, as the
  // player takes them, or withheld.
  /** @param {boolean} withheld */
  #settle_finishing(withheld) {
    for (const item of this.#in_flight) if (finishing(item) && !withheld) this.#shadow.set(item.element, item.value);
  }

  // The send failed: all of it is tried again after an empty commit, each interaction of a
  // failed main send under the next free number.
  /**
   * @param {import("./numbering.js").Numbering} numbering
   * @param {boolean} [withheld] the shell withheld the finished status
   * @returns {boolean} whether it was the main send, its interactions numbered again
   */
  failed(numbering, withheld = false) {
    this.#settle_finishing(withheld);
    const failed = this.#in_flight;
    this.#in_flight = [];
    this.#probe = true;
    if (this.#sending !== "main") return false;
    const numbers = [...new Set(failed.map((item) => item.number).filter((n) => n !== undefined))].sort((a, b) => a - b);
    const renumbered = numbering.renumber(numbers);
    this.#outbox = this.#outbox.map((item) => {
      const number = item.number === undefined ? undefined : renumbered.get(item.number);
      if (number === undefined) return item;
      return { element: item.element.replace(`cmi.interactions.${item.number}.`, `cmi.interactions.${number}.`), value: item.value, number };
    });
    return true;
  }

  // The send was accepted. After an empty commit or the detours, the rest follows at once;
  // a main send takes what it carried off the outbox (what the platform refused would be
  // refused again).
  /**
   * @param {boolean} [withheld] the shell withheld the finished status
   * @returns {boolean} whether it was the main send
   */
  committed(withheld = false) {
    this.#settle_finishing(withheld);
    // The answers refused are dropped, and the finished status withheld with them: it would
    // stand short of them.
    this.#withholding ||= withheld;
    const sent = new Set(this.#in_flight);
    this.#in_flight = [];
    this.#probe = false;
    if (this.#sending !== "main") return false;
    for (const item of sent) if (this.#carried.has(item.element)) this.#held.set(item.element, item.value);
    this.#outbox = this.#outbox.filter((item) => !sent.has(item));
    return true;
  }
}
