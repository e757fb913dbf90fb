// A course platform for the tests that saves as Moodle's SCORM player does once it has
// switched to beacons: the SCORM 1.2 API keeps the values in the host page, and LMSCommit
// and LMSFinish send only the values changed since what the page believes it sent, by
// navigator.sendBeacon, and answer "true" whatever becomes of the beacon (a network taken
// away included). Interaction numbers are accepted only in order. The next launch says
// "resume" in cmi.core.entry after an exit of "suspend", and LMSFinish turns a status left
// at "not attempted" into "completed", as Moodle does.
// Reached by Back or Forward, the page launches with the state of the learner's first
// launch, as the player's page shown again from the browser's cache does; ?mode=browse or
// review as the platform's Preview and Review. The host page is never kept in the
// back/forward cache (no-store), so Back runs it again.
import { createServer } from "node:http";
import { listen, serve_package_file } from "./loopback.mjs";

const host_page = `<!DOCTYPE html>
<html lang="pl"><head><meta charset="utf-8"><title>Platforma (beacon)</title>
<script>
  const query = new URLSearchParams(location.search);
  const learner = query.get("learner");
  const xhr = new XMLHttpRequest();
  const back = performance.getEntriesByType("navigation")[0]?.type === "back_forward";
  xhr.open("GET", "/state?learner=" + learner + (back ? "&stale=1" : ""), false);
  xhr.send(null);
  const state = JSON.parse(xhr.responseText);
  const cmi = { ...state.cmi };
  cmi["cmi.core.student_id"] = learner;
  cmi["cmi.core.entry"] = state.launches === 0 ? "ab-initio" : cmi["cmi.core.exit"] === "suspend" ? "resume" : "";
  cmi["cmi.core.exit"] = "";
  cmi["cmi.core.lesson_status"] ||= "not attempted";
  cmi["cmi.core.lesson_mode"] = query.get("mode") || "normal";
  cmi["cmi.core.session_time"] = "";
  const interactions = state.interactions.map((record) => ({ ...record }));
  // What the page believes the platform has.
  let sent_cmi = { ...cmi };
  let sent_interactions = interactions.map((record) => ({ ...record }));
  let error = "0";
  let running = false;
  window.beacons = 0;
  const answer = (ok, code = "0") => { error = ok ? "0" : code; return ok ? "true" : "false"; };
  function send(finish) {
    const changes = {};
    for (const [element, value] of Object.entries(cmi)) if (sent_cmi[element] !== value) changes[element] = value;
    const changed_interactions = {};
    interactions.forEach((record, n) => {
      const before = sent_interactions[n] ?? {};
      const fields = Object.fromEntries(Object.entries(record).filter(([field, value]) => before[field] !== value));
      if (Object.keys(fields).length > 0) changed_interactions[n] = fields;
    });
    navigator.sendBeacon("/beacon?learner=" + learner,
      new Blob([JSON.stringify({ changes, interactions: changed_interactions, finish })], { type: "text/plain" }));
    window.beacons += 1;
    sent_cmi = { ...cmi };
    sent_interactions = interactions.map((record) => ({ ...record }));
  }
  window.API = {
    LMSInitialize: () => { if (running) return answer(false, "101"); running = true; return answer(true); },
    LMSFinish: () => {
      if (!running) return answer(false, "301");
      if (cmi["cmi.core.lesson_status"] === "not attempted") cmi["cmi.core.lesson_status"] = "completed";
      send(true);
      running = false;
      return answer(true);
    },
    LMSCommit: () => { if (!running) return answer(false, "301"); send(false); return answer(true); },
    LMSGetValue: (element) => {
      if (!running) { answer(false, "301"); return ""; }
      if (element === "cmi.interactions._count") { answer(true); return String(interactions.length); }
      if (element.startsWith("cmi.interactions.")) { answer(false, "404"); return ""; }
      answer(true);
      return cmi[element] ?? "";
    },
    LMSSetValue: (element, value) => {
      if (!running) return answer(false, "301");
      const found = /^cmi\\.interactions\\.(\\d+)\\.(.+)$/.exec(element);
      if (found) {
        const n = Number(found[1]);
        if (n > interactions.length) return answer(false, "201");
        if (n === interactions.length) interactions.push({});
        interactions[n][found[2]] = String(value);
        return answer(true);
      }
      cmi[element] = String(value);
      return answer(true);
    },
    LMSGetLastError: () => error,
    LMSGetErrorString: () => "",
    LMSGetDiagnostic: () => "",
  };
</script></head>
<body><iframe id="activity" src="/package/c2_obliczenia.html" title="Ćwiczenie" style="width:100%;height:95vh"></iframe></body></html>`;

const course_page = `<!DOCTYPE html><html lang="pl"><head><meta charset="utf-8"><title>Kurs</title></head><body><p>Kurs</p></body></html>`;

// Starts the platform with the package's files; records are kept per learner.
export async function start_beacon_platform(files) {
  const records = new Map();
  const record_of = (learner) => {
    if (!records.has(learner)) records.set(learner, { cmi: {}, interactions: [], launches: 0, finishes: 0, beacons: 0, first: null });
    return records.get(learner);
  };
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const send = (type, body) => response.writeHead(200, { "content-type": type }).end(body);
    if (url.pathname === "/host.html") {
      return response.writeHead(200, { "content-type": "text/html; charset=utf-8", "cache-control": "no-store" }).end(host_page);
    }
    if (url.pathname === "/course.html") return send("text/html; charset=utf-8", course_page);
    const record = record_of(url.searchParams.get("learner"));
    if (url.pathname === "/state") {
      const state = { cmi: record.cmi, interactions: record.interactions, launches: record.launches };
      record.first ??= JSON.stringify(state);
      send("application/json", url.searchParams.get("stale") ? record.first : JSON.stringify(state));
      record.launches += 1;
      return undefined;
    }
    if (url.pathname === "/beacon") {
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        const { changes, interactions, finish } = JSON.parse(body);
        Object.assign(record.cmi, changes);
        for (const [n, fields] of Object.entries(interactions)) {
          record.interactions[Number(n)] = { ...record.interactions[Number(n)], ...fields };
        }
        record.beacons += 1;
        if (finish) record.finishes += 1;
        response.writeHead(204).end();
      });
      return undefined;
    }
    if (serve_package_file(files, url.pathname, response)) return undefined;
    return response.writeHead(404).end();
  });
  return {
    origin: await listen(server),
    record: record_of,
    close: () => server.close(),
  };
}
