// Moodle's SCORM Interactions report, as rows of cells (sheet.js), read into attempts.
// Its columns: the student's name, the site's identity fields (any number), Attempt,
// Started on, Last accessed on, Score, a column titled with the package's title (its
// status), then for each interaction number n those of "Question n", "Response n",
// "Right answer n", "Result n" that the teacher ticked (by default Response n alone).
// Headers come in the site's language: the fixed columns are found by their place before
// the first interaction column, and the interaction columns by their number and content.
import { minutes_between } from "./dates.js";

export class ReportError extends Error {
  /** @param {"not_interactions" | "basic_report" | "other_activity" | "empty"} key */
  constructor(key) {
    super(key);
    this.key = key;
  }
}

/**
 * One interaction as the report holds it; `id`, `right` and `result` are empty where the
 * report has no such column.
 * @typedef {{n: number, id: string, response: string, right: string, result: string}} Interaction
 */
/**
 * @typedef {object} Attempt
 * @property {string} student the name as the report gives it
 * @property {string} identity the name and the identity fields: one student, across files
 * @property {number} attempt
 * @property {string} started
 * @property {string} last_access
 * @property {number | null} minutes from the start to the last access
 * @property {string} score as the report gives it, "100.0" read as "100"
 * @property {string} status the package's column: "100", "Incomplete", ...
 * @property {Interaction[]} interactions in their numbers' order, empty ones left out
 * @property {string} source the file's name
 * @property {number} line the attempt's line in the file (the header is line 1)
 */
/** @typedef {{student: string, identity: string, source: string}} Absent a student who never opened the activity */
/** @typedef {{has_ids: boolean, has_results: boolean, has_right: boolean}} Columns */
/** @typedef {{attempts: Attempt[], absent: Absent[], columns: Columns}} Report */

/** @typedef {"question" | "response" | "right" | "result"} Kind */

// The headers' words in the languages a site is likely to use; content decides otherwise.
/** @type {Record<Kind, string[]>} */
const kind_names = {
  question: ["question", "pytanie"],
  response: ["response", "odpowied\u017a", "odpowiedz"],
  right: ["right answer", "correct answer", "prawid\u0142owa odpowied\u017a", "poprawna odpowied\u017a"],
  result: ["result", "wynik", "rezultat"],
};
const basic_report_headers = ["attempt", "podej\u015bcie", "pr\u00f3ba"];
const results = new Set(["correct", "wrong", "neutral", "unanticipated"]);

// The program refuses a decimal comma, so Moodle holds none: a number with one comes from a
// spreadsheet in a comma locale (Polish) that saved the report again, and has a point.
/** @param {string} text */
const with_point = (text) => text.replace(/^([+-]?\d+),(\d+)$/, "$1.$2");

/**
 * @param {string[][]} rows
 * @param {string} source
 * @param {ReadonlySet<string>} quantity_ids the program's quantities (U, Theta_d, ... Z)
 * @returns {Report}
 */
export function read_report(rows, source, quantity_ids) {
  const [header, ...body] = rows;
  const groups = interaction_groups(header);
  if (groups.length === 0) {
    const basic = header.length >= 6 && basic_report_headers.includes(header[2].trim().toLowerCase());
    throw new ReportError(basic ? "basic_report" : "not_interactions");
  }
  const first = Math.min(...groups.map((group) => group.columns[0]));
  if (first < 6) throw new ReportError("not_interactions");
  const kinds = kinds_of(groups, body, quantity_ids);
  const fixed = { attempt: first - 5, started: first - 4, last_access: first - 3, score: first - 2, status: first - 1 };
  /** @type {Attempt[]} */
  const attempts = [];
  /** @type {Absent[]} */
  const absent = [];
  body.forEach((row, index) => {
    const cell = (/** @type {number} */ column) => (row[column] ?? "").trim();
    const student = cell(0);
    const identity = row.slice(0, fixed.attempt).map((text) => text.trim()).join("\u0001");
    const number = cell(fixed.attempt);
    if (student === "") return;
    if (!/^\d+$/.test(number)) {
      if (number === "-" || number === "") absent.push({ student, identity, source });
      else throw new ReportError("not_interactions");
      return;
    }
    attempts.push({
      student,
      identity,
      attempt: Number(number),
      started: cell(fixed.started),
      last_access: cell(fixed.last_access),
      minutes: minutes_between(cell(fixed.started), cell(fixed.last_access)),
      score: with_point(cell(fixed.score)).replace(/\.0+$/, ""),
      status: with_point(cell(fixed.status)).replace(/\.0+$/, ""),
      interactions: interactions_of(groups, kinds, cell),
      source,
      line: index + 2,
    });
  });
  if (attempts.length === 0 && absent.length === 0) throw new ReportError("empty");
  const has = (/** @type {Kind} */ kind) => [...kinds.values()].includes(kind);
  const columns = { has_ids: has("question"), has_results: has("result"), has_right: has("right") };
  // The ids, where the report has them, name this package's quantities; none of them, another activity's.
  const ids = attempts.flatMap((attempt) => attempt.interactions.map((interaction) => interaction.id)).filter(Boolean);
  if (ids.length > 0 && !ids.some((id) => quantity_ids.has(id))) throw new ReportError("other_activity");
  return { attempts, absent, columns };
}

