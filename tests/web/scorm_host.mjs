// The course platform of the SCORM tests: a host page with a real SCORM 1.2 run-time
// (scorm-again) and the package's files, served from one loopback origin as a platform
// serves them. Shared by the tests in Chromium and Firefox and those in WebKit.
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { root } from "./browser.mjs";
import { serve_package_file } from "./loopback.mjs";

const runtime = join(root, "node_modules/scorm-again/dist/scorm12.min.js");

// The host page: window.API is scorm-again's SCORM 1.2 API (or, with ?api=false, an API
// that answers "false" to everything), every call recorded in window.scorm_calls, and the
// activity in an iframe. ?status=completed starts from an earlier completion; ?language=en
// from the student's language kept as English.
export const host_page = `<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Platforma</title>
<script src="/scorm12.min.js"></script>
<script>
  const query = new URLSearchParams(location.search);
  window.scorm_calls = [];
  const names = ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit",
                 "LMSGetLastError", "LMSGetErrorString", "LMSGetDiagnostic"];
  let inner;
  if (query.get("api") === "false") {
    inner = Object.fromEntries(names.map((name) => [name, () => "false"]));
  } else {
    inner = new Scorm12API({ logLevel: 5 });
    if (query.get("status")) inner.loadFromJSON({ core: { lesson_status: query.get("status") } });
    if (query.get("mode")) inner.loadFromJSON({ core: { lesson_mode: query.get("mode") } });
    if (query.get("language")) inner.loadFromJSON({ student_preference: { language: query.get("language") } });
    window.lms = inner;
  }
  window.API = Object.fromEntries(names.map((name) => [name, (...args) => {
    const answer = inner[name](...args);
    window.scorm_calls.push([name, ...args, answer]);
    return answer;
  }]));
</script></head>
<body><iframe id="activity" src="/package/c2_obliczenia.html" title="Ćwiczenie" style="width:100%;height:95vh"></iframe></body></html>`;

// A page that frames the activity but offers no API.
export const bare_host_page = `<!DOCTYPE html><html lang="pl"><head><meta charset="utf-8"><title>Bez API</title></head>
<body><iframe id="activity" src="/package/c2_obliczenia.html" title="Ćwiczenie"></iframe></body></html>`;

// A request handler that serves the host pages, the run-time and the package's `files` (a
// Map of name to bytes, as read_zip gives them); `more(request, path, response)` answers
// others first, returning true when it did.
/**
 * @param {Map<string, Buffer>} files
 * @param {(request: import("node:http").IncomingMessage, path: string, response: import("node:http").ServerResponse) => boolean} [more]
 */
export function serve_scorm_host(files, more = () => false) {
  return (request, response) => {
    const path = new URL(request.url, "http://localhost").pathname;
    const send = (type, body) => response.writeHead(200, { "content-type": type }).end(body);
    if (more(request, path, response)) return;
    if (path === "/host.html") return send("text/html; charset=utf-8", host_page);
    if (path === "/bare-host.html") return send("text/html; charset=utf-8", bare_host_page);
    if (path === "/scorm12.min.js") return send("text/javascript", readFileSync(runtime));
    if (!serve_package_file(files, path, response)) response.writeHead(404).end();
  };
}

// The interactions as the calls set them, field by field, in the order of their numbers.
export function recorded_interactions(made) {
  const records = [];
  for (const call of made) {
    const found = /^LMSSetValue cmi\.interactions\.(\d+)\.(\S+) (.*) true$/.exec(call);
    if (!found) continue;
    const record = (records[Number(found[1])] ??= { id: "", response: "", result: "", pattern: "" });
    const field = { id: "id", student_response: "response", result: "result", "correct_responses.0.pattern": "pattern" }[found[2]];
    if (field) record[field] = found[3];
  }
  return records;
}

