// Course-platform reporting (SCORM 1.2), added to the page in the SCORM package only: the
// browser's side of the attempt's record (attempt.js). It finds the platform's API, reads
// the launch state and the tab's copy, and carries out what the attempt decides
// (attempt/effects.js): the values to set and commit, the finish, the tab's copy, the next
// wake. It tells the attempt of the network, of the page hidden, shown or left, and of
// other tabs on the same attempt.
import { Attempt } from "./attempt.js";
import { carry_out } from "./attempt/effects.js";
import { accepted_answer, finishing } from "./attempt/ledger.js";
import { device_copy_ms, timing } from "./attempt/timing.js";
import { format_tab_copy, parse_kept, parse_tab_copy, written_at } from "./kept.js";
import { platform as tab_platform, guarded_storage } from "./tab_platform.js";

/** @typedef {import("./attempt/effects.js").Effect} Effect */

// The frames from `start` up to the top of its chain, at most ten.
/** @param {Window} start */
function* frames_up(start) {
  let win = start;
  for (let hops = 0; win && hops < 10; ++hops) {
    yield win;
    if (win.parent === win) return;
    win = win.parent;
  }
}

// The standard search: up the chain of parent frames, then the opener's chain. The window
// that holds the API.
/**
 * @param {Window} start
 * @returns {Window | null}
 */
function api_above(start) {
  for (const win of frames_up(start)) {
    try {
      if (win.API) return win;
    } catch {
      // a frame of another origin: nothing to find there
    }
  }
  return null;
}

// The requests of the API's window that failed, counted. A player of this page's origin
// whose own (synchronous) request failed falls back to a beacon and answers "true" all the
// same (Moodle's): a commit during which one failed may not have arrived.
/**
 * @param {Window} home
 * @returns {() => number}
 */
function failed_requests(home) {
  let count = 0;
  try {
    const prototype = /** @type {Window & typeof globalThis} */ (home).XMLHttpRequest.prototype;
    const send = prototype.send;
    /** @type {(this: XMLHttpRequest, ...args: any[]) => void} */
    prototype.send = function watched(...args) {
      try {
        return send.apply(this, /** @type {any} */ (args));
      } catch (error) {
        count += 1;
        throw error;
      }
    };
  } catch {
    // another origin, or no XMLHttpRequest there: its requests are not seen
  }
  return () => count;
}

// "back_forward" where this page, or a platform's page around it, came from the browser's
// history (Back, Forward): the platform's page may then hand over an old launch state.
/** @param {Window} start */
function navigation_type(start) {
  for (const win of frames_up(start)) {
    try {
      const navigation = /** @type {PerformanceNavigationTiming | undefined} */ (win.performance.getEntriesByType("navigation")[0]);
      if (navigation?.type === "back_forward") return "back_forward";
    } catch {
      // another origin, or no navigation timing: nothing known there
    }
  }
  return "navigate";
}

// The attempt's copy, kept in the tab (sessionStorage) and on the device (localStorage, for
// a launch in another tab or after the browser was closed). Where a store will not hold it
// all, the accepted entries alone. The device's copy carries the time it was written, and
// goes once a launch shows the platform holds the run (the copy is then "finished"), or
// after timing.device_copy_days.
const copy_prefix = "c2_obliczenia.scorm:";

/** @param {string} key */
function attempt_copy(key) {
  const tab = guarded_storage(key);
  const device = guarded_storage(key, () => localStorage);
  // Whether the store kept it: written, and read back the same.
  /** @type {(store: typeof tab, copy: import("./kept.js").TabCopy, at?: number) => boolean} */
  const write = (store, copy, at) => {
    const shortened = { ...copy, lines: copy.accepted, shortened: true, base: copy.next, unnumbered: copy.accepted.length };
    for (const form of [copy, shortened]) {
      const text = format_tab_copy(form, at);
      if (store.write(text)) return store.read() === text;
      // refused: the shorter form, or the platform's copy alone
    }
    return false;
  };
  return {
    read: () => parse_tab_copy(tab.read() ?? null) ?? parse_tab_copy(device.read() ?? null),
    drop() {
      tab.drop();
      device.drop();
    },
    /**
     * @param {import("./kept.js").TabCopy} copy
     * @param {boolean} on_device whether this page may write the device's copy
     * @returns {boolean} whether the browser keeps it
     */
    write(copy, on_device) {
      const in_tab = write(tab, copy);
      if (copy.attempt === "finished") device.drop();
      else if (on_device) return write(device, copy, Date.now()) && in_tab;
      return in_tab;
    },
  };
}

