// The attempt's record on a course platform (SCORM 1.2), as one state machine with no
// browser in it: it is told what the platform held at launch, what the tab kept, and what
// happens (lines, judgements, the completion, start over, the network, the page hidden,
// shown or left, another tab, the answer of each commit), and answers with effects for
// the shell (scorm.js) to carry out:
//   {send: [{element, value}, ...]}  set these, then commit; the shell reports with sent()
//   {finish: true}                   LMSFinish
//   {tab: copy}                      keep this copy in the tab and on the device (kept.js's
//                                    tab copy); null drops both
//   {wake: ms}                       call tick() after this long (one wake at a time)
// and a `notice` for the page's status line. Times are given in milliseconds, by the caller.
/** @typedef {{element: string, value: string}} Value */
/** @typedef {{send?: Value[], finish?: true, tab?: TabCopy | null, wake?: number}} Effect one of them */
/** @typedef {import("./kept.js").TabCopy} TabCopy */
/** @typedef {import("./kept.js").Kept} Kept */
/**
 * What the platform holds at launch.
 * @typedef {object} Launch
 * @property {boolean} initialized LMSInitialize succeeded
 * @property {string} entry cmi.core.entry
 * @property {string} status cmi.core.lesson_status
 * @property {string} mode cmi.core.lesson_mode
 * @property {string} [suspend_data]
 * @property {string} [score] cmi.core.score.raw
 * @property {Kept | null} saved parse_kept of suspend_data
 * @property {number} count cmi.interactions._count
 */
/**
 * What became of a send (see sent()).
 * @typedef {object} Sent
 * @property {string[]} [refused] the elements the platform refused
 * @property {unknown} answer the commit's answer
 * @property {boolean} [online] the network after it
 * @property {number} [took] how long it took, in milliseconds
 */
//
// Phases:
//   passive    Preview or Review: nothing is recorded but the preview's mark.
//   stale      The launch is an old copy of an attempt the tab saw finished (the player's page
//              shown again after Back): the finished run is shown, nothing written.
//   claiming   Launched; writes wait until the shell knows that no other tab records.
//   recording  Writes go to the platform as the network allows.
//   completing The completion waits to be committed; the tab's copy keeps the finished run.
//   observer   Another tab records this attempt: this one writes nothing.
//   done       The completion is committed (sent, or stored by a local player) and the
//              session finished.
//   left       The page has gone.
//
// The rules it keeps:
// - A record never goes back: "incomplete" is set only over "not attempted" or "browsed",
//   and a stale launch writes nothing.
// - Each interaction has its own number and is written once; a replayed judgement is sent
//   again only where the platform is not known to hold it.
// - A new or reset attempt never inherits the tab's copy (see `belongs`).
// - A player that stores locally is written to whatever the network says.
// - Start over never drops a completion that waits; leaving sends at once what waits.
// - A commit is accepted when it answers "true", true or 1; a value the platform refused is
//   counted, and "saved" is shown only when nothing was refused.
// - An accepted commit means "sent", not "held": a player may answer "true" for a request
//   that never reached the server (a beacon after a reset, a session that ended). What the
//   platform holds is what a launch shows; the result is "saved" only when a launch shows it,
//   and the tab's copy keeps the completion owed until then.
// - A player may send only what changed since its last request, whatever became of that
//   request (`#shadow`). After a failed commit, what it carried is made to differ before it
//   is sent again: an interaction is repeated under the next free number (the same quantity,
//   response and result), the kept lines gain or lose a trailing blank, and the completion
//   and score go out in two commits, first "passed" and 99.99, then "completed" and 100.
//   A failed commit is followed by an empty one before anything is sent again, so that an
//   unreachable platform costs no interaction numbers.
import { fingerprint, format_kept } from "./kept.js";

export const suspend_limit = 4096; // characters of cmi.suspend_data in SCORM 1.2
// The values sent first, in a commit of their own, where a player would not send the real
// one again: a completion still, and a score the next commit replaces.
const detours = new Map([["cmi.core.lesson_status completed", "passed"], ["cmi.core.score.raw 100", "99.99"]]);
export const retry_ms = 3000; // while something waits and could not be sent
const given_kept = 20; // fingerprints of the suspend_data sent, in the tab's copy
// A platform that commits at once is sent each line as it comes; one that takes longer has
// its commits spaced by four times what the last one took.
export const quick_commit_ms = 50;
export const spacing_factor = 4;

