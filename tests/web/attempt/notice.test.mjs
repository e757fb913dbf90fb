// The notice from what the attempt knows, each one a member of the page's notices.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { notice_of } from "../../../web/attempt/notice.js";
import { notices } from "../../../web/notices.js";

/** @type {import("../../../web/attempt/notice.js").Standing} */
const plain = { phase: "recording", mode: "normal", refused: 0, completion: "none", failing: false, online: true, verified: false };

describe("the notice", () => {
  /** @type {[string, Partial<typeof plain>, string | null][]} */
  const rows = [
    ["all well", {}, null],
    ["a preview", { phase: "passive", mode: "browse", failing: true }, "preview"],
    ["a review", { phase: "passive", mode: "review" }, "review"],
    ["a page from the browser's history, no copy in the tab", { phase: "passive", mode: "normal", unplaced: true }, "from_history"],
    ["an old launch of a finished run", { phase: "stale", refused: 1 }, "result_already_saved"],
    ["another tab records", { phase: "observer", failing: true }, "other_tab"],
    ["a value refused", { refused: 1, completion: "sent" }, "not_all_saved"],
    ["the completion sent", { completion: "sent", verified: true }, "result_sent"],
    ["the completion sent, something in doubt on the way", { completion: "sent", doubted: true }, "result_sent_check"],
    ["the completion sent, something in doubt, nothing kept", { completion: "sent", doubted: true, kept: false }, "result_sent"],
    ["the platform failing, nothing kept", { failing: true, kept: false }, "unkept"],
    ["the completion waits offline, nothing kept", { completion: "waiting", failing: true, online: false, kept: false }, "unkept"],
    ["a run carried into a new attempt", { carried: true, completion: "waiting" }, "carried"],
    ["a run carried, its completion sent", { carried: true, completion: "sent", doubted: true }, "carried"],
    ["a run carried, the platform failing", { carried: true, completion: "waiting", failing: true }, "result_not_taken"],
    ["the completion stored on the device", { completion: "stored" }, "result_stored"],
    ["the completion waits, offline", { completion: "waiting", failing: true, online: false }, "result_waiting"],
    ["the completion waits, the platform failing", { completion: "waiting", failing: true }, "result_not_taken"],
    ["offline", { failing: true, online: false }, "offline"],
    ["the platform failing", { failing: true }, "not_taken"],
    ["a launch shows the completion owed", { verified: true }, "result_saved"],
  ];
  for (const [what, standing, notice] of rows) {
    test(`${what}: ${notice}`, () => assert.equal(notice_of({ ...plain, ...standing }), notice));
  }

  test("each notice it gives is one of the page's", () => {
    const given = rows.map(([, standing]) => notice_of({ ...plain, ...standing })).filter((notice) => notice !== null);
    assert.deepEqual(given.filter((notice) => !notices.includes(notice)), []);
  });
});
