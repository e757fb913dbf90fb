// A course platform for the tests that saves as many real ones do: the SCORM 1.2 API keeps
// values in the host page, and LMSCommit and LMSFinish send the whole record to a small
// loopback server with a synchronous XMLHttpRequest. The next launch reads the record back
// and says "resume" in cmi.core.entry only after an exit of "suspend", as Moodle does.
// Interaction elements are write-only and must be numbered in order.
// ?slow=MS makes every commit take that long, as a busy platform's synchronous request
// does; ?refuse=N answers "false" to the launch's N-th commit (from 1), as a platform
// that could not save once.
import { createServer } from "node:http";
import { listen, serve_package_file } from "./loopback.mjs";

const host_page = `<!DOCTYPE html>
<html lang="pl"><head><meta charset="utf-8"><title>Platforma</title>
<script>
  const query = new URLSearchParams(location.search);
  const learner = query.get("learner");
  const slow = Number(query.get("slow") ?? 0);
  const refuse = Number(query.get("refuse") ?? 0);
  let commits = 0;
  const request = (method, body) => {
    const xhr = new XMLHttpRequest();
    xhr.open(method, "/record?learner=" + learner, false);
    xhr.setRequestHeader("content-type", "application/json");
    xhr.send(body);
    return xhr.responseText;
  };
  const record = JSON.parse(request("GET", null));
  const cmi = { ...record.cmi };
  cmi["cmi.core.entry"] = record.launches === 0 ? "ab-initio" : cmi["cmi.core.exit"] === "suspend" ? "resume" : "";
  cmi["cmi.core.exit"] = "";
  cmi["cmi.core.lesson_status"] ||= "not attempted";
  cmi["cmi.core.lesson_mode"] = "normal";
  cmi["cmi.core.session_time"] = "";
  cmi["cmi.core.student_id"] = learner;
  const interactions = record.interactions;
  let error = "0";
  let state = "new";
  const answer = (ok, code = "0") => { error = ok ? "0" : code; return ok ? "true" : "false"; };
  const save = (finish) => request("POST", JSON.stringify({ cmi, interactions, finish }));
  window.calls = [];
  const api = {
    LMSInitialize: () => { if (state !== "new") return answer(false, "101"); state = "running"; return answer(true); },
    LMSFinish: () => { if (state !== "running") return answer(false, "301"); state = "finished"; save(true); return answer(true); },
    LMSCommit: () => {
      if (state !== "running") return answer(false, "301");
      // What the activity showed when each commit began.
      const activity = document.getElementById("activity")?.contentDocument;
      (window.commits_began ??= []).push(activity?.getElementById("screen")?.dataset.state);
      for (const until = Date.now() + slow; Date.now() < until;);
      if (++commits === refuse) return answer(false, "101");
      save(false);
      return answer(true);
    },
    LMSGetValue: (element) => {
      if (state !== "running") { answer(false, "301"); return ""; }
      if (element === "cmi.interactions._count") { answer(true); return String(interactions.length); }
      if (element.startsWith("cmi.interactions.")) { answer(false, "404"); return ""; }
      answer(true);
      return cmi[element] ?? "";
    },
    LMSSetValue: (element, value) => {
      if (state !== "running") return answer(false, "301");
      const found = /^cmi\\.interactions\\.(\\d+)\\.(.+)$/.exec(element);
      if (found) {
        const n = Number(found[1]);
        if (n > interactions.length) return answer(false, "201");
        if (n === interactions.length) interactions.push({});
        interactions[n][found[2]] = String(value);
        return answer(true);
      }
      if (element === "cmi.suspend_data" && String(value).length > 4096) return answer(false, "405");
      cmi[element] = String(value);
      return answer(true);
    },
    LMSGetLastError: () => error,
    LMSGetErrorString: () => "",
    LMSGetDiagnostic: () => "",
  };
  window.API = Object.fromEntries(Object.entries(api).map(([name, f]) => [name, (...args) => {
    const result = f(...args);
    window.calls.push([name, ...args, result].join(" "));
    return result;
  }]));
</script></head>
<body><iframe id="activity" src="/package/c2_obliczenia.html" title="Ćwiczenie" style="width:100%;height:95vh"></iframe></body></html>`;

// Starts the platform with the package's files; records are kept per learner.
export async function start_platform(files) {
  const records = new Map();
  const record_of = (learner) => {
    if (!records.has(learner)) records.set(learner, { cmi: {}, interactions: [], launches: 0, finishes: 0, saves: 0 });
    return records.get(learner);
  };
  const server = createServer((request, response) => {
    const url = new URL(request.url, "http://localhost");
    const send = (type, body) => response.writeHead(200, { "content-type": type }).end(body);
    if (url.pathname === "/host.html") return send("text/html; charset=utf-8", host_page);
    if (url.pathname === "/course.html") return send("text/html; charset=utf-8", "<!DOCTYPE html><title>Kurs</title><p>Kurs</p>");
    if (url.pathname === "/record") {
      const record = record_of(url.searchParams.get("learner"));
      if (request.method === "GET") {
        send("application/json", JSON.stringify(record));
        record.launches += 1;
        return undefined;
      }
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        const saved = JSON.parse(body);
        record.cmi = saved.cmi;
        record.interactions = saved.interactions;
        record.saves += 1;
        if (saved.finish) record.finishes += 1;
        send("application/json", "{}");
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