/** @param {unknown} answer */
export const accepted_answer = (answer) => answer === true || answer === 1 || answer === "true" || answer === "1";

const fresh_statuses = new Set(["not attempted", "", "browsed"]);
const finished_statuses = new Set(["completed", "passed"]);
const recorder_phases = new Set(["claiming", "recording", "completing"]);
const writing_phases = new Set(["passive", "recording", "completing"]);
const bystander_phases = new Set(["passive", "stale", "observer"]);

/** @type {(longer: string[], shorter: string[]) => boolean} */
const begins_with = (longer, shorter) => longer.length >= shorter.length && shorter.every((line, i) => longer[i] === line);

// SCORM 1.2 time span: HHHH:MM:SS.SS.
/** @param {number} milliseconds */
export function time_span(milliseconds) {
  const centiseconds = Math.max(0, Math.floor(milliseconds / 10));
  const seconds = Math.floor(centiseconds / 100);
  /** @type {(value: number, width: number) => string} */
  const pad = (value, width) => String(value).padStart(width, "0");
  return `${pad(Math.min(Math.floor(seconds / 3600), 9999), 4)}:${pad(Math.floor(seconds / 60) % 60, 2)}:` +
    `${pad(seconds % 60, 2)}.${pad(centiseconds % 100, 2)}`;
}

// SCORM 1.2 time of day, HH:MM:SS, in the student's time zone.
/** @param {number} milliseconds */
function time_of_day(milliseconds) {
  const date = new Date(milliseconds);
  /** @param {number} value */
  const pad = (value) => String(value).padStart(2, "0");
  return `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}`;
}

// Whether the tab's copy belongs to the attempt being launched. A launch reached through the
// browser's history is the same attempt's page again. Otherwise a launch that says the
// attempt has not begun (its status, or "ab-initio" with nothing saved) is a new or reset
// attempt, unless the platform never accepted anything of the tab's (then it cannot tell the
// two apart, and the tab's copy is all there is). A finished attempt's copy never begins
// another.
/**
 * @param {TabCopy | null} tab
 * @param {Launch} launch
 * @param {Kept | null} saved
 * @param {string} navigation
 * @returns {tab is TabCopy}
 */
function belongs(tab, launch, saved, navigation) {
  if (tab === null) return false;
  if (navigation === "back_forward") return true;
  if (tab.attempt === "finished") return false;
  const begun = !fresh_statuses.has(launch.status) && !(launch.entry === "ab-initio" && saved === null);
  return begun || !tab.confirmed;
}

// Whether the tab's copy goes on from the platform's: it holds at least what the platform
// holds, whole where the platform's is shortened; or the platform holds something this tab
// sent, so the tab's copy is newer (a start over that never arrived, or not yet sent).
/**
 * @param {TabCopy} tab
 * @param {Kept} saved
 * @param {string | undefined} saved_text
 */
function goes_on(tab, saved, saved_text) {
  if (saved_text !== undefined && tab.given?.includes(fingerprint(saved_text))) return true;
  if (saved.shortened) return begins_with(tab.shortened ? tab.lines : tab.accepted, saved.lines);
  return !tab.shortened && begins_with(tab.lines, saved.lines);
}

export class Attempt {
  /** @type {"passive" | "stale" | "claiming" | "recording" | "completing" | "observer" | "done" | "left"} */
  phase;
  /** @type {{lines: string[], shortened: boolean} | null} the lines the page types again at launch */
  restore = null;
  /** @type {{element: string, value: string, number?: number}[]} in order */
  #outbox = [];
  #failing;
  #refused = 0;
  // "none", "waiting", "sent" (a commit over the network answered "true"), "stored" (by a
  // player that stores on the device)
  #completion = "none";
  #verified = false; // the launch shows the completion the tab's copy owed
  /** @type {Map<string, string>} what the platform is known to hold: the launch's values, and what accepted commits carried */
  #held = new Map();
  /** @type {Map<string, string>} what the player takes as sent, whatever became of the request */
  #shadow = new Map();
  #probe = false; // the last commit failed: the next one is an empty one
  /** @type {"probe" | "detour" | "main"} */
  #sending = "main";
  #online;
  #local;
  #painted = false;
  /** @type {number | null} */
  #wake_at = null;
  #last_commit_at = -Infinity;
  /** @type {number | null} */
  #last_commit_took = null;
  #started;
  #asked_at;
  #launch;
  // The run's numbering: its judgement j is interaction base + j - unnumbered.
  #run = { base: 0, unnumbered: 0, judged: 0 };
  #next; // the next free interaction number
  #queued = 0; // interactions below this number have been queued by this page
  #floor; // no new interaction is numbered below this
  /** @type {TabCopy} what the tab keeps */
  #copy;
  #final_line_due = false; // the line that completed the run is still to come
  #foreign_copy = false; // the tab's copy is another attempt's, to be dropped
  #old_state; // the launch may be an old launch state, shown again by Back

