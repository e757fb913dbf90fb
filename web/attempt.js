// The attempt's record on a course platform (SCORM 1.2), with no browser in it: it is told
// what the platform held at launch, what the tab kept, and what happens (lines, judgements,
// the completion, start over, the network, the page hidden, shown or left, another tab, the
// answer of each commit), and answers with effects (attempt/effects.js) for the shell
// (scorm.js) to carry out, and a `notice` for the page's status line. Times are given in
// milliseconds, by the caller.
//
// It wires small parts, each with one job:
//   attempt/launch.js       a launch reconciled with the platform's record and the tab's copy
//   attempt/transitions.js  the phases, and the events each takes
//   attempt/numbering.js    the interaction numbers
//   attempt/ledger.js       the outbox, what each commit confirmed, the player's tracking
//   attempt/pacing.js       spacing, retries and wakes
//   attempt/copies.js       the tab's copy and the platform's suspend_data
//   attempt/values.js       the values of an interaction and of the completion
//   attempt/notice.js       the notice
//   attempt/effects.js      the effects, and carry_out, by which the shell and the tests carry them out
//   attempt/timing.js       every time it keeps
//
// Its inputs are the events of the phases' table (transitions.js): alone() and other_tab()
// are theirs; line(), start_over() and prefer_language() keep; a judgement is judge, the
// congratulation completed; what waits goes (send) when the page is painted, hidden, shown
// or ended, the network back or a wake due; the completion's accepted commit is committed;
// left(false) is left. An event the phase does not take is named in `unheard`.
// The rules it keeps besides those of its parts:
// - Each interaction has its own number and is written once; a replayed judgement is sent
//   again only where the platform is not known to hold it.
// - A player that stores locally is written to whatever the network says.
// - Start over never drops a completion that waits; leaving sends at once what waits.
// - A value the platform refused is counted, and "saved" is shown only when nothing was
//   refused. What the platform holds is what a launch shows; the result is "saved" only when
//   a launch shows it, and the tab's copy keeps the completion owed until then.
import { finish, send, tab } from "./attempt/effects.js";
import { completion_values, interaction_values, time_span } from "./attempt/values.js";
import { reconcile } from "./attempt/launch.js";
import { accepted_answer, Ledger } from "./attempt/ledger.js";
import { notice_of } from "./attempt/notice.js";
import { Copies, suspend_data } from "./attempt/copies.js";
import { Pacing } from "./attempt/pacing.js";
import { follow, recorder_phases, bystander_phases } from "./attempt/transitions.js";

// A player finishing a status never set (Moodle's) takes the attempt as completed.
const untouched_statuses = new Set(["not attempted", ""]);

/** @typedef {import("./attempt/effects.js").Effect} Effect */
/** @typedef {import("./attempt/effects.js").Value} Value */
/** @typedef {import("./attempt/launch.js").Launch} Launch */
/** @typedef {import("./attempt/transitions.js").Phase} Phase */
/** @typedef {import("./attempt/transitions.js").Event} Event */
/** @typedef {import("./kept.js").TabCopy} TabCopy */
/**
 * What became of a send.
 * @typedef {object} Sent
 * @property {string[]} [refused] the elements the platform refused
 * @property {unknown} answer the commit's answer
 * @property {boolean} [doubt] something the page saw says the request may have failed,
 *   whatever the answer: the player's own request failed (before its beacon), or it set an
 *   error code
 * @property {boolean} [online] the network after it
 * @property {number} [took] how long it took, in milliseconds
 * @property {boolean} [withheld] an answer was refused for its number, past the player's count:
 *   a finished status was not set, and none is sent from now on
 */

export class Attempt {
  /** @type {Phase} */
  phase;
  /** @type {import("./attempt/launch.js").Restore | null} the lines the page types again at launch */
  restore;
  /** @type {Set<string>} the events a phase did not take, as "event in phase" */
  unheard = new Set();
  #launch;
  #numbering;
  #ledger;
  #pacing;
  #copies;
  /** @type {{completion: import("./attempt/notice.js").Completion, verified: boolean, refused: number, carried: boolean, unplaced: boolean}} */
  #outcome;
  #session; // when it began, when the question was asked, whether the page goes for good

