// The class view's page: files chosen or dropped, the progress while the attempts are
// replayed, the tables, the figures, the CSV link and the language. The work is load.js's
// and the tables are tables.js's; this module binds them to the page's elements.
import { load_class } from "./load.js";
import { limits, most_bytes } from "./sheet.js";
import { csv_text } from "./class_table.js";
import { attempt_line, attempts_table_parts, make, mark_sorted, problem_sentences, summary_table_parts } from "./tables.js";
import { sorted_rows } from "./columns.js";
import { class_figures } from "./class_figures.js";
import { languages } from "../languages.js";
import { say } from "./words.js";

/** @typedef {import("./load.js").LoadedClass} LoadedClass */
/** @typedef {import("./words.js").WordKey} WordKey */
/**
 * @typedef {object} Setting
 * @property {import("./sheet.js").Libraries} libraries
 * @property {() => import("./replay.js").Start} starter
 * @property {ReadonlySet<string>} quantity_ids
 */

// The attempts' rows are drawn this many a frame: the browser's style and layout of a
// class's 600 rows at once would stop the page for about half a second.
const rows_per_frame = 40;

/** @returns {Promise<void>} after the next frame has been drawn */
const next_frame = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

/**
 * @param {string} id
 * @returns {HTMLElement}
 */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));

/** @param {Setting} setting */
export function run_class_view(setting) {
  const requested = new URLSearchParams(location.search).get("lang");
  let language = languages.find((code) => code === requested) ?? languages[0];
  /** @type {LoadedClass | null} */
  let loaded = null;
  /** @type {import("./tables.js").Sort} */
  let sort = { key: "student", direction: "ascending" };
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
    if (loaded !== null) {
      show_class(loaded);
      void show_details(loaded);
    }
  }

  /** @param {string[]} lines */
  function show_messages(lines) {
    messages.replaceChildren(...lines.map((line) => make("p", line)));
  }

  /** @type {File[] | null} */
  let waiting = null;

  /** @param {FileList | File[]} chosen */
  async function take(chosen) {
    if (chosen.length === 0) return;
    // Files given while others are read are taken next (the last given), not dropped unseen.
    if (busy) {
      waiting = [...chosen];
      return;
    }
    busy = true;
    progress.value = 0;
    // Up at once, seen only after half a second (classview.css): a short check shows no bar,
    // and a long one shows it even while the page is busy drawing the tables.
    progress_box.hidden = false;
    show_messages([say(language, "working") + "…"]);
    try {
      // A file over the limit is read no further than to know it is.
      const files = await Promise.all([...chosen].map((file) => file.slice(0, most_bytes + 1).arrayBuffer().then(
        (buffer) => ({ name: file.name, bytes: new Uint8Array(buffer) }),
        () => ({ name: file.name, bytes: null }))));
      loaded = await load_class(files, {
        libraries: setting.libraries,
        start: setting.starter(),
        quantity_ids: setting.quantity_ids,
        progress(done, total) {
          progress.max = Math.max(total, 1);
          progress.value = done;
        },
        pause: () => new Promise((resolve) => setTimeout(resolve, 0)),
      });
      show_messages_of(loaded);
      await show_attempts(loaded);
      await next_frame();
      await show_details(loaded);
    } catch (error) {
      console.error(error);
      show_messages([say(language, "program_failed")]);
    } finally {
      progress_box.hidden = true;
      busy = false;
      // How many choices of files the page has answered: what a test waits for.
      messages.dataset.done = String(Number(messages.dataset.done ?? 0) + 1);
      const next = waiting;
      waiting = null;
      if (next !== null) void take(next);
    }
  }

  /** @param {LoadedClass} found */
  function show_class(found) {
    show_messages_of(found);
    void show_attempts(found);
  }

  /** @param {LoadedClass} found */
  function show_messages_of(found) {
    const students = new Set(found.rows.map((row) => row.identity)).size;
    const lines = found.file_errors.map(({ file, key }) => say(language, /** @type {WordKey} */ (`file_${key}`), { file, ...limits }));
    if (found.files_read.length > 0) lines.push(say(language, "done", { attempts: found.rows.length, students, files: found.files_read.join(", ") }));
    show_messages(lines);
    element("results").hidden = found.rows.length === 0 && found.absent.length === 0;
  }

  // What follows the attempts' table: the summary, what to look into, the absent, the
  // CSV file, and a frame later the figures.
  /** @param {LoadedClass} found */
  async function show_details(found) {
    element("summary").replaceChildren(...summary_table_parts(found, language));
    const problems = problem_sentences(found, language);
    element("problems").replaceChildren(...problems.map((text) => make("li", text)));
    element("problems-section").hidden = problems.length === 0;
    const absent = element("absent");
    absent.replaceChildren(...found.absent.map((student) => make("li", student.student)));
    element("absent-section").hidden = found.absent.length === 0;
    // A Blob's address, not the text in a data: one, which browsers cut at a length a large
    // class passes; the file it replaces is let go.
    const link = /** @type {HTMLAnchorElement} */ (element("csv"));
    if (link.href.startsWith("blob:")) URL.revokeObjectURL(link.href);
    link.href = URL.createObjectURL(new Blob([csv_text(found.rows)], { type: "text/csv;charset=utf-8" }));
    await next_frame();
    element("figures").replaceChildren(...class_figures(found, language));
  }

  // How many drawings of the rows have begun: a later one (a sort, the other language)
  // stops an earlier one.
  let drawings = 0;

  /** @param {LoadedClass} found */
  function show_attempts(found) {
    element("attempts").replaceChildren(...attempts_table_parts(language, sort));
    return draw_rows(found);
  }

  /**
   * The attempts' rows, sorted, a few at a time; the table busy until all are in (they all
   * are in the end: for a screen reader, a search, the print).
   * @param {LoadedClass} found
   */
  async function draw_rows(found) {
    const drawing = ++drawings;
    const table = element("attempts");
    const rows = sorted_rows(found.rows, sort.key, sort.direction);
    const body = make("tbody");
    table.querySelector("tbody")?.replaceWith(body);
    table.setAttribute("aria-busy", "true");
    for (let at = 0; at < rows.length; at += rows_per_frame) {
      if (at > 0) await next_frame();
      if (drawing !== drawings) return;
      body.append(...rows.slice(at, at + rows_per_frame).map((row) => attempt_line(row, language)));
    }
    table.setAttribute("aria-busy", "false");
  }

  files_input.addEventListener("change", () => {
    if (files_input.files !== null) void take(files_input.files).then(() => (files_input.value = ""));
  });
  // Files dropped anywhere on the page are taken: the browser would otherwise open a file
  // dropped beside the zone in place of the page.
  document.addEventListener("dragover", (event) => {
    event.preventDefault();
    drop.classList.add("over");
  });
  document.addEventListener("dragleave", (event) => {
    if (event.relatedTarget === null) drop.classList.remove("over");
  });
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    drop.classList.remove("over");
    if (event.dataTransfer !== null) void take(event.dataTransfer.files);
  });
  element("attempts").addEventListener("click", (event) => {
    const button = /** @type {HTMLElement} */ (event.target).closest("button[data-sort]");
    if (button === null || loaded === null) return;
    const key = /** @type {string} */ (button.getAttribute("data-sort"));
    sort = { key, direction: sort.key === key && sort.direction === "ascending" ? "descending" : "ascending" };
    mark_sorted(/** @type {Element} */ (element("attempts").querySelector("thead")), sort);
    void draw_rows(loaded);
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
