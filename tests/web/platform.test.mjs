// The course-platform package on a platform that saves with synchronous requests, as many
// do: leaving midway and coming back, leaving right after the congratulation, launching
// again after completion, and the size limit of the saved work.
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { launch, log_text, root, status_text, submit_lines, transcript, type_lines, wait_for_state, watched_page } from "./browser.mjs";
import { words } from "../../web/words.js";
import { start_platform } from "./lms_host.mjs";
import { read_zip } from "./zip.mjs";

const files = read_zip(process.env.C2_SCORM_ZIP ?? join(root, "build/web/c2_obliczenia-scorm12.zip"));

let platform;
let browser;
before(async () => {
  platform = await start_platform(files);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  platform?.close();
});

async function open_activity(learner) {
  const watched = await watched_page(browser, (url) => url.startsWith(platform.origin));
  await watched.page.goto(`${platform.origin}/host.html?learner=${learner}`);
  const frame = await (await watched.page.waitForSelector("#activity")).contentFrame();
  await wait_for_state(frame, "entry");
  return { ...watched, frame };
}

const leave = (page) => page.evaluate(() => document.getElementById("activity").remove());

// A busy machine makes commits slow, and slow commits are spaced: the last lines may wait a
// moment, and a frame removed at once may not send them (the browser refuses requests while
// a page goes, and a removed frame is never hidden first). Waits, ten seconds at most, for
// the learner's record to hold `count` interactions, or to be as `holds` says.
async function record_until(learner, holds) {
  for (const until = Date.now() + 10000; !holds(platform.record(learner)) && Date.now() < until;) {
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
/** @type {(learner: string, count: number) => Promise<void>} */
const recorded = (learner, count) => record_until(learner, (record) => record.interactions.length >= count);

const interactions = (record) =>
  record.interactions.map((i) => ({ id: i.id, response: i.student_response, result: i.result, pattern: i["correct_responses.0.pattern"] ?? "" }));

describe("the course-platform package on a platform that saves synchronously", () => {
  test("goes on after leaving midway, finishes at the congratulation, and starts afresh afterwards", async () => {
    const scenario = transcript("diagnoses");
    const half = 12;
    const first = await open_activity("anna");
    await type_lines(first.page, first.frame, scenario.lines.slice(0, half));
    await wait_for_state(first.frame, "entry");
    const before_leaving = await log_text(first.frame);
    const asked = /\n(\w+)[^\n]* = $/.exec(before_leaving)[1];
    await record_until("anna", (record) => record.cmi["cmi.core.lesson_location"] === asked);
    await leave(first.page);
    let record = platform.record("anna");
    // The finish on leaving is best effort: Chromium refuses synchronous requests then.
    const finished_on_leaving = record.finishes;
    assert.equal(record.cmi["cmi.core.exit"], "suspend");
    assert.match(record.cmi["cmi.suspend_data"], /^\{"c2":1,"lines":\[/);
    assert.equal(record.cmi["cmi.core.lesson_location"], asked, "the quantity being asked");
    assert.equal(record.cmi["cmi.core.lesson_status"], "incomplete");
    assert.ok(first.seen.problems.every((problem) => problem.startsWith("warn: SCORM: LMS")), first.seen.problems.join("\n"));
    await first.page.close();

    const second = await open_activity("anna");
    assert.equal(await log_text(second.frame), before_leaving, "the transcript after the relaunch");
    const restored = await status_text(second.frame);
    assert.ok(restored.includes(words.pl.restored), restored);
    await type_lines(second.page, second.frame, scenario.lines.slice(half));
    await wait_for_state(second.frame, "key");
    assert.equal(await log_text(second.frame), scenario.echoed, "the finished transcript");
    // Leaving right after the congratulation, without the closing key: the page goes away,
    // and no request can be made while it does.
    await second.page.goto("about:blank");
    record = platform.record("anna");
    assert.equal(record.cmi["cmi.core.lesson_status"], "completed");
    assert.equal(record.cmi["cmi.core.score.raw"], "100");
    assert.equal(record.cmi["cmi.core.score.max"], "100");
    assert.equal(record.cmi["cmi.core.score.min"], "0");
    assert.match(record.cmi["cmi.core.session_time"], /^\d{4}:\d\d:\d\d\.\d\d$/);
    assert.equal(record.cmi["cmi.core.exit"], "");
    assert.equal(record.cmi["cmi.suspend_data"], "");
    assert.equal(record.finishes, finished_on_leaving + 1, "finished at the congratulation");
    assert.deepEqual(interactions(record), scenario.interactions, "both launches' interactions are the run's verdicts");
    assert.deepEqual(second.seen.problems, []);
    await second.page.close();

    const third = await open_activity("anna");
    assert.ok((await log_text(third.frame)).endsWith("\n\nU = "), "a launch after completion starts afresh");
    await type_lines(third.page, third.frame, ["31"]);
    await wait_for_state(third.frame, "entry");
    await leave(third.page);
    assert.equal(platform.record("anna").cmi["cmi.core.lesson_status"], "completed", "and stays completed");
    await third.page.close();
  });

  test("keeps 1,000 wrong answers within the limit as the accepted entries, and resumes at the same question", async () => {
    const start = transcript("clean_run").lines.slice(0, 4);
    const first = await open_activity("bartek");
    // Ten wrong answers a line: more lines than fit, typed faster.
    await submit_lines(first.frame, [...start, ...Array(100).fill(Array(10).fill("40.5").join(" "))]);
    await wait_for_state(first.frame, "entry");
    const shown = await log_text(first.frame);
    assert.ok(shown.endsWith("Lambda_min [pm] = "), shown.slice(-300));
    await recorded("bartek", 1004);
    await leave(first.page);
    const record = platform.record("bartek");
    const kept = record.cmi["cmi.suspend_data"];
    assert.ok(kept.length <= 4096, `suspend_data of ${kept.length} characters`);
    // Typed again, the accepted entries are not recorded again.
    const { base, ...rest } = JSON.parse(kept);
    assert.deepEqual(rest, { c2: 1, lines: start, shortened: true, unnumbered: 4 });
    assert.ok(base > 900, `the next interaction numbered after those saved, not ${base}`);
    assert.equal(record.interactions.length, 1004);
    // The same run on another device: nothing kept in the browser, the platform's copy alone.
    await first.page.evaluate(() => localStorage.clear());
    await first.page.close();

    const second = await open_activity("bartek");
    assert.ok((await log_text(second.frame)).endsWith("Lambda_min [pm] = "), "back at the same question");
    const shortened = await status_text(second.frame);
    assert.ok(shortened.includes(words.pl.shortened), `the shortening is said: ${shortened}`);
    assert.equal(platform.record("bartek").interactions.length, 1004, "the replay records nothing again");
    // The next answer is numbered after every one the platform holds, whatever the copy says.
    await type_lines(second.page, second.frame, ["40.5"]);
    await wait_for_state(second.frame, "entry");
    // Typed before the launch has heard that no other tab records, the answer waits for that
    // moment; a frame removed sooner could not send it (as above).
    await recorded("bartek", 1005);
    await leave(second.page);
    const numbered = platform.record("bartek").interactions;
    assert.equal(numbered.length, 1005, "one more interaction, none written over");
    assert.equal(numbered[1004].student_response, "40.5");
    await second.page.close();
  });

  test("sets damaged or foreign saved work aside with a warning", async () => {
    for (const [learner, kept] of [["c1", "{broken"], ["c2", '{"c2":2,"lines":["31"]}'], ["c3", "page=4;score=7"]]) {
      platform.record(learner).cmi = { "cmi.suspend_data": kept, "cmi.core.exit": "suspend", "cmi.core.lesson_status": "incomplete" };
      platform.record(learner).launches = 1;
      const { page, frame, seen } = await open_activity(learner);
      assert.ok((await log_text(frame)).endsWith("\n\nU = "), `a fresh start with ${kept}`);
      assert.ok(seen.problems.some((problem) => problem.includes("starting afresh")), `a warning: ${seen.problems}`);
      await page.close();
    }
  });
});
