// The ledger alone: the outbox, what each commit confirmed, and the way past a player that
// sends only what changed since its last request.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { Ledger } from "../../../web/attempt/ledger.js";
import { Numbering } from "../../../web/attempt/numbering.js";

const elements = (values) => values.map(({ element }) => element);
const as_object = (values) => Object.fromEntries(values.map(({ element, value }) => [element, value]));

// A ledger of a launch holding `held`, with these values queued.
function ledger_of(queued, held = {}) {
  const ledger = new Ledger(Object.entries(held));
  for (const [element, value, number] of queued) ledger.queue(element, value, number);
  return ledger;
}

describe("the ledger", () => {
  test("sends what waits in order, a value set again after those set since", () => {
    const ledger = ledger_of([["cmi.suspend_data", "a"], ["cmi.core.exit", "suspend"], ["cmi.suspend_data", "b"]]);
    assert.deepEqual(ledger.next_send(), [{ element: "cmi.core.exit", value: "suspend" }, { element: "cmi.suspend_data", value: "b" }]);
  });

  test("an interaction's value set again keeps its place", () => {
    const ledger = ledger_of([["cmi.interactions.0.id", "U", 0], ["cmi.core.exit", "suspend"], ["cmi.interactions.0.id", "d", 0]]);
    assert.deepEqual(ledger.next_send(), [{ element: "cmi.interactions.0.id", value: "d" }, { element: "cmi.core.exit", value: "suspend" }]);
  });

  test("an accepted main send takes what it carried off the outbox", () => {
    const ledger = ledger_of([["cmi.core.exit", "suspend"]]);
    ledger.next_send();
    ledger.queue("cmi.core.lesson_location", "U");
    assert.equal(ledger.committed(), true);
    assert.deepEqual(ledger.next_send(), [{ element: "cmi.core.lesson_location", value: "U" }], "what came after the send waits");
    ledger.committed();
    assert.equal(ledger.waiting, false);
  });

  test("a finished status goes last in its send, its full marks just before, after the answers", () => {
    const ledger = ledger_of([["cmi.interactions.0.id", "Z", 0], ["cmi.core.lesson_status", "completed"], ["cmi.core.score.raw", "100"],
      ["cmi.core.score.max", "100"], ["cmi.interactions.0.result", "correct", 0]]);
    assert.deepEqual(elements(ledger.next_send()),
      ["cmi.interactions.0.id", "cmi.core.score.max", "cmi.interactions.0.result", "cmi.core.score.raw", "cmi.core.lesson_status"]);
  });

  // The shell withholds a finished status where the player refused an answer for its number.
  test("a finished status withheld in an accepted send never goes again, nor waits", () => {
      const ledger = ledger_of([["cmi.interactions.5.id", "Z", 5], ["cmi.core.lesson_status", "completed"], ["cmi.core.score.raw", "100"]]);
      ledger.next_send();
      ledger.committed(true);
      assert.equal(ledger.withholding, true);
      ledger.queue("cmi.core.session_time", "0000:00:05");
      const sends = [];
      while (ledger.waiting && sends.length < 4) {
        sends.push(...elements(ledger.next_send()));
        ledger.committed();
      }
      assert.ok(!sends.includes("cmi.core.lesson_status"), `sent: ${sends.join(", ")}`);
      assert.ok(sends.includes("cmi.core.session_time"), `sent: ${sends.join(", ")}`);
      assert.equal(ledger.waiting, false, "the withheld status does not wait");
  });

  test("a finished status withheld in a failed send goes again with its answers, renumbered", () => {
    const ledger = ledger_of([["cmi.interactions.5.id", "Z", 5], ["cmi.core.lesson_status", "completed"]]);
    ledger.next_send();
    ledger.failed(new Numbering(6), true);
    assert.equal(ledger.withholding, false);
    ledger.next_send();
    ledger.committed();
    assert.deepEqual(ledger.next_send(), [{ element: "cmi.interactions.6.id", value: "Z" }, { element: "cmi.core.lesson_status", value: "completed" }],
      "not by its detour: the player never took it");
  });

  // Marks the player took without their status would go again by a detour of their own, a
  // score of 0 over the finished record a platform may hold.
  test("full marks withheld with their status in a failed send go again with it, not by a detour", () => {
    const ledger = ledger_of([["cmi.interactions.5.id", "Z", 5], ["cmi.core.lesson_status", "completed"], ["cmi.core.score.raw", "100"]],
      { "cmi.core.lesson_status": "not attempted", "cmi.core.score.raw": "" });
    ledger.next_send();
    ledger.failed(new Numbering(6), true);
    ledger.next_send();
    ledger.committed();
    assert.deepEqual(as_object(ledger.next_send()), { "cmi.interactions.6.id": "Z", "cmi.core.score.raw": "100", "cmi.core.lesson_status": "completed" });
  });

  test("a finished status set and failed goes again past the player's tracking, by its detour", () => {
    const ledger = ledger_of([["cmi.core.lesson_status", "completed"]]);
    ledger.next_send();
    ledger.failed(new Numbering(0));
    ledger.next_send();
    ledger.committed();
    assert.deepEqual(ledger.next_send(), [{ element: "cmi.core.lesson_status", value: "incomplete" }]);
  });

  test("from a page Back shows, a finished status the player took goes no more, nor its detour", () => {
    const ledger = new Ledger([["cmi.core.lesson_status", "not attempted"]], true);
    ledger.queue("cmi.core.score.raw", "100");
    ledger.queue("cmi.core.lesson_status", "completed");
    ledger.next_send();
    ledger.failed(new Numbering(0));
    assert.deepEqual(ledger.next_send(), [], "the empty commit");
    ledger.committed();
    assert.deepEqual(ledger.next_send(), [], "no detour, and nothing of the completion");
    assert.equal(ledger.withholding, true);
  });

  test("after a failed send: an empty commit, then all of it again", () => {
    const ledger = ledger_of([["cmi.core.exit", "suspend"]]);
    const sent = ledger.next_send();
    assert.equal(ledger.failed(new Numbering(0)), true, "the main send failed");
    assert.deepEqual(ledger.next_send(), [], "the empty commit");
    assert.equal(ledger.failed(new Numbering(0)), false, "the empty commit failed: nothing to number again");
    assert.deepEqual(ledger.next_send(), [], "the empty commit, again");
    assert.equal(ledger.committed(), false, "not the main send: the rest follows at once");
    assert.deepEqual(ledger.next_send(), sent);
  });

  test("after a failed send: each interaction under the next free number, in order", () => {
    const numbering = new Numbering(0);
    for (const number of [numbering.judged(false), numbering.judged(false)]) {
      numbering.queued(number);
    }
    const ledger = ledger_of([["cmi.interactions.0.id", "U", 0], ["cmi.interactions.1.id", "d", 1], ["cmi.interactions.1.result", "wrong", 1]]);
    ledger.next_send();
    assert.equal(ledger.failed(numbering), true);
    ledger.next_send();
    ledger.committed();
    assert.deepEqual(as_object(ledger.next_send()), { "cmi.interactions.2.id": "U", "cmi.interactions.3.id": "d", "cmi.interactions.3.result": "wrong" });
    assert.equal(numbering.next, 4);
  });

  test("after a failed send: the kept lines with a trailing blank, then without", () => {
    const ledger = ledger_of([["cmi.suspend_data", "x"]]);
    const data = () => as_object(ledger.next_send())["cmi.suspend_data"];
    const fail = () => {
      ledger.failed(new Numbering(0));
      ledger.next_send();
      ledger.committed();
    };
    assert.equal(data(), "x");
    fail();
    assert.equal(data(), "x ");
    fail();
    assert.equal(data(), "x");
  });

  test("after a failed completion: the detours first, incomplete and 0, then the completion", () => {
    const ledger = ledger_of([["cmi.core.lesson_status", "completed"], ["cmi.core.score.raw", "100"], ["cmi.core.exit", ""]]);
    ledger.next_send();
    ledger.failed(new Numbering(0));
    ledger.next_send();
    ledger.committed();
    assert.deepEqual(ledger.next_send(), [{ element: "cmi.core.lesson_status", value: "incomplete" }, { element: "cmi.core.score.raw", value: "0" }]);
    assert.equal(ledger.committed(), false);
    assert.deepEqual(as_object(ledger.next_send()), { "cmi.core.lesson_status": "completed", "cmi.core.score.raw": "100", "cmi.core.exit": "" });
  });

  test("no detour for what the platform is known to hold", () => {
    const ledger = ledger_of([["cmi.core.lesson_status", "completed"]], { "cmi.core.lesson_status": "completed" });
    assert.deepEqual(ledger.next_send(), [{ element: "cmi.core.lesson_status", value: "completed" }]);
    ledger.failed(new Numbering(0));
    ledger.next_send();
    ledger.committed();
    assert.deepEqual(ledger.next_send(), [{ element: "cmi.core.lesson_status", value: "completed" }], "held: sent again as it was");
  });

  test("a value an accepted commit carried is known held: no detour after a later failure", () => {
    const ledger = ledger_of([["cmi.core.lesson_status", "completed"]]);
    ledger.next_send();
    ledger.committed();
    ledger.queue("cmi.core.lesson_status", "completed");
    ledger.next_send();
    ledger.failed(new Numbering(0));
    ledger.next_send();
    ledger.committed();
    assert.deepEqual(elements(ledger.next_send()), ["cmi.core.lesson_status"]);
  });

  test("dropped, it has nothing waiting", () => {
    const ledger = ledger_of([["cmi.core.exit", "suspend"]]);
    ledger.drop();
    assert.equal(ledger.waiting, false);
  });
});
