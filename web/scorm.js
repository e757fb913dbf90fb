// Course-platform reporting (SCORM 1.2), added to the page in the SCORM package only.
// It reports the student's completion and nothing else: no readings, answers or score.
// Whatever the platform's API does, answers "false" or throws, the exercise goes on;
// a failure is noted in the browser console only.
"use strict";

(function () {
  const bravo = "BRAWO! Teraz postępuj zgodnie z dalszymi instrukcjami na platformie.\n";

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
  if (api === null) return;

  function call(name, ...args) {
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

  const started = Date.now();
  call("LMSInitialize", "");
  if (call("LMSGetValue", "cmi.core.lesson_status") === "not attempted") {
    call("LMSSetValue", "cmi.core.lesson_status", "incomplete");
    call("LMSCommit", "");
  }

  let completed = false;
  const log = document.getElementById("log");
  document.addEventListener("c2-output", () => {
    if (completed || !log.textContent.includes(bravo)) return;
    completed = true;
    call("LMSSetValue", "cmi.core.lesson_status", "completed");
    call("LMSCommit", "");
  });

  // SCORM 1.2 time span: HHHH:MM:SS.SS.
  function time_span(milliseconds) {
    const centiseconds = Math.floor(milliseconds / 10);
    const seconds = Math.floor(centiseconds / 100);
    const pad = (value, width) => String(value).padStart(width, "0");
    return `${pad(Math.min(Math.floor(seconds / 3600), 9999), 4)}:${pad(Math.floor(seconds / 60) % 60, 2)}:` +
      `${pad(seconds % 60, 2)}.${pad(centiseconds % 100, 2)}`;
  }

  let finished = false;
  function finish() {
    if (finished) return;
    finished = true;
    call("LMSSetValue", "cmi.core.session_time", time_span(Date.now() - started));
    call("LMSCommit", "");
    call("LMSFinish", "");
  }
  document.addEventListener("c2-ended", finish);
  window.addEventListener("pagehide", finish);
  window.addEventListener("beforeunload", finish);
})();
