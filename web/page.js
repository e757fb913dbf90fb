// The page side of the browser edition: shows what the program writes, hands it the
// student's typed lines, and ends the run at a key press after the closing prompt.
// The program (c2_program, above) calls the functions of `page` in start() and tells what
// happens through event(): a question asked, an entry judged, the exercise completed.
//
// The program is deterministic, so a run is restored by typing its lines again: after a
// reload (the lines are kept in sessionStorage, or on the course platform), and when the
// student switches the language. A platform script inlined after this one (scorm.js) may
// set window.c2_page_hooks.platform to keep the lines and report elsewhere.
"use strict";

(function () {
  const element = (id) => document.getElementById(id);
  const log = element("log");
  const entry = element("entry");
  const status = element("status");
  const screen = element("screen");
  const complaint = element("entry-complaint");

  // The page's own words; the program's are in its catalogue.
  const words = {
    pl: {
      title: "Sprawdzian obliczeń – ćwiczenie nr 2, Rentgenografia",
      log: "Przebieg sprawdzianu",
      hint: "liczba z kropką dziesiętną, Enter zatwierdza",
      controls: "Język i przebieg",
      restart: "Zacznij od nowa",
      progress: "Postęp",
      waiting: "czeka",
      current: "teraz",
      accepted: "przyjęto",
      restored: "Przywrócono Twoją dotychczasową pracę.",
      shortened: "Przywrócono Twoją pracę; przebieg skrócono do przyjętych odpowiedzi.",
      not_saved: "Postęp nie jest zapisywany na platformie: jeśli wyjdziesz, zaczniesz od nowa.",
      closing: "Naciśnij dowolny klawisz lub dotknij ekranu, aby zamknąć program.",
      ended: "Program zakończył pracę. Aby sprawdzić obliczenia jeszcze raz, wybierz „Zacznij od nowa” albo odśwież stronę.",
      ended_early: "Program zakończył pracę z błędem. Wybierz „Zacznij od nowa” albo odśwież stronę.",
      failed: "Wystąpił błąd i program nie działa. Odśwież stronę, aby spróbować jeszcze raz.",
    },
    en: {
      title: "Calculation check – exercise no. 2, X-ray spectrometry",
      log: "Transcript of the check",
      hint: "a number with a decimal point, Enter submits",
      controls: "Language and run",
      restart: "Start over",
      progress: "Progress",
      waiting: "waiting",
      current: "now",
      accepted: "accepted",
      restored: "Your work so far has been restored.",
      shortened: "Your work has been restored; the transcript is shortened to the accepted entries.",
      not_saved: "Your progress is not being saved on the platform: if you leave, you will start again.",
      closing: "Press any key or tap the screen to close the program.",
      ended: "The program has ended. To check your calculations again, choose “Start over” or reload the page.",
      ended_early: "The program ended with an error. Choose “Start over” or reload the page.",
      failed: "An error occurred and the program is not working. Reload the page to try again.",
    },
  };
  const quantities = ["U", "Theta_d", "Theta_alfa", "Theta_beta", "Lambda_min", "d", "Lambda_alfa", "Lambda_beta",
    "EJ_alfa", "EJ_beta", "E_alfa", "E_beta", "Z"];

  const hooks = (window.c2_page_hooks = window.c2_page_hooks || {});
  let language = new URLSearchParams(location.search).get("lang") === "en" ? "en" : "pl";

  // The lines kept in this tab only: a new tab, or the next student at the same computer,
  // starts afresh.
  const storage_key = "c2_obliczenia.lines";
  const tab_platform = {
    kept() {
      try {
        return hooks.parse_kept(sessionStorage.getItem(storage_key));
      } catch {
        return null;
      }
    },
    keep(run) {
      try {
        sessionStorage.setItem(storage_key, hooks.format_kept(run.lines));
      } catch {
        // storage refused (private mode, quota): the run goes on unsaved
      }
    },
    forget() {
      try {
        sessionStorage.removeItem(storage_key);
      } catch {
        // nothing kept anyway
      }
    },
    event() {},
    ended() {
      this.forget();
    },
  };

  // The kept lines as text, with a tag that says whose and which version they are.
  hooks.format_kept = (lines, shortened = false) => JSON.stringify(shortened ? { c2: 1, lines, shortened } : { c2: 1, lines });
  hooks.parse_kept = (text) => {
    if (text === null || text === undefined || text === "") return null;
    try {
      const kept = JSON.parse(text);
      if (kept && kept.c2 === 1 && Array.isArray(kept.lines) && kept.lines.every((line) => typeof line === "string" && !line.includes("\n"))) {
        return { lines: kept.lines, shortened: kept.shortened === true };
      }
    } catch {
      // not ours: said below
    }
    console.warn("The kept work is not this program's, or is damaged: starting afresh.");
    return null;
  };

  const encoder = new TextEncoder();

  // The run in progress. A new run (start over, another language, a restore) replaces it;
  // the old program stays waiting forever and is collected.
  let run = null;

  // The status line: a message, and a standing notice from the platform after it.
  function say(key) {
    status.dataset.key = key ?? "";
    const notice = hooks.notice && hooks.notice !== key ? words[language][hooks.notice] : "";
    status.textContent = [key ? words[language][key] : "", notice].filter(Boolean).join(" ");
  }

  function set_state(state) {
    screen.dataset.state = state;
  }

  // Output is gathered and shown once the program waits, as one text node with one scroll:
  // a line of many numbers must not lay the page out once per number.
  function output(text) {
    run.shown += text;
  }

  function show_output() {
    if (run.shown === "") return;
    log.append(run.shown);
    run.shown = "";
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

  function deliver() {
    if (run.pending_read === null || run.typed.length === 0) return;
    const { capacity, resolve } = run.pending_read;
    run.pending_read = null;
    set_state("running");
    resolve(run.typed.slice(0, capacity));
    run.typed = run.typed.slice(capacity);
  }

  // A line typed, or typed again from the kept ones: echoed as a terminal echoes it.
  function submit(line) {
    run.lines.push(line);
    output(line + "\n");
    const bytes = encoder.encode(line + "\n");
    const joined = new Uint8Array(run.typed.length + bytes.length);
    joined.set(run.typed);
    joined.set(bytes, run.typed.length);
    run.typed = joined;
    deliver();
  }

  // The program waits for a line with none left: the next kept one, or the student's.
  function waiting_for_line() {
    if (run.replay.length > 0) {
      submit(run.replay.shift());
      return;
    }
    if (run.replaying) {
      run.replaying = false;
      if (run.restored_notice) say(run.restored_notice);
    }
    show_output();
    set_state("entry");
    keep();
    if (run.focus_when_asked) {
      run.focus_when_asked = false;
      requestAnimationFrame(() => entry.focus({ preventScroll: true }));
    }
  }

  function keep() {
    if (run.replaying || run.lines.length === run.kept_count) return;
    run.kept_count = run.lines.length;
    // Each quantity is accepted once, in order: its entries alone replay the same run.
    platform().keep({ lines: run.lines, accepted: [...run.accepted.values()], quantity: run.asked?.quantity ?? "" });
  }

  function platform() {
    return hooks.platform ?? tab_platform;
  }

  // --- What the program reports ---

  function on_event(record) {
    if (record.kind === "asked") asked(record);
    if (record.kind === "judged") judged(record);
    if (record.kind === "completed") window.c2_figures?.draw(element("figures"), Object.fromEntries(run.accepted), language);
    if (!run.replaying) platform().event(record);
  }

  function asked(record) {
    const again = run.asked?.quantity === record.quantity;
    const written = run.since_asked;
    run.since_asked = "";
    run.asked = { quantity: record.quantity, label: record.label };
    entry.setAttribute("aria-label", record.label);
    if (again) {
      // Asked again: what the program wrote in between (less the label) is its refusal.
      const refusal = written.slice(0, written.length - record.label.length - 3).trim();
      complaint.textContent = refusal;
      entry.setAttribute("aria-invalid", "true");
      entry.setAttribute("aria-describedby", "entry-complaint entry-hint");
    }
    set_progress(record.quantity, "current");
  }

  function judged(record) {
    if (record.verdict === "wrong") return;
    run.accepted.set(record.quantity, record.entry);
    complaint.textContent = "";
    entry.setAttribute("aria-invalid", "false");
    entry.setAttribute("aria-describedby", "entry-hint");
    set_progress(record.quantity, "accepted", record.entry);
  }

  // --- Progress through the thirteen quantities ---

  const progress = element("progress");
  for (const quantity of quantities) {
    const item = document.createElement("li");
    item.dataset.quantity = quantity;
    item.innerHTML = '<span class="name"></span> – <span class="state"></span>';
    item.querySelector(".name").textContent = quantity;
    progress.append(item);
  }

  function set_progress(quantity, state, value) {
    const item = progress.querySelector(`[data-quantity="${quantity}"]`);
    if (!item) return;
    for (const other of progress.querySelectorAll('[data-state="current"]')) {
      if (other !== item) show_progress_item(other, "waiting");
    }
    if (item.dataset.state === "accepted" && state === "current") return;
    show_progress_item(item, state, value);
    count_progress();
  }

  function show_progress_item(item, state, value = item.dataset.value ?? "") {
    item.dataset.state = state;
    item.dataset.value = state === "accepted" ? value : "";
    const text = words[language][state];
    item.querySelector(".state").textContent = state === "accepted" ? `${text}: ${value}` : text;
    if (state === "current") item.setAttribute("aria-current", "step");
    else item.removeAttribute("aria-current");
  }

  function count_progress() {
    const done = progress.querySelectorAll('[data-state="accepted"]').length;
    element("progress-count").textContent = `${done} / ${quantities.length}`;
    element("progress-fill").style.width = `${(100 * done) / quantities.length}%`;
  }

  function reset_progress() {
    for (const item of progress.children) show_progress_item(item, "waiting", "");
    count_progress();
  }

  // --- Starting the program ---

  // Base64 decoded with a plain loop: a callback per character is far slower.
  function wasm_bytes() {
    if (typeof Uint8Array.fromBase64 === "function") return Uint8Array.fromBase64(c2_wasm_base64);
    const text = atob(c2_wasm_base64);
    const bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  // Compiled once for every run; synchronously where the browser allows it on the page's
  // thread, so the first question is not held up by a task queue.
  let compiled = null;
  function compiled_module() {
    if (compiled === null) {
      const bytes = wasm_bytes();
      try {
        compiled = Promise.resolve(new WebAssembly.Module(bytes));
      } catch {
        compiled = WebAssembly.compile(bytes);
      }
    }
    return compiled;
  }

  function start(lines, restored_notice = null) {
    const mine = {
      lines: [],
      replay: [...lines],
      replaying: lines.length > 0,
      restored_notice,
      kept_count: lines.length,
      accepted: new Map(), // each quantity's accepted entry, as typed
      typed: new Uint8Array(0),
      pending_read: null,
      pending_key: null,
      shown: "",
      since_asked: "",
      asked: null,
      decoder: new TextDecoder("utf-8"),
      failed: false,
      // Focus lays the page out: only in the frame after the first question is written.
      focus_when_asked: true,
    };
    run = mine;
    log.textContent = "";
    complaint.textContent = "";
    entry.value = "";
    entry.disabled = false;
    entry.removeAttribute("aria-hidden");
    entry.setAttribute("aria-invalid", "false");
    entry.setAttribute("aria-describedby", "entry-hint");
    element("figures").hidden = true;
    say(hooks.notice ?? null);
    reset_progress();
    set_state("running");

    const current = () => run === mine;
    const page = {
      options: [`--lang=${language}`],
      write(bytes) {
        if (!current()) return;
        const text = mine.decoder.decode(bytes, { stream: true });
        output(text);
        mine.since_asked += text;
      },
      read(capacity) {
        return new Promise((resolve) => {
          if (!current()) return;
          mine.pending_read = { capacity, resolve };
          if (mine.typed.length > 0) deliver();
          else waiting_for_line();
        });
      },
      wait_for_key() {
        return new Promise((resolve) => {
          if (!current()) return;
          mine.replay = [];
          mine.replaying = false;
          keep();
          show_output();
          entry.value = "";
          mine.pending_key = { since: performance.now(), resolve };
          set_state("key");
          say("closing");
        });
      },
      event(record) {
        if (current()) on_event(record);
      },
    };
    compiled_module()
      .then((module) =>
        c2_program({
          c2_page: page,
          instantiateWasm(imports, receive) {
            try {
              const instance = new WebAssembly.Instance(module, imports);
              receive(instance, module);
              return instance.exports;
            } catch (error) {
              failed(mine, error);
              throw error;
            }
          },
          onAbort: (reason) => failed(mine, reason),
        })
      )
      .then((program) => program.ccall("main", "number", [], [], { async: true }))
      .then(
        (exit_status) => current() && ended(exit_status),
        (error) => failed(mine, error)
      );
  }

  function ended(exit_status) {
    show_output();
    run.pending_key = null;
    entry.disabled = true;
    entry.setAttribute("aria-hidden", "true");
    set_state("ended");
    platform().ended(exit_status);
    say(exit_status === 0 ? "ended" : "ended_early");
    status.focus({ preventScroll: true });
    status.scrollIntoView({ block: "center" });
    document.dispatchEvent(new CustomEvent("c2-ended", { detail: exit_status }));
  }

  // The program could not start, or stopped on an error of its own: said on the page,
  // and the details in the console.
  function failed(which, error) {
    if (which !== run || which.failed) return;
    which.failed = true;
    console.error("The program stopped:", error);
    entry.disabled = true;
    set_state("failed");
    say("failed");
    status.focus();
  }

  // --- The student's keys, taps and controls ---

  // Enter hands the line to the program and leaves it in the transcript, as a terminal
  // echoes it; several numbers on one line answer several questions.
  entry.addEventListener("keydown", (event) => {
    if (run.pending_key !== null || event.key !== "Enter" || event.isComposing) return;
    event.preventDefault();
    event.stopPropagation();
    // Before the first question (the program still starting) a line would be echoed
    // ahead of the banner: it waits in the field instead.
    if (screen.dataset.state !== "entry") return;
    const line = entry.value;
    entry.value = "";
    submit(line);
    if (run.pending_read === null) show_output();
  });

  // The closing key: any key but a lone modifier or a shortcut (copy, print, another tab
  // stay the browser's), or a tap or click that selects nothing. Keys pressed before the
  // prompt was shown do not count.
  const modifiers = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "Fn"]);
  function closing_key(event) {
    const waiting = run.pending_key;
    if (waiting === null || event.timeStamp < waiting.since) return;
    // The buttons and the figures (their tables open with a click) are not the closing key.
    if (event.target.closest?.("button, #controls, #figures")) return;
    if (event.type === "keydown") {
      if (event.repeat || modifiers.has(event.key) || event.ctrlKey || event.metaKey || event.altKey) return;
    } else if (!document.getSelection().isCollapsed) {
      return;
    }
    event.preventDefault();
    run.pending_key = null;
    set_state("running");
    waiting.resolve();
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
    platform().forget();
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
      const ended_run = screen.dataset.state === "ended";
      start(ended_run ? [] : run.lines);
    });
  }

  hooks.say = say;

  // The platform script, if any, runs after this one: the program starts once every
  // script of the page has run.
  function begin() {
    if (language !== "pl") show_language();
    const kept = platform().kept();
    if (kept && kept.lines.length > 0) start(kept.lines, kept.shortened ? "shortened" : "restored");
    else start([]);
  }
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", begin);
  else begin();
  compiled_module();
})();
