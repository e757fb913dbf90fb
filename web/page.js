// The page around the program: the transcript, the entry field, the status line, the
// closing key, the languages, the progress and the figures. The program's run is in
// run.js; where the lines are kept, and who else hears of the run, is the platform's
// (tab_platform.js, or the course platform's scorm.js), given to run_page().
import { draw_figures } from "./figures.js";
import { run_program } from "./program.js";
import { as_typed } from "./pasted.js";
import { Progress } from "./progress.js";
import { Run, is_accepted } from "./run.js";
import { language_of, languages, words } from "./words.js";

/** @typedef {import("./run.js").ProgramEvent} ProgramEvent */
/** @typedef {import("./words.js").Language} Language */
/** @typedef {import("./words.js").Word} Word */

// The page and its platform meet here: run_page(make_platform) hands the platform a page,
// and the platform answers with the methods below (tab_platform.js, scorm.js).
/**
 * What the page offers its platform.
 * @typedef {object} PlatformPage
 * @property {(key: Word | null) => void} notice a standing notice in the status line, or none
 */
/**
 * The run as the platform keeps it, after each submitted line.
 * @typedef {object} Snapshot
 * @property {string[]} lines every line handed to the program, in order
 * @property {string[]} accepted each quantity's accepted entry, in order: alone, they replay the same run
 * @property {string} quantity the quantity being asked, or ""
 */
/**
 * @typedef {object} Platform
 * @property {() => {lines: string[], shortened: boolean} | null} kept the lines to type again on opening
 * @property {(run: Snapshot) => void} keep
 * @property {(record: ProgramEvent, replaying: boolean) => void} report each event the program reports
 * @property {() => void} forget the student starts over
 * @property {(exit_status: number) => void} ended the program has ended
 */
/** @typedef {(page: PlatformPage) => Platform} MakePlatform */

/** @typedef {"running" | "entry" | "key" | "ended" | "failed"} ScreenState */