// Device copies of this package older than timing.device_copy_days go, whoever they belong to.
function drop_old_copies() {
  try {
    const oldest = Date.now() - device_copy_ms;
    for (let i = localStorage.length - 1; i >= 0; --i) {
      const key = localStorage.key(i);
      if (key?.startsWith(copy_prefix) && written_at(localStorage.getItem(key)) < oldest) localStorage.removeItem(key);
    }
  } catch {
    // no storage on the device: nothing kept there
  }
}

// The platform's API, with every call guarded: an answer of "false" or a throw is said in
// the console, and nothing is called after the finish.
/**
 * @param {ScormApi} api
 * @param {() => number} failed the requests of the API's window that failed so far
 */
function guarded(api, failed) {
  let finished = false;
  /**
   * @param {string} name
   * @param {...string} args
   */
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
  // Whether the player's last call left no error code.
  const no_error = () => {
    try {
      return ["0", ""].includes(String(api.LMSGetLastError() ?? "0"));
    } catch {
      return true; // the error code is only a courtesy
    }
  };
  /** @param {string} element */
  function get(element) {
    const value = call("LMSGetValue", element);
    return value === null || value === undefined ? "" : String(value);
  }
  // A player that refused an answer at a number it takes (not past its count) keeps no
  // answers, whatever their number: a finished status does not wait for them.
  let refuses_answers = false;
  // Whether one of the answers `refused` was refused for its number: past the player's count
  // of interactions, as a player that takes numbers in order refuses them.
  /** @param {string[]} refused */
  function out_of_order(refused) {
    /** @type {(pattern: RegExp) => number[]} */
    const numbers = (pattern) => refused.map((element) => pattern.exec(element)?.[1]).filter((number) => number !== undefined).map(Number);
    const answers = numbers(/^cmi\.interactions\.(\d+)\./);
    if (answers.length === 0) return false;
    const count = Number.parseInt(get("cmi.interactions._count"), 10);
    refuses_answers ||= numbers(/^cmi\.interactions\.(\d+)\.id$/).some((number) => number <= count);
    return !refuses_answers && answers.some((number) => number > count);
  }
  return {
    call,
    get,
    // Sets each value, then commits: what was refused, the commit's answer, how long it took.
    // A finished status and its marks, last, are withheld where an answer was refused for its
    // number.
    /**
     * @param {import("./attempt/effects.js").Value[]} values
     * @returns {import("./attempt.js").Sent}
     */
    send(values) {
      /** @type {string[]} */
      const refused = [];
      /** @param {import("./attempt/effects.js").Value} value */
      const set = ({ element, value }) => accepted_answer(call("LMSSetValue", element, value)) || refused.push(element);
      values.filter((value) => !finishing(value)).forEach(set);
      const withheld = out_of_order(refused);
      if (!withheld) values.filter(finishing).forEach(set);
      const began = Date.now();
      const failed_before = failed();
      const answer = call("LMSCommit", "");
      const doubt = failed() > failed_before || (accepted_answer(answer) && !no_error());
      return { refused, answer, doubt, online: navigator.onLine, took: Date.now() - began, withheld };
    },
    finish() {
      call("LMSFinish", "");
      finished = true;
    },
  };
}

// What the platform holds at launch.
/**
 * @param {ReturnType<typeof guarded>} lms
 * @returns {import("./attempt/launch.js").Launch}
 */
function launch_state(lms) {
  const initialized = accepted_answer(lms.call("LMSInitialize", ""));
  const count = Number.parseInt(lms.get("cmi.interactions._count"), 10);
  const suspend_data = lms.get("cmi.suspend_data");
  return {
    initialized,
    entry: lms.get("cmi.core.entry"),
    status: lms.get("cmi.core.lesson_status"),
    mode: lms.get("cmi.core.lesson_mode"),
    suspend_data,
    score: lms.get("cmi.core.score.raw"),
    language: lms.get("cmi.student_preference.language"),
    saved: parse_kept(suspend_data),
    count: Number.isSafeInteger(count) && count > 0 ? count : 0,
  };
}

// Other tabs on the same attempt: the one launched first records; a later one hears of it
// and records nothing. A launch waits timing.claim_ms for an answer before it writes.
/**
 * @param {string} name
 * @param {Attempt} attempt
 * @param {(effects: Effect[]) => void} apply
 */
