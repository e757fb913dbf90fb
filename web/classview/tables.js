// The class view's tables as elements: the attempts (sorted as asked), the summary per
// result, and what to look into. Texts are set as text: nothing is parsed.
import { columns } from "./columns.js";
import { say } from "./words.js";

/** @typedef {import("./load.js").LoadedClass} LoadedClass */
/** @typedef {import("./class_table.js").AttemptRow} AttemptRow */
/** @typedef {import("./words.js").WordKey} WordKey */
/** @typedef {{key: string, direction: "ascending" | "descending"}} Sort */

/**
 * @template {keyof HTMLElementTagNameMap} Tag
 * @param {Tag} tag
 * @param {string} [text]
 * @param {Record<string, string>} [attributes]
 * @param {...Node} children
 */
export function make(tag, text = "", attributes = {}, ...children) {
  const made = document.createElement(tag);
  if (text !== "") made.textContent = text;
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  made.append(...children);
  return made;
}

/**
 * The attempts' table's caption, head and an empty body for the rows (attempt_line's);
 * each heading a button that sorts.
 * @param {string} language
 * @param {Sort} sort
 */
export function attempts_table_parts(language, sort) {
  const head = make("tr", "", {}, ...columns.map((column) =>
    make("th", "", { scope: "col", "aria-sort": "none" }, make("button", column.heading(language), { type: "button", "data-sort": column.key }))));
  const thead = make("thead", "", {}, head);
  mark_sorted(thead, sort);
  return [make("caption", say(language, "attempts_caption")), thead, make("tbody")];
}

/**
 * Says in the head which column the rows are sorted by, and which way.
 * @param {Element} thead
 * @param {Sort} sort
 */
export function mark_sorted(thead, sort) {
  for (const button of thead.querySelectorAll("button[data-sort]")) {
    button.parentElement?.setAttribute("aria-sort", button.getAttribute("data-sort") === sort.key ? sort.direction : "none");
  }
}

/**
 * One attempt's row of the table.
 * @param {AttemptRow} row
 * @param {string} language
 */
export function attempt_line(row, language) {
  const marks = [row.best ? "best" : "", row.problem !== "" || row.disagreements.length > 0 ? "problem" : ""].filter(Boolean).join(" ");
  const cells = columns.map((column) => {
    const classes = [
      column.numeric ? "number" : "",
      column.key === "diagnoses" && row.rad + row.grad > 0 ? "diagnosed" : "",
      column.key === "finished" && !row.finished ? "unfinished" : "",
    ].filter(Boolean).join(" ");
    const cell = make(column.key === "student" ? "th" : "td", column.text(row, language), column.key === "student" ? { scope: "row" } : classes === "" ? {} : { class: classes });
    if (column.key === "attempt" && row.best) {
      cell.append(make("span", " \u2605", { "aria-hidden": "true" }), make("span", ` (${say(language, "best")})`, { class: "visually-hidden" }));
    }
    return cell;
  });
  return make("tr", "", marks === "" ? {} : { class: marks }, ...cells);
}

/**
 * @param {LoadedClass} found
 * @param {string} language
 */
export function summary_table_parts(found, language) {
  const headings = /** @type {WordKey[]} */ (["col_quantity", "col_asked", "col_first_try", "col_median", "col_rad", "col_grad", "col_other", "col_common"]);
  const head = make("tr", "", {}, ...headings.map((key) => make("th", say(language, key), { scope: "col" })));
  const percent = new Intl.NumberFormat(language, { style: "percent", maximumFractionDigits: 0 });
  const number = new Intl.NumberFormat(language, { maximumFractionDigits: 1 });
  const lines = found.summary.map((s) => {
    const cells = [
      String(s.asked),
      s.first_try_share === null ? "" : percent.format(s.first_try_share),
      s.median_tries === null ? "" : number.format(s.median_tries),
      String(s.rad),
      String(s.grad),
      String(s.other),
    ];
    const common = s.common_wrong.map(({ entry, count }) => say(language, "times", { entry, count })).join(", ");
    return make("tr", "", {}, make("th", s.quantity, { scope: "row" }), ...cells.map((text) => make("td", text, { class: "number" })),
      make("td", common || say(language, "none")));
  });
  return [make("caption", say(language, "summary_caption")), make("thead", "", {}, head), make("tbody", "", {}, ...lines)];
}

/** @type {Record<string, WordKey>} */
const problem_words = { question: "problem_question", result: "problem_result", right: "problem_right" };

/**
 * What to look into, a sentence each: entries the program did not take, and where the
 * report says otherwise than the program.
 * @param {LoadedClass} found
 * @param {string} language
 */
export function problem_sentences(found, language) {
  return found.rows.flatMap((row) => {
    const about = { student: row.student, attempt: row.attempt, file: row.source, line: row.line };
    const said = row.problem === "" ? [] : [say(language, "problem_entry", { ...about, entry: row.problem })];
    for (const d of row.disagreements) said.push(say(language, problem_words[d.what], { ...about, n: d.n, report: d.report, program: d.program }));
    return said;
  });
}
