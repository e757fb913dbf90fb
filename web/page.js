// The page around the program: the transcript, the entry field, the status line, the
// closing key, the languages, the progress and the figures, as elements and listeners. What
// to show, keep, say and focus is decided by the page's model (page_model.js), without the
// DOM; the program's run is in run.js; where the lines are kept, and who else hears of the
// run, is the platform's (tab_platform.js, or the course platform's scorm.js), given to
// run_page().
import { draw_figures } from "./figures.js";
import { PageModel } from "./page_model.js";
import { run_program } from "./program.js";
import { as_typed } from "./pasted.js";
import { Progress } from "./progress.js";
import { is_accepted } from "./run.js";
import { language_of, languages } from "./languages.js";
import { words } from "./words.js";

/** @typedef {import("./page_model.js").MakePlatform} MakePlatform */
/** @typedef {import("./page_model.js").PageView} PageView */
/** @typedef {import("./run.js").ProgramEvent} ProgramEvent */
/** @typedef {import("./languages.js").Language} Language */

/** @type {(id: string) => HTMLElement} */
const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
const entry_element = () => /** @type {HTMLInputElement} */ (element("entry"));

/** @param {MakePlatform} make_platform */
export function run_page(make_platform) {
  const language = language_of(new URLSearchParams(location.search).get("lang"));
  const progress = new Progress(element("progress"), element("progress-count"), element("progress-fill"), words[language]);
  // The program's script comes after the page's in the HTML, so that the page takes lines
  // while it loads: a run starts once it is there.
  const program_loaded = new Promise(/** @param {(value?: unknown) => void} resolve */ (resolve) => {
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", () => resolve(), { once: true });
    else resolve();
  });
  const model = new PageModel({
    language,
    label: entry_element().getAttribute("aria-label") ?? "",
    view: page_view(progress),
    make_platform,
    launch: (run, failed) => program_loaded.then(() => run_program(run, failed)),
  });
  listen(model);
  // The page's HTML shows the opening in the default language, and keeps the others'.
  const log = element("log");
  if (language !== languages[0]) {
    show_language(language, progress);
    log.textContent = /** @type {HTMLTemplateElement} */ (element(`opening-${language}`)).content.textContent;
  }
  model.open(log.textContent ?? "");
}

// What the model decides, done to the elements.
/**
 * @param {Progress} progress
 * @returns {PageView}
 */
function page_view(progress) {
  const entry = entry_element();
  const status = element("status");
  const screen = element("screen");
  const complaint = element("entry-complaint");
  const said = element("said"); // one sentence for a screen reader, not shown
  let log = element("log"); // replaced whole by a run typed again (see replace)

  // The scroll lays the page out: once per frame, after the text is in.
  let scroll_planned = false;
  function scroll_soon() {
    if (scroll_planned) return;
    scroll_planned = true;
    requestAnimationFrame(() => {
      scroll_planned = false;
      if (!entry.disabled) entry.scrollIntoView({ block: "nearest" });
    });
  }

  return {
    show_state: (shown) => (screen.dataset.state = shown),
    show_status(key, text) {
      status.dataset.key = key ?? "";
      status.textContent = text;
    },
    // Output is shown as one text node with one scroll.
    append(text) {
      log.append(text);
      scroll_soon();
    },
    replace(text) {
      const fresh = /** @type {HTMLElement} */ (log.cloneNode(false));
      fresh.append(text);
      log.replaceWith(fresh);
      log = fresh;
      scroll_soon();
    },
    clear: () => (log.textContent = ""),
    say: (sentence) => (said.textContent = sentence),
    open_entry() {
      complaint.textContent = "";
      entry.value = "";
      entry.disabled = false;
      entry.removeAttribute("aria-hidden");
      entry.setAttribute("aria-invalid", "false");
      entry.setAttribute("aria-describedby", "entry-hint");
      element("figures").hidden = true;
    },
    clear_entry: () => (entry.value = ""),
    close_entry(hidden) {
      entry.disabled = true;
      if (hidden) entry.setAttribute("aria-hidden", "true");
    },
    focus_entry: () => requestAnimationFrame(() => entry.focus({ preventScroll: true })),
    focus_status(centred) {
      if (!centred) return status.focus();
      status.focus({ preventScroll: true });
      status.scrollIntoView({ block: "center" });
    },
    event: (record) => show_event(record, progress),
    figures: (accepted, language) => draw_figures(element("figures"), accepted, language),
    language(language) {
      const address = new URL(location.href);
      address.searchParams.set("lang", language);
      history.replaceState(history.state, "", address);
      show_language(language, progress);
    },
  };
}

