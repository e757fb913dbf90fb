// A world for the course-platform package's record, in Node: browser tabs with their
// sessionStorage, a network that drops, a clock and timers, BroadcastChannel between tabs,
// a page that runs an exercise of 13 questions as the program does, and platforms that save
// as real ones do. The package's own scorm.js runs in it, through `platform(page)`, with the
// browser's globals made for each tab. Every write that reaches a platform's store is
// checked against the rules of the record, and a broken one is kept in `world.violations`.
//
// Platforms (`kind`):
//   moodle  Moodle's web player (mod/scorm's SCORM 1.2 API): a commit sends only the values
//           that differ from what the player last took as sent, and marks them as sent before
//           the request goes, whatever becomes of it (`world.server`): "ok" stores them;
//           "503" answers "false"; "reset" throws in the synchronous request, which falls
//           back to a beacon and answers "true", the beacon lost or not
//           (`world.beacons_lost`); offline the same, the beacon lost. While the page goes,
//           always a beacon and "true". A session that ended (`world.session` null) answers
//           "false"; once the student has logged in again, a page opened in the old session
//           answers "true" and stores nothing. Interaction numbers are taken in order (201).
//           LMSFinish turns "not attempted" into "completed"; after Back its page comes from
//           the browser's cache with the attempt's first launch state. A request that
//           throws does so in its window's XMLHttpRequest, which the page, of the same
//           origin, may watch; its beacons go by that window's navigator.sendBeacon. A
//           launch of a finished attempt is a review, which stores nothing, or a new attempt,
//           as the activity's "Force new attempt" says (`world.force_new`: "no",
//           "on_complete", "always").
//   local   the mobile app's offline player: its API stores on the device, whatever the
//           network, and answers "true" (the app sends it on later); leaving closes the
//           player, and the tab's storage with it.
//   strict  a SCORM 1.2 run-time with scorm-again's error codes: interaction numbers in
//           order (201), suspend_data at most 4096 characters (405); its commits fail offline.
//   odd     the same, but its commit answers as `world.commit_answer` says: "true", true, 1,
//           "false", a throw, or "true" after 2 s ("slow").
//   again   scorm-again's own SCORM 1.2 run-time (npm), a real, strict one, loaded with the
//           attempt's record at each launch; a commit stores the whole record it renders, and
//           fails offline or while the page goes. It refuses an interaction past its count (201).
//
// After every request a platform stores, its record tells the truth (`check_truth`): a
// finished status only with full marks and every answer. Storage that throws
// (`world.storage_blocked`, as when cookies are blocked) throws in every tab.

// scorm-again's run-time, as platforms embed it. Its module exports the class by name,
// where its type declarations say a default export.
import * as again_module from "scorm-again/scorm12";
import { timing } from "../../web/attempt/timing.js";
const { Scorm12API } = /** @type {any} */ (again_module);

export const quantities = ["U", "Theta_d", "Theta_alfa", "Theta_beta", "Lambda_min", "d", "Lambda_alfa", "Lambda_beta",
  "EJ_alfa", "E_alfa", "EJ_beta", "E_beta", "Z"];
const readings = 4;

// --- The platform's store, per attempt ---

class StoredAttempt {
  cmi = {};
  interactions = [];
  tracked = false; // something of it has reached the platform
  first = null; // its first launch's state, as a cached player page gives it again
  judged = new Set(); // every judgement the page made in it: "id|entry|result"
  histories = new Set(); // every history typed in it, and its accepted entries, as JSON
  completions = 0; // runs completed in it by a page that records
  normal_launches = 0;
  went_back = false; // a finished status taken back by a detour, not yet finished again
  unseen_loss = false; // moodle: a request answered "true" and lost, with no sign the page could see
}

const finished = new Set(["completed", "passed"]);

