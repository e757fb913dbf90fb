// A launch reconciled with what the platform holds and the tab's copy: the phase it begins
// in, the lines the page types again, the tab's copy it leaves, the numbering, and what it
// asks to be written.
//
// - A record never goes back: "incomplete" is set only over "not attempted" or "browsed",
//   and a stale launch writes nothing.
// - A new or reset attempt never inherits the tab's copy (see `belongs`).
import { fingerprint } from "../kept.js";
import { fresh_copy, suspend_data } from "./copies.js";
import { Numbering } from "./numbering.js";
import { finished_statuses } from "./values.js";

/** @typedef {import("../kept.js").TabCopy} TabCopy */
/** @typedef {import("../kept.js").Kept} Kept */
/**
 * What the platform holds at launch.
 * @typedef {object} Launch
 * @property {boolean} initialized LMSInitialize succeeded
 * @property {string} entry cmi.core.entry
 * @property {string} status cmi.core.lesson_status
 * @property {string} mode cmi.core.lesson_mode
 * @property {string} [suspend_data]
 * @property {string} [score] cmi.core.score.raw
 * @property {string} [language] cmi.student_preference.language
 * @property {Kept | null} saved parse_kept of suspend_data
 * @property {number} count cmi.interactions._count
 */
/** @typedef {{lines: string[], shortened: boolean}} Restore the lines the page types again at launch */
/**
 * @typedef {object} Reconciled
 * @property {"passive" | "stale" | "claiming"} phase
 * @property {Restore | null} restore
 * @property {TabCopy} copy the tab's copy
 * @property {boolean} foreign the tab's copy is another attempt's, to be dropped
 * @property {boolean} verified the launch shows the completion the tab's copy owed
 * @property {boolean} carried the tab's finished run, its completion in doubt, is carried into
 *   a new attempt the platform opened in place of its own
 * @property {boolean} unplaced a page from the browser's history with no copy in the tab: how
 *   old its launch state is, nothing tells
 * @property {Numbering} numbering
 * @property {[string, string][]} writes what the launch asks to be written, in order
 */

const fresh_statuses = new Set(["not attempted", "", "browsed"]);

