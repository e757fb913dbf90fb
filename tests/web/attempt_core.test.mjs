// The attempt's record at its own boundary: a launch and events in, effects and the notice
// out, with no browser and no platform model. Each row pins one rule; the player here only
// answers each commit as the row says and records what it was asked to do.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { Attempt } from "../../web/attempt.js";
import { suspend_limit } from "../../web/attempt/copies.js";
import { carry_out } from "../../web/attempt/effects.js";
import { accepted_answer, finishing } from "../../web/attempt/ledger.js";
import { timing } from "../../web/attempt/timing.js";
import { time_span } from "../../web/attempt/values.js";
import { fingerprint, format_kept } from "../../web/kept.js";

/** @typedef {import("../../web/kept.js").TabCopy} TabCopy */
/** @typedef {import("../../web/attempt/effects.js").Effect} Effect */
/** @typedef {import("../../web/attempt/effects.js").Value} Value */
const { retry_ms } = timing;
/** @type {(more?: object) => import("../../web/attempt/launch.js").Launch} */
const launch_of = (more = {}) => ({
  initialized: true, entry: "ab-initio", status: "not attempted", mode: "normal", suspend_data: "", score: "", saved: null, count: 0, ...more,
});

// Carries out effects as the shell does, answering the commits in turn from `answers`
// ("true" once they run out), and logs each call.
function player(attempt, answers = []) {
  const calls = [];
  /** @type {import("../../web/attempt/effects.js").Ports} */
  const ports = {
    send(values) {
      calls.push({ send: values });
      const answer = answers.length > 0 ? answers.shift() : "true";
      return attempt.sent({ answer, online: answer !== "offline" }, 0);
    },
    finish: () => calls.push("finish"),
    tab: (copy) => calls.push({ tab: copy }),
    wake: (ms) => calls.push({ wake: ms }),
  };
  return { calls, carry: (effects) => carry_out(effects, ports) };
}

// An effect's parts, where it is of that kind.
/** @type {(effect: Effect) => TabCopy | null | undefined} */
const copy_of = (effect) => (effect.kind === "tab" ? effect.copy : undefined);
/** @type {(effect: Effect) => Value[] | undefined} */
const values_of = (effect) => (effect.kind === "send" ? effect.values : undefined);
/** @type {(effects: Effect[]) => Value[] | undefined} the first send's values */
const sent_values = (effects) => effects.map(values_of).find((sent) => sent !== undefined);
/** @type {(ms: number) => Effect} */
const wake = (ms) => ({ kind: "wake", ms });

// A recording attempt with the first question on the page.
function recording(how = {}, answers = []) {
  const attempt = new Attempt({ launch: launch_of(how.launch), tab: how.tab ?? null, navigation: how.navigation, local: how.local, now: 0 });
  const { calls, carry } = player(attempt, answers);
  carry(attempt.opened());
  carry(attempt.alone(0));
  carry(attempt.painted(0));
  return { attempt, calls, carry };
}

/** @type {(quantity: string, entry: string, verdict?: import("../../web/run.js").Verdict) => import("../../web/run.js").Judged} */
const judged = (quantity, entry, verdict = "correct") => ({ kind: "judged", quantity, entry, verdict, expected: verdict === "accepted" ? "" : "1" });
const sends = (calls) => calls.filter((call) => call.send).map((call) => call.send);
const values = (send) => Object.fromEntries(send.map(({ element, value }) => [element, value]));
const flat = (calls) => sends(calls).flat();
const interaction_ids = (calls) => flat(calls).filter(({ element }) => element.endsWith(".id")).map(({ element, value }) => `${element}=${value}`);
/** @type {(more?: Partial<TabCopy>) => TabCopy} */
const tab_of = (more = {}) => ({ lines: ["31"], accepted: ["31"], shortened: false, base: 0, unnumbered: 0, next: 1, attempt: "open", confirmed: true, ...more });
// A launch holding these lines as its suspend_data.
const saved_launch = (lines, more = {}, numbering = {}) => ({
  status: "incomplete", entry: "resume", suspend_data: format_kept(lines, numbering.shortened ?? false, numbering),
  saved: { lines, shortened: numbering.shortened ?? false, base: numbering.base ?? 0, unnumbered: numbering.unnumbered ?? 0 }, ...more,
});
const complete = ({ attempt, carry }, now = 65_000) => {
  carry(attempt.event(judged("Z", "29"), false, now));
  carry(attempt.event({ kind: "completed" }, false, now));
};

// A recording attempt whose first commit took `took` ms and was answered at 200 ms.
function spaced(took) {
  const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
  attempt.opened();
  attempt.alone(0);
  attempt.painted(0);
  attempt.sent({ answer: "true", took }, 200);
  return attempt;
}