// A finished record is the whole truth: full marks, and each quantity's answer among the
// interactions, where the platform `takes_answers`. Checked after every request the
// platform stores.
export function truth_lacks(attempt, takes_answers = true) {
  if (!finished.has(attempt.cmi["cmi.core.lesson_status"])) return null;
  if (attempt.cmi["cmi.core.score.raw"] !== "100") return `a score of ${attempt.cmi["cmi.core.score.raw"]}`;
  if (!takes_answers) return null;
  const right = new Set(attempt.interactions.filter((record) => ["correct", "neutral"].includes(record?.result)).map((record) => record.id));
  const lacking = quantities.filter((quantity) => !right.has(quantity));
  return lacking.length > 0 ? `no answer to ${lacking.join(", ")}` : null;
}

function check_truth(world, attempt) {
  const lacks = truth_lacks(attempt, world.takes_answers);
  if (lacks !== null) world.violation(`the platform stored ${attempt.cmi["cmi.core.lesson_status"]} with ${lacks}`);
}

function check_write(world, attempt, element, value) {
  const found = /^cmi\.interactions\.(\d+)\.(id|student_response|result|correct_responses\.0\.pattern)$/.exec(element);
  if (found) {
    const record = (attempt.interactions[Number(found[1])] ??= {});
    if (record[found[2]] !== undefined && record[found[2]] !== value) {
      world.violation(`interaction ${found[1]}.${found[2]} written over: ${record[found[2]]} became ${value}`);
    }
    record[found[2]] = value;
    return;
  }
  // Only the detour past a player's tracking takes a finished record back, to "incomplete",
  // and the completion follows it.
  if (element === "cmi.core.lesson_status" && finished.has(attempt.cmi[element]) && !finished.has(value)) {
    if (value !== "incomplete") world.violation(`a completed record went back to ${value}`);
    else attempt.went_back = true;
  }
  if (element === "cmi.core.lesson_status" && finished.has(value)) attempt.went_back = false;
  attempt.cmi[element] = value;
}

// Values that reach the platform, in order.
function deliver(world, attempt, values) {
  for (const [element, value] of values) check_write(world, attempt, element, value);
  if (values.length > 0) attempt.tracked = true;
  check_truth(world, attempt);
  for (const [n, record] of attempt.interactions.entries()) {
    if (record?.id !== undefined && record.student_response !== undefined && record.result !== undefined &&
        !attempt.judged.has(`${record.id}|${record.student_response}|${record.result}`)) {
      world.violation(`interaction ${n} records ${record.id} ${record.student_response} ${record.result}, which was never judged`);
    }
  }
}

// --- The API a launch gets ---

function launch_state(attempt, stale, mode, learner) {
  if (stale && attempt.first) return structuredClone(attempt.first);
  const state = { cmi: { ...attempt.cmi }, count: attempt.interactions.length };
  delete state.cmi["cmi.core.session_time"];
  const cmi = state.cmi;
  cmi["cmi.core.entry"] = !attempt.tracked ? "ab-initio" : cmi["cmi.core.exit"] === "suspend" ? "resume" : "";
  cmi["cmi.core.exit"] = "";
  cmi["cmi.core.lesson_status"] ||= "not attempted";
  cmi["cmi.core.lesson_mode"] = mode;
  cmi["cmi.core.student_id"] = learner;
  attempt.first ??= structuredClone(state);
  return state;
}

// The record as nested objects, for scorm-again's loadFromJSON; and its rendering flattened.
function nested(state, attempt) {
  const cmi = state.cmi;
  const interactions = Object.fromEntries(attempt.interactions.slice(0, state.count).map((record, n) =>
    [n, { id: record?.id ?? "", student_response: record?.student_response ?? "", result: record?.result ?? "" }]));
  return {
    suspend_data: cmi["cmi.suspend_data"] ?? "",
    core: { lesson_status: cmi["cmi.core.lesson_status"], entry: cmi["cmi.core.entry"], lesson_mode: cmi["cmi.core.lesson_mode"],
      student_id: cmi["cmi.core.student_id"], score: { raw: cmi["cmi.core.score.raw"] ?? "" } },
    interactions,
  };
}
function flat(value, path, out) {
  for (const [key, inner] of Object.entries(value)) {
    if (inner !== null && typeof inner === "object") flat(inner, `${path}.${key}`, out);
    else out.push([`${path}.${key}`, String(inner)]);
  }
  return out;
}

