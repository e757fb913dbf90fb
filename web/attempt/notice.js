// The attempt's notice for the page's status line, from what it knows.
/** @typedef {import("../notices.js").Notice} Notice */
// The completion: "none", "waiting" (to be committed), "sent" (a commit over the network
// answered "true"), "stored" (by a player that stores on the device).
/** @typedef {"none" | "waiting" | "sent" | "stored"} Completion */

/**
 * @typedef {object} Standing
 * @property {import("./transitions.js").Phase} phase
 * @property {string} mode cmi.core.lesson_mode
 * @property {number} refused values the platform refused
 * @property {Completion} completion
 * @property {boolean} failing
 * @property {boolean} online
 * @property {boolean} verified the launch shows the completion the tab's copy owed
 * @property {boolean} [doubted] something was in doubt since the launch: a commit failed or
 *   went by a beacon, or the network went with something waiting
 * @property {boolean} [kept] the last copy written to the browser's storage read back the same
 * @property {boolean} [carried] the launch carried a finished run into a new attempt
 * @property {boolean} [unplaced] a page from the browser's history, no copy in the tab
 */

/**
 * @param {Standing} standing
 * @returns {Notice | null}
 */
export function notice_of({ phase, mode, refused, completion, failing, online, verified, doubted = false, kept = true, carried = false, unplaced = false }) {
  if (phase === "passive" && verified) return "result_saved";
  if (phase === "passive" && unplaced) return "from_history";
  if (phase === "passive") return mode === "browse" ? "preview" : "review";
  if (phase === "stale") return "result_already_saved";
  if (phase === "observer") return "other_tab";
  if (refused > 0) return "not_all_saved";
  // The advice to open the activity again only where something was in doubt, and the
  // browser keeps what that launch would send.
  if (completion === "sent" && carried) return "carried";
  if (completion === "sent") return doubted && kept ? "result_sent_check" : "result_sent";
  if (completion === "stored") return "result_stored";
  // Nothing kept in this browser: only this page can still send what waits.
  if (failing && !kept) return "unkept";
  // Offline, the browser says so; online, a failing platform is down or no longer takes
  // this page's record (the student's session ended).
  if (failing && completion === "waiting") return online ? "result_not_taken" : "result_waiting";
  if (failing) return online ? "not_taken" : "offline";
  if (carried) return "carried";
  return verified ? "result_saved" : null;
}
