// The student's kept lines, as the page (in the tab) and a course platform keep them:
// JSON with a tag that says whose they are and in which version. The program is
// deterministic, so typing the lines again restores the run exactly.

const version = 1;

/**
 * The kept lines as read back.
 * @typedef {object} Kept
 * @property {string[]} lines
 * @property {boolean} shortened only the accepted entries were kept, the refused ones left out
 * @property {number} base the interaction number of the run's first judgement (course platform)
 * @property {number} unnumbered how many judgements at the run's start have no number
 */

/**
 * The course platform's copy in the tab (see format_tab_copy).
 * @typedef {object} TabCopy
 * @property {string[]} lines
 * @property {string[]} accepted each quantity's accepted entry, in order
 * @property {boolean} shortened
 * @property {number} base
 * @property {number} unnumbered
 * @property {number} next the next free interaction number
 * @property {"open" | "completing" | "finished"} attempt
 * @property {boolean} confirmed the platform has accepted a commit of this attempt
 * @property {string[]} [given] fingerprints of the suspend_data this tab last sent, newest last
 * @property {boolean} [unsure] the completion's arrival is in doubt: its commit failed, went
 *   in doubt or not at all, or only while the page went
 * @property {boolean} [carried] the run was carried into this attempt from an earlier one
 */

/** @type {(line: unknown) => boolean} */
const is_line = (line) => typeof line === "string" && !line.includes("\n");
/** @type {(lines: unknown) => boolean} */
const is_lines = (lines) => Array.isArray(lines) && lines.every(is_line);
/** @type {(value: unknown) => boolean} */
const is_count = (value) => typeof value === "number" && Number.isSafeInteger(value) && value >= 0;

// `shortened`: only the accepted entries were kept, the refused ones left out.
// `numbering` (course platform): the interaction number of the run's first judgement, and
// how many judgements at its start have none (those typed again from a shortened copy,
// whose numbers are lost); both left out where they are 0.
/**
 * @param {string[]} lines
 * @param {boolean} [shortened]
 * @param {{base?: number, unnumbered?: number}} [numbering]
 * @returns {string}
 */
export function format_kept(lines, shortened = false, { base = 0, unnumbered = 0 } = {}) {
  /** @type {{c2: number, lines: string[], shortened?: true, base?: number, unnumbered?: number}} */
  const kept = { c2: version, lines };
  if (shortened) kept.shortened = true;
  if (base > 0) kept.base = base;
  if (unnumbered > 0) kept.unnumbered = unnumbered;
  return JSON.stringify(kept);
}

/** @type {(text: string | null | undefined) => any} */
const read_json = (text) => {
  // Blank: nothing kept (a player's tracking may have been passed with a trailing blank).
  if (text === null || text === undefined || text.trim() === "") return undefined;
  try {
    return JSON.parse(text);
  } catch {
    return null;
  }
};

// The kept lines, whether they were shortened, and their numbering; null where nothing of
// ours is kept.
/**
 * @param {string | null | undefined} text
 * @returns {Kept | null}
 */
export function parse_kept(text) {
  const kept = read_json(text);
  if (kept === undefined) return null;
  if (kept && kept.c2 === version && is_lines(kept.lines) && [kept.base, kept.unnumbered].every((n) => n === undefined || is_count(n))) {
    return { lines: kept.lines, shortened: kept.shortened === true, base: kept.base ?? 0, unnumbered: kept.unnumbered ?? 0 };
  }
  console.warn("The kept work is not this program's, or is damaged: starting afresh.");
  return null;
}

// The course platform's copy in the tab: the kept lines as above, each quantity's accepted
// entry, the next free interaction number, and what the tab knows of the attempt: "open", "completing" (the completion waits
// to reach the platform) or "finished" (it has), whether the platform ever accepted a commit
// of it, and what it last sent as suspend_data (`given`, as fingerprints).
// `at`: when it was written, for a copy kept on the device.
/**
 * @param {TabCopy} copy
 * @param {number} [at]
 */
export function format_tab_copy(copy, at) {
  return JSON.stringify(at === undefined ? { c2: version, tab: copy } : { c2: version, tab: copy, at });
}

// When a copy kept on the device was written (format_tab_copy's `at`); 0 where it does not
// say, or is damaged.
/** @param {string | null} text */
export function written_at(text) {
  const kept = read_json(text);
  return typeof kept?.at === "number" ? kept.at : 0;
}

const attempt_states = new Set(["open", "completing", "finished"]);

// A short fingerprint of a text (32-bit FNV-1a), to know a suspend_data again without
// keeping it.
/** @param {string} text */
export function fingerprint(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; ++i) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193);
  return (hash >>> 0).toString(16).padStart(8, "0");
}

/**
 * @param {string | null} text
 * @returns {TabCopy | null}
 */
export function parse_tab_copy(text) {
  const kept = read_json(text);
  const copy = kept?.c2 === version ? kept.tab : null;
  if (copy && is_lines(copy.lines) && is_lines(copy.accepted) && attempt_states.has(copy.attempt) &&
      typeof copy.shortened === "boolean" && typeof copy.confirmed === "boolean" &&
      [copy.base, copy.unnumbered, copy.next].every(is_count) && [copy.unsure, copy.carried].every((flag) => [undefined, true, false].includes(flag)) &&
      (copy.given === undefined || (Array.isArray(copy.given) && copy.given.every((/** @type {unknown} */ hash) => typeof hash === "string")))) {
    return copy;
  }
  return null;
}
