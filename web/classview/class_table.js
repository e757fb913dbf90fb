// The class at a glance, from the replayed attempts: a row per attempt (the best one of each
// student marked, lab groups found), a summary per result, and the rows as a CSV file.

/** @typedef {import("./replay.js").Replayed} Replayed */

export const readings = /** @type {const} */ (["U", "Theta_d", "Theta_alfa", "Theta_beta"]);
export const results = /** @type {const} */ (["Lambda_min", "d", "Lambda_alfa", "Lambda_beta", "EJ_alfa", "EJ_beta", "E_alfa", "E_beta", "Z"]);

/**
 * @typedef {object} AttemptRow
 * @property {string} student
 * @property {string} identity
 * @property {number} attempt
 * @property {boolean} finished
 * @property {string} score
 * @property {Record<string, string>} readings accepted, as typed ("" where not reached)
 * @property {Record<string, string>} accepted every quantity's accepted entry, as typed
 * @property {Record<string, number>} tries per result: entries judged, the accepted one included
 * @property {Record<string, boolean | null>} first_try per result: right at the first entry; null: never asked
 * @property {number} rad
 * @property {number} grad
 * @property {{quantity: string, entry: string, diagnosis: string}[]} wrong every wrong result, in order
 * @property {number} progress quantities accepted, of 13
 * @property {string} asked_last where an unfinished attempt stopped
 * @property {string} group lab group label ("" when no other student shares the readings)
 * @property {number | null} minutes
 * @property {boolean} best the student's best attempt
 * @property {string} problem the first entry the program could not take, as "n: response" ("" for none):
 *   what follows it is not to be trusted
 * @property {Replayed["disagreements"]} disagreements
 * @property {string} source
 * @property {number} line
 */

/**
 * @param {Replayed} replayed
 * @returns {AttemptRow}
 */
export function attempt_row({ attempt, steps, completed, asked_last, disagreements }) {
  /** @type {Record<string, string>} */
  const accepted = {};
  /** @type {Record<string, number>} */
  const tries = Object.fromEntries(results.map((quantity) => [quantity, 0]));
  /** @type {Record<string, boolean | null>} */
  const first_try = Object.fromEntries(results.map((quantity) => [quantity, null]));
  /** @type {AttemptRow["wrong"]} */
  const wrong = [];
  let problem = "";
  for (const { interaction, quantity, verdict, diagnosis } of steps) {
    if ((verdict === "refused" || verdict === "unasked") && problem === "") problem = `${interaction.n}: ${interaction.response}`;
    if (verdict !== "accepted" && verdict !== "correct" && verdict !== "wrong") continue;
    if (verdict !== "wrong") accepted[quantity] = interaction.response;
    if (!(quantity in tries)) continue;
    if (tries[quantity] === 0) first_try[quantity] = verdict === "correct";
    tries[quantity] += 1;
    if (verdict === "wrong") wrong.push({ quantity, entry: interaction.response, diagnosis });
  }
  return {
    student: attempt.student,
    identity: attempt.identity,
    attempt: attempt.attempt,
    finished: completed,
    score: attempt.score,
    readings: Object.fromEntries(readings.map((quantity) => [quantity, accepted[quantity] ?? ""])),
    accepted,
    tries,
    first_try,
    rad: wrong.filter((w) => w.diagnosis === "rad").length,
    grad: wrong.filter((w) => w.diagnosis === "grad").length,
    wrong,
    progress: Object.keys(accepted).length,
    asked_last,
    group: "",
    minutes: attempt.minutes,
    best: false,
    problem,
    disagreements,
    source: attempt.source,
    line: attempt.line,
  };
}

