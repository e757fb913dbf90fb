// A launch reconciled alone: the phase it begins in, what it writes, and whose copy the tab
// holds. (Which lines it types again, row by row, is in attempt_core.test.mjs.)
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { belongs, carries, goes_on, reconcile } from "../../../web/attempt/launch.js";
import { fingerprint, format_kept } from "../../../web/kept.js";

/** @typedef {import("../../../web/kept.js").TabCopy} TabCopy */
/** @type {(more?: object) => import("../../../web/attempt/launch.js").Launch} */
const launch_of = (more = {}) => ({
  initialized: true, entry: "ab-initio", status: "not attempted", mode: "normal", suspend_data: "", score: "", saved: null, count: 0, ...more,
});
/** @type {(more?: Partial<TabCopy>) => TabCopy} */
const tab_of = (more = {}) => ({ lines: ["31"], accepted: ["31"], shortened: false, base: 0, unnumbered: 0, next: 1, attempt: "open", confirmed: true, ...more });
const saved = (lines, shortened = false) => ({ lines, shortened, base: 0, unnumbered: 0 });
const resumed = (lines) => ({ status: "incomplete", entry: "resume", suspend_data: format_kept(lines), saved: saved(lines) });

describe("a launch", () => {
  // The phase a launch begins in, and what it asks to be written.
  /** @type {[string, object, TabCopy | null, string, string, [string, string][]][]} */
  const starts = [
    ["a new attempt", {}, null, "navigate", "claiming", [["cmi.core.lesson_status", "incomplete"]]],
    ["a begun attempt", resumed(["31"]), null, "navigate", "claiming", []],
    ["a preview of an attempt not begun", { mode: "browse" }, null, "navigate", "passive", [["cmi.core.lesson_status", "browsed"]]],
    ["a preview of a begun attempt", { mode: "browse", status: "incomplete" }, null, "navigate", "passive", []],
    ["a review", { mode: "review" }, null, "navigate", "passive", []],
    ["Back to an attempt the tab saw finished", resumed(["31"]), tab_of({ attempt: "finished" }), "back_forward", "stale", []],
    ["Back to an old launch state: no incomplete over what the platform holds", {}, tab_of({ lines: [], accepted: [] }), "back_forward", "claiming", []],
    ["Back with no copy in the tab: how old the launch is, nothing tells", {}, null, "back_forward", "passive", []],
    ["Back with no copy in the tab, to an attempt begun", resumed(["31"]), null, "back_forward", "passive", []],
    ["Back with no copy in the tab, to a finished attempt: a practice run", { status: "completed", entry: "" }, null, "back_forward", "claiming", []],
    ["a tab's copy that goes on from the platform's: it goes back", resumed(["31"]), tab_of({ lines: ["31", "20"], accepted: ["31", "20"] }), "navigate",
      "claiming", [["cmi.suspend_data", format_kept(["31", "20"])]]],
  ];
  for (const [what, launch, tab, navigation, phase, writes] of starts) {
    test(`${what}: ${phase}, writing ${writes.map(([, value]) => value.slice(0, 20)).join(", ") || "nothing"}`, () => {
      const reconciled = reconcile({ launch: launch_of(launch), tab, navigation });
      assert.deepEqual([reconciled.phase, reconciled.writes], [phase, writes]);
    });
  }

  // Which launches carry the tab's finished run into the attempt they open.
  /** @type {[string, object, Partial<TabCopy>, string, boolean][]} */
  const carried = [
    ["a new attempt, the completion in doubt", {}, { attempt: "completing", unsure: true }, "navigate", true],
    ["a new attempt, the completion committed with no sign of failure", {}, { attempt: "completing", unsure: false }, "navigate", false],
    ["a new attempt, a copy that does not say", {}, { attempt: "completing" }, "navigate", false],
    ["a new attempt, an unfinished run", {}, { attempt: "open", unsure: true }, "navigate", false],
    ["a new attempt, a launch that showed the completion", {}, { attempt: "finished", unsure: true }, "navigate", false],
    ["an attempt holding interactions", { count: 2 }, { attempt: "completing", unsure: true }, "navigate", false],
    ["an attempt holding lines", resumed(["31"]), { attempt: "completing", unsure: true }, "navigate", false],
    ["an attempt not begun that holds lines", { saved: saved(["31"]), suspend_data: format_kept(["31"]) }, { attempt: "completing", unsure: true }, "navigate", false],
    ["an old launch state (Back)", {}, { attempt: "completing", unsure: true }, "back_forward", false],
  ];
  for (const [what, launch, tab, navigation, expected] of carried) {
    test(`${what}: ${expected ? "carried" : "not carried"}`, () => {
      assert.equal(carries(tab_of(tab), launch_of(launch), navigation), expected);
    });
  }

  test("a review of a finished attempt confirms the completion the tab owed, and tells the tab; a preview does not", () => {
    const of = (mode) => reconcile({ launch: launch_of({ mode, status: "completed", entry: "" }), tab: tab_of({ attempt: "completing" }), navigation: "navigate" });
    const review = of("review");
    assert.deepEqual([review.phase, review.verified, review.copy.attempt, review.writes], ["passive", true, "finished", []]);
    const preview = of("browse");
    assert.deepEqual([preview.phase, preview.verified, preview.copy.attempt], ["passive", false, "open"]);
  });

  test("a carried run is typed again whole, numbered from the new attempt's first", () => {
    const tab = tab_of({ lines: ["31 20"], accepted: ["31", "20"], base: 7, unnumbered: 1, next: 9, attempt: "completing", unsure: true, confirmed: true, given: ["x"] });
    const reconciled = reconcile({ launch: launch_of(), tab, navigation: "navigate" });
    assert.equal(reconciled.carried, true);
    assert.deepEqual(reconciled.restore, { lines: ["31 20"], shortened: false });
    assert.deepEqual(reconciled.numbering.run, { base: 0, unnumbered: 0, judged: 0 });
    assert.deepEqual([reconciled.copy.attempt, reconciled.copy.unsure, reconciled.copy.confirmed, reconciled.copy.given], ["completing", true, false, undefined],
      "owed, in doubt until committed, and nothing of the old attempt's sends");
  });

  test("a carried run launched again before the platform took any of it is still carried, and says so", () => {
    const first = reconcile({ launch: launch_of(), tab: tab_of({ attempt: "completing", unsure: true }), navigation: "navigate" });
    const again = reconcile({ launch: launch_of(), tab: first.copy, navigation: "navigate" });
    assert.deepEqual([again.carried, again.restore?.lines, again.copy.carried], [true, ["31"], true]);
  });

  test("a launch showing the completion the tab owed: the platform's word that it holds it", () => {
    const reconciled = reconcile({ launch: launch_of({ status: "completed", entry: "" }), tab: tab_of({ attempt: "completing" }), navigation: "navigate" });
    assert.deepEqual([reconciled.verified, reconciled.copy.attempt, reconciled.restore], [true, "finished", null]);
  });

  test("a preview of an attempt not begun: the tab's copy is another's", () => {
    assert.equal(reconcile({ launch: launch_of({ mode: "browse" }), tab: tab_of(), navigation: "navigate" }).foreign, true);
  });

  // Whether the tab's copy belongs to the attempt launched.
  /** @type {[string, TabCopy | null, object, string, boolean][]} */
  const belonging = [
    ["no copy", null, resumed(["31"]), "navigate", false],
    ["a begun attempt", tab_of(), resumed(["31"]), "navigate", true],
    ["a new attempt", tab_of(), {}, "navigate", false],
    ["a new attempt that never took anything of the tab's", tab_of({ confirmed: false }), {}, "navigate", true],
    ["a reset attempt: ab-initio, nothing saved", tab_of(), { status: "incomplete" }, "navigate", false],
    ["a finished attempt's copy", tab_of({ attempt: "finished" }), resumed(["31"]), "navigate", false],
    ["Back: the same attempt's page", tab_of({ attempt: "finished" }), {}, "back_forward", true],
  ];
  for (const [what, tab, launch, navigation, expected] of belonging) {
    test(`the tab's copy ${expected ? "belongs" : "does not belong"}: ${what}`, () => {
      const full = launch_of(launch);
      assert.equal(belongs(tab, full, full.saved, navigation), expected);
    });
  }

  // Whether the tab's copy goes on from the platform's.
  /** @type {[string, TabCopy, ReturnType<typeof saved>, string | undefined, boolean][]} */
  const going_on = [
    ["longer", tab_of({ lines: ["31", "20"] }), saved(["31"]), undefined, true],
    ["shorter", tab_of(), saved(["31", "20"]), undefined, false],
    ["contradicting", tab_of({ lines: ["7"] }), saved(["31"]), undefined, false],
    ["the platform holds what the tab gave", tab_of({ given: [fingerprint("held")] }), saved(["31", "20"]), "held", true],
    ["the platform's shortened: the tab's accepted entries go on", tab_of({ lines: ["9", "31"], accepted: ["31"] }), saved(["31"], true), undefined, true],
    ["the tab's shortened, the platform's whole", tab_of({ lines: ["31", "20"], shortened: true }), saved(["31"]), undefined, false],
  ];
  for (const [what, tab, kept, text, expected] of going_on) {
    test(`the tab's copy ${expected ? "goes on" : "does not go on"} from the platform's: ${what}`, () => {
      assert.equal(goes_on(tab, kept, text), expected);
    });
  }
});