function again_api(world, state, tab) {
  const attempt = world.attempt;
  const inner = new Scorm12API({ autocommit: false, lmsCommitUrl: false, logLevel: 5 });
  inner.loadFromJSON(nested(state, attempt));
  // The whole record it renders; an interaction's fields never set are not part of it.
  const store = () => deliver(world, attempt,
    flat(inner.renderCommitCMI(true).cmi, "cmi", []).filter(([element, value]) => !(element.startsWith("cmi.interactions.") && value === "")));
  const reachable = () => world.online && !world.dismissal;
  return {
    LMSInitialize: (arg) => inner.LMSInitialize(arg),
    LMSGetValue: (element) => inner.LMSGetValue(element),
    LMSSetValue: (element, value) => {
      if (world.refuse?.test(element)) return "false";
      const answer = inner.LMSSetValue(element, value);
      // An interaction past its count it refuses with 201, as Moodle's player does.
      if (answer === "false" && element.startsWith("cmi.interactions.") && inner.LMSGetLastError() === "201") tab.out_of_order = true;
      return answer;
    },
    LMSGetLastError: () => inner.LMSGetLastError(),
    LMSGetErrorString: (code) => inner.LMSGetErrorString(code),
    LMSGetDiagnostic: (code) => inner.LMSGetDiagnostic(code),
    LMSCommit: (arg) => {
      world.commits += 1;
      if (!reachable()) return "false";
      const answer = inner.LMSCommit(arg);
      if (answer === "true") store();
      return answer;
    },
    LMSFinish: (arg) => {
      if (reachable()) store();
      world.finishes += 1;
      return inner.LMSFinish(arg);
    },
  };
}

export function make_api(world, { stale = false, mode = "normal", tab = world.current } = {}) {
  const attempt = world.attempt;
  const kind = world.kind;
  const state = launch_state(attempt, stale, mode, "learner");
  if (kind === "again") return tab.enter(() => again_api(world, state, tab));
  const cmi = state.cmi;
  let count = state.count;
  const set = new Map(); // what this page set, to send
  const sent = new Map(Object.entries(cmi)); // moodle: what it takes as sent
  const session = world.session; // moodle: the session the page was opened in
  let running = false;
  let error = "0";
  const answer = (ok, code = "0") => {
    error = ok ? "0" : code;
    return ok ? "true" : "false";
  };
  const record = () => [...new Map([...Object.entries(cmi), ...set])];
  // Moodle: whether a request of this page, carrying `changed`, reaches a server that stores
  // it, and the answer.
  function request(beacon, changed) {
    const server = world.next_requests.shift() ?? world.server_for(changed);
    const stores = world.online && server !== "503" && server !== "reset, beacon lost" && world.session === session;
    // A beacon, or the one a synchronous request that threw falls back to: "true" whatever
    // becomes of it.
    if (beacon || !world.online || server.startsWith("reset")) {
      if (!beacon) {
        try {
          new tab.window.XMLHttpRequest().send("");
        } catch {
          // the player's fallback follows
        }
      }
      tab.window.navigator.sendBeacon(`${world.origin}/mod/scorm/datamodel.php`, "");
      return { stores, answer: true, unseen: beacon };
    }
    // The server's own answer: a 503, or the login page once the session has ended.
    return { stores, answer: server !== "503" && world.session !== null, unseen: true };
  }
  function commit(finishing) {
    // Moodle's review: the player answers, and nothing is stored.
    if (kind === "moodle" && mode === "review") return answer(true);
    if (kind === "moodle") {
      const changed = record().filter(([element, value]) => element !== "cmi.core.session_time" && sent.get(element) !== value);
      for (const [element, value] of changed) sent.set(element, value);
      const { stores, answer: ok, unseen } = request(world.dismissal, changed);
      if (stores) deliver(world, attempt, changed);
      // "true" for what was never stored: only a later launch can tell. Where the page saw no
      // sign of it (the answer of a server that no longer knows the session, a beacon while
      // the page goes), not even that, once the platform opens a new attempt.
      if (ok && !stores && changed.length > 0) tab.lied = true;
      if (ok && !stores && changed.length > 0 && unseen) attempt.unseen_loss = true;
      return answer(ok, "101");
    }
    if (kind !== "local" && !world.online) return answer(false, "101");
    // A synchronous request while the page goes is refused by the browser; a beacon is not.
    if (kind !== "local" && world.dismissal) return answer(false, "101");
    const behaviour = kind === "odd" && !finishing ? world.commit_answer : "true";
    if (behaviour === "throw") throw new Error("the platform's commit failed");
    if (behaviour === "false") return answer(false, "101");
    if (behaviour === "slow") world.clock += 2000;
    // The whole record the page has set, as a run-time sends it; no error code since.
    deliver(world, attempt, [...set]);
    error = "0";
    return behaviour === "slow" ? "true" : behaviour;
  }
  const api = {
    LMSInitialize: () => (running ? answer(false, "101") : ((running = true), answer(true))),
    LMSFinish: () => {
      if (!running) return answer(false, "301");
      if (kind === "moodle" && cmi["cmi.core.lesson_status"] === "not attempted" && !set.has("cmi.core.lesson_status")) {
        set.set("cmi.core.lesson_status", "completed");
      }
      commit(true);
      running = false;
      world.finishes += 1;
      return answer(true);
    },
    LMSCommit: () => {
      world.commits += 1;
      return running ? commit(false) : answer(false, "301");
    },
    LMSGetValue: (element) => {
      if (!running) return (answer(false, "301"), "");
      answer(true);
      if (element === "cmi.interactions._count") return String(count);
      return set.get(element) ?? cmi[element] ?? "";
    },
    LMSSetValue: (element, value) => {
      if (!running) return answer(false, "301");
      const found = /^cmi\.interactions\.(\d+)\./.exec(element);
      if (found && kind !== "local" && Number(found[1]) > count) {
        tab.out_of_order = true;
        return answer(false, "201");
      }
      if (world.refuse?.test(element)) return answer(false, "351");
      if (found && Number(found[1]) === count) count += 1;
      if (element === "cmi.suspend_data" && (kind === "strict" || kind === "odd") && String(value).length > 4096) return answer(false, "405");
      set.set(element, String(value));
      return answer(true);
    },
    LMSGetLastError: () => error,
    LMSGetErrorString: () => "",
    LMSGetDiagnostic: () => "",
  };
  return api;
}