function claim(name, attempt, apply) {
  if (typeof BroadcastChannel !== "function") {
    queueMicrotask(() => apply(attempt.alone(Date.now())));
    return;
  }
  const me = { launched: Date.now(), id: Math.random() };
  /** @type {(a: typeof me, b: typeof me) => boolean} */
  const older = (a, b) => a.launched < b.launched || (a.launched === b.launched && a.id < b.id);
  const channel = new BroadcastChannel(name);
  channel.onmessage = ({ data }) => {
    if (data?.hello && attempt.records && older(me, data)) channel.postMessage({ recording: true, ...me });
    if (data?.recording && attempt.records && older(data, me)) apply(attempt.other_tab());
  };
  channel.postMessage({ hello: true, ...me });
  setTimeout(() => apply(attempt.alone(Date.now())), timing.claim_ms);
}

/**
 * The page's platform, and whether it only looks on (whoever watches the page asks, such as
 * the tests' platform models).
 * @typedef {import("./page_model.js").Platform & {readonly bystander: boolean}} CoursePlatform
 */

/**
 * @param {import("./page_model.js").PlatformPage} page
 * @returns {import("./page_model.js").Platform | CoursePlatform}
 */
export function platform(page) {
  const win = window;
  const home = api_above(win) ?? (win.opener ? api_above(win.opener) : null);
  if (home === null) {
    // Opened alone, it is the plain page; inside a frame, the platform expected to save.
    if (win.parent !== win) page.notice("not_saved");
    return tab_platform(page);
  }
  const lms = guarded(/** @type {ScormApi} */ (home.API), failed_requests(home));
  const launch = launch_state(lms);
  // For this activity and this student, in this tab.
  const key = `${copy_prefix}${win.location.origin}${win.location.pathname}:${lms.get("cmi.core.student_id")}`;
  drop_old_copies();
  const copy = attempt_copy(key);
  const attempt = new Attempt({
    launch,
    tab: copy.read(),
    navigation: navigation_type(win),
    // A player that stores on the device (the mobile app's offline player, from a file)
    // saves whatever the network; only a platform reached over the network waits for it.
    local: !/^https?:$/.test(win.location.protocol),
    online: navigator.onLine,
    now: Date.now(),
  });

  /** @type {ReturnType<typeof setTimeout> | null} */
  let timer = null;
  /** @type {import("./attempt/effects.js").Ports} */
  const ports = {
    send: (values) => attempt.sent(lms.send(values), Date.now()),
    tab(kept) {
      if (kept === null) copy.drop();
      else attempt.kept = copy.write(kept, attempt.keeps_device_copy);
    },
    finish: () => lms.finish(),
    wake(milliseconds) {
      clearTimeout(timer ?? undefined);
      timer = setTimeout(() => {
        timer = null;
        apply(attempt.tick(Date.now()));
      }, milliseconds);
    },
  };
  /** @param {Effect[]} effects */
  function apply(effects) {
    carry_out(effects, ports);
    page.notice(attempt.notice);
  }
  const now = Date.now;

  win.addEventListener("pagehide", (event) => apply(attempt.left(event.persisted, now())));
  win.addEventListener("pageshow", (event) => event.persisted && apply(attempt.shown(now())));
  win.addEventListener("online", () => apply(attempt.network(true, now())));
  win.addEventListener("offline", () => apply(attempt.network(false, now())));
  const page_document = win.document;
  page_document.addEventListener("visibilitychange", () =>
    apply(page_document.visibilityState === "hidden" ? attempt.hidden(now()) : attempt.shown(now())));
  claim(`c2_obliczenia.attempt:${key}`, attempt, apply);
  apply(attempt.opened());

  let painted = false;
  return {
    kept: () => attempt.restore,
    keep: (run) => apply(attempt.line(run, now())),
    forget: () => apply(attempt.start_over(now())),
    language: () => launch.language ?? "",
    choose_language: (language) => apply(attempt.prefer_language(language, now())),
    report(record, replaying) {
      // What the launch queued goes out once the first question is on the page.
      if (record.kind === "asked" && !painted) {
        painted = true;
        requestAnimationFrame(() => setTimeout(() => apply(attempt.painted(now())), 0));
      }
      apply(attempt.event(record, replaying, now()));
    },
    ended: () => apply(attempt.ended(now())),
    get bystander() {
      return attempt.bystander;
    },
  };
}
