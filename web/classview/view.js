// The class view's page: files chosen or dropped, the progress while the attempts are
// replayed, the tables, the figures, the CSV link and the language. The work is load.js's;
// this module only binds it to the page's elements.
import { load_class } from "./load.js";
import { csv_text } from "./class_table.js";
import { columns, sorted_rows } from "./columns.js";
import { class_figures } from "./class_figures.js";
import { languages, say } from "./words.js";

/** @typedef {import("./load.js").LoadedClass} LoadedClass */
/** @typedef {import("./words.js").WordKey} WordKey */
/**
 * @typedef {object} Setting
 * @property {import("./sheet.js").Libraries} libraries
 * @property {() => import("./replay.js").Start} starter
 * @property {ReadonlySet<string>} quantity_ids
 */

const progress_after_ms = 500;

/**
 * @param {string} id
 * @returns {HTMLElement}
 */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

/**
 * @template {keyof HTMLElementTagNameMap} Tag
 * @param {Tag} tag
 * @param {string} [text]
 * @param {Record<string, string>} [attributes]
 */
function make(tag, text = "", attributes = {}) {
  const made = document.createElement(tag);
  if (text !== "") made.textContent = text;
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  return made;
}

/** @param {Setting} setting */
export function run_class_view(setting) {
  const requested = new URLSearchParams(location.search).get("lang");
  let language = languages.find((code) => code === requested) ?? languages[0];
  /** @type {LoadedClass | null} */
  let loaded = null;
  let sort = { key: "student", direction: /** @type {"ascending" | "descending"} */ ("ascending") };
  let busy = false;

  const files_input = /** @type {HTMLInputElement} */ (element("files"));
  const drop = element("drop");
  const messages = element("messages");
  const progress_box = element("progress-box");
  const progress = /** @type {HTMLProgressElement} */ (element("progress"));

  function show_words() {
    document.documentElement.lang = language;
    for (const marked of document.querySelectorAll("[data-word]")) {
      marked.textContent = say(language, /** @type {WordKey} */ (marked.getAttribute("data-word")));
    }
    for (const marked of document.querySelectorAll("[data-word-label]")) {
      marked.setAttribute("aria-label", say(language, /** @type {WordKey} */ (marked.getAttribute("data-word-label"))));
    }
    document.title = say(language, "title");
    for (const code of languages) element(`lang-${code}`).setAttribute("aria-pressed", String(code === language));
    if (loaded !== null) show_class(loaded);
  }

  /** @param {string[]} lines */
  function show_messages(lines) {
    messages.replaceChildren(...lines.map((line) => make("p", line)));
  }

  /** @param {FileList | File[]} chosen */
  async function take(chosen) {
    if (busy || chosen.length === 0) return;
    busy = true;
    const began = Date.now();
    progress.value = 0;
    show_messages([say(language, "working") + "…"]);
    try {
      const files = await Promise.all([...chosen].map(async (file) => ({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) })));
      loaded = await load_class(files, {
        libraries: setting.libraries,
        start: setting.starter(),
        quantity_ids: setting.quantity_ids,
        progress(done, total) {
          progress.max = Math.max(total, 1);
          progress.value = done;
          if (Date.now() - began > progress_after_ms) progress_box.hidden = false;
        },
        pause: () => new Promise((resolve) => setTimeout(resolve, 0)),
      });
      show_class(loaded);
    } catch (error) {
      console.error(error);
      show_messages([say(language, "program_failed")]);
    } finally {
      progress_box.hidden = true;
      busy = false;
      // How many choices of files the page has answered: what a test waits for.
      messages.dataset.done = String(Number(messages.dataset.done ?? 0) + 1);
    }
  }

  /** @param {LoadedClass} found */
  function show_class(found) {
    const students = new Set(found.rows.map((row) => row.identity)).size;
    const lines = found.file_errors.map(({ file, key }) => say(language, /** @type {WordKey} */ (`file_${key}`), { file }));
    if (found.files_read.length > 0) lines.push(say(language, "done", { attempts: found.rows.length, students, files: found.files_read.join(", ") }));
    show_messages(lines);
    element("results").hidden = found.rows.length === 0 && found.absent.length === 0;
    show_attempts(found);
    show_summary(found);
    show_problems(found);
    const absent = element("absent");
    absent.replaceChildren(...found.absent.map((student) => make("li", student.student)));
    element("absent-section").hidden = found.absent.length === 0;
    element("figures").replaceChildren(...class_figures(found, language));
    const link = /** @type {HTMLAnchorElement} */ (element("csv"));
    link.href = "data:text/csv;charset=utf-8," + encodeURIComponent(csv_text(found.rows));
  }

  /** @param {LoadedClass} found */
  function show_attempts(found) {
    const table = element("attempts");
    const head = make("tr");
    for (const column of columns) {
      const direction = sort.key === column.key ? sort.direction : "none";
      const cell = make("th", "", { scope: "col", "aria-sort": direction });
      const button = make("button", column.heading(language), { type: "button", "data-sort": column.key });
      cell.append(button);
      head.append(cell);
    }
    const body = sorted_rows(found.rows, sort.key, sort.direction).map((row) => {
      const line = make("tr", "", row.best ? { class: "best" } : {});
      for (const column of columns) {
        const cell = column.key === "student" ? make("th", column.text(row, language), { scope: "row" }) : make("td", column.text(row, language));
        if (column.numeric) cell.classList.add("number");
        if (column.key === "attempt" && row.best) {
          cell.append(make("span", " ★", { "aria-hidden": "true" }), make("span", ` (${say(language, "best")})`, { class: "visually-hidden" }));
        }
        if (column.key === "diagnoses" && row.rad + row.grad > 0) cell.classList.add("diagnosed");
        if (column.key === "finished" && !row.finished) cell.classList.add("unfinished");
        if (row.problem !== "" || row.disagreements.length > 0) line.classList.add("problem");
        line.append(cell);
      }
      return line;
    });
    table.replaceChildren(make("caption", say(language, "attempts_caption")), make("thead"), make("tbody"));
    /** @type {HTMLElement} */ (table.querySelector("thead")).append(head);
    /** @type {HTMLElement} */ (table.querySelector("tbody")).append(...body);
  }

  /** @param {LoadedClass} found */
  function show_summary(found) {
    const table = element("summary");
    const headings = ["col_quantity", "col_asked", "col_first_try", "col_median", "col_rad", "col_grad", "col_other", "col_common"];
    const head = make("tr");
    for (const key of headings) head.append(make("th", say(language, /** @type {WordKey} */ (key)), { scope: "col" }));
    const percent = new Intl.NumberFormat(language, { style: "percent", maximumFractionDigits: 0 });
    const number = new Intl.NumberFormat(language, { maximumFractionDigits: 1 });
    const lines = found.summary.map((s) => {
      const line = make("tr");
      line.append(make("th", s.quantity, { scope: "row" }));
      const cells = [
        String(s.asked),
        s.first_try_share === null ? "" : percent.format(s.first_try_share),
        s.median_tries === null ? "" : number.format(s.median_tries),
        String(s.rad),
        String(s.grad),
        String(s.other),
      ];
      for (const text of cells) line.append(make("td", text, { class: "number" }));
      const common = s.common_wrong.map(({ entry, count }) => say(language, "times", { entry, count })).join(", ");
      line.append(make("td", common || say(language, "none")));
      return line;
    });
    const thead = make("thead");
    thead.append(head);
    const tbody = make("tbody");
    tbody.append(...lines);
    table.replaceChildren(make("caption", say(language, "summary_caption")), thead, tbody);
  }

  /** @param {LoadedClass} found */
  function show_problems(found) {
    const items = found.rows.flatMap((row) => {
      const about = { student: row.student, attempt: row.attempt, file: row.source, line: row.line };
      const said = row.problem === "" ? [] : [say(language, "problem_entry", { ...about, entry: row.problem })];
      for (const d of row.disagreements) {
        const key = d.what === "question" ? "problem_question" : "problem_result";
        said.push(say(language, key, { ...about, n: d.n, report: d.report, program: d.program }));
      }
      return said;
    });
    element("problems").replaceChildren(...items.map((text) => make("li", text)));
    element("problems-section").hidden = items.length === 0;
  }

  files_input.addEventListener("change", () => {
    if (files_input.files !== null) void take(files_input.files).then(() => (files_input.value = ""));
  });
  drop.addEventListener("dragover", (event) => {
    event.preventDefault();
    drop.classList.add("over");
  });
  drop.addEventListener("dragleave", () => drop.classList.remove("over"));
  drop.addEventListener("drop", (event) => {
    event.preventDefault();
    drop.classList.remove("over");
    if (event.dataTransfer !== null) void take(event.dataTransfer.files);
  });
  element("attempts").addEventListener("click", (event) => {
    const button = /** @type {HTMLElement} */ (event.target).closest("button[data-sort]");
    if (button === null || loaded === null) return;
    const key = /** @type {string} */ (button.getAttribute("data-sort"));
    sort = { key, direction: sort.key === key && sort.direction === "ascending" ? "descending" : "ascending" };
    show_attempts(loaded);
    /** @type {HTMLElement | null} */ (element("attempts").querySelector(`button[data-sort="${key}"]`))?.focus();
  });
  for (const code of languages) {
    element(`lang-${code}`).addEventListener("click", () => {
      language = code;
      show_words();
    });
  }
  element("print").addEventListener("click", () => print());
  show_words();
}