// --- The page and the exercise ---

// The exercise as the program runs it, reduced to its events: a reading takes any number, a
// result is right as "1", anything else not a whole number is refused with the rest of its
// line, and the atomic number right ends it.
class Exercise {
  asked = 0;
  done = false;
  constructor(report) {
    this.report = report;
    report({ kind: "began", quantities });
    report({ kind: "asked", quantity: quantities[0], label: quantities[0] });
  }

  line(text) {
    for (const token of text.split(" ").filter(Boolean)) {
      if (this.done) return;
      const quantity = quantities[this.asked];
      if (!/^\d+$/.test(token)) {
        this.report({ kind: "refused", quantity, complaint: "To nie jest liczba." });
        this.report({ kind: "asked", quantity, label: quantity });
        return;
      }
      const reading = this.asked < readings;
      const right = reading || token === "1";
      this.report({ kind: "judged", quantity, entry: token, verdict: reading ? "accepted" : right ? "correct" : "wrong", expected: reading ? "" : "1" });
      if (right) this.asked += 1;
      if (this.asked === quantities.length) {
        this.done = true;
        this.report({ kind: "completed" });
        return;
      }
      this.report({ kind: "asked", quantity: quantities[this.asked], label: quantities[this.asked] });
    }
  }
}

// The notices that say the work is kept in this browser, or that a later launch sends it.
const claims_kept = new Set(["offline", "not_taken", "result_not_taken", "result_sent_check"]);

// What the page (page_model.js) does with a run: types the kept lines again, hands each line to the
// program, and tells the platform what the program reports and, after each line, the run.
class Page {
  notice = null;
  gone = false;
  ended = false;
  restored = null;

