// Course-platform reporting (SCORM 1.2), added to the page in the SCORM package only.
// It keeps the student's lines in cmi.suspend_data, and a copy in the tab, so that a
// relaunch goes on where the student left; records each verdict the program reports as an
// interaction; and at the congratulation sets completion, a score of 100 and the session
// time, then finishes. Everything it reports goes through one ordered outbox that is
// written to the platform only while the browser is online, and emptied only by a commit
// the platform accepted: an outage, a "false" or a throw loses nothing, and the exercise
// goes on whatever the platform does. The status line says what is not saved yet.
import { format_kept, parse_kept } from "./kept.js";
import { platform as tab_platform } from "./tab_platform.js";

const suspend_limit = 4096; // characters of cmi.suspend_data in SCORM 1.2
const retry_ms = 3000; // while something waits and could not be sent
// A platform that commits at once is sent each line as it comes. One that takes longer
// (synchronously, for seconds) must not freeze every Enter: its commits are spaced by
// four times what the last one took, and made after the page has shown the next question.
const quick_commit_ms = 50;
const spacing_factor = 4;

// The standard search: up the chain of parent frames, then the opener's chain.
function api_above(start) {
  let win = start;
  for (let hops = 0; win && hops < 10; ++hops) {
    try {
      if (win.API) return win.API;
    } catch {
      // a frame of another origin: nothing to find there
    }
    if (win.parent === win) break;
    win = win.parent;
  }
  return null;
}

// SCORM 1.2 time span: HHHH:MM:SS.SS.
function time_span(milliseconds) {
  const centiseconds = Math.max(0, Math.floor(milliseconds / 10));
  const seconds = Math.floor(centiseconds / 100);
  const pad = (value, width) => String(value).padStart(width, "0");
  return `${pad(Math.min(Math.floor(seconds / 3600), 9999), 4)}:${pad(Math.floor(seconds / 60) % 60, 2)}:` +
    `${pad(seconds % 60, 2)}.${pad(centiseconds % 100, 2)}`;
}
// SCORM 1.2 time of day: HH:MM:SS.
const time_of_day = (date) => date.toTimeString().slice(0, 8);

const begins_with = (longer, shorter) => shorter.every((line, i) => longer[i] === line);