  // launch: {initialized, entry, status, mode, suspend_data, score, saved (parse_kept of it), count}
  // tab: parse_tab_copy of the tab's copy, or null; navigation: the page's navigation type;
  // local: the platform stores locally whatever the network; online: the network now.
  /**
   * @param {{launch: Launch, tab: TabCopy | null, navigation?: string, local?: boolean, online?: boolean, now?: number}} how
   */
  constructor({ launch, tab, navigation = "navigate", local = false, online = true, now = 0 }) {
    this.#launch = launch;
    this.#local = local;
    this.#online = online;
    this.#failing = !launch.initialized;
    this.#started = now;
    this.#asked_at = now;
    this.#old_state = navigation === "back_forward" && tab !== null;
    this.#next = launch.count;
    this.#floor = launch.count;
    this.#copy = { lines: [], accepted: [], shortened: false, base: launch.count, unnumbered: 0, next: launch.count, attempt: "open", confirmed: false };
    this.#run.base = launch.count;
    /** @type {[string, string | undefined][]} */
    const launch_values = [["cmi.core.lesson_status", launch.status], ["cmi.suspend_data", launch.suspend_data], ["cmi.core.score.raw", launch.score]];
    for (const [element, value] of launch_values) {
      if (value === undefined) continue;
      this.#held.set(element, value);
      this.#shadow.set(element, value);
    }
    if (launch.mode === "browse" || launch.mode === "review") {
      this.phase = "passive";
      // A preview of an attempt not begun says that the tab's copy is another attempt's.
      this.#foreign_copy = tab !== null && !belongs(tab, launch, launch.saved, navigation);
      if (launch.mode === "browse" && (launch.status === "not attempted" || launch.status === "")) {
        // Otherwise the platform may take the finish of a preview for completion.
        this.#queue("cmi.core.lesson_status", "browsed");
      }
      return;
    }
    const saved = finished_statuses.has(launch.status) ? null : launch.saved;
    if (tab !== null && tab.attempt === "finished" && navigation === "back_forward") {
      this.phase = "stale";
      this.restore = { lines: tab.lines, shortened: tab.shortened };
      return;
    }
    this.phase = "claiming";
    if (finished_statuses.has(launch.status)) {
      // A run after the completion: nothing to go on from, and the tab knows the attempt
      // finished, should this launch's page come back after Back. Where the tab's copy owed
      // the completion, the launch is the platform's word that it holds it.
      this.#verified = tab !== null && tab.attempt === "completing" && belongs(tab, launch, null, navigation);
      this.#copy.attempt = "finished";
    } else if (belongs(tab, launch, saved, navigation)) {
      this.#resume_from_tab(tab, saved);
    } else if (saved !== null) {
      this.#resume(saved);
    }
    // An old launch state (after Back) of an attempt this tab has begun may say "not
    // attempted" of one the platform holds as begun, or completed.
    if (fresh_statuses.has(launch.status) && !this.#old_state) this.#queue("cmi.core.lesson_status", "incomplete");
  }

  /**
   * @param {TabCopy} tab
   * @param {Kept | null} saved
   */
  #resume_from_tab(tab, saved) {
    this.#copy = { ...tab };
    // The tab knows the numbers its attempt has given, where an old launch state (Back) does
    // not. A launch from the platform knows what it holds: numbers the tab gave and the
    // platform lacks never arrived, and are given again.
    if (this.#old_state) {
      this.#floor = Math.max(this.#floor, tab.next);
      this.#next = Math.max(this.#next, tab.next);
      this.#run = { base: Math.max(this.#run.base, tab.next), unnumbered: 0, judged: 0 };
    }
    // A run that reached the congratulation goes on from the tab, whatever the platform
    // holds since: the completion is owed.
    if (saved !== null && tab.attempt !== "completing" && !goes_on(tab, saved, this.#launch.suspend_data)) {
      this.#copy.attempt = "open";
      this.#resume(saved);
      return;
    }
    this.#resume(tab);
    // The platform's copy is older, or shortened: the tab's goes back to it.
    const kept = tab.lines.length > 0 ? this.#suspend_data(tab.lines, tab.accepted, tab.shortened) : "";
    if (kept !== (this.#launch.suspend_data ?? "")) this.#queue("cmi.suspend_data", kept);
  }

  /** @param {Kept | TabCopy} kept */
  #resume(kept) {
    if (kept.lines.length === 0) return;
    this.restore = { lines: kept.lines, shortened: kept.shortened };
    // A platform takes interaction numbers in order: a run numbered past what a fresh launch
    // shows is numbered again from there.
    const base = this.#old_state ? kept.base : Math.min(kept.base, this.#launch.count);
    this.#run = { base, unnumbered: kept.unnumbered, judged: 0 };
    const accepted = /** @type {Partial<TabCopy>} */ (kept).accepted ?? (kept.shortened ? kept.lines : []);
    this.#copy = { ...this.#copy, lines: kept.lines, accepted, shortened: kept.shortened, base: kept.base, unnumbered: kept.unnumbered };
  }

  // The tab's copy as the launch leaves it: one that does not belong to this attempt is
  // replaced at once, so that no later launch takes it for this attempt's.
  /** @returns {Effect[]} */
  opened() {
    if (this.#foreign_copy) return [{ tab: null }];
    return this.records ? [{ tab: this.#copy }] : [];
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

  get notice() {
    if (this.phase === "passive") return this.#launch.mode === "browse" ? "preview" : "review";
    if (this.phase === "stale") return "result_already_saved";
    if (this.phase === "observer") return "other_tab";
    if (this.#refused > 0) return "not_all_saved";
    if (this.#completion === "sent") return "result_sent";
    if (this.#completion === "stored") return "result_stored";
    // Offline, the browser says so; online, a failing platform is down or no longer takes
    // this page's record (the student's session ended).
    if (this.#failing && this.#completion === "waiting") return this.#online ? "result_not_taken" : "result_waiting";
    if (this.#failing) return this.#online ? "not_taken" : "offline";
    return this.#verified ? "result_saved" : null;
  }

  // --- The claim: is this the only tab that records the attempt? ---

  /**
   * @param {number} now
   * @returns {Effect[]}
   */
  alone(now) {
    if (this.phase !== "claiming") return [];
    this.phase = this.#completion === "waiting" ? "completing" : "recording";
    // Now the device has this tab's copy too, in place of any other attempt's.
    return [{ tab: this.#copy }, ...(this.#completion === "waiting" ? this.#flush(now) : this.#soon(now))];
  }

  other_tab() {
    if (!this.records) return [];
    this.phase = "observer";
    this.#outbox = [];
    return [];
  }

  // --- What the page and the program do ---

  // The first question is on the page: from now on, writes go out.
  /**
   * @param {number} now
   * @returns {Effect[]}
   */
  painted(now) {
    this.#painted = true;
    return this.#soon(now);
  }

  // After each submitted line: the lines so far, each quantity's accepted entry, and the
  // quantity being asked.
  /**
   * @param {import("./page_model.js").Snapshot} run
   * @param {number} now
   * @returns {Effect[]}
   */
  line({ lines, accepted, quantity }, now) {
    const whole_run = () => ({ ...this.#copy, lines, accepted, shortened: false, base: this.#run.base, unnumbered: this.#run.unnumbered, next: this.#next });
    if (this.#final_line_due) {
      // The line that reached the congratulation: the tab keeps the finished run whole.
      this.#final_line_due = false;
      this.#copy = whole_run();
      return [{ tab: this.#copy }];
    }
    if (this.phase !== "claiming" && this.phase !== "recording") return [];
    if (this.#completion !== "none") return [];
    this.#copy = whole_run();
    this.#queue("cmi.suspend_data", this.#suspend_data(lines, accepted, false));
    this.#queue("cmi.core.exit", "suspend");
    if (quantity) this.#queue("cmi.core.lesson_location", quantity);
    return [{ tab: this.#copy }, ...this.#soon(now)];
  }

  // The whole history where it fits; else the accepted entries alone, numbered afresh from
  // the next free number; else nothing.
  /**
   * @param {string[]} lines
   * @param {string[]} accepted
   * @param {boolean} shortened
   */
  #suspend_data(lines, accepted, shortened) {
    // One character to spare, for the trailing blank that gets past a player's tracking.
    const whole = format_kept(lines, shortened, this.#run);
    if (whole.length < suspend_limit) return whole;
    const short = format_kept(accepted, true, { base: this.#next, unnumbered: accepted.length });
    return short.length < suspend_limit ? short : "";
  }

  /**
   * @param {import("./run.js").ProgramEvent} record
   * @param {boolean} replaying
   * @param {number} now
   * @returns {Effect[]}
   */
  event(record, replaying, now) {
    if (record.kind === "began") this.#run.judged = 0;
    if (record.kind === "asked" && !replaying) this.#asked_at = now;
    if (record.kind === "judged") return this.#judged(record, replaying, now);
    if (record.kind === "completed") return this.#completed(now);
    return [];
  }

  /**
   * @param {import("./run.js").Judged} record
   * @param {boolean} replaying
   * @param {number} now
   * @returns {Effect[]}
   */
  #judged(record, replaying, now) {
    const j = this.#run.judged++;
    if (j < this.#run.unnumbered) return [];
    let number = this.#run.base + j - this.#run.unnumbered;
    // A new answer never takes a number the platform or this page has given already (a
    // shortened copy saved before the last judgements came knows too low a number).
    const floor = Math.max(this.#floor, this.#queued);
    if (!replaying && number < floor) {
      this.#run.base += floor - number;
      number = floor;
    }
    this.#next = Math.max(this.#next, number + 1);
    if (!this.records || this.#completion !== "none") return [];
    // Typed again (a restore, another language): sent where the platform's launch lacked it
    // and this page has not queued it yet. A platform takes interaction numbers in order, so
    // what a stale launch lacks is sent again, the same answer under the same number.
    if (replaying && number < Math.max(this.#launch.count, this.#queued)) return [];
    const n = `cmi.interactions.${number}`;
    const values = [
      [`${n}.id`, record.quantity],
      [`${n}.type`, "numeric"],
      [`${n}.student_response`, record.entry],
      [`${n}.result`, record.verdict === "accepted" ? "neutral" : record.verdict],
      ...(record.expected ? [[`${n}.correct_responses.0.pattern`, record.expected]] : []),
      [`${n}.time`, time_of_day(now)],
      [`${n}.latency`, time_span(now - this.#asked_at)],
    ];
    for (const [element, value] of values) this.#queue(element, value, number);
    this.#queued = Math.max(this.#queued, number + 1);
    return [];
  }

  // The congratulation: completion, full marks and the session time, sent at once whatever
  // the spacing; the finish follows once they are committed.
  /**
   * @param {number} now
   * @returns {Effect[]}
   */
  #completed(now) {
    if (!this.records || this.#completion !== "none") return [];
    this.#completion = "waiting";
    if (this.phase === "recording") this.phase = "completing";
    this.#queue("cmi.core.lesson_status", "completed");
    this.#queue("cmi.core.score.raw", "100");
    this.#queue("cmi.core.score.min", "0");
    this.#queue("cmi.core.score.max", "100");
    this.#queue("cmi.core.exit", "");
    this.#queue("cmi.suspend_data", "");
    this.#queue("cmi.core.session_time", time_span(now - this.#started));
    this.#copy = { ...this.#copy, attempt: "completing" };
    this.#final_line_due = true;
    return [{ tab: this.#copy }, ...this.#flush(now)];
  }

  // Start over: a new run, numbered after what was judged. A completion that waits stays
  // queued, and the tab keeps the finished run until it is committed.
  /**
   * @param {number} now
   * @returns {Effect[]}
   */
  start_over(now) {
    this.#run = { base: this.#next, unnumbered: 0, judged: 0 };
    this.#final_line_due = false;
    if (this.phase !== "claiming" && this.phase !== "recording") return [];
    if (this.#completion !== "none") return [];
    this.#copy = { ...this.#copy, lines: [], accepted: [], shortened: false, base: this.#next, unnumbered: 0, next: this.#next };
    this.#queue("cmi.suspend_data", "");
    return [{ tab: this.#copy }, ...this.#soon(now)];
  }

  // --- The network, the page's visibility, leaving ---

  /**
   * @param {boolean} online
   * @param {number} now
   * @returns {Effect[]}
   */
  network(online, now) {
    this.#online = online;
    if (online) return this.#flush(now);
    if (!this.#local && this.#outbox.length > 0) this.#failing = true;
    return [];
  }

  // Hidden is the last moment a browser still allows a synchronous request: what waits is
  // sent at once.
  /**
   * @param {number} now
   * @returns {Effect[]}
   */
  hidden(now) {
    return this.#flush(now);
  }

  /**
   * @param {number} now
   * @returns {Effect[]}
   */
  shown(now) {
    return this.#flush(now);
  }

  // The page goes. Into the back/forward cache (`persisted`): what waits is committed, and
  // the session stays open. For good: the session time too, then the finish.
  /**
   * @param {boolean} persisted
   * @param {number} now
   * @returns {Effect[]}
   */
  left(persisted, now) {
    if (persisted) return this.#flush(now);
    if (this.phase === "claiming") this.phase = "left";
    if (!writing_phases.has(this.phase)) return [];
    if (this.phase !== "passive") this.#queue("cmi.core.session_time", time_span(now - this.#started));
    const effects = this.#flush(now);
    this.phase = "left";
    return this.#can_send ? [...effects, { finish: true }] : effects;
  }

  /**
   * @param {number} now
   * @returns {Effect[]}
   */
  ended(now) {
    return this.#flush(now);
  }

  /**
   * @param {number} now
   * @returns {Effect[]}
   */
  tick(now) {
    this.#wake_at = null;
    return this.#flush(now);
  }

  // --- The outbox ---

  // A value set again before it was sent replaces the waiting one: an interaction's in its
  // place, any other's at the end.
  /**
   * @param {string} element
   * @param {string | number} value
   * @param {number} [number]
   */
  #queue(element, value, number) {
    const item = { element, value: String(value), number };
    const waiting = this.#outbox.findIndex((other) => other.element === element);
    if (waiting >= 0 && number !== undefined) {
      this.#outbox[waiting] = item;
      return;
    }
    if (waiting >= 0) this.#outbox.splice(waiting, 1);
    this.#outbox.push(item);
  }

  get #can_send() {
    return this.#local || this.#online;
  }

  // Now, where the platform is quick; otherwise not sooner than the spacing allows. Nothing
  // before the first question is on the page, nor while another attempt may be retried.
  /**
   * @param {number} now
   * @returns {Effect[]}
   */
  #soon(now) {
    if (!this.#painted || !writing_phases.has(this.phase) || this.#outbox.length === 0) return [];
    if (this.#failing) return this.#plan(now, retry_ms);
    const took = this.#last_commit_took ?? 0;
    const due = this.#last_commit_at + spacing_factor * took;
    if (took < quick_commit_ms || now >= due) return this.#flush(now);
    return this.#plan(now, due - now);
  }

  /**
   * @param {number} now
   * @param {number} milliseconds
   * @returns {Effect[]}
   */
  #plan(now, milliseconds) {
    const at = now + Math.max(0, milliseconds);
    if (this.#wake_at !== null && this.#wake_at <= at) return [];
    this.#wake_at = at;
    return [{ wake: at - now }];
  }

  /**
   * @param {number} now
   * @param {boolean} [going_on] the rest of a send begun: whatever the phase since
   * @returns {Effect[]}
   */
  #flush(now, going_on = false) {
    if ((!going_on && !writing_phases.has(this.phase)) || this.#outbox.length === 0) return [];
    if (!this.#can_send) {
      this.#failing = true;
      return this.#plan(now, retry_ms);
    }
    if (this.#probe) return this.#emit("probe", []);
    // What the player would not send again, being what it last took as sent, and the
    // platform is not known to hold.
    /** @type {Value[]} */
    const first = [];
    for (const item of this.#outbox) {
      if (this.#shadow.get(item.element) !== item.value || this.#held.get(item.element) === item.value) continue;
      if (item.element === "cmi.suspend_data") item.value = item.value.endsWith(" ") ? item.value.slice(0, -1) : `${item.value} `;
      const detour = detours.get(`${item.element} ${item.value}`);
      if (detour !== undefined) first.push({ element: item.element, value: detour });
    }
    if (first.length > 0) return this.#emit("detour", first);
    return this.#emit("main", this.#outbox.map(({ element, value }) => ({ element, value })));
  }

  // A send of one kind: an empty commit after a failure, the detours, or what waits.
  /**
   * @param {"probe" | "detour" | "main"} kind
   * @param {Value[]} values
   * @returns {Effect[]}
   */
  #emit(kind, values) {
    this.#sending = kind;
    this.#in_flight = kind === "main" ? [...this.#outbox] : [];
    this.#carried = new Set(values.filter(({ element, value }) => this.#shadow.get(element) !== value).map(({ element }) => element));
    for (const { element, value } of values) this.#shadow.set(element, value);
    const data = values.find(({ element }) => element === "cmi.suspend_data");
    if (data) this.#copy = { ...this.#copy, given: [...(this.#copy.given ?? []), fingerprint(data.value)].slice(-given_kept) };
    return [{ send: values }];
  }

  /** @type {{element: string, value: string, number?: number}[]} */
  #in_flight = [];
  /** @type {Set<string>} the elements of the send that the player carries */
  #carried = new Set();

  // After a failed commit, each interaction it carried is to be repeated under the next free
  // number: the player takes the old numbers as sent.
  /** @param {Set<{element: string, value: string, number?: number}>} failed */
  #renumber(failed) {
    const numbers = [...new Set([...failed].map((item) => item.number).filter((n) => n !== undefined))].sort((a, b) => a - b);
    const renumbered = new Map(numbers.map((old) => [old, this.#next++]));
    this.#outbox = this.#outbox.map((item) => {
      const number = item.number === undefined ? undefined : renumbered.get(item.number);
      if (number === undefined) return item;
      return { element: item.element.replace(`cmi.interactions.${item.number}.`, `cmi.interactions.${number}.`), value: item.value, number };
    });
    this.#queued = Math.max(this.#queued, this.#next);
    this.#copy = { ...this.#copy, next: this.#next };
  }

  // What became of the last send: the elements the platform refused, the commit's answer,
  // whether the browser was online after it, and how long it took.
  /**
   * @param {Sent} sent
   * @param {number} now
   * @returns {Effect[]}
   */
  sent({ refused = [], answer, online = this.#online, took = 0 }, now) {
    this.#online = online;
    this.#last_commit_at = now;
    this.#last_commit_took = took;
    const sent = new Set(this.#in_flight);
    this.#in_flight = [];
    // Where the commit failed, all of it is tried again; where it succeeded, what the
    // platform refused would be refused again.
    const committed = accepted_answer(answer) && this.#can_send;
    this.#failing = !committed;
    if (!committed) {
      if (this.#sending === "main") this.#renumber(sent);
      this.#probe = true;
      return [...(this.#copy.lines.length > 0 ? [{ tab: this.#copy }] : []), ...this.#plan(now, retry_ms)];
    }
    this.#probe = false;
    if (this.#sending !== "main") return this.#flush(now, true);
    this.#refused += new Set(refused).size;
    for (const item of sent) if (this.#carried.has(item.element)) this.#held.set(item.element, item.value);
    this.#outbox = this.#outbox.filter((item) => !sent.has(item));
    this.#copy = { ...this.#copy, confirmed: true };
    /** @type {Effect[]} */
    const effects = [];
    if (this.#completion === "waiting" && this.#outbox.length === 0) {
      // Stored on the device by a local player; over the network, sent: the tab's copy
      // owes the completion until a launch shows it.
      this.#completion = this.#local ? "stored" : "sent";
      if (this.phase === "completing") this.phase = "done";
      if (this.#local) this.#copy = { ...this.#copy, attempt: "finished" };
      effects.push({ finish: true });
    }
    if (this.#copy.attempt !== "open" || this.#copy.lines.length > 0) effects.unshift({ tab: this.#copy });
    if (this.#outbox.length > 0) effects.push(...this.#plan(now, spacing_factor * took));
    return effects;
  }
}