  constructor(world, tab, scorm, launch) {
    this.world = world;
    this.tab = tab;
    this.attempt = world.attempt;
    this.launch = launch;
    this.platform = tab.enter(() => scorm.platform({ notice: (key) => this.#said(key) }));
    this.restored = tab.enter(() => this.platform.kept());
    this.start(this.restored?.lines ?? []);
  }

  start(lines) {
    this.lines = [];
    this.accepted = new Map();
    this.kept_count = lines.length;
    this.completed = false;
    this.replaying = lines.length > 0;
    this.exercise = new Exercise((record) => this.#report(record));
    for (const line of lines) this.#line(line);
    this.replaying = false;
    this.#waiting();
  }

  #said(key) {
    this.notice = key;
    // Where nothing can be kept, no notice says that it is, nor that a later launch sends it.
    if (this.world.storage_blocked && claims_kept.has(key)) this.world.violation(`said ${key} with storage blocked`);
    // A claim that the platform holds the result: checked against what it holds at the end.
    if (key === "result_saved" || key === "result_already_saved") this.world.said_saved.add(this.attempt);
  }

  #report(record) {
    if (record.kind === "asked") this.asked = record.quantity;
    if (record.kind === "judged") {
      if (record.verdict !== "wrong") this.accepted.set(record.quantity, record.entry);
      this.attempt.judged.add(`${record.quantity}|${record.entry}|${record.verdict === "accepted" ? "neutral" : record.verdict}`);
    }
    if (record.kind === "completed") {
      this.completed = true;
      this.completed_once = true;
      if (this.recorder) this.attempt.completions += 1;
    }
    this.tab.enter(() => this.platform.report(record, this.replaying));
  }

  #line(line) {
    this.lines.push(line);
    this.exercise.line(line);
  }

  #waiting() {
    if (this.replaying || this.lines.length === this.kept_count) return;
    this.kept_count = this.lines.length;
    if (this.launch.mode === "normal") {
      this.attempt.histories.add(JSON.stringify(this.lines));
      this.attempt.histories.add(JSON.stringify([...this.accepted.values()]));
    }
    this.tab.enter(() => this.platform.keep({ lines: [...this.lines], accepted: [...this.accepted.values()], quantity: this.asked ?? "" }));
  }

  type(line) {
    this.#line(line);
    this.#waiting();
  }

  press_key() {
    this.ended = true;
    this.tab.enter(() => this.platform.ended(0));
  }

  start_over() {
    this.tab.enter(() => this.platform.forget());
    this.ended = false;
    this.start([]);
  }

  // The attempt says whether this page records it: not a preview or review, an old launch
  // or a tab that watches another.
  get recorder() {
    return !this.platform.bystander;
  }
}

// --- Tabs and the browser around them ---

class Tab {
  storage = new Map();
  listeners = new Map();
  document_listeners = new Map();
  visibility = "visible";
  page = null;
  navigation = "navigate";
  channels = [];
  life = { gone: true }; // the page now in the tab

  constructor(world, number) {
    this.world = world;
    this.number = number;
    const tab = this;
    const add = (name) => (type, listener) => tab[name].set(type, [...(tab[name].get(type) ?? []), listener]);
    this.window = {
      API: null,
      opener: null,
      location: { origin: world.origin, pathname: "/package/c2_obliczenia.html", protocol: world.kind === "local" ? "file:" : "https:" },
      performance: { getEntriesByType: () => [{ type: tab.navigation }] },
      // The player's beacons (whether one arrives is the server's, in make_api).
      navigator: { sendBeacon: () => true },
      XMLHttpRequest: world.request_class(),
      addEventListener: add("listeners"),
      document: {
        get visibilityState() {
          return tab.visibility;
        },
        addEventListener: add("document_listeners"),
      },
    };
    this.window.parent = this.window;
    this.sessionStorage = world.storage(this.storage);
  }