// What the program reports, on the entry and the progress.
/**
 * @param {ProgramEvent} record
 * @param {Progress} progress
 */
function show_event(record, progress) {
  const entry = entry_element();
  const complaint = element("entry-complaint");
  if (record.kind === "began") progress.begin(record.quantities);
  if (record.kind === "asked") {
    entry.setAttribute("aria-label", record.label);
    progress.set(record.quantity, "current");
  }
  // Asked again: the program's complaint describes the entry field until an entry passes.
  if (record.kind === "refused") {
    complaint.textContent = record.complaint.trim();
    entry.setAttribute("aria-invalid", "true");
    entry.setAttribute("aria-describedby", "entry-complaint entry-hint");
  }
  if (is_accepted(record)) {
    complaint.textContent = "";
    entry.setAttribute("aria-invalid", "false");
    entry.setAttribute("aria-describedby", "entry-hint");
    progress.set(record.quantity, "accepted", record.entry);
  }
}

// The page's own words in `language`.
/**
 * @param {Language} language
 * @param {Progress} progress
 */
function show_language(language, progress) {
  const texts = words[language];
  document.documentElement.lang = language;
  document.title = texts.title;
  element("heading").textContent = texts.title;
  element("log").setAttribute("aria-label", texts.log);
  element("entry-hint").textContent = texts.hint;
  element("controls").setAttribute("aria-label", texts.controls);
  element("restart").textContent = texts.restart;
  element("progress-title").textContent = texts.progress;
  progress.relabel(texts);
  for (const code of languages) element(`lang-${code}`).setAttribute("aria-pressed", String(code === language));
}

// --- The student's keys, taps and controls ---

/** @param {PageModel} model */
function listen(model) {
  const entry = entry_element();
  // Enter hands the line to the program and leaves it in the transcript, as a terminal
  // echoes it; several numbers on one line answer several questions. What was pasted with
  // it that nobody can see is left out first (pasted.js): the transcript shows the line
  // as the program received it.
  entry.addEventListener("keydown", (event) => {
    if (model.waiting_for_key || event.key !== "Enter" || event.isComposing) return;
    event.preventDefault();
    event.stopPropagation();
    model.typed(as_typed(entry.value));
  });

  const closing_key = closing_key_listener(model);
  document.addEventListener("keydown", closing_key);
  document.addEventListener("click", closing_key);

  // A click on the page brings the focus back to the entry, unless it selected some text.
  document.addEventListener("click", (event) => {
    const target = /** @type {Element} */ (event.target);
    if (entry.disabled || target.closest("button, #figures") || !document.getSelection()?.isCollapsed) return;
    entry.focus({ preventScroll: true });
  });

  // The on-screen keyboard shrinks the visible part of the page: keep the entry in it.
  window.visualViewport?.addEventListener("resize", () => {
    if (document.activeElement === entry) entry.scrollIntoView({ block: "nearest" });
  });

  element("restart").addEventListener("click", () => model.restart());
  for (const code of languages) element(`lang-${code}`).addEventListener("click", () => model.switch_language(code));
}

// The closing key: any key but a lone modifier or a shortcut (copy, print, another tab
// stay the browser's), or a tap or click that selects nothing. Keys pressed before the
// prompt was shown do not count (the model knows when it was).
const modifiers = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "Fn"]);
/** @param {PageModel} model */
function closing_key_listener(model) {
  /** @param {KeyboardEvent | MouseEvent} event */
  return (event) => {
    if (!model.takes_key(event.timeStamp)) return;
    // The buttons and the figures (their tables open with a click) are not the closing key.
    if (/** @type {Partial<Element> | null} */ (event.target)?.closest?.("button, #controls, #figures")) return;
    if (event.type === "keydown") {
      const key = /** @type {KeyboardEvent} */ (event);
      if (key.repeat || modifiers.has(key.key) || key.ctrlKey || key.metaKey || key.altKey) return;
    } else if (!document.getSelection()?.isCollapsed) {
      return;
    }
    event.preventDefault();
    model.press_key();
  };
}