/** @param {MakePlatform} make_platform */
export function run_page(make_platform) {
  /** @type {(id: string) => HTMLElement} */
  const element = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
  const entry = /** @type {HTMLInputElement} */ (element("entry"));
  const status = element("status");
  const screen = element("screen");
  const complaint = element("entry-complaint");
  const said = element("said"); // one sentence for a screen reader, not shown

  // What the page knows and shows of the run in progress. A new run (start over, another
  // language, a restore) replaces `run` and starts most of it afresh (see start).
  const state = {
    log: element("log"), // replaced whole by a run typed again (see show_output)
    language: language_of(new URLSearchParams(location.search).get("lang")),
    /** @type {Word | null} the platform's standing notice */
    notice: null,
    /** @type {Run} */
    run: /** @type {any} */ (null),
    kept_count: 0,
    /** @type {string | null} the quantity being asked */
    asked: null,
    key_since: 0, // when the closing prompt was shown
    focus_when_asked: false,
    /** @type {Word | null} */
    restored_notice: null,
    quietly: false, // the next output shown is the run typed again, not news
    switched: false, // the run was started in another language
    // The page opens with the program's opening already shown, made when the page was put
    // together, and the entry takes lines at once. The program, once started, writes its
    // opening again: `ahead` is the text shown that it has not written yet, checked against
    // what it writes; where the two part (another build), the program's own text is shown.
    // Lines typed before the program is ready (`early`) are shown at once and handed to it,
    // in order, at its first questions.
    ahead: "",
    /** @type {string[] | null} */
    early: null,
    written: "", // all the program has written while `ahead` is not yet matched
    shown: "", // written, not shown yet (see show_output)
    scroll_planned: false,
  };

  const progress = new Progress(element("progress"), element("progress-count"), element("progress-fill"), words[state.language]);

  // The status line: a message, and the platform's standing notice after it.
  /** @param {Word | null} key */
  function say(key) {
    status.dataset.key = key ?? "";
    const texts = words[state.language];
    const standing = state.notice && state.notice !== key ? texts[state.notice] : "";
    status.textContent = [key ? texts[key] : "", standing].filter(Boolean).join(" ");
  }
  const status_key = () => /** @type {Word | ""} */ (status.dataset.key ?? "") || null;

  const platform = make_platform({
    notice(key) {
      if (state.notice === key) return;
      state.notice = key;
      say(status_key());
    },
  });

  /** @param {ScreenState} shown */
  const set_state = (shown) => (screen.dataset.state = shown);

  // Output is gathered and shown once the program waits, as one text node with one scroll:
  // a line of many numbers must not lay the page out once per number.
  // The log is a live region: a screen reader reads what is added to it. What a run typed
  // again from the kept lines writes (a restore, another language) is not news: it goes
  // into a fresh log that takes the old one's place at once, so nothing is added to a
  // region anyone follows, and only what comes after is added, and heard, line by line.
  function show_output() {
    if (state.ahead !== "" && state.shown !== "") {
      state.written += state.shown;
      if (state.ahead.startsWith(state.shown) || state.shown.startsWith(state.ahead)) {
        const rest = state.shown.slice(state.ahead.length);
        state.ahead = state.ahead.slice(state.shown.length);
        state.shown = rest;
      } else {
        state.ahead = "";
        state.shown = state.written;
        state.quietly = true;
      }
      if (state.ahead === "") state.written = "";
    }
    if (state.shown === "") return;
    if (state.quietly) {
      state.quietly = false;
      const fresh = /** @type {HTMLElement} */ (state.log.cloneNode(false));
      fresh.append(state.shown);
      state.log.replaceWith(fresh);
      state.log = fresh;
    } else {
      state.log.append(state.shown);
    }
    state.shown = "";
    scroll_soon();
  }

  // The scroll lays the page out: once per frame, after the text is in.
  function scroll_soon() {
    if (state.scroll_planned) return;
    state.scroll_planned = true;
    requestAnimationFrame(() => {
      state.scroll_planned = false;
      if (!entry.disabled) entry.scrollIntoView({ block: "nearest" });
    });
  }

  function keep() {
    const run = state.run;
    if (run.replaying || run.lines.length === state.kept_count) return;
    state.kept_count = run.lines.length;
    // Each quantity is accepted once, in order: its entries alone replay the same run.
    platform.keep({ lines: run.lines, accepted: [...run.accepted.values()], quantity: state.asked ?? "" });
  }

  // --- What the program reports ---

  /** @type {import("./run.js").RunView} */
  const view = {
    output(text) {
      state.shown += text;
    },
    running() {
      set_state("running");
    },
    waiting_for_line(resumed) {
      const early = state.early?.shift();
      if (early !== undefined) {
        state.run.submit(early);
        show_output();
        return;
      }
      state.early = null;
      if (resumed && state.restored_notice) say(state.restored_notice);
      show_output();
      // In another language: the one thing said is where the run goes on.
      if (state.switched) {
        state.switched = false;
        said.textContent = words[state.language].switched.replace("{question}", entry.getAttribute("aria-label") ?? "");
      }
      set_state("entry");
      keep();
      if (state.focus_when_asked) {
        state.focus_when_asked = false;
        requestAnimationFrame(() => entry.focus({ preventScroll: true }));
      }
    },
    waiting_for_key() {
      keep();
      show_output();
      entry.value = "";
      state.key_since = performance.now();
      set_state("key");
      say("closing");
    },
    event(record, replaying) {
      if (record.kind === "began") progress.begin(record.quantities);
      if (record.kind === "asked") on_asked(record);
      if (record.kind === "refused") on_refused(record);
      if (is_accepted(record)) on_accepted(record);
      if (record.kind === "completed") draw_figures(element("figures"), Object.fromEntries(state.run.accepted), state.language);
      platform.report(record, replaying);
    },
  };

  /** @param {import("./run.js").Asked} record */
  function on_asked(record) {
    state.asked = record.quantity;
    entry.setAttribute("aria-label", record.label);
    progress.set(record.quantity, "current");
  }

  // Asked again: the program's complaint describes the entry field until an entry passes.
  /** @param {import("./run.js").Refused} record */
  function on_refused(record) {
    complaint.textContent = record.complaint.trim();
    entry.setAttribute("aria-invalid", "true");
    entry.setAttribute("aria-describedby", "entry-complaint entry-hint");
  }

  /** @param {import("./run.js").Judged} record */
  function on_accepted(record) {
    complaint.textContent = "";
    entry.setAttribute("aria-invalid", "false");
    entry.setAttribute("aria-describedby", "entry-hint");
    progress.set(record.quantity, "accepted", record.entry);
  }

  // --- Starting the program ---

  // The program's script comes after the page's in the HTML, so that the page takes lines
  // while it loads: a run starts once it is there.
  const program_loaded = new Promise(/** @param {(value?: unknown) => void} resolve */ (resolve) => {
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", () => resolve(), { once: true });
    else resolve();
  });

  // `restored`: the notice for kept lines typed again on opening; `in_language`: the run
  // is the same one, started again in another language; `opening`: the program's opening
  // as the page already shows it.
  /**
   * @param {string[]} lines
   * @param {{restored?: Word | null, in_language?: boolean, opening?: string}} [how]
   */
  function start(lines, { restored = null, in_language = false, opening = "" } = {}) {
    state.run?.stop();
    const mine = new Run({ lines, language: state.language, view });
    state.run = mine;
    state.kept_count = lines.length;
    state.asked = null;
    state.restored_notice = restored;
    // Focus lays the page out: only in the frame after the first question is written.
    state.focus_when_asked = true;
    state.shown = "";
    // The shown transcript stays until the one typed again replaces it.
    state.quietly = in_language || lines.length > 0;
    state.switched = in_language;
    said.textContent = "";
    state.ahead = opening;
    state.early = opening === "" ? null : [];
    state.written = "";
    if (!state.quietly && opening === "") state.log.textContent = "";
    complaint.textContent = "";
    entry.value = "";
    entry.disabled = false;
    entry.removeAttribute("aria-hidden");
    entry.setAttribute("aria-invalid", "false");
    entry.setAttribute("aria-describedby", "entry-hint");
    element("figures").hidden = true;
    say(null);
    set_state("running");
    /** @param {unknown} error */
    const failed = (error) => {
      if (state.run !== mine || screen.dataset.state === "failed") return;
      console.error(`The program stopped: ${error}`);
      entry.disabled = true;
      set_state("failed");
      say("failed");
      status.focus();
    };
    program_loaded.then(() => run_program(mine, failed)).then((exit_status) => state.run === mine && ended(exit_status), failed);
  }

  /** @param {number} exit_status */
  function ended(exit_status) {
    show_output();
    entry.disabled = true;
    entry.setAttribute("aria-hidden", "true");
    set_state("ended");
    platform.ended(exit_status);
    say(exit_status === 0 ? "ended" : "ended_early");
    status.focus({ preventScroll: true });
    status.scrollIntoView({ block: "center" });
  }

  // --- The student's keys, taps and controls ---

  // Enter hands the line to the program and leaves it in the transcript, as a terminal
  // echoes it; several numbers on one line answer several questions. What was pasted with
  // it that nobody can see is left out first (pasted.js): the transcript shows the line
  // as the program received it.
  entry.addEventListener("keydown", (event) => {
    if (state.run.waiting_for_key || event.key !== "Enter" || event.isComposing) return;
    event.preventDefault();
    event.stopPropagation();
    const line = as_typed(entry.value);
    if (screen.dataset.state === "entry") {
      entry.value = "";
      state.run.submit(line);
      show_output();
    } else if (state.early !== null) {
      // The program is not ready yet: the line follows the opening already shown.
      entry.value = "";
      state.early.push(line);
      state.ahead += line + "\n";
      state.log.append(line + "\n");
      scroll_soon();
    }
    // Otherwise the program works on a line, or types the kept ones again: this one
    // waits in the field.
  });

  // The closing key: any key but a lone modifier or a shortcut (copy, print, another tab
  // stay the browser's), or a tap or click that selects nothing. Keys pressed before the
  // prompt was shown do not count.
  const modifiers = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "Fn"]);
  /** @param {KeyboardEvent | MouseEvent} event */
  function closing_key(event) {
    if (!state.run.waiting_for_key || event.timeStamp < state.key_since) return;
    // The buttons and the figures (their tables open with a click) are not the closing key.
    if (/** @type {Partial<Element> | null} */ (event.target)?.closest?.("button, #controls, #figures")) return;
    if (event.type === "keydown") {
      const key = /** @type {KeyboardEvent} */ (event);
      if (key.repeat || modifiers.has(key.key) || key.ctrlKey || key.metaKey || key.altKey) return;
    } else if (!document.getSelection()?.isCollapsed) {
      return;
    }
    event.preventDefault();
    set_state("running");
    state.run.press_key();
  }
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

  element("restart").addEventListener("click", () => {
    platform.forget();
    start([]);
  });

  function show_language() {
    const texts = words[state.language];
    document.documentElement.lang = state.language;
    document.title = texts.title;
    element("heading").textContent = texts.title;
    state.log.setAttribute("aria-label", texts.log);
    element("entry-hint").textContent = texts.hint;
    element("controls").setAttribute("aria-label", texts.controls);
    element("restart").textContent = texts.restart;
    element("progress-title").textContent = texts.progress;
    progress.relabel(texts);
    for (const code of languages) element(`lang-${code}`).setAttribute("aria-pressed", String(code === state.language));
    const key = status_key();
    if (key) say(key);
  }

  // Another language: the same run is typed again in it and goes on at the same question.
  for (const code of languages) {
    element(`lang-${code}`).addEventListener("click", () => {
      if (code === state.language) return;
      state.language = code;
      const address = new URL(location.href);
      address.searchParams.set("lang", code);
      history.replaceState(history.state, "", address);
      show_language();
      if (screen.dataset.state === "ended") start([]);
      else start([...state.run.lines, ...(state.early ?? [])], { in_language: true });
    });
  }

  // The page's HTML shows the opening in the default language, and keeps the others'.
  if (state.language !== languages[0]) {
    show_language();
    state.log.textContent = /** @type {HTMLTemplateElement} */ (element(`opening-${state.language}`)).content.textContent;
  }
  const kept = platform.kept();
  if (kept && kept.lines.length > 0) start(kept.lines, { restored: kept.shortened ? "shortened" : "restored" });
  else start([], { opening: state.log.textContent ?? "" });
}