  // Runs `action` with this tab's globals, as the browser runs the page's code.
  enter(action) {
    const world = this.world;
    const tab = this;
    const saved = {};
    const globals = {
      window: this.window,
      sessionStorage: this.sessionStorage,
      localStorage: world.local_storage,
      location: this.window.location,
      navigator: { onLine: world.said_online ?? world.online },
      setTimeout: (callback, milliseconds = 0) => world.timer(tab, callback, milliseconds),
      clearTimeout: (id) => world.timers.delete(id),
      requestAnimationFrame: (callback) => world.timer(tab, callback, 16),
      queueMicrotask: (callback) => world.timer(tab, callback, 0),
      BroadcastChannel: class {
        constructor(name) {
          this.name = name;
          this.tab = tab;
          tab.channels.push(this);
        }
        postMessage(data) {
          for (const other of world.tabs) {
            for (const channel of other.channels) {
              if (other !== tab && channel.name === this.name && other.page && !other.page.gone) {
                world.timer(other, () => channel.onmessage?.({ data: structuredClone(data) }), 1);
              }
            }
          }
        }
      },
    };
    for (const [name, value] of Object.entries(globals)) {
      saved[name] = Object.getOwnPropertyDescriptor(globalThis, name);
      Object.defineProperty(globalThis, name, { value, configurable: true, writable: true });
    }
    const real_now = Date.now;
    Date.now = () => world.clock;
    try {
      return action();
    } finally {
      Date.now = real_now;
      for (const [name, descriptor] of Object.entries(saved)) {
        if (descriptor) Object.defineProperty(globalThis, name, descriptor);
        else delete globalThis[name];
      }
    }
  }

  dispatch(type, event = {}) {
    for (const listener of this.listeners.get(type) ?? []) this.enter(() => listener({ type, ...event }));
  }

  dispatch_document(type) {
    for (const listener of this.document_listeners.get(type) ?? []) this.enter(() => listener({ type }));
  }
}

export class World {
  clock = 1_000_000;
  online = true;
  /** @type {unknown} */
  commit_answer = "true";
  timers = new Map();
  next_timer = 1;
  violations = [];
  said_saved = new Set(); // the attempts a page said were saved on the platform
  finishes = 0;
  commits = 0;
  dismissal = false;
  log = []; // what the student did, for the report of a broken rule
  refuse = null; // elements whose LMSSetValue the platform refuses
  origin = "https://moodle.example.edu";
  device = new Map(); // the origin's localStorage, shared by the tabs
  server = "ok"; // moodle: "ok", "503", "reset", or "503 for the completion" (a request carrying it)
  beacons_lost = false;
  next_requests = []; // moodle: what becomes of the next requests, before `server`: "ok", "503", "reset", "reset, beacon lost"
  said_online = null; // what navigator.onLine says where it does not know yet that the network went
  session = 1; // moodle: the student's session, null once it ended
  force_new = "no"; // moodle: the activity's "Force new attempt": "no", "on_complete", "always"
  storage_blocked = false; // both storages throw, as when cookies are blocked

  constructor(kind, scorm) {
    this.kind = kind;
    this.scorm = scorm;
    this.attempts = [new StoredAttempt()];
    this.tabs = [new Tab(this, 0)];
    this.current = this.tabs[0];
  }

  get local_storage() {
    return this.storage(this.device);
  }

  // A storage over `map`; every call throws while storage is blocked.
  storage(map) {
    const world = this;
    const open = () => {
      if (world.storage_blocked) throw new Error("SecurityError: storage is blocked");
      return map;
    };
    return {
      getItem: (key) => open().get(key) ?? null,
      setItem: (key, value) => open().set(key, String(value)),
      removeItem: (key) => open().delete(key),
      key: (i) => [...open().keys()][i] ?? null,
      get length() {
        return open().size;
      },
    };
  }

  // Whether a page of this tab would have its commits stored now.
  saves(tab) {
    if (this.kind === "local") return true;
    if (!this.online) return false;
    if (this.kind === "odd") return [true, 1, "true", "slow"].some((answer) => answer === this.commit_answer);
    return this.kind !== "moodle" || (this.server === "ok" && this.session !== null && tab.session === this.session);
  }

  // What becomes of a Moodle request carrying `changed`.
  server_for(changed) {
    if (this.server === "503 for the completion") {
      return changed.some(([element, value]) => element === "cmi.core.lesson_status" && value === "completed") ? "503" : "ok";
    }
    return this.server === "reset" && this.beacons_lost ? "reset, beacon lost" : this.server;
  }

  // The player's synchronous request, as it fails where the model calls it: it throws.
  request_class() {
    return class {
      send() {
        throw new Error("NetworkError: the connection was reset");
      }
    };
  }