/** @type {(longer: string[], shorter: string[]) => boolean} */
const begins_with = (longer, shorter) => longer.length >= shorter.length && shorter.every((line, i) => longer[i] === line);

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
export function belongs(tab, launch, saved, navigation) {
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
export function goes_on(tab, saved, saved_text) {
  if (saved_text !== undefined && tab.given?.includes(fingerprint(saved_text))) return true;
  if (saved.shortened) return begins_with(tab.shortened ? tab.lines : tab.accepted, saved.lines);
  return !tab.shortened && begins_with(tab.lines, saved.lines);
}

// launch: what the platform holds; tab: parse_tab_copy of the tab's copy, or null;
// navigation: the page's navigation type.
/**
 * @param {{launch: Launch, tab: TabCopy | null, navigation: string}} how
 * @returns {Reconciled}
 */
export function reconcile({ launch, tab, navigation }) {
  /** @type {Reconciled} */
  const result = {
    phase: "claiming", restore: null, copy: fresh_copy(launch.count), foreign: false, verified: false, carried: false, unplaced: false,
    numbering: new Numbering(launch.count), writes: [],
  };
  if (launch.mode === "browse" || launch.mode === "review") {
    result.phase = "passive";
    if (launch.mode === "review" && finished_statuses.has(launch.status)) {
      // A platform that opens a finished attempt for review (Moodle) holds its completion.
      finished(result, tab, launch, navigation);
      return result;
    }
    // A preview of an attempt not begun says that the tab's copy is another attempt's.
    result.foreign = tab !== null && !belongs(tab, launch, launch.saved, navigation);
    if (launch.mode === "browse" && (launch.status === "not attempted" || launch.status === "")) {
      // Otherwise the platform may take the finish of a preview for completion.
      result.writes.push(["cmi.core.lesson_status", "browsed"]);
    }
    return result;
  }
  if (tab !== null && tab.attempt === "finished" && navigation === "back_forward") {
    return { ...result, phase: "stale", restore: { lines: tab.lines, shortened: tab.shortened } };
  }
  // Back, with no copy in the tab (storage blocked, or wiped): the launch state may be the
  // player's first, older than what the platform holds, and writing from it could take the
  // record back. It records nothing.
  if (tab === null && navigation === "back_forward" && !finished_statuses.has(launch.status)) {
    return { ...result, phase: "passive", unplaced: true };
  }
  // The launch may be an old launch state, shown again by Back.
  const old_state = navigation === "back_forward" && tab !== null;
  const saved = finished_statuses.has(launch.status) ? null : launch.saved;
  if (finished_statuses.has(launch.status)) {
    finished(result, tab, launch, navigation);
  } else if (belongs(tab, launch, saved, navigation)) {
    from_tab(result, tab, saved, launch, old_state);
  } else if (carries(tab, launch, navigation)) {
    carry(result, tab, launch);
  } else if (saved !== null) {
    resume(result, saved, launch, old_state);
  }
  // An old launch state (after Back) of an attempt this tab has begun may say "not
  // attempted" of one the platform holds as begun, or completed.
  if (fresh_statuses.has(launch.status) && !old_state) result.writes.push(["cmi.core.lesson_status", "incomplete"]);
  return result;
}

// Whether a launch carries the tab's finished run into the attempt it opens: a new attempt
// with nothing stored (a platform that opens one at every launch, or after a reset), while
// the tab holds a run whose completion is in doubt and no launch has shown complete (its
// copy would say "finished" then). A completion that went with no sign of failure is never
// carried: the student who opens the activity again starts afresh.
/**
 * @param {TabCopy | null} tab
 * @param {Launch} launch
 * @param {string} navigation
 * @returns {tab is TabCopy}
 */
export function carries(tab, launch, navigation) {
  const empty = fresh_statuses.has(launch.status) && launch.count === 0 && launch.saved === null;
  return empty && navigation !== "back_forward" && tab !== null && tab.attempt === "completing" && tab.unsure === true;
}

// The whole run typed again in the new attempt, every answer numbered from its first.
/**
 * @param {Reconciled} result
 * @param {TabCopy} tab
 * @param {Launch} launch
 */
function carry(result, tab, launch) {
  result.carried = true;
  result.copy = { ...fresh_copy(launch.count), attempt: "completing", unsure: true, carried: true };
  resume(result, { ...tab, base: launch.count, unnumbered: 0 }, launch, false);
}

// A launch of a finished attempt: nothing to go on from, and the tab knows the attempt
// finished, should this launch's page come back after Back. Where the tab's copy owed the
// completion, the launch is the platform's word that it holds it.
/**
 * @param {Reconciled} result
 * @param {TabCopy | null} tab
 * @param {Launch} launch
 * @param {string} navigation
 */
function finished(result, tab, launch, navigation) {
  result.verified = tab !== null && tab.attempt === "completing" && belongs(tab, launch, null, navigation);
  result.copy.attempt = "finished";
}

/**
 * @param {Reconciled} result
 * @param {TabCopy} tab
 * @param {Kept | null} saved
 * @param {Launch} launch
 * @param {boolean} old_state
 */
function from_tab(result, tab, saved, launch, old_state) {
  result.copy = { ...tab };
  // A run carried in by an earlier launch of this attempt whose page only watched another
  // tab, or went before the platform took anything: this launch carries it.
  result.carried = tab.carried === true;
  // The tab knows the numbers its attempt has given, where an old launch state (Back) does
  // not. A launch from the platform knows what it holds: numbers the tab gave and the
  // platform lacks never arrived, and are given again.
  if (old_state) result.numbering.lift(tab.next);
  // A run that reached the congratulation goes on from the tab, whatever the platform
  // holds since: the completion is owed.
  if (saved !== null && tab.attempt !== "completing" && !goes_on(tab, saved, launch.suspend_data)) {
    result.copy.attempt = "open";
    resume(result, saved, launch, old_state);
    return;
  }
  resume(result, tab, launch, old_state);
  // The platform's copy is older, or shortened: the tab's goes back to it.
  const kept = tab.lines.length > 0 ? suspend_data(tab, result.numbering.run, result.numbering.next) : "";
  if (kept !== (launch.suspend_data ?? "")) result.writes.push(["cmi.suspend_data", kept]);
}

// The lines typed again, and the tab's copy of them.
/**
 * @param {Reconciled} result
 * @param {Kept | TabCopy} kept
 * @param {Launch} launch
 * @param {boolean} old_state
 */
function resume(result, kept, launch, old_state) {
  if (kept.lines.length === 0) return;
  result.restore = { lines: kept.lines, shortened: kept.shortened };
  result.numbering.resume(kept, old_state, launch.count);
  const accepted = /** @type {Partial<TabCopy>} */ (kept).accepted ?? (kept.shortened ? kept.lines : []);
  result.copy = { ...result.copy, lines: kept.lines, accepted, shortened: kept.shortened, base: kept.base, unnumbered: kept.unnumbered };
}
