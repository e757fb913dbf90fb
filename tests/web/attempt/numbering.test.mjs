// The interaction numbers alone: each answer its own number, never one given already.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { Numbering } from "../../../web/attempt/numbering.js";

// The numbers of judgements in turn: true for one typed again, false for a new one.
const numbers = (numbering, replays) => replays.map((replaying) => numbering.judged(replaying));

describe("the numbering", () => {
  test("a launch's run is numbered from its count", () => {
    assert.deepEqual(numbers(new Numbering(3), [false, false]), [3, 4]);
  });

  test("a run's first unnumbered judgements have no number", () => {
    const numbering = new Numbering(6);
    numbering.resume({ base: 6, unnumbered: 2 }, false, 6);
    assert.deepEqual(numbers(numbering, [true, true, true, false]), [null, null, 6, 7]);
  });

  // A kept run typed again, numbered from the lower of its base and the launch's count,
  // except on an old launch state (Back), which knows less than the copy.
  /** @type {[string, number, boolean, number, number][]} */
  const resumed = [
    ["a copy numbered past the launch's count", 5, false, 3, 3],
    ["a copy numbered below it", 1, false, 3, 1],
    ["an old launch state", 5, true, 3, 5],
  ];
  for (const [what, base, old_state, count, first] of resumed) {
    test(`typed again: ${what} begins at ${first}`, () => {
      const numbering = new Numbering(count);
      numbering.resume({ base, unnumbered: 0 }, old_state, count);
      assert.equal(numbering.judged(true), first);
    });
  }

  test("a new answer never takes a number queued already, and the run moves with it", () => {
    const numbering = new Numbering(0);
    numbering.queued(numbering.judged(false));
    numbering.queued(numbering.judged(false));
    numbering.began();
    assert.deepEqual(numbers(numbering, [true, false, false]), [0, 2, 3], "typed again as 0; new ones after 1");
  });

  test("lifted by the tab's numbers, nothing new is numbered below them", () => {
    const numbering = new Numbering(0);
    numbering.lift(5);
    assert.deepEqual([numbering.next, numbering.judged(false)], [5, 5]);
  });

  test("start over numbers the next run after every number given, renumbered ones too", () => {
    const numbering = new Numbering(0);
    numbers(numbering, [false, false]);
    numbering.renumber([0, 1]);
    numbering.start_over();
    assert.deepEqual(numbering.run, { base: 4, unnumbered: 0, judged: 0 });
    assert.equal(numbering.judged(true), 4);
  });

  test("given: what the launch or this page holds", () => {
    const numbering = new Numbering(2);
    numbering.queued(4);
    assert.deepEqual([1, 4, 5].map((number) => numbering.given(number, 2)), [true, true, false]);
  });

  test("renumbered: each under the next free number, and none of them given again", () => {
    const numbering = new Numbering(0);
    numbers(numbering, [false, false, false]);
    assert.deepEqual([...numbering.renumber([0, 2])], [[0, 3], [2, 4]]);
    assert.equal(numbering.judged(false), 5);
    assert.equal(numbering.given(4, 0), true);
  });
});
