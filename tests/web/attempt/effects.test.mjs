// carry_out: each effect to its port, in order, a send's answer carried out before the next.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { carry_out, finish, send, tab, wake } from "../../../web/attempt/effects.js";

describe("carry_out", () => {
  test("hands each kind to its port, a send's answer before what follows it", () => {
    const log = [];
    const answers = [[tab(null), wake(5)], []];
    carry_out([send([{ element: "a", value: "1" }]), finish(), send([])], {
      send: (values) => (log.push(["send", values.length]), answers.shift()),
      finish: () => log.push(["finish"]),
      tab: (copy) => log.push(["tab", copy]),
      wake: (ms) => log.push(["wake", ms]),
    });
    assert.deepEqual(log, [["send", 1], ["tab", null], ["wake", 5], ["finish"], ["send", 0]]);
  });

  test("refuses an effect of no known kind", () => {
    const ports = { send: () => [], finish() {}, tab() {}, wake() {} };
    assert.throws(() => carry_out([/** @type {any} */ ({ kind: "beep" })], ports), /no known kind/);
  });
});