export function platform(page) {
  const api = api_above(window) ?? (window.opener ? api_above(window.opener) : null);
  if (api === null) {
    // Opened alone, it is the plain page; inside a frame, the platform expected to save.
    if (window.parent !== window) page.notice("not_saved");
    return tab_platform(page);
  }

  let finished = false;
  function call(name, ...args) {
    if (finished) return null;
    try {
      const answer = api[name](...args);
      if (String(answer) === "false") {
        let detail = "";
        try {
          detail = ` (error ${api.LMSGetLastError()})`;
        } catch {
          // the error code is only a courtesy
        }
        console.warn(`SCORM: ${name}(${args.join(", ")}) answered false${detail}`);
      }
      return answer;
    } catch (error) {
      console.warn(`SCORM: ${name}(${args.join(", ")}) failed: ${error}`);
      return null;
    }
  }
  const get = (element) => {
    const value = call("LMSGetValue", element);
    return value === null || value === undefined ? "" : String(value);
  };

  const started = Date.now();
  let asked_at = started; // when the question being answered was asked; at first, the launch
  let failing = String(call("LMSInitialize", "")) !== "true";
  const mode = get("cmi.core.lesson_mode");
  const recording = mode !== "review" && mode !== "browse";
  const status = get("cmi.core.lesson_status");
  let count = Number.parseInt(get("cmi.interactions._count"), 10);
  if (!Number.isFinite(count) || count < 0) count = 0;

  // The tab's copy of the attempt, for this activity and this student: a stale launch (the
  // platform's page shown again from the browser's cache, after Back) hands the package
  // the state of an earlier launch, and the tab's copy is what the student really did.
  const tab_key = `c2_obliczenia.scorm:${location.origin}${location.pathname}:${get("cmi.core.student_id")}`;
  const tab = {
    read() {
      try {
        const text = sessionStorage.getItem(tab_key);
        return text === null ? null : parse_kept(text);
      } catch {
        return null;
      }
    },
    write(lines) {
      try {
        sessionStorage.setItem(tab_key, format_kept(lines));
      } catch {
        // storage refused: the platform's copy is the only one
      }
    },
    clear() {
      try {
        sessionStorage.removeItem(tab_key);
      } catch {
        // nothing kept anyway
      }
    },
  };

  // --- The outbox ---

  // Values to set, in order, and at most one finish at the end. A value set again before it
  // was sent replaces the waiting one; interactions are each set once, by number.
  const outbox = [];
  let completion = "none"; // "none", "waiting" (queued), "saved" (committed)
  let timer = null;
  let last_commit_at = -Infinity;
  let last_commit_took = null; // unknown until the first commit

  function queue(element, value) {
    if (finished || outbox.at(-1)?.finish) return;
    if (!element.startsWith("cmi.interactions.")) {
      const waiting = outbox.findIndex((item) => item.element === element);
      if (waiting >= 0) outbox.splice(waiting, 1);
    }
    outbox.push({ element, value: String(value) });
  }

  function plan(milliseconds) {
    if (timer !== null) return;
    timer = setTimeout(() => {
      timer = null;
      flush();
    }, Math.max(0, milliseconds));
  }

  // Now, where the platform is quick; otherwise after the page has shown what the program
  // wrote, and not sooner than the spacing allows. Where sending failed, the retry is
  // planned already.
  function flush_soon() {
    if (failing && timer !== null) return;
    if (last_commit_took !== null && last_commit_took < quick_commit_ms) return flush();
    const wait = last_commit_at + spacing_factor * (last_commit_took ?? 0) - Date.now();
    if (wait > 0) return plan(wait);
    requestAnimationFrame(() => plan(0));
  }

  const write = (values) => values.forEach(({ element, value }) => call("LMSSetValue", element, value));

  // Writes what waits, up to a finish, and commits; only a commit answered "true" while
  // online takes it off. Then the finish, if it is next.
  function flush() {
    if (finished || outbox.length === 0) return;
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    if (!navigator.onLine) {
      failing = true;
    } else {
      const end = outbox.findIndex((item) => item.finish);
      const sent = end < 0 ? outbox.length : end;
      write(outbox.slice(0, sent));
      const began = Date.now();
      const committed = String(call("LMSCommit", "")) === "true" && navigator.onLine;
      last_commit_at = Date.now();
      last_commit_took = last_commit_at - began;
      failing = !committed;
      if (committed) {
        // Nothing is queued after a finish: what is left is the finish, or nothing.
        outbox.splice(0, sent);
        if (completion === "waiting") {
          completion = "saved";
          tab.clear();
        }
        if (outbox[0]?.finish) {
          call("LMSFinish", "");
          finished = true;
          outbox.length = 0;
        }
      }
    }
    show_notice();
    if (outbox.length > 0) plan(failing ? retry_ms : spacing_factor * last_commit_took);
  }

  function show_notice() {
    if (mode === "browse") return page.notice("preview");
    if (mode === "review") return page.notice("review");
    if (completion === "saved") return page.notice("result_saved");
    if (completion === "waiting" && failing) return page.notice("result_waiting");
    page.notice(failing ? "not_saved" : null);
  }

  // Leaving for good: what waits is sent and the session finished, best effort, as
  // browsers refuse some requests while a page goes. Offline, nothing can be sent: the tab's
  // copy and the platform's last saved state carry the work to the next launch.
  function leave() {
    if (finished) return;
    if (recording) queue("cmi.core.session_time", time_span(Date.now() - started));
    if (!navigator.onLine) return;
    write(outbox.filter((item) => item.element));
    call("LMSCommit", "");
    call("LMSFinish", "");
    finished = true;
  }

  // The back/forward cache keeps the page: commit what waits, but do not finish, as the
  // student may come back to it.
  window.addEventListener("pagehide", (event) => (event.persisted ? flush() : leave()));
  window.addEventListener("pageshow", (event) => event.persisted && flush());
  window.addEventListener("online", flush);
  window.addEventListener("offline", () => {
    if (outbox.length === 0) return;
    failing = true;
    show_notice();
  });

  // --- At launch ---

  if (mode === "browse" && (status === "not attempted" || status === "")) {
    // Otherwise the platform may take the finish of a preview for completion.
    queue("cmi.core.lesson_status", "browsed");
  }
  if (recording && (status === "not attempted" || status === "")) queue("cmi.core.lesson_status", "incomplete");
  show_notice();
  // What the launch queued is sent once the first question is on the page: a slow
  // platform must not hold it back.
  let launching = outbox.length > 0;

  // Interactions are numbered from the platform's count. The replay of kept lines judges
  // the same entries again (the program is deterministic): the `judged`-th judgement of a
  // run is the platform's interaction `base + judged`, sent again only where the platform
  // lacks it. Starting over begins a new numbering after what was sent.
  let base = 0;
  let judged = 0;

  return {
    // The platform's lines, or the tab's where they go on from the platform's; an earlier
    // completion starts afresh, and so do review and browsing.
    kept() {
      if (!recording || status === "completed") return null;
      const saved = parse_kept(get("cmi.suspend_data"));
      const in_tab = tab.read();
      const goes_on = (lines) => lines.length > saved.lines.length && begins_with(lines, saved.lines);
      if (in_tab && (saved === null || (!saved.shortened && goes_on(in_tab.lines)))) {
        const kept = format_kept(in_tab.lines);
        if (kept.length <= suspend_limit) queue("cmi.suspend_data", kept);
        flush_soon();
        return in_tab;
      }
      return saved;
    },

    // After each submitted line: the lines so far (only the accepted entries where all of
    // them would not fit; refused ones change nothing) and where the student is.
    keep(run) {
      if (!recording || completion === "saved") return;
      tab.write(run.lines);
      if (completion !== "none") return;
      let kept = format_kept(run.lines);
      if (kept.length > suspend_limit) kept = format_kept(run.accepted, true);
      if (kept.length > suspend_limit) kept = "";
      queue("cmi.suspend_data", kept);
      queue("cmi.core.exit", "suspend");
      if (run.quantity) queue("cmi.core.lesson_location", run.quantity);
      flush_soon();
    },

    forget() {
      tab.clear();
      base = count;
      judged = 0;
      if (!recording || completion !== "none") return;
      queue("cmi.suspend_data", "");
      flush_soon();
    },

    // What the program reports as it goes, a replay of kept lines included.
    report(record, replaying) {
      if (record.kind === "asked" && launching) {
        launching = false;
        flush_soon();
      }
      if (!recording) return;
      if (record.kind === "began") judged = 0;
      if (record.kind === "asked" && !replaying) asked_at = Date.now();
      if (record.kind === "judged") {
        const number = base + judged++;
        if (!replaying || number >= count) interaction(record);
      }
      if (record.kind === "completed" && completion === "none") complete();
    },

    ended() {
      flush();
    },
  };

  function interaction(record) {
    const n = `cmi.interactions.${count++}`;
    const now = new Date();
    queue(`${n}.id`, record.quantity);
    queue(`${n}.type`, "numeric");
    queue(`${n}.student_response`, record.entry);
    queue(`${n}.result`, record.verdict === "accepted" ? "neutral" : record.verdict);
    if (record.expected) queue(`${n}.correct_responses.0.pattern`, record.expected);
    queue(`${n}.time`, time_of_day(now));
    queue(`${n}.latency`, time_span(now.getTime() - asked_at));
  }

  // The congratulation: completion, full marks and the session time, then the finish once
  // they are committed; sent at once, whatever the spacing.
  function complete() {
    completion = "waiting";
    queue("cmi.core.lesson_status", "completed");
    queue("cmi.core.score.raw", 100);
    queue("cmi.core.score.min", 0);
    queue("cmi.core.score.max", 100);
    queue("cmi.core.exit", "");
    queue("cmi.suspend_data", "");
    queue("cmi.core.session_time", time_span(Date.now() - started));
    outbox.push({ finish: true });
    flush();
  }
}