  // local: the platform stores locally whatever the network; online: the network now.
  /**
   * @param {{launch: Launch, tab: TabCopy | null, navigation?: string, local?: boolean, online?: boolean, now?: number}} how
   */
  constructor({ launch, tab: copy, navigation = "navigate", local = false, online = true, now = 0 }) {
    const reconciled = reconcile({ launch, tab: copy, navigation });
    this.#launch = launch;
    this.phase = reconciled.phase;
    this.restore = reconciled.restore;
    this.#numbering = reconciled.numbering;
    this.#copies = new Copies(reconciled.copy);
    this.#copies.foreign = reconciled.foreign;
    this.#outcome = { completion: /** @type {const} */ ("none"), verified: reconciled.verified, refused: 0, carried: reconciled.carried, unplaced: reconciled.unplaced };
    this.#session = { started: now, asked_at: now, leaving: false };
    this.#pacing = new Pacing({ online, local, failing: !launch.initialized });
    this.#ledger = new Ledger([["cmi.core.lesson_status", launch.status], ["cmi.suspend_data", launch.suspend_data], ["cmi.core.score.raw", launch.score]], navigation === "back_forward");
    for (const [element, value] of reconciled.writes) this.#ledger.queue(element, value);
  }

  // Whether the phase takes `event` (one it does not is named in `unheard`); if so, and
  // `move`, the phase that follows it begins.
  /** @param {Event} event @param {boolean} [move] */
  #go(event, move = true) {
    const next = follow(this.phase, event);
    if (next === null) this.unheard.add(`${event} in ${this.phase}`);
    else if (move) this.phase = next;
    return next !== null;
  }

  // The tab's copy as the launch leaves it: one that does not belong to this attempt is
  // replaced at once, so that no later launch takes it for this attempt's.
  /** @returns {Effect[]} */
  opened() {
    if (this.#copies.foreign) return [tab(null)];
    // A review of a finished attempt tells the tab so, as a launch that records does.
    return this.records || this.#copies.tab.attempt === "finished" ? [tab(this.#copies.tab)] : [];
  }

  get records() {
    return recorder_phases.has(this.phase);
  }

  // Whether this page only looks on: a preview or a review, an old launch, a tab that
  // watches another. Any other page is, or was until it finished, the attempt's recorder.
  get bystander() {
    return bystander_phases.has(this.phase);
  }

  // Whether this page keeps the attempt's copy on the device, which every tab reads: only
  // once it knows that it is the tab that records.
  get keeps_device_copy() {
    return this.phase !== "claiming" && this.phase !== "observer";
  }

  // Whether the last copy the shell wrote to the browser's storage read back the same.
  kept = true;

  get notice() {
    const { failing, online, doubted } = this.#pacing;
    // A completion withheld is a part of the record the platform has not taken.
    return notice_of({ phase: this.phase, mode: this.#launch.mode, ...this.#outcome, refused: this.#outcome.refused + Number(this.#ledger.withholding), failing, online, doubted, kept: this.kept });
  }

  // --- The claim: is this the only tab that records the attempt? ---

  /** @param {number} now @returns {Effect[]} */
  alone(now) {
    if (!this.#go("alone")) return [];
    const owed = this.#outcome.completion === "waiting";
    if (owed) this.#go("completed");
    // Now the device has this tab's copy too, in place of any other attempt's.
    return [tab(this.#copies.tab), ...(owed ? this.#flush(now) : this.#soon(now))];
  }

  other_tab() {
    if (this.#go("other_tab")) this.#ledger.drop();
    return [];
  }

  // --- What the page and the program do ---

  // The first question is on the page: from now on, writes go out.
  /** @param {number} now @returns {Effect[]} */
  painted(now) {
    this.#pacing.painted = true;
    return this.#soon(now);
  }

  // After each submitted line: the lines so far, each quantity's accepted entry, and the
  // quantity being asked.
  /** @param {import("./page_model.js").Snapshot} run @param {number} now @returns {Effect[]} */
  line({ lines, accepted, quantity }, now) {
    const { base, unnumbered } = this.#numbering.run;
    const whole_run = { lines, accepted, shortened: false, base, unnumbered, next: this.#numbering.next };
    if (this.#copies.final_line_due) {
      // The line that reached the congratulation: the tab keeps the finished run whole.
      this.#copies.final_line_due = false;
      return [tab(this.#copies.update(whole_run))];
    }
    if (!this.#go("keep", false) || this.#outcome.completion !== "none") return [];
    this.#copies.update(whole_run);
    this.#ledger.queue("cmi.suspend_data", suspend_data(whole_run, this.#numbering.run, this.#numbering.next));
    this.#ledger.queue("cmi.core.exit", "suspend");
    if (quantity) this.#ledger.queue("cmi.core.lesson_location", quantity);
    return [tab(this.#copies.tab), ...this.#soon(now)];
  }

  /**
   * @param {import("./run.js").ProgramEvent} record
   * @param {boolean} replaying
   * @param {number} now
   * @returns {Effect[]}
   */
  event(record, replaying, now) {
    if (record.kind === "began") this.#numbering.began();
    if (record.kind === "asked" && !replaying) this.#session.asked_at = now;
    if (record.kind === "judged") this.#judged(record, replaying, now);
    if (record.kind === "completed") return this.#completed(now);
    return [];
  }

  /** @param {import("./run.js").Judged} record @param {boolean} replaying @param {number} now */
  #judged(record, replaying, now) {
    const number = this.#numbering.judged(replaying);
    if (number === null || !this.#go("judge", false) || this.#outcome.completion !== "none") return;
    // Typed again (a restore, another language): sent where the platform's launch lacked it
    // and this page has not queued it yet. A platform takes interaction numbers in order, so
    // what a stale launch lacks is sent again, the same answer under the same number.
    if (replaying && this.#numbering.given(number, this.#launch.count)) return;
    for (const [element, value] of interaction_values(number, record, now, this.#session.asked_at)) this.#ledger.queue(element, value, number);
    this.#numbering.queued(number);
  }

  // The congratulation: completion, full marks and the session time, sent at once whatever
  // the spacing; the finish follows once they are committed.
  /** @param {number} now @returns {Effect[]} */
  #completed(now) {
    if (this.#outcome.completion !== "none" || !this.#go("completed")) return [];
    this.#outcome.completion = "waiting";
    for (const [element, value] of completion_values(now - this.#session.started)) this.#ledger.queue(element, value);
    this.#copies.final_line_due = true;
    return [tab(this.#copies.update({ attempt: "completing", unsure: true })), ...this.#flush(now)];
  }

  // The student chose another language: the platform keeps it for the next launch.
  /** @param {string} language @param {number} now @returns {Effect[]} */
  prefer_language(language, now) {
    if (!this.#go("keep", false) || this.#outcome.completion !== "none") return [];
    this.#ledger.queue("cmi.student_preference.language", language);
    return this.#soon(now);
  }

  // Start over: a new run, numbered after what was judged. A completion that waits stays
  // queued, and the tab keeps the finished run until it is committed.
  /** @param {number} now @returns {Effect[]} */
  start_over(now) {
    this.#numbering.start_over();
    this.#copies.final_line_due = false;
    if (!this.#go("keep", false) || this.#outcome.completion !== "none") return [];
    const next = this.#numbering.next;
    this.#copies.update({ lines: [], accepted: [], shortened: false, base: next, unnumbered: 0, next });
    this.#ledger.queue("cmi.suspend_data", "");
    return [tab(this.#copies.tab), ...this.#soon(now)];
  }

  // --- The network, the page's visibility, leaving ---

  /** @param {boolean} online @param {number} now @returns {Effect[]} */
  network(online, now) {
    this.#pacing.online = online;
    if (online) return this.#flush(now);
    if (!this.#pacing.local && this.#ledger.waiting) this.#pacing.failing = true;
    return [];
  }

  // Hidden is the last moment a browser still allows a synchronous request: what waits is
  // sent at once.
  /** @param {number} now */
  hidden(now) {
    return this.#flush(now);
  }
  /** @param {number} now */
  shown(now) {
    return this.#flush(now);
  }

  // The page goes. Into the back/forward cache (`persisted`): what waits is committed, and
  // the session stays open. For good: the session time too, then the finish.
  /** @param {boolean} persisted @param {number} now @returns {Effect[]} */
  left(persisted, now) {
    if (persisted) return this.#flush(now);
    // Still claiming, with lines the student typed: no other tab has spoken up since the
    // launch, and they go rather than be lost with the page.
    if (this.phase === "claiming" && this.#copies.tab.lines.length > 0) this.#go("alone");
    // Claiming, nothing has been written: the page goes with nothing to send.
    if (follow(this.phase, "send") === null) {
      this.#go("left");
      return [];
    }
    if (this.records) this.#ledger.queue("cmi.core.session_time", time_span(now - this.#session.started));
    this.#session.leaving = true;
    const effects = this.#flush(now);
    this.#go("left");
    // An old launch state (after Back) that says "not attempted", its status never set, or
    // its completion withheld: a finish would have the player complete the attempt short.
    // A finished status in the send just made counts once the shell has set it: where it
    // goes, its commit's answer brings the finish.
    const status_set = !untouched_statuses.has(this.#ledger.status);
    return this.#pacing.can_send && status_set && !this.#ledger.withholding ? [...effects, finish()] : effects;
  }

  /** @param {number} now */
  ended(now) {
    return this.#flush(now);
  }

  /** @param {number} now */
  tick(now) {
    this.#pacing.woke();
    return this.#flush(now);
  }

  // --- Sends ---

  // Now, where the platform is quick; otherwise not sooner than the spacing allows. Nothing
  // before the first question is on the page, nor while another attempt may be retried.
  /** @param {number} now @returns {Effect[]} */
  #soon(now) {
    if (!this.#pacing.painted || !this.#go("send", false) || !this.#ledger.waiting) return [];
    const delay = this.#pacing.delay(now);
    return delay === null ? this.#flush(now) : this.#pacing.plan(now, delay);
  }

  /**
   * @param {number} now
   * @param {boolean} [going_on] the rest of a send begun: whatever the phase since
   * @returns {Effect[]}
   */
  #flush(now, going_on = false) {
    if ((!going_on && !this.#go("send", false)) || !this.#ledger.waiting) return [];
    if (!this.#pacing.can_send) {
      this.#pacing.failing = true;
      return this.#pacing.retry(now);
    }
    const values = this.#ledger.next_send();
    this.#copies.gave(values);
    return [send(values)];
  }

  // What became of the last send: the elements the platform refused, the commit's answer,
  // whether the browser was online after it, and how long it took.
  /** @param {Sent} sent @param {number} now @returns {Effect[]} */
  sent({ refused = [], answer, doubt = false, online = this.#pacing.online, took = 0, withheld = false }, now) {
    this.#pacing.answered(now, took, online);
    // A send in doubt is a failed one: what it carried goes again past the player's tracking,
    // and nothing that depends on it goes before. While the page goes, the rest follows it
    // at once: it is the last chance.
    const committed = accepted_answer(answer) && this.#pacing.can_send && (this.#session.leaving || !doubt);
    this.#pacing.failing = !committed;
    if (!committed) {
      if (this.#ledger.failed(this.#numbering, withheld)) this.#copies.update({ next: this.#numbering.next });
      return [...(this.#copies.tab.lines.length > 0 ? [tab(this.#copies.tab)] : []), ...this.#pacing.retry(now)];
    }
    if (!this.#ledger.committed(withheld)) return this.#flush(now, true);
    this.#outcome.refused += new Set(refused).size;
    this.#copies.update({ confirmed: true });
    /** @type {Effect[]} */
    const effects = [];
    if (this.#outcome.completion === "waiting" && !this.#ledger.waiting && !this.#ledger.withholding) {
      // Stored on the device by a local player; over the network, sent: the tab's copy
      // owes the completion until a launch shows it.
      this.#outcome.completion = this.#pacing.local ? "stored" : "sent";
      // Committed with no sign of failure, unless by the beacons of a page that goes.
      this.#copies.update({ unsure: this.#session.leaving });
      this.#go("committed");
      if (this.#pacing.local) this.#copies.update({ attempt: "finished" });
      effects.push(finish());
    }
    const copy = this.#copies.tab;
    if (copy.attempt !== "open" || copy.lines.length > 0) effects.unshift(tab(copy));
    if (this.#ledger.waiting) effects.push(...this.#pacing.spaced(now));
    return effects;
  }
}
