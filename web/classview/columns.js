// The columns of the attempts' table: each one's heading, the text of its cells and the
// value it sorts by. Sorting keeps the class's order (by surname) between equals.
import { readings, results, typed_number } from "./class_table.js";
import { say } from "./words.js";

/** @typedef {import("./class_table.js").AttemptRow} AttemptRow */
/**
 * @typedef {object} Column
 * @property {string} key
 * @property {(language: string) => string} heading
 * @property {(row: AttemptRow, language: string) => string} text
 * @property {(row: AttemptRow) => number | string} value numbers sort as numbers, text as Polish text
 * @property {boolean} numeric
 */

/** @param {string} text */
const as_number = (text) => {
  const number = typed_number(text);
  return Number.isNaN(number) ? -Infinity : number;
};

/** @type {Column[]} */
export const columns = [
  { key: "student", heading: (l) => say(l, "col_student"), text: (row) => row.student, value: () => 0, numeric: false },
  { key: "attempt", heading: (l) => say(l, "col_attempt"), text: (row) => String(row.attempt), value: (row) => row.attempt, numeric: true },
  {
    key: "finished",
    heading: (l) => say(l, "col_finished"),
    text: (row, l) => (row.finished ? say(l, "yes") : say(l, "stopped", { progress: row.progress, quantity: row.asked_last || "?" })),
    value: (row) => (row.finished ? 100 : row.progress),
    numeric: true,
  },
  { key: "score", heading: (l) => say(l, "col_score"), text: (row) => row.score, value: (row) => as_number(row.score), numeric: true },
  ...readings.map((quantity) => ({
    key: quantity,
    heading: () => quantity,
    text: (/** @type {AttemptRow} */ row) => row.readings[quantity],
    value: (/** @type {AttemptRow} */ row) => as_number(row.readings[quantity]),
    numeric: true,
  })),
  ...results.map((quantity) => ({
    key: `tries_${quantity}`,
    heading: (/** @type {string} */ l) => say(l, "col_tries", { quantity }),
    text: (/** @type {AttemptRow} */ row) => String(row.tries[quantity]),
    value: (/** @type {AttemptRow} */ row) => row.tries[quantity],
    numeric: true,
  })),
  {
    key: "diagnoses",
    heading: (l) => say(l, "col_diagnoses"),
    text: (row) => row.wrong.filter((w) => w.diagnosis !== "").map((w) => `${w.diagnosis.toUpperCase()} ${w.quantity}`).join(", "),
    value: (row) => row.rad + row.grad,
    numeric: false,
  },
  { key: "group", heading: (l) => say(l, "col_group"), text: (row) => row.group, value: (row) => (row.group === "" ? Infinity : Number(row.group.slice(1))), numeric: true },
  { key: "minutes", heading: (l) => say(l, "col_minutes"), text: (row) => (row.minutes === null ? "" : String(row.minutes)), value: (row) => row.minutes ?? -Infinity, numeric: true },
];

/**
 * The rows by one column, keeping their order between equals; by student: the class's own
 * order (the rows come in it), or its reverse.
 * @param {AttemptRow[]} rows in the class's order
 * @param {string} key
 * @param {"ascending" | "descending"} direction
 */
export function sorted_rows(rows, key, direction) {
  const column = columns.find((c) => c.key === key) ?? columns[0];
  const sign = direction === "ascending" ? 1 : -1;
  if (column.key === "student") return direction === "ascending" ? [...rows] : [...rows].reverse();
  // The sort is stable (as every engine's has been since ES2019): equals keep their order.
  return rows
    .map((row) => ({ row, value: column.value(row) }))
    .sort((a, b) => sign * (a.value < b.value ? -1 : a.value > b.value ? 1 : 0))
    .map(({ row }) => row);
}
