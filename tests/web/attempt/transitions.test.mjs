// The attempt's phases as a table: each rule a row, and every event a phase does not take
// named, not dropped.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { Attempt } from "../../../web/attempt.js";
import { follow, phases, transitions } from "../../../web/attempt/transitions.js";

/** @typedef {import("../../../web/attempt/transitions.js").Phase} Phase */
/** @typedef {import("../../../web/attempt/transitions.js").Event} Event */

/** @type {Event[]} */
const events = ["alone", "other_tab", "keep", "judge", "completed", "send", "committed", "left"];

// The rules: in this phase, this event leads to that phase.
/** @type {[Phase, Event, Phase][]} */
const rules = [
  ["passive", "send", "passive"],
  ["passive", "left", "left"],
  ["claiming", "alone", "recording"],
  ["claiming", "other_tab", "observer"],
  ["claiming", "keep", "claiming"],
  ["claiming", "judge", "claiming"],
  ["claiming", "completed", "claiming"],
  ["claiming", "left", "left"],
  ["recording", "other_tab", "observer"],
  ["recording", "keep", "recording"],
  ["recording", "judge", "recording"],
  ["recording", "completed", "completing"],
  ["recording", "send", "recording"],
  ["recording", "left", "left"],
  ["completing", "other_tab", "observer"],
  ["completing", "send", "completing"],
  ["completing", "committed", "done"],
  ["completing", "left", "left"],
];

describe("the attempt's phases", () => {
  test("are the eight the record knows, in order", () => {
    assert.deepEqual(phases, ["passive", "stale", "claiming", "recording", "completing", "observer", "done", "left"]);
  });

  for (const [phase, event, next] of rules) {
    test(`${phase} takes ${event}: ${next} follows`, () => assert.equal(follow(phase, event), next));
  }

  test("every other event is one its phase does not take", () => {
    const taken = new Set(rules.map(([phase, event]) => `${event} in ${phase}`));
    const unexpected = phases.flatMap((phase) => events.filter((event) => !taken.has(`${event} in ${phase}`) && follow(phase, event) !== null)
      .map((event) => `${event} in ${phase} leads to ${follow(phase, event)}`));
    assert.deepEqual(unexpected, []);
    assert.equal(Object.values(transitions).reduce((count, row) => count + Object.keys(row).length, 0), rules.length, "the table's rules, each a row here");
  });
});

describe("an event a phase does not take", () => {
  const launch = { initialized: true, entry: "ab-initio", status: "not attempted", mode: "normal", suspend_data: "", score: "", saved: null, count: 0 };
  /** @type {[string, (attempt: Attempt) => void, string][]} */
  const ignored = [
    ["a line in a tab that watches another", (attempt) => (attempt.other_tab(), attempt.line({ lines: ["31"], accepted: ["31"], quantity: "" }, 0)), "keep in observer"],
    ["another tab, heard twice", (attempt) => (attempt.other_tab(), attempt.other_tab()), "other_tab in observer"],
    ["the claim settled twice", (attempt) => (attempt.alone(0), attempt.alone(0)), "alone in recording"],
    ["leaving a page already left", (attempt) => (attempt.left(false, 0), attempt.left(false, 0)), "left in left"],
    ["a send while claiming", (attempt) => attempt.hidden(0), "send in claiming"],
  ];
  for (const [what, act, named] of ignored) {
    test(`is named: ${what}`, () => {
      const attempt = new Attempt({ launch, tab: null, now: 0 });
      const phase = attempt.phase;
      act(attempt);
      assert.ok(attempt.unheard.has(named), `${[...attempt.unheard].join(", ") || "nothing"} heard unheard, from ${phase}`);
    });
  }

  test("leaves the phase as it was", () => {
    const attempt = new Attempt({ launch, tab: null, now: 0 });
    attempt.other_tab();
    attempt.alone(0);
    assert.equal(attempt.phase, "observer");
    assert.deepEqual([...attempt.unheard], ["alone in observer"]);
  });
});