// The number an entry holds, as the program reads it: its leading number, what follows
// (a unit, "34 kV") dropped; NaN where it begins with none.
const leading_number = /^\s*[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?/;
/** @param {string} entry */
export const typed_number = (entry) => Number(leading_number.exec(entry)?.[0] ?? NaN);

const collator = new Intl.Collator("pl", { sensitivity: "base", numeric: true });

// "Weronika Pietrzyk-Żak": the surname is the last word, as Moodle writes "first last".
/** @param {string} name */
export const surname_first = (name) => {
  const words = name.trim().split(/\s+/);
  const surname = words.pop();
  return [surname, ...words].join(" ");
};

/**
 * Polish order by surname (Ł after L, Ż last), then given names, then attempt.
 * @param {AttemptRow} a
 * @param {AttemptRow} b
 */
export const by_surname = (a, b) =>
  collator.compare(surname_first(a.student), surname_first(b.student)) || collator.compare(a.identity, b.identity) || a.attempt - b.attempt;

/**
 * The rows of several reports as one class: an attempt found twice (the same report given
 * twice, in two forms) counted once, as first found; sorted by surname; the best attempt of each student and the lab
 * groups marked.
 * @param {AttemptRow[]} rows
 * @returns {AttemptRow[]}
 */
export function class_rows(rows) {
  /** @type {Map<string, AttemptRow>} */
  const unique = new Map();
  for (const row of rows) {
    const key = `${row.identity}\u0002${row.attempt}`;
    if (!unique.has(key)) unique.set(key, row);
  }
  const sorted = [...unique.values()].sort(by_surname);
  mark_best(sorted);
  mark_groups(sorted);
  return sorted;
}

// Moodle's "highest grade": the highest score, then a finished one, then the furthest;
// between equals the earlier attempt.
/** @param {AttemptRow[]} rows */
function mark_best(rows) {
  /** @type {Map<string, AttemptRow>} */
  const best = new Map();
  const rank = (/** @type {AttemptRow} */ row) => [Number(row.score) || 0, row.finished ? 1 : 0, row.progress];
  for (const row of rows) {
    const held = best.get(row.identity);
    if (held === undefined) {
      best.set(row.identity, row);
      continue;
    }
    const [a, b] = [rank(row), rank(held)];
    const better = a.findIndex((value, i) => value !== b[i]);
    if (better >= 0 && a[better] > b[better]) best.set(row.identity, row);
  }
  for (const row of best.values()) row.best = true;
}

// Students whose four readings are the same numbers measured together: G1, G2, ... in the
// order of the table. An attempt without all four readings is in no group.
/** @param {AttemptRow[]} rows */
function mark_groups(rows) {
  /** @type {Map<string, AttemptRow[]>} */
  const by_readings = new Map();
  for (const row of rows) {
    const values = readings.map((quantity) => row.readings[quantity]);
    if (values.some((value) => value === "")) continue;
    const key = values.map(typed_number).join(" ");
    by_readings.set(key, [...(by_readings.get(key) ?? []), row]);
  }
  let count = 0;
  for (const members of by_readings.values()) {
    if (new Set(members.map((row) => row.identity)).size < 2) continue;
    const label = `G${++count}`;
    for (const row of members) row.group = label;
  }
}

/**
 * @typedef {object} ResultSummary
 * @property {string} quantity
 * @property {number} asked attempts whose replay reached it, answered or not
 * @property {number | null} first_try_share right at the first entry, of those that answered it (0 to 1)
 * @property {number | null} median_tries of those that answered it
 * @property {number} rad wrong answers diagnosed so
 * @property {number} grad
 * @property {number} other wrong answers with no diagnosis
 * @property {{entry: string, count: number}[]} common_wrong the most common wrong answers, at most three
 */

/**
 * @param {AttemptRow[]} rows
 * @returns {ResultSummary[]}
 */
export function result_summary(rows) {
  return results.map((quantity) => {
    // Reached: an entry judged for it, or the question the attempt stopped at.
    const asked = rows.filter((row) => row.first_try[quantity] !== null || row.asked_last === quantity);
    const answered = rows.filter((row) => row.first_try[quantity] !== null);
    const wrong = rows.flatMap((row) => row.wrong.filter((w) => w.quantity === quantity));
    // The same number typed alike or not (218.52, 218.5200, 218.52 pm) is one answer, as first typed.
    /** @type {Map<string, {entry: string, count: number}>} */
    const counts = new Map();
    for (const { entry } of wrong) {
      const key = String(typed_number(entry));
      const counted = counts.get(key) ?? { entry, count: 0 };
      counted.count += 1;
      counts.set(key, counted);
    }
    const common_wrong = [...counts.values()]
      .sort((a, b) => b.count - a.count || collator.compare(a.entry, b.entry))
      .slice(0, 3);
    return {
      quantity,
      asked: asked.length,
      first_try_share: answered.length === 0 ? null : answered.filter((row) => row.first_try[quantity]).length / answered.length,
      median_tries: median(answered.map((row) => row.tries[quantity])),
      rad: wrong.filter((w) => w.diagnosis === "rad").length,
      grad: wrong.filter((w) => w.diagnosis === "grad").length,
      other: wrong.filter((w) => w.diagnosis === "").length,
      common_wrong,
    };
  });
}

/** @param {number[]} values */
function median(values) {
  if (values.length === 0) return null;
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

export const csv_columns = [
  "student", "attempt", "finished", "score", ...readings,
  ...results.map((quantity) => `tries_${quantity}`), "rad", "grad", "group", "minutes",
];

/**
 * The table as a CSV file: UTF-8 with a byte order mark (so a spreadsheet reads Polish
 * letters right), commas, CRLF line ends, a field quoted where it must be. Any field that
 * a spreadsheet would take for a formula is written with a leading apostrophe.
 * @param {AttemptRow[]} rows
 */
export function csv_text(rows) {
  const lines = [csv_columns, ...rows.map(csv_cells)].map((cells) => cells.map(csv_field).join(","));
  return "\uFEFF" + lines.join("\r\n") + "\r\n";
}

/** @param {AttemptRow} row */
const csv_cells = (row) => [
  row.student,
  String(row.attempt),
  row.finished ? "yes" : "no",
  row.score,
  ...readings.map((quantity) => row.readings[quantity]),
  ...results.map((quantity) => String(row.tries[quantity])),
  String(row.rad),
  String(row.grad),
  row.group,
  row.minutes === null ? "" : String(row.minutes),
];

// A name, a score or an entry as typed (the program takes "+34+cmd|..." as 34) comes from
// the report: what begins as a formula does is written after an apostrophe, unless it is
// a signed number such as -0.5, which a spreadsheet reads as the number.
const formula_start = /^[=+\-@\t\r\n]/;
const signed_number = /^[+-](\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/;
/** @param {string} field */
export const csv_safe = (field) => (formula_start.test(field) && !signed_number.test(field) ? `'${field}` : field);

/** @param {string} field */
const csv_field = (field) => {
  const safe = csv_safe(field);
  return /[",\r\n]/.test(safe) ? `"${safe.replace(/"/g, '""')}"` : safe;
};