/** @typedef {{prefix: string, columns: number[], numbers: number[]}} Group */

/**
 * The interaction columns, grouped by their header's words: "Response 0", "Response 1", ...
 * A group counts when its numbers start at 0 or it has more than one.
 * @param {string[]} header
 * @returns {Group[]}
 */
function interaction_groups(header) {
  /** @type {Map<string, Group>} */
  const groups = new Map();
  header.forEach((text, column) => {
    const found = /^(.*\D)\s*(\d+)$/u.exec(text.trim());
    if (found === null) return;
    const prefix = found[1].trim().toLowerCase();
    const group = groups.get(prefix) ?? { prefix, columns: [], numbers: [] };
    group.columns.push(column);
    group.numbers.push(Number(found[2]));
    groups.set(prefix, group);
  });
  return [...groups.values()].filter((group) => group.numbers.includes(0) || group.numbers.length > 1);
}

/**
 * What each group holds: by its header's words where known, or else by what its cells
 * hold (quantity ids, results, or numbers, with a point or a decimal comma: the response
 * before the right answer).
 * @param {Group[]} groups
 * @param {string[][]} body
 * @param {ReadonlySet<string>} quantity_ids
 * @returns {Map<string, Kind>}
 */
function kinds_of(groups, body, quantity_ids) {
  /** @type {Map<string, Kind>} */
  const kinds = new Map();
  /** @type {Group[]} */
  const numeric = [];
  for (const group of groups) {
    const named = /** @type {Kind[]} */ (Object.keys(kind_names)).find((kind) => kind_names[kind].includes(group.prefix));
    const cells = body.flatMap((row) => group.columns.map((column) => (row[column] ?? "").trim())).filter(Boolean);
    if (named !== undefined) kinds.set(group.prefix, named);
    else if (cells.length > 0 && cells.every((cell) => results.has(cell))) kinds.set(group.prefix, "result");
    else if (cells.length > 0 && cells.every((cell) => quantity_ids.has(cell) || !/^-?[\d.]+$/.test(with_point(cell)))) kinds.set(group.prefix, "question");
    else numeric.push(group);
  }
  const response_named = [...kinds.values()].includes("response");
  numeric.forEach((group, index) => kinds.set(group.prefix, index === 0 && !response_named ? "response" : "right"));
  if (![...kinds.values()].includes("response")) throw new ReportError("not_interactions");
  return kinds;
}

/**
 * @param {Group[]} groups
 * @param {Map<string, Kind>} kinds
 * @param {(column: number) => string} cell
 * @returns {Interaction[]}
 */
function interactions_of(groups, kinds, cell) {
  /** @type {Map<number, Interaction>} */
  const by_number = new Map();
  for (const group of groups) {
    const kind = /** @type {Kind} */ (kinds.get(group.prefix));
    const field = kind === "question" ? "id" : kind;
    group.columns.forEach((column, i) => {
      const n = group.numbers[i];
      const interaction = by_number.get(n) ?? { n, id: "", response: "", right: "", result: "" };
      interaction[field] = field === "response" || field === "right" ? with_point(cell(column)) : cell(column);
      by_number.set(n, interaction);
    });
  }
  return [...by_number.values()].filter((interaction) => interaction.response !== "").sort((a, b) => a.n - b.n);
}
