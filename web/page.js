// The page around the program: the transcript, the entry field, the status line, the
// closing key, the languages, the progress and the figures. The program's run is in
// run.js; where the lines are kept, and who else hears of the run, is the platform's
// (tab_platform.js, or the course platform's scorm.js), given to run_page().
import { draw_figures } from "./figures.js";
import { run_program } from "./program.js";
import { as_typed } from "./pasted.js";
import { Progress } from "./progress.js";
import { Run } from "./run.js";
import { words } from "./words.js";

export function run_page(make_platform) {
  const element = (id) => document.getElementById(id);
  let log = element("log"); // replaced whole by a run typed again (see show_output)
  const entry = element("entry");
  const status = element("status");
  const screen = element("screen");
  const complaint = element("entry-complaint");
  const said = element("said"); // one sentence for a screen reader, not shown

  let language = new URLSearchParams(location.search).get("lang") === "en" ? "en" : "pl";
  const progress = new Progress(element("progress"), element("progress-count"), element("progress-fill"), words[language]);

  // The status line: a message, and the platform's standing notice after it.
  let notice = null;
  function say(key) {
    status.dataset.key = key ?? "";
    const standing = notice && notice !== key ? words[language][notice] : "";
    status.textContent = [key ? words[language][key] : "", standing].filter(Boolean).join(" ");
  }

  const platform = make_platform({
    notice(key) {
      if (notice === key) return;
      notice = key;
      say(status.dataset.key || null);
    },
  });

  // The run in progress. A new run (start over, another language, a restore) replaces it.
  let run = null;
  let kept_count = 0;
  let asked = null; // the quantity being asked
  let key_since = 0; // when the closing prompt was shown
  let focus_when_asked = false;
  let restored_notice = null;
  let quietly = false; // the next output shown is the run typed again, not news
  let switched = false; // the run was started in another language
  // The page opens with the program's opening already shown, made when the page was put
  // together, and the entry takes lines at once. The program, once started, writes its
  // opening again: `ahead` is the text shown that it has not written yet, checked against
  // what it writes; where the two part (another build), the program's own text is shown.
  // Lines typed before the program is ready (`early`) are shown at once and handed to it,
  // in order, at its first questions.
  let ahead = "";
  let early = null;
  let written = ""; // all the program has written while `ahead` is not yet matched

  const set_state = (state) => (screen.dataset.state = state);

  // Output is gathered and shown once the program waits, as one text node with one scroll:
  // a line of many numbers must not lay the page out once per number.
  // The log is a live region: a screen reader reads what is added to it. What a run typed
  // again from the kept lines writes (a restore, another language) is not news: it goes
  // into a fresh log that takes the old one's place at once, so nothing is added to a
  // region anyone follows, and only what comes after is added, and heard, line by line.
  let shown = "";
  function show_output() {
    if (ahead !== "" && shown !== "") {
      written += shown;
      if (ahead.startsWith(shown) || shown.startsWith(ahead)) {
        const rest = shown.slice(ahead.length);
        ahead = ahead.slice(shown.length);
        shown = rest;
      } else {
        ahead = "";
        shown = written;
        quietly = true;
      }
      if (ahead === "") written = "";
    }
    if (shown === "") return;
    if (quietly) {
      quietly = false;
      const fresh = log.cloneNode(false);
      fresh.append(shown);
      log.replaceWith(fresh);
      log = fresh;
    } else {
      log.append(shown);
    }
    shown = "";
    scroll_soon();
  }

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

  function keep() {
    if (run.replaying || run.lines.length === kept_count) return;
    kept_count = run.lines.length;
    // Each quantity is accepted once, in order: its entries alone replay the same run.
    platform.keep({ lines: run.lines, accepted: [...run.accepted.values()], quantity: asked ?? "" });
  }

  // --- What the program reports ---

  const view = {
    output(text) {
      shown += text;
    },
    running() {
      set_state("running");
    },
    waiting_for_line(resumed) {
      if (early?.length > 0) {
        run.submit(early.shift());
        show_output();
        return;
      }
      early = null;
      if (resumed && restored_notice) say(restored_notice);
      show_output();
      // In another language: the one thing said is where the run goes on.
      if (switched) {
        switched = false;
        said.textContent = words[language].switched.replace("{question}", entry.getAttribute("aria-label"));
      }
      set_state("entry");
      keep();
      if (focus_when_asked) {
        focus_when_asked = false;
        requestAnimationFrame(() => entry.focus({ preventScroll: true }));
      }
    },
    waiting_for_key() {
      keep();
      show_output();
      entry.value = "";
      key_since = performance.now();
      set_state("key");
      say("closing");
    },
    event(record, replaying) {
      if (record.kind === "began") progress.begin(record.quantities);
      if (record.kind === "asked") on_asked(record);
      if (record.kind === "refused") on_refused(record);
      if (record.kind === "judged" && record.verdict !== "wrong") on_accepted(record);
      if (record.kind === "completed") draw_figures(element("figures"), Object.fromEntries(run.accepted), language);
      platform.report(record, replaying);
    },
  };

  function on_asked(record) {
    asked = record.quantity;
    entry.setAttribute("aria-label", record.label);
    progress.set(record.quantity, "current");
  }

  // Asked again: the program's complaint describes the entry field until an entry passes.
  function on_refused(record) {
    complaint.textContent = record.complaint.trim();
    entry.setAttribute("aria-invalid", "true");
    entry.setAttribute("aria-describedby", "entry-complaint entry-hint");
  }

  function on_accepted(record) {
    complaint.textContent = "";
    entry.setAttribute("aria-invalid", "false");
    entry.setAttribute("aria-describedby", "entry-hint");
    progress.set(record.quantity, "accepted", record.entry);
  }

  // --- Starting the program ---

  // The program's script comes after the page's in the HTML, so that the page takes lines
  // while it loads: a run starts once it is there.
  const program_loaded = new Promise((resolve) => {
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", resolve, { once: true });
    else resolve();
  });

  // `restored`: the notice for kept lines typed again on opening; `in_language`: the run
  // is the same one, started again in another language; `opening`: the program's opening
  // as the page already shows it.
  function start(lines, { restored = null, in_language = false, opening = "" } = {}) {
    run?.stop();
    const mine = new Run({ lines, language, view });
    run = mine;
    kept_count = lines.length;
    asked = null;
    restored_notice = restored;
    // Focus lays the page out: only in the frame after the first question is written.
    focus_when_asked = true;
    shown = "";
    // The shown transcript stays until the one typed again replaces it.
    quietly = in_language || lines.length > 0;
    switched = in_language;
    said.textContent = "";
    ahead = opening;
    early = opening === "" ? null : [];
    written = "";
    if (!quietly && opening === "") log.textContent = "";
    complaint.textContent = "";
    entry.value = "";
    entry.disabled = false;
    entry.removeAttribute("aria-hidden");
    entry.setAttribute("aria-invalid", "false");
    entry.setAttribute("aria-describedby", "entry-hint");
    element("figures").hidden = true;
    say(null);
    set_state("running");
    const failed = (error) => {
      if (run !== mine || screen.dataset.state === "failed") return;
      console.error(`The program stopped: ${error}`);
      entry.disabled = true;
      set_state("failed");
      say("failed");
      status.focus();
    };
    program_loaded.then(() => run_program(mine, failed)).then((exit_status) => run === mine && ended(exit_status), failed);
  }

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
    if (run.waiting_for_key || event.key !== "Enter" || event.isComposing) return;
    event.preventDefault();
    event.stopPropagation();
    const line = as_typed(entry.value);
    if (screen.dataset.state === "entry") {
      entry.value = "";
      run.submit(line);
      show_output();
    } else if (early !== null) {
      // The program is not ready yet: the line follows the opening already shown.
      entry.value = "";
      early.push(line);
      ahead += line + "\n";
      log.append(line + "\n");
      scroll_soon();
    }
    // Otherwise the program works on a line, or types the kept ones again: this one
    // waits in the field.
  });

  // The closing key: any key but a lone modifier or a shortcut (copy, print, another tab
  // stay the browser's), or a tap or click that selects nothing. Keys pressed before the
  // prompt was shown do not count.
  const modifiers = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "Fn"]);
  function closing_key(event) {
    if (!run.waiting_for_key || event.timeStamp < key_since) return;
    // The buttons and the figures (their tables open with a click) are not the closing key.
    if (event.target.closest?.("button, #controls, #figures")) return;
    if (event.type === "keydown") {
      if (event.repeat || modifiers.has(event.key) || event.ctrlKey || event.metaKey || event.altKey) return;
    } else if (!document.getSelection().isCollapsed) {
      return;
    }
    event.preventDefault();
    set_state("running");
    run.press_key();
  }
  document.addEventListener("keydown", closing_key);
  document.addEventListener("click", closing_key);

  // A click on the page brings the focus back to the entry, unless it selected some text.
  document.addEventListener("click", (event) => {
    if (entry.disabled || event.target.closest("button, #figures") || !document.getSelection().isCollapsed) return;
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
    const texts = words[language];
    document.documentElement.lang = language;
    document.title = texts.title;
    element("heading").textContent = texts.title;
    log.setAttribute("aria-label", texts.log);
    element("entry-hint").textContent = texts.hint;
    element("controls").setAttribute("aria-label", texts.controls);
    element("restart").textContent = texts.restart;
    element("progress-title").textContent = texts.progress;
    progress.relabel(texts);
    for (const code of ["pl", "en"]) element(`lang-${code}`).setAttribute("aria-pressed", String(code === language));
    if (status.dataset.key) say(status.dataset.key);
  }

  // Another language: the same run is typed again in it and goes on at the same question.
  for (const code of ["pl", "en"]) {
    element(`lang-${code}`).addEventListener("click", () => {
      if (code === language) return;
      language = code;
      const address = new URL(location.href);
      address.searchParams.set("lang", code);
      history.replaceState(history.state, "", address);
      show_language();
      if (screen.dataset.state === "ended") start([]);
      else start([...run.lines, ...(early ?? [])], { in_language: true });
    });
  }

  if (language !== "pl") {
    show_language();
    log.textContent = element(`opening-${language}`).content.textContent;
  }
  const kept = platform.kept();
  if (kept && kept.lines.length > 0) start(kept.lines, { restored: kept.shortened ? "shortened" : "restored" });
  else start([], { opening: log.textContent });
}
