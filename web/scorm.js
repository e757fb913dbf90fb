// Course-platform reporting (SCORM 1.2), added to the page in the SCORM package only.
// It keeps the student's lines in cmi.suspend_data so that a relaunch goes on where the
// student left; records each verdict the program reports as an interaction; and at the
// congratulation sets completion, a score of 100 and the session time, then finishes.
// Whatever the platform's API does, answers "false" or throws, the exercise goes on; the
// student is told when nothing is being saved, and the details go to the console.
import { format_kept, parse_kept } from "./kept.js";
import { platform as tab_platform } from "./tab_platform.js";

export function platform(page) {
  const suspend_limit = 4096; // characters of cmi.suspend_data in SCORM 1.2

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
  const api = api_above(window) ?? (window.opener ? api_above(window.opener) : null);
  const not_saved = () => page.notice("not_saved");
  if (api === null) {
    // Opened alone, it is the plain page; inside a frame, the platform expected to save.
    if (window.parent !== window) not_saved();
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
  const set = (element, value) => call("LMSSetValue", element, String(value));
  const get = (element) => {
    const value = call("LMSGetValue", element);
    return value === null || value === undefined ? "" : String(value);
  };
  function commit() {
    if (String(call("LMSCommit", "")) !== "true") not_saved();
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

  const started = Date.now();
  // When the question being answered was asked; after a resume, the launch.
  let asked_at = started;
  if (String(call("LMSInitialize", "")) !== "true") not_saved();
  const mode = get("cmi.core.lesson_mode");
  const recording = mode !== "review" && mode !== "browse";
  const status = get("cmi.core.lesson_status");
  if (recording && (status === "not attempted" || status === "")) {
    set("cmi.core.lesson_status", "incomplete");
    commit();
  }
  let interactions = Number.parseInt(get("cmi.interactions._count"), 10);
  if (!Number.isFinite(interactions) || interactions < 0) interactions = 0;

  // Sends the time and finishes: at the congratulation, at the closing key, or on leaving.
  function finish() {
    if (finished) return;
    set("cmi.core.session_time", time_span(Date.now() - started));
    call("LMSCommit", "");
    call("LMSFinish", "");
    finished = true;
  }

  // Leaving before the end: best effort, as browsers refuse some requests while a page goes.
  window.addEventListener("pagehide", finish);
  window.addEventListener("beforeunload", finish);

  return {
    // An earlier completion starts afresh; so do review and browsing.
    kept() {
      if (!recording || status === "completed") return null;
      return parse_kept(get("cmi.suspend_data"));
    },

    // After each submitted line: the lines so far (only the accepted entries where all of
    // them would not fit; refused ones change nothing), where the student is, and a commit.
    keep(run) {
      if (!recording || finished) return;
      let kept = format_kept(run.lines);
      if (kept.length > suspend_limit) kept = format_kept(run.accepted, true);
      if (kept.length > suspend_limit) kept = "";
      set("cmi.suspend_data", kept);
      set("cmi.core.exit", "suspend");
      if (run.quantity) set("cmi.core.lesson_location", run.quantity);
      commit();
    },

    forget() {
      if (!recording || finished) return;
      set("cmi.suspend_data", "");
      commit();
    },

    // What the program reports as it goes; a replay of kept lines was reported before.
    report(record, replaying) {
      if (!recording || finished || replaying) return;
      if (record.kind === "asked") asked_at = Date.now();
      if (record.kind === "judged") interaction(record);
      if (record.kind === "completed") complete();
    },

    ended() {
      finish();
    },
  };

  function interaction(record) {
    const n = `cmi.interactions.${interactions++}`;
    const now = new Date();
    set(`${n}.id`, record.quantity);
    set(`${n}.type`, "numeric");
    set(`${n}.student_response`, record.entry);
    set(`${n}.result`, record.verdict === "accepted" ? "neutral" : record.verdict);
    if (record.expected) set(`${n}.correct_responses.0.pattern`, record.expected);
    set(`${n}.time`, time_of_day(now));
    set(`${n}.latency`, time_span(now.getTime() - asked_at));
  }

  // The congratulation: completion, full marks and the finish in one step, whatever the
  // platform does when the page is later dismissed.
  function complete() {
    set("cmi.core.lesson_status", "completed");
    set("cmi.core.score.raw", 100);
    set("cmi.core.score.min", 0);
    set("cmi.core.score.max", 100);
    set("cmi.core.exit", "");
    set("cmi.suspend_data", "");
    finish();
  }
}