    // The network goes, and the browser does not know it yet: requests fail, beacons are lost.
  lose_network_unseen() {
    this.said_online = true;
    this.online = false;
  }

    log_in_again() {
    this.session = (this.session ?? Date.now()) + 1;
  }

  get attempt() {
    return this.attempts.at(-1);
  }

  // Whether the platform keeps answers at all: one that refuses every interaction never will.
  get takes_answers() {
    return !this.refuse?.test("cmi.interactions.0.id");
  }

  violation(text) {
    this.violations.push(text);
  }

  timer(tab, callback, milliseconds) {
    const id = this.next_timer++;
    this.timers.set(id, { at: this.clock + Math.max(0, milliseconds), tab, callback, life: tab.life });
    return id;
  }

  // Time goes by: the timers due fire in order, each in its own tab (those of a page that
  // has gone never fire).
  pass(milliseconds) {
    const until = this.clock + milliseconds;
    for (;;) {
      let first = null;
      for (const [id, timer] of this.timers) if (timer.at <= until && (first === null || timer.at < first[1].at)) first = [id, timer];
      if (first === null) break;
      const [id, timer] = first;
      this.timers.delete(id);
      this.clock = Math.max(this.clock, timer.at);
      if (timer.life.gone) continue;
      timer.tab.enter(timer.callback);
    }
    this.clock = Math.max(this.clock, until);
  }

  // --- What a student does ---

  launch(tab, { navigation = "navigate", mode = "normal" } = {}) {
    if (this.kind === "moodle" && mode === "normal" && navigation !== "back_forward") mode = this.opens();
    tab.navigation = navigation;
    tab.channels = [];
    // A new document, and the player's page with it: the listeners of the page before are gone.
    tab.listeners = new Map();
    tab.document_listeners = new Map();
    tab.window.navigator = { sendBeacon: () => true };
    tab.window.XMLHttpRequest = this.request_class();
    if (this.session === null) this.log_in_again();
    tab.session = this.session;
    tab.lied = false;
    tab.out_of_order = false; // its player refused an interaction for its number
    tab.window.API = make_api(this, { stale: navigation === "back_forward" && this.kind === "moodle", mode, tab });
    tab.page = null;
    tab.life = { gone: false };
    if (mode === "normal") this.attempt.normal_launches += 1;
    const page = new Page(this, tab, this.scorm, { mode, navigation });
    tab.page = page;
    // Past the claim, and the first question painted.
    this.pass(timing.claim_ms + 50);
    return page;
  }

  // Leaving: the page is hidden first, then goes. Leaving for good, a browser refuses
  // synchronous requests during pagehide.
  leave(tab, persisted = false) {
    this.visibility(tab, "hidden");
    this.dismissal = !persisted;
    try {
      tab.dispatch("pagehide", { persisted });
    } finally {
      this.dismissal = false;
    }
    tab.visibility = "visible";
    if (persisted) {
      tab.dispatch("pageshow", { persisted: true });
      return;
    }
    tab.page.gone = true;
    tab.life.gone = true;
    // The mobile app closes its player, and the player's storage with it.
    if (this.kind === "local") tab.storage.clear();
  }

  set_online(online) {
    this.online = online;
    this.said_online = null;
    for (const tab of this.tabs) if (tab.page && !tab.page.gone) tab.dispatch(online ? "online" : "offline");
  }

  visibility(tab, state) {
    tab.visibility = state;
    tab.dispatch_document("visibilitychange");
  }

  // Moodle's choice at a launch from the course page: the attempt, a new one, or a review of
  // a finished one.
  opens() {
    const attempt = this.attempt;
    const done = finished.has(attempt.cmi["cmi.core.lesson_status"]);
    if (this.force_new === "always" ? attempt.tracked : this.force_new === "on_complete" && done) {
      this.new_attempt();
      return "normal";
    }
    return done ? "review" : "normal";
  }

    new_attempt() {
    this.attempts.push(new StoredAttempt());
  }

  open_tab() {
    const tab = new Tab(this, this.tabs.length);
    this.tabs.push(tab);
    return tab;
  }
}
