// The attempt's record at its own boundary: a launch and events in, effects and the notice
// out, with no browser and no platform model. Each row pins one rule; the player here only
// answers each commit as the row says and records what it was asked to do.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { Attempt, retry_ms } from "../../web/attempt.js";

/** @typedef {import("../../web/kept.js").TabCopy} TabCopy */
/** @type {(more?: object) => import("../../web/attempt.js").Launch} */
const launch_of = (more = {}) => ({
  initialized: true, entry: "ab-initio", status: "not attempted", mode: "normal", suspend_data: "", score: "", saved: null, count: 0, ...more,
});

// Carries out effects as the shell does, answering the commits in turn from `answers`
// ("true" once they run out), and logs each call.
function player(attempt, answers = []) {
  const calls = [];
  const carry = (effects) => {
    for (const effect of effects) {
      if (effect.send) {
        calls.push({ send: effect.send });
        const answer = answers.length > 0 ? answers.shift() : "true";
        carry(attempt.sent({ answer, online: answer !== "offline" }, 0));
      }
      if (effect.finish) calls.push("finish");
      if (effect.tab !== undefined) calls.push({ tab: effect.tab });
      if (effect.wake !== undefined) calls.push({ wake: effect.wake });
    }
  };
  return { calls, carry };
}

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
const complete = ({ attempt, carry }, now = 65_000) => {
  carry(attempt.event(judged("Z", "29"), false, now));
  carry(attempt.event({ kind: "completed" }, false, now));
};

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
    assert.deepEqual(fresh.opened(), [{ tab: null }]);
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
      assert.deepEqual(sends(calls).slice(before), [[], [{ element: "cmi.core.lesson_status", value: "incomplete" }]],
        "an empty commit before anything is sent again");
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

  test("past the player's tracking: a failed completion goes again through passed and 99.99", () => {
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
    assert.deepEqual(detour, [{ element: "cmi.core.lesson_status", value: "passed" }, { element: "cmi.core.score.raw", value: "99.99" }]);
    const again = values(main);
    assert.equal(again["cmi.core.lesson_status"], "completed");
    assert.equal(again["cmi.core.score.raw"], "100");
    assert.equal(again["cmi.interactions.1.id"], "Z", "the answer again under the next free number");
    assert.equal(again["cmi.interactions.1.student_response"], "29");
    assert.equal(again["cmi.interactions.1.result"], "correct");
    assert.equal(again["cmi.interactions.0.id"], undefined, "never under the number the player took as sent");
    assert.equal(again["cmi.suspend_data"], " ", "the cleared lines made to differ");
    assert.ok(calls.includes("finish"));
    assert.equal(run.attempt.notice, "result_sent");
  });
});
