// The page model's parts on their own, under Node: the status line, the lines typed early,
// the kept lines typed again, what is kept and when, the language switch's sentence, the
// closing key's moment and the run on the page. How they work together is in
// page_model.test.mjs.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { ClosingKey } from "../../web/closing_key.js";
import { CurrentRun } from "../../web/current_run.js";
import { EarlyLines } from "../../web/early_lines.js";
import { Keeping } from "../../web/keeping.js";
import { LanguageSwitch } from "../../web/language_switch.js";
import { Restore } from "../../web/restore.js";
import { StatusLine } from "../../web/status_line.js";
import { words } from "../../web/words.js";

const { pl, en } = words;

describe("the page model's parts", () => {
  test("the status line: each message shown with the standing notice, in the page's language", () => {
    const shown = [];
    const status = new StatusLine("pl", (key, text) => shown.push([key, text]));
    status.relanguage("en"); // shows nothing by itself
    status.notice("offline");
    status.notice("offline"); // given again: not said again
    status.say("offline");
    status.say("closing");
    status.relanguage("pl");
    status.notice(null);
    status.say(null);
    assert.deepEqual(shown, [
      [null, en.offline],
      ["offline", en.offline],
      ["closing", `${en.closing} ${en.offline}`],
      ["closing", pl.closing],
      [null, ""],
    ]);
  });

  test("lines typed early: taken only while the opening is shown, handed over in order, then no more", () => {
    const early = new EarlyLines();
    assert.equal(early.take("1"), false, "before any run");
    early.open(true);
    const taken = ["1", "2"].map((line) => early.take(line));
    const waiting = early.waiting;
    waiting.push("not theirs");
    assert.deepEqual([taken, early.waiting, early.next()], [[true, true], ["1", "2"], "1"]);
    assert.deepEqual([early.next(), early.next(), early.take("3"), early.waiting], ["2", undefined, false, []]);
    early.open(false);
    assert.deepEqual([early.take("4"), early.next()], [false, undefined]);
  });

  test("kept lines: typed again with their notice once the run is back at its question", () => {
    /** @type {[{lines: string[], shortened: boolean} | null, string[], string | null][]} */
    const rows = [
      [null, [], null],
      [{ lines: [], shortened: true }, [], null],
      [{ lines: ["31"], shortened: false }, ["31"], "restored"],
      [{ lines: ["31", "3.0"], shortened: true }, ["31", "3.0"], "shortened"],
    ];
    const restore = new Restore();
    assert.equal(restore.back(true), null, "before the page opens");
    const came = rows.map(([kept]) => {
      const lines = restore.from(kept);
      return [lines, restore.back(true), restore.back(false)];
    });
    assert.deepEqual(came, rows.map(([, lines, notice]) => [lines, notice, null]));
    restore.from({ lines: ["31"], shortened: false });
    restore.none();
    assert.equal(restore.back(true), null, "a run that restores nothing");
  });

  test("what is kept: only a run that has grown since, with the quantity asked", () => {
    const kept = [];
    const keeping = new Keeping((run) => kept.push(run));
    const run = (lines) => ({ lines, accepted: new Map(lines.map((line, i) => [`Q${i}`, line])) });
    keeping.start(1);
    keeping.waiting(run(["31"])); // typed again: the platform has it
    keeping.waiting(run(["31", "3.0"]));
    keeping.asked("V");
    keeping.waiting(run(["31", "3.0"])); // not grown since
    keeping.waiting(run(["31", "3.0", "7"]));
    keeping.start(0);
    keeping.waiting(run(["1"]));
    assert.deepEqual(kept, [
      { lines: ["31", "3.0"], accepted: ["31", "3.0"], quantity: "" },
      { lines: ["31", "3.0", "7"], accepted: ["31", "3.0", "7"], quantity: "V" },
      { lines: ["1"], accepted: ["1"], quantity: "" },
    ]);
  });

  test("another language: one sentence, once, naming the question the run goes on at", () => {
    const switch_ = new LanguageSwitch("pl", "U");
    assert.deepEqual([switch_.sentence(), switch_.to("pl"), switch_.language], [null, false, "pl"]);
    switch_.started(false);
    assert.equal(switch_.sentence(), null, "a run in the same language");
    assert.deepEqual([switch_.to("en"), switch_.language], [true, "en"]);
    switch_.started(true);
    switch_.asked("V (en)");
    assert.deepEqual([switch_.sentence(), switch_.sentence()], [en.switched.replace("{question}", "V (en)"), null]);
  });

  test("the closing key counts from the moment its prompt was shown", () => {
    let now = 0;
    const closing = new ClosingKey(() => now);
    now = 500;
    assert.equal(closing.counts(100), true, "before any prompt, every key");
    closing.shown();
    assert.deepEqual([499, 500, 501].map((time_stamp) => closing.counts(time_stamp)), [false, true, true]);
  });

  test("the run on the page: the one it replaces is stopped, and heard no more", async () => {
    const launched = [];
    const current = new CurrentRun((run, failed) => new Promise((resolve, reject) => launched.push({ run, failed, resolve, reject })));
    const heard = [];
    /** @type {(name: string) => any} */
    const run = (name) => ({ name, stopped: false, stop() { this.stopped = true; } });
    const hear = (name) => ({ ended: (status) => heard.push(`${name} ended ${status}`), failed: (error) => heard.push(`${name} failed ${error}`) });
    const [first, second] = [run("first"), run("second")];
    current.start(first, hear("first"));
    current.start(second, hear("second"));
    assert.deepEqual([first.stopped, second.stopped, current.run === second], [true, false, true]);
    launched[0].failed("abort");
    launched[0].resolve(0);
    launched[1].failed("trap");
    launched[1].reject("trap");
    await new Promise(setImmediate);
    assert.deepEqual(heard, ["second failed trap", "second failed trap"], "the page's model hears a failure once");
    const third = run("third");
    current.start(third, hear("third"));
    launched[2].resolve(1);
    await new Promise(setImmediate);
    assert.deepEqual(heard.slice(2), ["third ended 1"]);
  });
});
