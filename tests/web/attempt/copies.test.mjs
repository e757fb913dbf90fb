// The tab's copy and the platform's suspend_data.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { Copies, fresh_copy, suspend_data, suspend_limit } from "../../../web/attempt/copies.js";
import { fingerprint, format_kept } from "../../../web/kept.js";

describe("the copies", () => {
  test("a send's suspend_data is known by its fingerprint, the last twenty of them", () => {
    const copies = new Copies(fresh_copy(0));
    for (let i = 0; i < 21; ++i) copies.gave([{ element: "cmi.core.exit", value: "" }, { element: "cmi.suspend_data", value: String(i) }]);
    copies.gave([{ element: "cmi.core.exit", value: "" }]);
    assert.deepEqual(copies.tab.given, Array.from({ length: 20 }, (_, i) => fingerprint(String(i + 1))));
  });

  test("an update makes a new copy: one handed out stays as it was", () => {
    const copies = new Copies(fresh_copy(3));
    const before = copies.tab;
    copies.update({ next: 4 });
    assert.deepEqual([before.next, copies.tab.next], [3, 4]);
  });

  test("suspend_data: the run numbered from its base where it fits", () => {
    const run = { lines: ["7", "31"], accepted: ["31"], shortened: false };
    assert.equal(suspend_data(run, { base: 2, unnumbered: 0 }, 4), format_kept(["7", "31"], false, { base: 2 }));
  });

  test("suspend_data: past the limit, the accepted entries numbered from the next free number", () => {
    const run = { lines: ["x".repeat(suspend_limit)], accepted: ["31"], shortened: false };
    assert.equal(suspend_data(run, { base: 0, unnumbered: 0 }, 4), format_kept(["31"], true, { base: 4, unnumbered: 1 }));
  });
});
