// When what waits goes: at once, after the spacing, or after the retry; one wake at a time.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { Pacing } from "../../../web/attempt/pacing.js";
import { timing } from "../../../web/attempt/timing.js";

const { retry_ms, quick_commit_ms, spacing_factor } = timing;

// A pacing whose last commit, answered at 1000 ms, took `took`.
function after_commit(took, failing = false) {
  const pacing = new Pacing({ online: true, local: false, failing });
  pacing.answered(1000, took, true);
  return pacing;
}

describe("the pacing", () => {
  /** @type {[string, Pacing, number, number | null][]} */
  const delays = [
    ["no commit yet: now", new Pacing({ online: true, local: false, failing: false }), 0, null],
    ["a quick platform: now", after_commit(quick_commit_ms - 1), 1001, null],
    ["a slow platform: after the spacing", after_commit(quick_commit_ms), 1001, spacing_factor * quick_commit_ms - 1],
    ["a slow platform, the spacing past: now", after_commit(quick_commit_ms), 1000 + spacing_factor * quick_commit_ms, null],
    ["a failing platform: after the retry", after_commit(0, true), 1001, retry_ms],
  ];
  for (const [what, pacing, now, delay] of delays) {
    test(`the delay, ${what}`, () => assert.equal(pacing.delay(now), delay));
  }

  test("one wake at a time: a later one is not planned, a sooner one is", () => {
    const pacing = after_commit(0);
    assert.deepEqual(pacing.plan(0, 700), [{ kind: "wake", ms: 700 }]);
    assert.deepEqual(pacing.plan(100, 700), [], "later than the one planned");
    assert.deepEqual(pacing.plan(100, 100), [{ kind: "wake", ms: 100 }]);
    pacing.woke();
    assert.deepEqual(pacing.plan(300, 700), [{ kind: "wake", ms: 700 }], "after the wake, a new one");
  });

  test("the retry and the spacing, as the timing says", () => {
    assert.deepEqual(after_commit(200).retry(0), [{ kind: "wake", ms: retry_ms }]);
    assert.deepEqual(after_commit(200).spaced(0), [{ kind: "wake", ms: spacing_factor * 200 }]);
  });

  /** @type {[boolean, boolean, boolean][]} */
  const sending = [[true, false, true], [false, false, false], [false, true, true]];
  for (const [online, local, can_send] of sending) {
    test(`${online ? "online" : "offline"}, ${local ? "a local player" : "over the network"}: ${can_send ? "sends" : "waits"}`, () => {
      assert.equal(new Pacing({ online, local, failing: false }).can_send, can_send);
    });
  }
});