describe("the attempt at its own boundary", () => {
  test("a launch of a new attempt marks it incomplete, once the first question is shown", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    const { calls, carry } = player(attempt);
    carry(attempt.opened());
    carry(attempt.alone(0));
    assert.deepEqual(sends(calls), [], "nothing before the first question");
    carry(attempt.painted(0));
    assert.deepEqual(sends(calls), [[{ element: "cmi.core.lesson_status", value: "incomplete" }]]);
  });

  test("an old launch state after Back writes no incomplete over the platform's record", () => {
    /** @type {TabCopy} */
    const tab = { lines: ["31"], accepted: ["31"], shortened: false, base: 0, unnumbered: 0, next: 1, attempt: "open", confirmed: true };
    const { calls } = recording({ tab, navigation: "back_forward" });
    assert.ok(!sends(calls).flat().some(({ value }) => value === "incomplete"), JSON.stringify(sends(calls)));
  });

  test("an answer is an interaction with every field, its time and latency", () => {
    const { attempt, calls, carry } = recording();
    carry(attempt.event({ kind: "asked", quantity: "U", label: "U" }, false, 1000));
    carry(attempt.event(judged("U", "31", "accepted"), false, 3500));
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 3500));
    const sent = values(sends(calls).at(-1));
    const time = new Date(3500);
    const clock = [time.getHours(), time.getMinutes(), time.getSeconds()].map((n) => String(n).padStart(2, "0")).join(":");
    assert.deepEqual(Object.fromEntries(Object.entries(sent).filter(([element]) => element.startsWith("cmi.interactions."))), {
      "cmi.interactions.0.id": "U", "cmi.interactions.0.type": "numeric", "cmi.interactions.0.student_response": "31",
      "cmi.interactions.0.result": "neutral", "cmi.interactions.0.time": clock, "cmi.interactions.0.latency": "0000:00:02.50",
    });
    assert.equal(sent["cmi.core.lesson_location"], "Theta_d");
    assert.equal(sent["cmi.core.exit"], "suspend");
    assert.deepEqual(JSON.parse(sent["cmi.suspend_data"]).lines, ["31"]);
  });

  // The shell withholds a finished status where the player refused an answer for its number
  // (an old launch state after Back knows fewer interactions than the page has given). The
  // player here refuses the answers of the first send that has any, its commit answered
  // `answer`, and then takes everything; what it sets is logged as the shell sets it.
  function withheld_run(answer) {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    const calls = [];
    let refusing = true;
    /** @type {import("../../web/attempt/effects.js").Ports} */
    const ports = {
      send(sent) {
        const refused = refusing ? sent.filter(({ element }) => element.startsWith("cmi.interactions.")).map(({ element }) => element) : [];
        refusing &&= refused.length === 0;
        const withheld = refused.length > 0;
        calls.push({ send: sent.filter((value) => !withheld || !finishing(value)) });
        return attempt.sent({ answer: withheld ? answer : "true", refused, withheld }, 0);
      },
      finish: () => calls.push("finish"),
      tab: (copy) => calls.push({ tab: copy }),
      wake: (ms) => calls.push({ wake: ms }),
    };
    const carry = (effects) => carry_out(effects, ports);
    carry(attempt.opened());
    carry(attempt.alone(0));
    carry(attempt.painted(0));
    complete({ attempt, carry });
    carry(attempt.tick(10 * retry_ms));
    carry(attempt.left(false, 70_000));
    const statuses = flat(calls).filter(({ element }) => element === "cmi.core.lesson_status").map(({ value }) => value);
    return { attempt, calls, statuses, copy: calls.findLast((call) => call.tab)?.tab };
  }

  test("a completion withheld, its answers dropped: never sent from this page, no finish, the copy owes it", () => {
    const { attempt, calls, statuses, copy } = withheld_run("true");
    assert.deepEqual(statuses, ["incomplete"], "only the launch's status was ever set");
    assert.ok(!calls.includes("finish"), "no finish: a player would complete the attempt short");
    assert.equal(attempt.notice, "not_all_saved");
    assert.deepEqual([copy?.attempt, copy?.unsure], ["completing", true]);
  });

  test("a completion withheld in a failed send goes again with its answers, renumbered", () => {
    const { calls, statuses } = withheld_run("false");
    assert.deepEqual(statuses, ["incomplete", "completed"]);
    const last = values(sends(calls).findLast((sent) => sent.some(finishing)) ?? []);
    assert.deepEqual([last["cmi.interactions.1.id"], last["cmi.core.lesson_status"]], ["Z", "completed"], JSON.stringify(last));
    assert.equal(calls.at(-1), "finish");
  });

  test("the completion: status, full marks, session time, then the finish after its commit", () => {
    const run = recording();
    complete(run);
    const [last] = sends(run.calls).slice(-1);
    assert.deepEqual(values(last), {
      "cmi.interactions.0.id": "Z", "cmi.interactions.0.type": "numeric", "cmi.interactions.0.student_response": "29",
      "cmi.interactions.0.result": "correct", "cmi.interactions.0.correct_responses.0.pattern": "1",
      "cmi.interactions.0.time": values(last)["cmi.interactions.0.time"], "cmi.interactions.0.latency": "0000:01:05.00",
      "cmi.core.lesson_status": "completed", "cmi.core.score.raw": "100", "cmi.core.score.min": "0", "cmi.core.score.max": "100",
      "cmi.core.exit": "", "cmi.suspend_data": "", "cmi.core.session_time": "0000:01:05.00",
    });
    const finish = run.calls.indexOf("finish");
    assert.ok(finish > run.calls.findLastIndex((call) => call.send), "the finish follows the commit");
    assert.equal(run.attempt.notice, "result_sent", "sent over the network: not said to be saved");
    assert.equal(run.calls.findLast((call) => call.tab)?.tab.attempt, "completing", "the tab's copy owes it until a launch shows it");
  });

  test("a local player's true is stored on the device: the copy is finished", () => {
    const run = recording({ local: true });
    complete(run);
    assert.equal(run.attempt.notice, "result_stored");
    assert.equal(run.calls.findLast((call) => call.tab)?.tab.attempt, "finished");
  });

  test("a launch that shows the completion the tab owed: saved, and the copy finished", () => {
    /** @type {TabCopy} */
    const tab = { lines: ["31"], accepted: ["31"], shortened: false, base: 0, unnumbered: 0, next: 13, attempt: "completing", confirmed: true };
    const { attempt, calls } = recording({ tab, launch: { status: "completed", entry: "", score: "100", count: 13 } });
    assert.equal(attempt.notice, "result_saved");
    assert.equal(calls.find((call) => call.tab)?.tab.attempt, "finished");
    assert.equal(attempt.restore, null, "a practice run afresh");
  });

  test("only the tab that records keeps the device's copy, once it knows it is the one", () => {
    const first = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    assert.equal(first.keeps_device_copy, false, "claiming");
    first.alone(0);
    assert.equal(first.keeps_device_copy, true, "recording");
    const second = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    second.other_tab();
    assert.equal(second.keeps_device_copy, false, "another tab records");
  });

  // Who records the attempt: the page that does, until it has gone, and no other.
  /** @type {[string, () => Attempt, boolean][]} */
  const who = [
    ["a launch still claiming", () => new Attempt({ launch: launch_of(), tab: null, now: 0 }), false],
    ["the tab that records", () => recording().attempt, false],
    ["after the completion is committed", () => { const run = recording(); complete(run); return run.attempt; }, false],
    ["a preview", () => new Attempt({ launch: launch_of({ mode: "browse" }), tab: null, now: 0 }), true],
    ["a review", () => new Attempt({ launch: launch_of({ mode: "review" }), tab: null, now: 0 }), true],
    ["an old launch of a finished attempt, after Back", () => new Attempt({
      launch: launch_of({ status: "incomplete", entry: "resume" }), navigation: "back_forward", now: 0,
      tab: { lines: ["31"], accepted: ["31"], shortened: false, base: 0, unnumbered: 0, next: 1, attempt: "finished", confirmed: true },
    }), true],
    ["a tab that watches another", () => { const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 }); attempt.other_tab(); return attempt; }, true],
  ];
  for (const [page, make, bystander] of who) {
    test(`${page} ${bystander ? "only looks on" : "records"}`, () => {
      const attempt = make();
      assert.equal(attempt.bystander, bystander, `phase ${attempt.phase}`);
    });
  }

  test("leaving for good sends the session time, then finishes", () => {
    const { attempt, calls, carry } = recording();
    carry(attempt.left(false, 42_000));
    assert.deepEqual(sends(calls).at(-1), [{ element: "cmi.core.session_time", value: "0000:00:42.00" }]);
    assert.equal(calls.at(-1), "finish");
  });

  test("leaving into the back/forward cache commits what waits and does not finish", () => {
    const { attempt, calls, carry } = recording();
    carry(attempt.left(true, 1000));
    assert.ok(!calls.includes("finish"));
  });

  for (const [mode, notice] of [["browse", "preview"], ["review", "review"]]) {
    test(`${mode} mode says ${notice}, and records ${mode === "browse" ? "only browsed" : "nothing"}`, () => {
      const attempt = new Attempt({ launch: launch_of({ mode }), tab: null, now: 0 });
      const { calls, carry } = player(attempt);
      carry(attempt.painted(0));
      carry(attempt.event(judged("U", "31", "accepted"), false, 0));
      assert.equal(attempt.notice, notice);
      carry(attempt.left(false, 0));
      assert.deepEqual(sends(calls).flat().map(({ value }) => value), mode === "browse" ? ["browsed"] : []);
    });
  }

  test("a preview keeps the tab's copy of the same attempt, and drops another's", () => {
    /** @type {TabCopy} */
    const copy = { lines: ["31"], accepted: ["31"], shortened: false, base: 0, unnumbered: 0, next: 1, attempt: "open", confirmed: true };
    const same = new Attempt({ launch: launch_of({ mode: "browse", status: "incomplete", entry: "resume" }), tab: copy, now: 0 });
    assert.deepEqual(same.opened(), []);
    const fresh = new Attempt({ launch: launch_of({ mode: "browse" }), tab: copy, now: 0 });
    assert.deepEqual(fresh.opened(), [{ kind: "tab", copy: null }]);
  });

  // What a failing platform does to the record, row by row.
  const failures = [
    ["offline", "offline", "the browser says offline"],
    ["false", "not_taken", "the platform refuses while the browser is online"],
    [null, "not_taken", "the commit throws (the shell reports no answer)"],
  ];
  for (const [answer, notice, what] of failures) {
    test(`a failed commit (${what}): ${notice}, a retry in ${retry_ms} ms, an empty commit first`, () => {
      const { attempt, calls, carry } = recording({}, [answer]);
      assert.equal(attempt.notice, notice);
      assert.deepEqual(calls.at(-1), { wake: retry_ms });
      const before = sends(calls).length;
      carry(answer === "offline" ? attempt.network(true, retry_ms) : attempt.tick(retry_ms));
      assert.deepEqual(sends(calls).slice(before), [[], [{ element: "cmi.core.lesson_status", value: "browsed" }], [{ element: "cmi.core.lesson_status", value: "incomplete" }]],
        "an empty commit before anything is sent again, and incomplete past the player's tracking");
      assert.equal(attempt.notice, null);
    });
  }

  test("an answer after repeated ones is numbered after the repeats, never over one", () => {
    const { attempt, calls, carry } = recording();
    const { carry: failing } = player(attempt, ["false"]);
    attempt.event(judged("U", "31", "accepted"), false, 0);
    failing(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0));
    carry(attempt.event(judged("Theta_d", "20", "accepted"), false, 0));
    carry(attempt.tick(retry_ms));
    const ids = Object.fromEntries(sends(calls).flat().filter(({ element }) => element.endsWith(".id")).map(({ element, value }) => [element, value]));
    assert.deepEqual(ids, { "cmi.interactions.1.id": "U", "cmi.interactions.2.id": "Theta_d" }, "U repeated as 1, Theta_d after it");
  });

  // Moodle's player answers "true" after its own request failed and a beacon went instead.
  test("a commit answered true in doubt goes again as a failed one, and the completion after it", () => {
    const { attempt, calls, carry } = recording();
    carry(attempt.event(judged("U", "31", "accepted"), false, 0));
    const effects = attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0);
    assert.ok(sent_values(effects)?.some(({ element }) => element === "cmi.interactions.0.id"));
    assert.deepEqual(attempt.sent({ answer: "true", doubt: true }, 0).filter((effect) => effect.kind !== "tab"), [wake(retry_ms)]);
    assert.equal(attempt.notice, "not_taken");
    carry(attempt.event(judged("Z", "29"), false, 10));
    carry(attempt.event({ kind: "completed" }, false, 10));
    const [probe, main] = sends(calls).slice(1);
    assert.deepEqual(probe, [], "an empty commit first");
    const again = values(main);
    assert.equal(again["cmi.interactions.1.id"], "U", "the answer in doubt again, under the next number");
    assert.equal(again["cmi.core.lesson_status"], "completed", "the completion with it, not before");
  });

  test("leaving, a beacon's send in doubt does not stop the rest", () => {
    const { attempt, carry } = recording({}, ["false"]);
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0));
    const effects = attempt.left(false, 10);
    assert.deepEqual(sent_values(effects), [], "the empty commit after the failure");
    const detour = attempt.sent({ answer: "true", doubt: true }, 10);
    assert.deepEqual(sent_values(detour), [{ element: "cmi.core.lesson_status", value: "browsed" }]);
    const rest = attempt.sent({ answer: "true", doubt: true }, 10);
    assert.ok(sent_values(rest)?.some(({ element }) => element === "cmi.suspend_data"), JSON.stringify(rest));
  });

  test("past the player's tracking: a failed completion goes again through incomplete and 0", () => {
    const run = recording();
    run.carry(run.attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Z" }, 0));
    const failed = ["false"];
    const { calls, carry } = player(run.attempt, failed);
    carry(run.attempt.event(judged("Z", "29"), false, 0));
    carry(run.attempt.event({ kind: "completed" }, false, 0));
    assert.equal(run.attempt.notice, "result_not_taken");
    carry(run.attempt.tick(retry_ms));
    const [probe, detour, main] = sends(calls).slice(1);
    assert.deepEqual(probe, []);
    assert.deepEqual(detour, [{ element: "cmi.core.lesson_status", value: "incomplete" }, { element: "cmi.core.score.raw", value: "0" }]);
    const again = values(main);
    assert.equal(again["cmi.core.lesson_status"], "completed");
    assert.equal(again["cmi.core.score.raw"], "100");
    assert.equal(again["cmi.interactions.1.id"], "Z", "the answer again under the next free number");
    assert.equal(again["cmi.interactions.1.student_response"], "29");
    assert.equal(again["cmi.interactions.1.result"], "correct");
    assert.equal(again["cmi.interactions.0.id"], undefined, "never under the number the player took as sent");
    assert.equal(again["cmi.suspend_data"], " ", "the cleared lines made to differ");
    assert.ok(calls.includes("finish"));
    assert.equal(run.attempt.notice, "result_sent_check", "something was in doubt: the advice to open it again");
  });
  // Which answers of LMSCommit count as accepted: as the player answers, and as the record
  // takes them (a refused commit leaves the platform "not taking" the record).
  /** @type {[unknown, boolean][]} */
  const commit_answers = [
    ["true", true], [true, true], [1, true], ["1", true],
    ["false", false], [false, false], [0, false], ["0", false], ["", false], [null, false], [undefined, false], ["TRUE", false],
  ];
  for (const [answer, accepted] of commit_answers) {
    test(`a commit answered ${JSON.stringify(answer) ?? "undefined"} is ${accepted ? "accepted" : "refused"}`, () => {
      assert.equal(accepted_answer(answer), accepted);
      const { attempt } = recording({}, [answer]);
      assert.equal(attempt.notice, accepted ? null : "not_taken");
    });
  }

  // SCORM 1.2 time spans, HHHH:MM:SS.SS, hours held at 9999.
  /** @type {[number, string][]} */
  const spans = [
    [0, "0000:00:00.00"], [-5000, "0000:00:00.00"], [9, "0000:00:00.00"], [10, "0000:00:00.01"], [12_345, "0000:00:12.34"],
    [59_999, "0000:00:59.99"], [60_000, "0000:01:00.00"], [3_723_450, "0001:02:03.45"], [36_000_000_000, "9999:00:00.00"],
    [35_999_999_990, "9999:59:59.99"],
  ];
  for (const [milliseconds, span] of spans) {
    test(`${milliseconds} ms is the time span ${span}`, () => assert.equal(time_span(milliseconds), span));
  }

  // What a launch's status asks to be written, and what the tab then knows of the attempt.
  /** @type {[string, boolean, string][]} */
  const statuses = [
    ["not attempted", true, "open"], ["", true, "open"], ["browsed", true, "open"],
    ["incomplete", false, "open"], ["failed", false, "open"], ["completed", false, "finished"], ["passed", false, "finished"],
  ];
  for (const [status, incomplete, copy] of statuses) {
    test(`a launch at "${status}" ${incomplete ? "sets" : "leaves"} the status, the tab's copy ${copy}`, () => {
      const { calls } = recording({ launch: { ...saved_launch(["31"]), status } });
      assert.deepEqual(flat(calls).filter(({ element }) => element === "cmi.core.lesson_status").map(({ value }) => value),
        incomplete ? ["incomplete"] : []);
      assert.equal(calls.find((call) => call.tab)?.tab.attempt, copy);
    });
  }

  test("a launch after the completion goes on from nothing the platform still keeps", () => {
    const { attempt } = recording({ launch: saved_launch(["31"], { status: "completed" }) });
    assert.equal(attempt.restore, null);
  });

  // Which lines a launch types again: the platform's, the tab's, or none, and the tab's copy
  // it leaves (its lines and accepted entries).
  /** @type {[string, TabCopy | null, object, string, string[] | null, string[] | null][]} */
  const copies = [
    ["no tab's copy: the platform's lines", null, saved_launch(["31", "20"]), "navigate", ["31", "20"], []],
    ["the tab's copy goes on from the platform's", tab_of({ lines: ["31", "20", "5"], accepted: ["31", "20", "5"] }), saved_launch(["31", "20"]),
      "navigate", ["31", "20", "5"], ["31", "20", "5"]],
    ["the tab's copy the same as the platform's", tab_of(), saved_launch(["31"]), "navigate", ["31"], ["31"]],
    ["the tab's copy shorter than the platform's", tab_of(), saved_launch(["31", "20"]), "navigate", ["31", "20"], []],
    ["the tab's copy contradicts the platform's", tab_of({ lines: ["31", "7"], accepted: ["31"] }), saved_launch(["31", "20"]), "navigate", ["31", "20"], []],
    ["the platform holds what this tab sent (a start over not yet sent)",
      tab_of({ given: [fingerprint(format_kept(["31", "20"]))] }), saved_launch(["31", "20"]), "navigate", ["31"], ["31"]],
    ["the tab's run reached the congratulation", tab_of({ lines: ["31", "7"], attempt: "completing" }), saved_launch(["31", "20"]),
      "navigate", ["31", "7"], ["31"]],
    ["the platform's copy shortened: the tab's accepted entries go on from it",
      tab_of({ lines: ["9", "31", "20"], accepted: ["31", "20"] }), saved_launch(["31"], {}, { shortened: true }), "navigate", ["9", "31", "20"], ["31", "20"]],
    ["the platform's copy shortened, and the tab's too: its lines go on from it",
      tab_of({ lines: ["31", "20"], accepted: [], shortened: true }), saved_launch(["31"], {}, { shortened: true }), "navigate", ["31", "20"], []],
    ["the platform's copy shortened: the tab's contradicts it",
      tab_of({ lines: ["31", "20"], accepted: ["20"] }), saved_launch(["31"], {}, { shortened: true }), "navigate", ["31"], ["31"]],
    ["the tab's copy shortened, the platform's whole", tab_of({ lines: ["31", "20"], accepted: ["31", "20"], shortened: true }),
      saved_launch(["31"]), "navigate", ["31"], []],
    ["the platform holds no lines", null, saved_launch([]), "navigate", null, []],
    ["the platform's copy shortened, no tab's: its lines are the accepted entries", null, saved_launch(["31"], {}, { shortened: true }),
      "navigate", ["31"], ["31"]],
    ["a new attempt: the tab's copy is another's", tab_of(), { status: "not attempted" }, "navigate", null, []],
    ["a new attempt, but the platform never took anything of the tab's", tab_of({ confirmed: false }), { status: "not attempted" }, "navigate", ["31"], ["31"]],
    ["a reset attempt: ab-initio with nothing saved", tab_of(), { status: "incomplete", entry: "ab-initio" }, "navigate", null, []],
    ["ab-initio with saved lines is the same attempt", tab_of({ lines: ["31", "20"], accepted: ["31", "20"] }), saved_launch(["31"], { entry: "ab-initio" }),
      "navigate", ["31", "20"], ["31", "20"]],
    ["a finished attempt's copy begins no other", tab_of({ attempt: "finished" }), saved_launch(["20"]), "navigate", ["20"], []],
    ["a finished attempt's copy begins no other, even one it goes on from", tab_of({ attempt: "finished", lines: ["20", "5"] }), saved_launch(["20"]),
      "navigate", ["20"], []],
    ["an old launch state after Back: the tab's", tab_of(), { status: "not attempted" }, "back_forward", ["31"], ["31"]],
    ["an old launch of a finished run after Back: shown, not recorded", tab_of({ attempt: "finished", lines: ["31", "20"] }), saved_launch(["31"]),
      "back_forward", ["31", "20"], null],
  ];
  for (const [what, tab, launch, navigation, restored, accepted] of copies) {
    test(`which lines a launch types again: ${what}`, () => {
      const { attempt, calls } = recording({ tab, launch, navigation });
      assert.deepEqual(attempt.restore?.lines ?? null, restored);
      const copy = calls.find((call) => call.tab !== undefined)?.tab;
      if (accepted === null) assert.equal(copy, undefined, "an old launch writes no copy");
      else assert.deepEqual([copy.lines, copy.accepted, copy.shortened], [restored ?? [], accepted, attempt.restore?.shortened ?? false], "the tab's copy: lines, accepted, shortened");
      if (copy) assert.equal(copy.attempt, tab?.attempt === "completing" ? "completing" : "open");
    });
  }

  test("the tab's copy that goes on from the platform's is sent back to it", () => {
    const tab = tab_of({ lines: ["31", "20"], accepted: ["31", "20"] });
    const { calls } = recording({ tab, launch: saved_launch(["31"]) });
    assert.deepEqual(JSON.parse(values(flat(calls))["cmi.suspend_data"]).lines, ["31", "20"]);
  });

  test("the platform's copy the same as the tab's is not sent again", () => {
    const { calls } = recording({ tab: tab_of(), launch: saved_launch(["31"]) });
    assert.deepEqual(flat(calls), []);
  });

  // The numbers the answers typed again and the next new one take, after a launch.
  const numbering = [
    ["a launch that holds the first two", null, saved_launch(["31", "20"], { count: 2 }), "navigate", ["cmi.interactions.2.id=Z"]],
    ["a copy numbered past what the launch shows is numbered from its count", null, saved_launch(["31"], { count: 3 }, { base: 5 }), "navigate",
      ["cmi.interactions.3.id=U", "cmi.interactions.4.id=Z"]],
    ["a copy's first answers unnumbered", null, saved_launch(["31", "20"], { count: 4 }, { base: 4, unnumbered: 1 }), "navigate",
      ["cmi.interactions.4.id=Theta_d", "cmi.interactions.5.id=Z"]],
    ["an old launch state after Back: the tab's numbers, new ones after all it gave", tab_of({ next: 5 }), { status: "not attempted" }, "back_forward",
      ["cmi.interactions.0.id=U", "cmi.interactions.5.id=Z"]],
    ["an old launch state after Back of a run numbered from 2", tab_of({ base: 2, next: 3 }), { status: "not attempted", count: 0 }, "back_forward",
      ["cmi.interactions.2.id=U", "cmi.interactions.3.id=Z"]],
    ["an old launch state after Back of a shortened copy: its first answers unnumbered",
      tab_of({ lines: ["31", "20"], accepted: ["31", "20"], shortened: true, base: 4, unnumbered: 1, next: 6 }), { status: "not attempted" }, "back_forward",
      ["cmi.interactions.4.id=Theta_d", "cmi.interactions.6.id=Z"]],
    ["a launch from the platform: numbers it lacks are given again", tab_of({ next: 5 }), saved_launch(["31"]), "navigate",
      ["cmi.interactions.0.id=U", "cmi.interactions.1.id=Z"]],
  ];
  for (const [what, tab, launch, navigation, ids] of numbering) {
    test(`numbering after a launch: ${what}`, () => {
      const { attempt, calls, carry } = recording({ tab, launch, navigation });
      const lines = attempt.restore?.lines ?? [];
      const quantities = ["U", "Theta_d", "Lambda_min"];
      lines.forEach((line, i) => carry(attempt.event(judged(quantities[i], line, "accepted"), true, 0)));
      carry(attempt.event(judged("Z", "29"), false, 0));
      carry(attempt.line({ lines: [...lines, "29"], accepted: [...lines, "29"], quantity: "" }, 0));
      assert.deepEqual(interaction_ids(calls), ids);
    });
  }

  test("a run begun again (another language) sends no answer twice", () => {
    const { attempt, calls, carry } = recording();
    carry(attempt.event({ kind: "began", quantities: [] }, false, 0));
    carry(attempt.event(judged("U", "31", "accepted"), false, 0));
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0));
    carry(attempt.event({ kind: "began", quantities: [] }, true, 0));
    carry(attempt.event(judged("U", "31", "accepted"), true, 0));
    carry(attempt.event(judged("Theta_d", "20", "accepted"), false, 0));
    carry(attempt.line({ lines: ["31", "20"], accepted: ["31", "20"], quantity: "" }, 0));
    assert.deepEqual(interaction_ids(calls), ["cmi.interactions.0.id=U", "cmi.interactions.1.id=Theta_d"]);
  });

  // What an interaction records of a judgement.
  /** @type {[import("../../web/run.js").Verdict, string, Record<string, string>][]} */
  const verdicts = [
    ["accepted", "", { result: "neutral" }],
    ["correct", "1.5", { result: "correct", "correct_responses.0.pattern": "1.5" }],
    ["wrong", "1.5", { result: "wrong", "correct_responses.0.pattern": "1.5" }],
  ];
  for (const [verdict, expected, fields] of verdicts) {
    test(`a judgement ${verdict} is recorded as ${fields.result}`, () => {
      const { attempt, calls, carry } = recording();
      carry(attempt.event({ kind: "judged", quantity: "d", entry: "2", verdict, expected }, false, 0));
      carry(attempt.line({ lines: ["2"], accepted: [], quantity: "" }, 0));
      const sent = values(flat(calls));
      const recorded = Object.fromEntries(Object.entries(sent).filter(([element]) => /\.(result|pattern)$/.test(element)).map(([element, value]) => [element.replace("cmi.interactions.0.", ""), value]));
      assert.deepEqual(recorded, fields);
    });
  }

  test("the latency counts from the question asked, not from one asked again in a replay", () => {
    const { attempt, calls, carry } = recording();
    carry(attempt.event({ kind: "asked", quantity: "U", label: "U" }, false, 1000));
    carry(attempt.event({ kind: "asked", quantity: "U", label: "U" }, true, 3000));
    carry(attempt.event(judged("U", "31", "accepted"), false, 4000));
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "" }, 4000));
    assert.equal(values(flat(calls))["cmi.interactions.0.latency"], "0000:00:03.00");
  });
  // Where the lines no longer fit in suspend_data: the accepted entries alone, shortened;
  // where even those do not fit, nothing.
  const sized = (length, lines = (text) => [text], shortened = false, numbering = {}) =>
    lines("x".repeat(length - format_kept(lines(""), shortened, numbering).length));
  /** @type {[string, string[], string[], boolean | null][]} */
  const sizes = [
    ["the lines one short of the limit: whole", sized(suspend_limit - 1), ["31"], false],
    ["the lines at the limit: the accepted entries alone", sized(suspend_limit), ["31"], true],
    ["the accepted entries one short of the limit", sized(suspend_limit), sized(suspend_limit - 1, undefined, true, { unnumbered: 1 }), true],
    ["the accepted entries at the limit: nothing", sized(suspend_limit), sized(suspend_limit, undefined, true, { unnumbered: 1 }), null],
  ];
  for (const [what, lines, accepted, shortened] of sizes) {
    test(`what suspend_data keeps: ${what}`, () => {
      const { attempt, calls, carry } = recording();
      carry(attempt.line({ lines, accepted, quantity: "" }, 0));
      const data = values(flat(calls))["cmi.suspend_data"];
      const expected = shortened === null ? "" : format_kept(shortened ? accepted : lines, shortened, shortened ? { unnumbered: accepted.length } : {});
      assert.equal(data, expected, `${data.length} characters sent, ${expected.length} expected`);
      assert.deepEqual(calls.findLast((call) => call.tab).tab.lines, lines, "the tab keeps every line");
    });
  }

  test("start over: the lines cleared, the next answer numbered after the last", () => {
    const { attempt, calls, carry } = recording();
    carry(attempt.event(judged("U", "31", "accepted"), false, 0));
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0));
    carry(attempt.start_over(0));
    assert.equal(values(sends(calls).at(-1))["cmi.suspend_data"], "");
    assert.deepEqual(calls.findLast((call) => call.tab).tab, { ...tab_of({ lines: [], accepted: [], base: 1, next: 1 }), given: calls.findLast((call) => call.tab).tab.given });
    carry(attempt.event(judged("U", "32", "accepted"), false, 0));
    carry(attempt.line({ lines: ["32"], accepted: ["32"], quantity: "Theta_d" }, 0));
    assert.deepEqual(interaction_ids(calls), ["cmi.interactions.0.id=U", "cmi.interactions.1.id=U"]);
  });

  test("start over while the completion waits offline: it stays queued, the copy owes it", () => {
    const run = recording({}, ["true", "offline"]);
    complete(run);
    assert.equal(run.attempt.notice, "result_waiting");
    assert.deepEqual(run.attempt.start_over(70_000), [], "nothing cleared, nothing sent");
    run.carry(run.attempt.network(true, 71_000));
    assert.equal(values(sends(run.calls).at(-1))["cmi.core.lesson_status"], "completed");
    assert.equal(run.calls.at(-1), "finish");
    assert.equal(run.calls.findLast((call) => call.tab).tab.attempt, "completing");
  });

  // The language the student chose is kept by the platform for the next launch, by the page
  // that records only, and never after the completion.
  const chosen = { element: "cmi.student_preference.language", value: "en" };
  /** @type {[string, (run: ReturnType<typeof recording>) => ReturnType<typeof recording>, Value[] | undefined][]} */
  const languages_chosen = [
    ["recording: sent", (run) => run, [chosen]],
    ["in a tab that watches another: nothing", (run) => (run.attempt.other_tab(), run), undefined],
    ["in review: nothing", () => recording({ launch: { mode: "review", status: "completed" } }), undefined],
    ["after the completion: nothing", (run) => (run.carry(run.attempt.event({ kind: "completed" }, false, 0)), run), undefined],
  ];
  for (const [what, setup, expected] of languages_chosen) {
    test(`a language chosen, ${what}`, () => {
      const run = setup(recording());
      const effects = run.attempt.prefer_language("en", 0);
      if (expected === undefined) assert.deepEqual(effects, []);
      else assert.deepEqual(sent_values(effects), expected);
    });
  }

  test("a language chosen after a completion reached before the claim settled goes nowhere", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    const { calls, carry } = player(attempt);
    carry(attempt.opened());
    carry(attempt.painted(0));
    carry(attempt.event({ kind: "completed" }, false, 0));
    carry(attempt.prefer_language("en", 0));
    carry(attempt.alone(0));
    const elements = sends(calls).flat().map(({ element }) => element);
    assert.ok(elements.includes("cmi.core.lesson_status"), `the completion is sent: ${elements}`);
    assert.ok(!elements.includes("cmi.student_preference.language"), `nothing after it: ${elements}`);
  });

  test("start over in a tab that watches another writes nothing", () => {
    const { attempt } = recording();
    attempt.other_tab();
    assert.deepEqual(attempt.start_over(0), []);
    assert.deepEqual(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "" }, 0), []);
    assert.deepEqual(attempt.hidden(0), []);
    assert.equal(attempt.notice, "other_tab");
  });

  test("offline: nothing is written, the notice says so, and all goes when the network is back", () => {
    const { attempt, calls, carry } = recording();
    carry(attempt.network(false, 0));
    assert.equal(attempt.notice, null, "offline with nothing waiting: nothing to say");
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 1000));
    assert.equal(sends(calls).length, 1, "only the first commit, made online");
    assert.deepEqual(calls.at(-1), { wake: retry_ms });
    assert.equal(attempt.notice, "offline");
    carry(attempt.network(true, 2000));
    assert.equal(values(sends(calls).at(-1))["cmi.core.lesson_location"], "Theta_d");
    assert.equal(attempt.notice, null);
  });

  test("going offline while something waits to be sent: offline", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.alone(0);
    attempt.network(false, 0);
    assert.equal(attempt.notice, "offline", "the first question's status waits");
  });

  test("a player that stores locally is written offline", () => {
    const { attempt, calls, carry } = recording({ local: true });
    carry(attempt.network(false, 0));
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 1000));
    assert.equal(values(sends(calls).at(-1))["cmi.core.lesson_location"], "Theta_d");
    assert.equal(attempt.notice, null);
  });

  // A slow platform's commits are spaced by four times what the last one took.
  /** @type {[number, number, Effect | "send"][]} */
  const spacing = [
    [0, 300, "send"], [49, 300, "send"], [50, 300, wake(100)], [200, 300, wake(700)], [200, 999, wake(1)], [200, 1000, "send"],
  ];
  for (const [took, at, expected] of spacing) {
    test(`a commit that took ${took} ms: a line ${at - 200} ms after it ${expected === "send" ? "is sent at once" : `waits ${expected.kind === "wake" && expected.ms} ms`}`, () => {
      const attempt = spaced(took);
      const effects = attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, at);
      assert.deepEqual(effects.slice(1).map((effect) => (effect.kind === "send" ? "send" : effect)), [expected]);
    });
  }

  test("a line that comes while a commit is planned plans no other", () => {
    const attempt = spaced(200);
    assert.deepEqual(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 300).slice(1), [wake(700)]);
    assert.deepEqual(attempt.line({ lines: ["31", "20"], accepted: ["31", "20"], quantity: "Lambda_min" }, 400).slice(1), []);
    const sent = values_of(attempt.tick(1000)[0]);
    assert.deepEqual(sent.map(({ element }) => element), ["cmi.suspend_data", "cmi.core.exit", "cmi.core.lesson_location"],
      "each value once, the last set");
    assert.deepEqual([JSON.parse(values(sent)["cmi.suspend_data"]).lines, values(sent)["cmi.core.lesson_location"]], [["31", "20"], "Lambda_min"]);
  });

  test("a value set again goes after the values set since", () => {
    const attempt = spaced(200);
    attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 300);
    attempt.event(judged("Theta_d", "20", "accepted"), false, 350);
    attempt.line({ lines: ["31", "20"], accepted: ["31", "20"], quantity: "Lambda_min" }, 400);
    const sent = values_of(attempt.tick(1000)[0]);
    assert.deepEqual(sent.map(({ element }) => element).filter((element) => !element.startsWith("cmi.interactions.0.") || element.endsWith(".id")),
      ["cmi.interactions.0.id", "cmi.suspend_data", "cmi.core.exit", "cmi.core.lesson_location"]);
  });

  // What waits is sent at once, whatever the spacing, when the page is hidden, shown, left
  // into the back/forward cache, its session ended, the wake come, or the network back.
  /** @type {[string, (attempt: Attempt, now: number) => Effect[]][]} */
  const at_once = [
    ["hidden", (attempt, now) => attempt.hidden(now)], ["shown", (attempt, now) => attempt.shown(now)],
    ["left into the back/forward cache", (attempt, now) => attempt.left(true, now)], ["ended", (attempt, now) => attempt.ended(now)],
    ["woken", (attempt, now) => attempt.tick(now)], ["online", (attempt, now) => attempt.network(true, now)],
  ];
  for (const [what, act] of at_once) {
    test(`what waits goes at once when the page is ${what}`, () => {
      const attempt = spaced(200);
      attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 300);
      const effects = act(attempt, 301);
      assert.equal(values(sent_values(effects) ?? [])["cmi.core.lesson_location"], "Theta_d", JSON.stringify(effects));
    });
  }

  test("a commit answered while more waits plans the rest after the spacing", () => {
    const attempt = spaced(0);
    const [sent] = attempt.hidden(300);
    assert.equal(sent, undefined, "nothing waits yet");
    attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 300);
    attempt.event(judged("Theta_d", "20", "accepted"), false, 310);
    assert.deepEqual(attempt.sent({ answer: "true", took: 100 }, 400).filter((effect) => effect.kind !== "tab"), [wake(400)]);
  });

  test("a retry after a retry that failed again is planned as well", () => {
    const { attempt, calls, carry } = recording({}, ["false", "false"]);
    carry(attempt.tick(retry_ms));
    assert.deepEqual(calls.filter((call) => call.wake !== undefined), [{ wake: retry_ms }, { wake: retry_ms }]);
  });

  // Leaving for good: who sends the session time and finishes.
  /** @type {[string, () => Attempt, string[], boolean][]} */
  const leaving = [
    ["the tab that records", () => recording().attempt, ["cmi.core.session_time"], true],
    ["a preview", () => new Attempt({ launch: launch_of({ mode: "browse" }), tab: null, now: 0 }), ["cmi.core.lesson_status"], true],
    ["a review", () => new Attempt({ launch: launch_of({ mode: "review", status: "completed" }), tab: null, now: 0 }), [], true],
    // Moodle's player would complete an attempt still "not attempted" at its finish.
    ["an old launch state that says not attempted", () => recording({ tab: tab_of(), navigation: "back_forward" }).attempt, ["cmi.core.session_time"], false],
    ["an old launch state that says nothing of its status", () => recording({ launch: { status: "" }, tab: tab_of(), navigation: "back_forward" }).attempt, ["cmi.core.session_time"], false],
    // Its status is not set yet: the finish follows the completion's commit (below).
    ["an old launch state whose completion waits", () => {
      const run = recording({ tab: tab_of(), navigation: "back_forward" }, Array(9).fill(null));
      complete(run);
      return run.attempt;
    }, [], false],
    ["an old launch state whose completion was set, its commit failed", () => {
      const run = recording({ tab: tab_of(), navigation: "back_forward" }, [null, "true", null]);
      complete(run);
      return run.attempt;
    }, [], true],
    ["a launch still claiming", () => new Attempt({ launch: launch_of(), tab: null, now: 0 }), [], false],
    ["a launch still claiming, with a line typed", () => {
      const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
      attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0);
      return attempt;
    }, ["cmi.core.lesson_status", "cmi.suspend_data", "cmi.core.exit", "cmi.core.lesson_location", "cmi.core.session_time"], true],
    ["a tab that watches another", () => { const { attempt } = recording(); attempt.other_tab(); return attempt; }, [], false],
    ["an old launch of a finished run", () => recording({ tab: tab_of({ attempt: "finished" }), navigation: "back_forward" }).attempt, [], false],
    ["after the completion is committed and finished", () => { const run = recording(); complete(run); return run.attempt; }, [], false],
    ["a page already left", () => { const { attempt } = recording(); attempt.left(false, 0); return attempt; }, [], false],
  ];
  for (const [page, make, elements, finish] of leaving) {
    test(`${page}, left for good: ${elements.length > 0 ? elements.join(", ") : "nothing sent"}, ${finish ? "then the finish" : "no finish"}`, () => {
      const attempt = make();
      const unheard = new Set(attempt.unheard);
      const effects = attempt.left(false, 5000);
      assert.deepEqual(effects.flatMap((effect) => values_of(effect) ?? []).map(({ element }) => element), elements);
      assert.deepEqual([...attempt.unheard].filter((event) => !unheard.has(event) && event.startsWith("alone")), [], "the claim settles only where it waits");
      assert.equal(effects.at(-1)?.kind === "finish", finish, JSON.stringify(effects));
    });
  }

  // The shell may withhold a finished status that goes in the send of a page that goes: the
  // finish waits for its commit's answer.
  test("an old launch state whose completion waits, left for good: the finish follows its commit", () => {
    const run = recording({ tab: tab_of(), navigation: "back_forward" }, [null, null]);
    complete(run);
    run.carry(run.attempt.left(false, 70_000));
    const last = sends(run.calls).at(-1) ?? [];
    assert.equal(values(last)["cmi.core.lesson_status"], "completed", JSON.stringify(run.calls));
    assert.equal(run.calls.at(-1), "finish");
    assert.equal(run.calls.filter((call) => call === "finish").length, 1);
  });

  test("leaving for good while offline: the session time waits, no finish", () => {
    const { attempt, carry } = recording();
    carry(attempt.network(false, 0));
    assert.deepEqual(attempt.left(false, 5000), [wake(retry_ms)]);
  });

  test("a value the platform refuses: not all saved", () => {
    const { attempt, carry } = recording();
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0));
    const effects = attempt.hidden(0);
    assert.deepEqual(effects, [], "nothing waits");
    attempt.line({ lines: ["31", "20"], accepted: ["31", "20"], quantity: "Lambda_min" }, 0);
    attempt.sent({ answer: "true", refused: ["cmi.core.lesson_location", "cmi.core.lesson_location"] }, 0);
    assert.equal(attempt.notice, "not_all_saved");
  });

  test("a completion reached before the claim is settled is sent once the tab knows it records", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.opened();
    attempt.painted(0);
    attempt.event(judged("Z", "29"), false, 0);
    const effects = attempt.event({ kind: "completed" }, false, 0);
    assert.deepEqual(effects.map((effect) => effect.kind), ["tab"], "nothing sent while claiming");
    assert.equal(attempt.phase, "claiming");
    const sent = sent_values(attempt.alone(0)) ?? [];
    assert.equal(values(sent)["cmi.core.lesson_status"], "completed");
    assert.equal(attempt.phase, "completing");
  });

  test("a second congratulation sends nothing more", () => {
    const run = recording();
    complete(run);
    const before = run.calls.length;
    run.carry(run.attempt.event({ kind: "completed" }, false, 70_000));
    assert.deepEqual(run.calls.slice(before), []);
  });

  test("a failed commit of lines keeps them in the tab's copy, the next free number with them", () => {
    const { attempt, carry } = recording();
    carry(attempt.event(judged("U", "31", "accepted"), false, 0));
    const effects = attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0);
    const after = attempt.sent({ answer: "false" }, 0);
    assert.ok(effects.some((effect) => effect.kind === "send"));
    assert.deepEqual(after.map((effect) => copy_of(effect)?.next ?? effect), [2, wake(retry_ms)]);
  });

  test("an accepted commit of no lines leaves the tab's copy as it was", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.alone(0);
    attempt.painted(0);
    assert.deepEqual(attempt.sent({ answer: "true" }, 0), []);
    attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0);
    assert.deepEqual(attempt.sent({ answer: "true" }, 0).map((effect) => copy_of(effect)?.confirmed), [true]);
  });
  test("a page left while it claimed the attempt writes nothing when the claim settles", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.opened();
    attempt.painted(0);
    assert.deepEqual(attempt.left(false, 0), []);
    assert.deepEqual(attempt.alone(150), []);
    assert.equal(attempt.phase, "left");
  });
  // What a preview or a review writes at launch.
  /** @type {[string, string, string[]][]} */
  const passive = [
    ["browse", "not attempted", ["browsed"]], ["browse", "", ["browsed"]], ["browse", "browsed", []], ["browse", "incomplete", []],
    ["review", "not attempted", []], ["review", "completed", []],
  ];
  for (const [mode, status, written] of passive) {
    test(`a launch in ${mode} mode at "${status}" writes ${written.length > 0 ? written.join(", ") : "nothing"}`, () => {
      const attempt = new Attempt({ launch: launch_of({ mode, status }), tab: null, now: 0 });
      const { calls, carry } = player(attempt);
      carry(attempt.opened());
      carry(attempt.painted(0));
      carry(attempt.hidden(0));
      assert.deepEqual(flat(calls).map(({ value }) => value), written);
      assert.equal(attempt.restore, null);
    });
  }

  // Its first launch state would take a record the platform holds back (a completed one to
  // incomplete, later answers overwritten by new ones under old numbers).
  test("Back to a page with no tab's copy: nothing tells how old its launch is, so nothing is written", () => {
    const { attempt, calls, carry } = recording({ navigation: "back_forward" });
    carry(attempt.event(judged("U", "31", "accepted"), false, 10));
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 10));
    assert.equal(attempt.notice, "from_history");
    carry(attempt.left(false, 20));
    assert.deepEqual(calls, []);
  });

  // The notice a page shows, where no commit has been made yet.
  /** @type {[string, () => Attempt, string | null][]} */
  const notices = [
    ["a launch whose LMSInitialize failed", () => new Attempt({ launch: launch_of({ initialized: false }), tab: null, now: 0 }), "not_taken"],
    ["a launch offline whose LMSInitialize failed", () => new Attempt({ launch: launch_of({ initialized: false }), tab: null, online: false, now: 0 }), "offline"],
    ["a launch", () => new Attempt({ launch: launch_of(), tab: null, now: 0 }), null],
    ["an old launch of a finished run", () => new Attempt({ launch: launch_of(), tab: tab_of({ attempt: "finished" }), navigation: "back_forward", now: 0 }),
      "result_already_saved"],
    ["a tab that watches another", () => { const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 }); attempt.other_tab(); return attempt; }, "other_tab"],
    ["a launch after a completion the tab did not owe", () => new Attempt({ launch: launch_of({ status: "completed" }), tab: tab_of(), now: 0 }), null],
    ["a launch of the attempt after a completion the tab did not owe",
      () => new Attempt({ launch: launch_of({ status: "completed", entry: "" }), tab: tab_of(), now: 0 }), null],
  ];
  for (const [page, make, notice] of notices) {
    test(`${page} says ${notice}`, () => assert.equal(make().notice, notice));
  }

  // What a launch leaves of the tab's copy.
  /** @type {[string, () => Attempt, (TabCopy | null)[]][]} */
  const opened = [
    ["an old launch of a finished run keeps it", () => new Attempt({ launch: launch_of(), tab: tab_of({ attempt: "finished" }), navigation: "back_forward", now: 0 }), []],
    ["a review of the same attempt keeps it", () => new Attempt({ launch: launch_of(saved_launch(["31"], { mode: "review" })), tab: tab_of(), now: 0 }), []],
    ["a preview with no tab's copy leaves it", () => new Attempt({ launch: launch_of({ mode: "browse" }), tab: null, now: 0 }), []],
    ["a review of an attempt not begun drops another's", () => new Attempt({ launch: launch_of({ mode: "review" }), tab: tab_of(), now: 0 }), [null]],
    ["a new attempt replaces another's", () => new Attempt({ launch: launch_of(), tab: tab_of(), now: 0 }),
      [{ lines: [], accepted: [], shortened: false, base: 0, unnumbered: 0, next: 0, attempt: "open", confirmed: false }]],
  ];
  for (const [what, make, copies] of opened) {
    test(`the tab's copy at launch: ${what}`, () => assert.deepEqual(make().opened().map(copy_of), copies));
  }

  test("a commit answered true while the browser went offline is not taken as sent", () => {
    const attempt = spaced(0);
    attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 300);
    assert.deepEqual(attempt.sent({ answer: "true", online: false }, 300).filter((effect) => effect.kind !== "tab"), [wake(retry_ms)]);
    assert.equal(attempt.notice, "offline");
    const [probe] = attempt.network(true, 400);
    assert.deepEqual(probe, { kind: "send", values: [] }, "an empty commit first");
  });

  test("a local player's true counts whatever the network says", () => {
    const { attempt } = recording({ local: true });
    const effects = attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0);
    assert.ok(effects.some((effect) => effect.kind === "send"));
    assert.deepEqual(attempt.sent({ answer: "true", online: false }, 0).map((effect) => copy_of(effect)?.confirmed ?? effect), [true]);
    assert.equal(attempt.notice, null);
  });

  test("after a failed commit the kept lines gain a trailing blank, and lose it after another", () => {
    const { attempt, calls, carry } = recording({}, ["true", "false", "true", "false", "true"]);
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0));
    carry(attempt.tick(retry_ms));
    carry(attempt.tick(2 * retry_ms));
    const kept = format_kept(["31"]);
    assert.deepEqual(sends(calls).slice(1).map((send) => values(send)["cmi.suspend_data"] ?? "none"), [kept, "none", `${kept} `, "none", kept]);
  });

  test("every answer of a failed commit is repeated, in order, under the next free numbers", () => {
    const { attempt, calls, carry } = recording({}, ["true", "false"]);
    carry(attempt.event(judged("U", "31", "accepted"), false, 0));
    carry(attempt.event(judged("Theta_d", "20", "wrong"), false, 0));
    carry(attempt.line({ lines: ["31", "20"], accepted: ["31"], quantity: "Theta_d" }, 0));
    carry(attempt.tick(retry_ms));
    const again = values(sends(calls).at(-1));
    assert.deepEqual(interaction_ids([{ send: sends(calls).at(-1) }]), ["cmi.interactions.2.id=U", "cmi.interactions.3.id=Theta_d"]);
    assert.deepEqual([again["cmi.interactions.2.student_response"], again["cmi.interactions.3.student_response"], again["cmi.interactions.3.result"]],
      ["31", "20", "wrong"]);
    carry(attempt.event(judged("Theta_d", "21"), false, 0));
    carry(attempt.line({ lines: ["31", "20", "21"], accepted: ["31", "21"], quantity: "" }, 0));
    assert.deepEqual(interaction_ids([{ send: sends(calls).at(-1) }]), ["cmi.interactions.4.id=Theta_d"]);
  });

  test("an empty commit that fails costs no interaction number", () => {
    const { attempt, calls, carry } = recording({}, ["true", "false", "false"]);
    carry(attempt.event(judged("U", "31", "accepted"), false, 0));
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0));
    carry(attempt.tick(retry_ms));
    carry(attempt.tick(2 * retry_ms));
    assert.deepEqual(interaction_ids(calls), ["cmi.interactions.0.id=U", "cmi.interactions.1.id=U"]);
  });

  test("leaving after a failed commit: the empty commit, what waits, then the finish", () => {
    const { attempt, calls, carry } = recording({}, ["true", "false"]);
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0));
    const before = calls.length;
    carry(attempt.left(false, 9000));
    const after = calls.slice(before);
    assert.deepEqual(after.map((call) => (call.send ? Object.keys(values(call.send)).length : call.tab ? "tab" : call)), [0, 4, "tab", "finish"]);
    assert.equal(values(after[1].send)["cmi.core.session_time"], "0000:00:09.00");
  });

  test("a practice run after the completion sends its completion with no detour", () => {
    const run = recording({ launch: { status: "completed", score: "100" } });
    complete(run);
    const [first] = sends(run.calls);
    assert.equal(values(first)["cmi.core.lesson_status"], "completed");
    assert.equal(values(first)["cmi.core.score.raw"], "100");
  });

  test("the tab's copy knows the last suspend_data it sent, twenty of them", () => {
    const { attempt, calls, carry } = recording();
    const lines = [];
    for (let i = 0; i < 25; ++i) {
      lines.push(String(i));
      carry(attempt.line({ lines, accepted: lines, quantity: "" }, 0));
    }
    const given = calls.findLast((call) => call.tab).tab.given;
    assert.equal(given.length, 20);
    assert.equal(given.at(-1), fingerprint(format_kept(lines)));
    assert.equal(given[0], fingerprint(format_kept(lines.slice(0, 6))));
  });
  test("an old launch state after Back: a repeated answer takes a number after all the tab gave", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: tab_of({ next: 5 }), navigation: "back_forward", now: 0 });
    const { calls, carry } = player(attempt, ["false"]);
    carry(attempt.opened());
    carry(attempt.alone(0));
    carry(attempt.event(judged("U", "31", "accepted"), true, 0));
    carry(attempt.painted(0));
    carry(attempt.tick(retry_ms));
    assert.deepEqual(interaction_ids(calls), ["cmi.interactions.0.id=U", "cmi.interactions.5.id=U"]);
  });

  // A tab's copy with no lines (a start over) against what the platform keeps.
  /** @type {[string, object, string[], string[]][]} */
  const emptied = [
    ["the platform holds lines this tab sent before it started over", saved_launch(["31"]), [fingerprint(format_kept(["31"]))], [""]],
    ["the platform holds nothing", { status: "incomplete", entry: "resume", suspend_data: undefined }, [], []],
    ["the platform holds an empty suspend_data", { status: "incomplete", entry: "resume" }, [], []],
  ];
  for (const [what, launch, given, written] of emptied) {
    test(`a tab's copy emptied by start over: ${what}`, () => {
      const { attempt, calls } = recording({ tab: tab_of({ lines: [], accepted: [], given }), launch });
      assert.equal(attempt.restore, null);
      assert.deepEqual(flat(calls).filter(({ element }) => element === "cmi.suspend_data").map(({ value }) => value), written);
    });
  }

  test("a preview that hears of another tab stays a preview", () => {
    const attempt = new Attempt({ launch: launch_of({ mode: "browse" }), tab: null, now: 0 });
    attempt.other_tab();
    assert.equal(attempt.notice, "preview");
    assert.equal(attempt.painted(0).length, 1, "its mark is still written");
  });

  test("the line that reached the congratulation is kept whole in the tab, and nothing after it", () => {
    const run = recording();
    complete(run);
    const before = run.calls.length;
    run.carry(run.attempt.line({ lines: ["31", "29"], accepted: ["31", "29"], quantity: "" }, 66_000));
    assert.deepEqual(run.calls.slice(before).map((call) => call.tab && [call.tab.lines, call.tab.attempt]), [[["31", "29"], "completing"]]);
    assert.deepEqual(run.attempt.line({ lines: ["31", "29", "1"], accepted: ["31", "29"], quantity: "" }, 67_000), []);
  });

  test("start over before the last line came: the next run's first line leaves the finished run's copy", () => {
    const run = recording({}, ["true", "offline"]);
    run.carry(run.attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Z" }, 0));
    complete(run);
    run.carry(run.attempt.start_over(66_000));
    assert.deepEqual(run.attempt.line({ lines: ["5"], accepted: ["5"], quantity: "Theta_d" }, 67_000), []);
  });

  test("a line with no quantity asked leaves the lesson location", () => {
    const { attempt, calls, carry } = recording();
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "" }, 0));
    assert.deepEqual(sends(calls).at(-1).map(({ element }) => element), ["cmi.suspend_data", "cmi.core.exit"]);
  });

  test("a failing launch with nothing to write plans no retry", () => {
    const attempt = new Attempt({ launch: launch_of({ initialized: false, status: "incomplete" }), tab: null, now: 0 });
    attempt.opened();
    attempt.alone(0);
    assert.deepEqual(attempt.painted(0), []);
  });

  test("a line while the platform fails waits for the retry", () => {
    const { attempt, calls, carry } = recording({}, ["false"]);
    assert.deepEqual(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 1000).filter((effect) => effect.kind !== "tab"), [], "the retry already planned");
    assert.equal(sends(calls).length, 1);
  });
  test("start over while a completion reached during the claim waits: nothing cleared", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.opened();
    attempt.painted(0);
    attempt.line({ lines: ["29"], accepted: ["29"], quantity: "" }, 0);
    attempt.event(judged("Z", "29"), false, 0);
    attempt.event({ kind: "completed" }, false, 0);
    assert.deepEqual(attempt.start_over(0), []);
    const sent = sent_values(attempt.alone(0)) ?? [];
    assert.equal(values(sent)["cmi.core.lesson_status"], "completed");
    assert.equal(values(sent)["cmi.suspend_data"], "", "cleared by the completion alone");
  });
  // Which pages write the attempt's record.
  /** @type {[string, () => Attempt, boolean][]} */
  const recorders = [
    ["a launch still claiming", () => new Attempt({ launch: launch_of(), tab: null, now: 0 }), true],
    ["the tab that records", () => recording().attempt, true],
    ["a tab whose completion waits", () => { const run = recording({}, ["true", "offline"]); complete(run); return run.attempt; }, true],
    ["after the completion is committed", () => { const run = recording(); complete(run); return run.attempt; }, false],
    ["a page left", () => { const { attempt } = recording(); attempt.left(false, 0); return attempt; }, false],
    ["a preview", () => new Attempt({ launch: launch_of({ mode: "browse" }), tab: null, now: 0 }), false],
    ["a tab that watches another", () => { const { attempt } = recording(); attempt.other_tab(); return attempt; }, false],
  ];
  for (const [page, make, records] of recorders) {
    test(`${page} ${records ? "records" : "records nothing"}`, () => {
      const attempt = make();
      assert.equal(attempt.records, records, `phase ${attempt.phase}`);
    });
  }

  test("a tab that hears of another before its claim settles stays a bystander", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.opened();
    attempt.painted(0);
    attempt.other_tab();
    assert.deepEqual(attempt.alone(150), []);
    assert.equal(attempt.notice, "other_tab");
  });

  test("a failing launch plans its retry only once the claim settles", () => {
    const attempt = new Attempt({ launch: launch_of({ initialized: false }), tab: null, now: 0 });
    attempt.opened();
    assert.deepEqual(attempt.painted(0), []);
    assert.deepEqual(attempt.alone(150).filter((effect) => effect.kind !== "tab"), [wake(retry_ms)]);
  });

  test("a player that stores locally is not failing when the network goes with something waiting", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, local: true, now: 0 });
    attempt.opened();
    attempt.alone(0);
    attempt.painted(0);
    attempt.sent({ answer: "true", took: 200 }, 200);
    attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 300);
    attempt.network(false, 350);
    assert.equal(attempt.notice, null);
  });

  test("a failed commit with no lines typed writes no tab's copy", () => {
    const { calls } = recording({}, ["false"]);
    assert.deepEqual(calls.slice(calls.findIndex((call) => call.send)), [{ send: [{ element: "cmi.core.lesson_status", value: "incomplete" }] }, { wake: retry_ms }]);
  });

  test("an empty suspend_data the platform holds needs no blank after a failed commit", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    const { calls, carry } = player(attempt, ["false"]);
    carry(attempt.opened());
    carry(attempt.alone(0));
    carry(attempt.start_over(0));
    carry(attempt.painted(0));
    carry(attempt.tick(retry_ms));
    assert.deepEqual(sends(calls).map((send) => values(send)["cmi.suspend_data"] ?? "none"), ["", "none", "none", ""], "the first, the empty commit, the detour, the main");
  });
  test("a tab that hears of another returns no effects, whatever it was", () => {
    const { attempt } = recording();
    assert.deepEqual(attempt.other_tab(), []);
    assert.deepEqual(attempt.other_tab(), [], "already watching");
  });

  test("a typed line's tab copy is the whole run, not shortened", () => {
    const { attempt } = recording();
    attempt.event(judged("U", "31", "accepted"), false, 0);
    const tab = copy_of(attempt.line({ lines: ["7", "31"], accepted: ["31"], quantity: "Theta_d" }, 0)[0]);
    assert.deepEqual(tab, tab_of({ lines: ["7", "31"], accepted: ["31"], base: 0, next: 1 }));
  });

  test("a line typed while the claim is unsettled goes into the tab's copy, to be sent", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.opened();
    const effects = attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0);
    assert.deepEqual(effects.map((effect) => copy_of(effect)?.lines), [["31"]]);
    const [, sent] = attempt.alone(150);
    assert.equal(sent, undefined, "nothing before the first question");
    assert.equal(values(sent_values(attempt.painted(200)))["cmi.core.lesson_location"], "Theta_d");
  });

  test("start over while the claim is unsettled clears the lines", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.opened();
    attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0);
    assert.deepEqual(attempt.start_over(0).map((effect) => copy_of(effect)?.lines), [[]]);
  });

  test("after the congratulation during the claim, later lines are not kept", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.opened();
    attempt.event(judged("Z", "29"), false, 0);
    attempt.event({ kind: "completed" }, false, 0);
    attempt.line({ lines: ["29"], accepted: ["29"], quantity: "" }, 0);
    assert.deepEqual(attempt.line({ lines: ["29", "1"], accepted: ["29"], quantity: "" }, 0), []);
  });

  test("the program's events give no effects of their own but the congratulation", () => {
    const { attempt } = recording();
    /** @type {import("../../web/run.js").ProgramEvent[]} */
    const events = [
      { kind: "began", quantities: ["U"] }, { kind: "asked", quantity: "U", label: "U" }, { kind: "refused", quantity: "U", complaint: "?" },
      judged("U", "31", "accepted"),
    ];
    for (const event of events) assert.deepEqual(attempt.event(event, false, 0), [], event.kind);
    assert.deepEqual(attempt.event({ kind: "began", quantities: ["U"] }, true, 0), [], "begun again");
    assert.deepEqual(attempt.event(judged("U", "31", "accepted"), true, 0), [], "a judgement typed again");
    attempt.other_tab();
    assert.deepEqual(attempt.event(judged("Theta_d", "20", "accepted"), false, 0), [], "a tab that watches another");
    const unnumbered = recording({ launch: saved_launch(["31"], { count: 4 }, { base: 4, unnumbered: 1, shortened: true }) }).attempt;
    assert.deepEqual(unnumbered.event(judged("U", "31", "accepted"), true, 0), [], "an answer with no number");
  });

  test("while the completion waits, later judgements and congratulations add nothing", () => {
    const run = recording({}, ["true", "offline"]);
    complete(run);
    assert.deepEqual(run.attempt.event(judged("Z", "29"), false, 70_000), []);
    assert.deepEqual(run.attempt.event({ kind: "completed" }, false, 70_000), []);
    run.carry(run.attempt.network(true, 71_000));
    const last = values(sends(run.calls).at(-1));
    assert.deepEqual(Object.keys(last).filter((element) => element.endsWith(".id")), ["cmi.interactions.1.id"], "only Z, repeated");
    assert.equal(last["cmi.core.session_time"], "0000:01:05.00", "the time at the first congratulation");
  });

  // The session time counts from the launch, which need not be at 0.
  /** @type {[string, (run: ReturnType<typeof recording>) => void][]} */
  const session_times = [
    ["at the congratulation", (run) => complete(run, 75_000)],
    ["on leaving", (run) => run.carry(run.attempt.left(false, 75_000))],
  ];
  for (const [when, act] of session_times) {
    test(`the session time ${when} counts from the launch`, () => {
      const attempt = new Attempt({ launch: launch_of(), tab: null, now: 10_000 });
      const run = { attempt, ...player(attempt) };
      run.carry(attempt.opened());
      run.carry(attempt.alone(10_000));
      run.carry(attempt.painted(10_000));
      act(run);
      assert.equal(values(flat(run.calls))["cmi.core.session_time"], "0000:01:05.00");
    });
  }

  test("going offline with something waiting returns no effects", () => {
    const attempt = spaced(200);
    attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 300);
    assert.deepEqual(attempt.network(false, 350), []);
    assert.equal(attempt.notice, "offline");
  });

  // The phase a page ends in.
  /** @type {[string, () => Attempt, string][]} */
  const ends = [
    ["the completion committed", () => { const run = recording(); complete(run); return run.attempt; }, "done"],
    ["left for good", () => { const { attempt, carry } = recording(); carry(attempt.left(false, 0)); return attempt; }, "left"],
    ["left for good while the completion waited", () => {
      const run = recording({}, ["true", "false"]);
      complete(run);
      run.carry(run.attempt.left(false, 70_000));
      assert.ok(run.calls.includes("finish"));
      return run.attempt;
    }, "left"],
  ];
  for (const [what, make, phase] of ends) {
    test(`${what}: ${phase}`, () => assert.equal(make().phase, phase));
  }

  test("a retry sooner than the planned commit is planned as well", () => {
    const attempt = spaced(2000);
    assert.deepEqual(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 300).slice(1), [wake(7900)]);
    assert.equal(attempt.hidden(400)[0].kind, "send");
    assert.deepEqual(attempt.sent({ answer: "false" }, 400).filter((effect) => effect.kind !== "tab"), [wake(retry_ms)]);
  });

  test("a failed commit of no lines returns only its retry", () => {
    const attempt = spaced(0);
    attempt.start_over(300);
    assert.deepEqual(attempt.sent({ answer: "false" }, 300), [wake(retry_ms)]);
  });

  test("the tab's copy knows the first suspend_data it sent", () => {
    const { attempt } = recording();
    attempt.line({ lines: ["31"], accepted: ["31"], quantity: "Theta_d" }, 0);
    const tab = copy_of(attempt.sent({ answer: "true" }, 0)[0]);
    assert.deepEqual(tab.given, [fingerprint(format_kept(["31"]))]);
  });

  test("a practice run after the completion: a failed completion goes again as it was", () => {
    const run = recording({ launch: { status: "completed", score: "100" } }, ["false"]);
    complete(run);
    run.carry(run.attempt.tick(retry_ms));
    const statuses = sends(run.calls).map((send) => [values(send)["cmi.core.lesson_status"], values(send)["cmi.core.score.raw"]]);
    assert.deepEqual(statuses, [["completed", "100"], [undefined, undefined], ["completed", "100"]], "never passed nor 99.99 over what the platform holds");
  });

  test("a completion typed again before the first question shows is sent once the claim settles", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.opened();
    attempt.event(judged("Z", "29"), true, 0);
    attempt.event({ kind: "completed" }, true, 0);
    assert.equal(values(sent_values(attempt.alone(150)) ?? [])["cmi.core.lesson_status"], "completed");
  });

  test("Back to a tab's copy emptied by start over: a new answer after all the tab gave", () => {
    const { attempt, calls, carry } = recording({ tab: tab_of({ lines: [], accepted: [], next: 3 }), launch: { status: "not attempted" }, navigation: "back_forward" });
    carry(attempt.event(judged("U", "31", "accepted"), false, 0));
    carry(attempt.line({ lines: ["31"], accepted: ["31"], quantity: "" }, 0));
    assert.deepEqual(interaction_ids(calls), ["cmi.interactions.3.id=U"]);
  });
  test("going offline before the first question, with its status waiting, returns no effects", () => {
    const attempt = new Attempt({ launch: launch_of(), tab: null, now: 0 });
    attempt.opened();
    attempt.alone(0);
    assert.deepEqual(attempt.network(false, 0), []);
  });

  test("answers judged while the completion waits use up their numbers: a repeat goes after them", () => {
    const run = recording({}, ["true", "false", "true", "true", "false"]);
    complete(run);
    run.carry(run.attempt.start_over(66_000));
    run.carry(run.attempt.event(judged("U", "31", "accepted"), false, 67_000));
    run.carry(run.attempt.event(judged("Theta_d", "20", "accepted"), false, 68_000));
    run.carry(run.attempt.tick(66_000 + retry_ms));
    run.carry(run.attempt.tick(66_000 + 2 * retry_ms));
    assert.deepEqual(interaction_ids(run.calls), ["cmi.interactions.0.id=Z", "cmi.interactions.1.id=Z", "cmi.interactions.4.id=Z"]);
  });
});
