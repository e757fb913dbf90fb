// Several downloaded reports into one class: each file read (or its complaint), each
// attempt replayed in the program, in turn, with a pause now and then so that the page
// stays responsive and shows how far it has got.
import { read_sheet, SheetError } from "./sheet.js";
import { read_report, ReportError } from "./report.js";
import { replay } from "./replay.js";
import { attempt_row, class_rows, result_summary } from "./class_table.js";

/** @typedef {import("./class_table.js").AttemptRow} AttemptRow */
/** @typedef {import("./class_table.js").ResultSummary} ResultSummary */
/** @typedef {import("./report.js").Absent} Absent */
/**
 * @typedef {object} LoadedClass
 * @property {AttemptRow[]} rows
 * @property {ResultSummary[]} summary
 * @property {Absent[]} absent students who never opened the activity, in no file's attempts
 * @property {{file: string, key: string}[]} file_errors
 * @property {string[]} files_read
 */
/**
 * @typedef {object} Loading
 * @property {import("./sheet.js").Libraries} libraries
 * @property {import("./replay.js").Start} start
 * @property {(done: number, total: number) => void} progress
 * @property {() => Promise<void>} pause lets the page breathe
 * @property {ReadonlySet<string>} quantity_ids
 * @property {() => number} [now] the clock in milliseconds the pauses are timed by (Date.now)
 */

const pause_every_ms = 30;

/**
 * @param {{name: string, bytes: Uint8Array | null}[]} files null: the browser could not read it
 * @param {Loading} loading
 * @returns {Promise<LoadedClass>}
 */
export async function load_class(files, { libraries, start, progress, pause, quantity_ids, now = Date.now }) {
  /** @type {LoadedClass["file_errors"]} */
  const file_errors = [];
  /** @type {(import("./report.js").Report & {file: string})[]} */
  const reports = [];
  for (const { name, bytes } of files) {
    if (bytes === null) {
      file_errors.push({ file: name, key: "unreadable" });
      continue;
    }
    try {
      const { rows } = read_sheet(bytes, libraries);
      // A class's file takes about as long to read as to sort into attempts: a pause between.
      await pause();
      reports.push({ ...read_report(rows, name, quantity_ids), file: name });
    } catch (error) {
      if (!(error instanceof SheetError || error instanceof ReportError)) throw error;
      file_errors.push({ file: name, key: error.key });
    }
  }
  const work = reports.flatMap((report, from) => report.attempts.map((attempt) => ({ attempt, columns: report.columns, from })));
  /** @type {AttemptRow[][]} */
  const rows_of = reports.map(() => []);
  let since_pause = now();
  for (const [index, { attempt, columns, from }] of work.entries()) {
    rows_of[from].push(attempt_row(await replay(attempt, columns, start)));
    if (now() - since_pause > pause_every_ms) {
      progress(index + 1, work.length);
      await pause();
      since_pause = now();
    }
  }
  progress(work.length, work.length);
  // Moodle stores only what the program took: a report none of whose attempts holds an
  // entry the program takes is another activity's (one without question ids to say so).
  const others = reports.filter((report, from) => rows_of[from].length > 0 && rows_of[from].every((row) => row.progress === 0 && row.problem !== ""));
  for (const report of others) file_errors.push({ file: report.file, key: "other_activity" });
  const kept = reports.filter((report) => !others.includes(report));
  const files_read = kept.map((report) => report.file);
  const sorted = class_rows(rows_of.filter((_, from) => !others.includes(reports[from])).flat());
  const with_attempts = new Set(sorted.map((row) => row.identity));
  /** @type {Map<string, Absent>} */
  const absent = new Map();
  for (const student of kept.flatMap((report) => report.absent)) {
    if (!with_attempts.has(student.identity)) absent.set(student.identity, student);
  }
  return { rows: sorted, summary: result_summary(sorted), absent: [...absent.values()], file_errors, files_read };
}
