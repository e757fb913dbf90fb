// The course-platform package when the student or the network does something ordinary:
// Back to a page the browser kept, the connection dropping and coming back, the page
// closed while offline, the back/forward cache, a slow platform, a platform that refuses
// once, and Preview. Against two hosts that save as platforms do: synchronously
// (lms_host.mjs) and by beacons that always answer "true" (beacon_host.mjs). The network
// is taken away by the browser (puppeteer's offline mode, Chromium only).
import assert from "node:assert/strict";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { in_firefox, launch, log_text, root, status_text, transcript, type_lines, wait_for_state, watched_page } from "./browser.mjs";
import { timing } from "../../web/attempt/timing.js";
import { words } from "../../web/words.js";
import { start_beacon_platform } from "./beacon_host.mjs";
import { start_platform } from "./lms_host.mjs";
import { read_zip } from "./zip.mjs";

const files = read_zip(process.env.C2_SCORM_ZIP ?? join(root, "build/web/c2_obliczenia-scorm12.zip"));
const offline_skip = in_firefox && "puppeteer takes the network away in Chromium only";

let hosts;
let browser;
before(async () => {
  hosts = { synchronous: await start_platform(files), beacon: await start_beacon_platform(files) };
  // Back loads the platform's page again, as it does where the browser keeps no page in its
  // back/forward cache; the cache itself is tested below with the events it sends.
  browser = await launch(["--disable-features=BackForwardCache"]);
});
after(async () => {
  await browser?.close();
  for (const host of Object.values(hosts ?? {})) host.close();
});

let learners = 0;
const new_learner = () => `learner${++learners}`;

// Opens the host page in `page` (a new tab if not given) and waits for the program to
// reach `state`: the first question, or where the kept lines lead.
async function open_activity(host, learner, query = "", page = null, state = "entry") {
  const watched = page ? { page, seen: null } : await watched_page(browser, (url) => url.startsWith(host.origin));
  await watched.page.goto(`${host.origin}/host.html?learner=${learner}${query}`);
  const frame = await (await watched.page.waitForSelector("#activity")).contentFrame();
  await wait_for_state(frame, state);
  return { ...watched, frame };
}

// The browser's Back button, to the platform's page, and the activity in it.
async function go_back(page, state = "entry") {
  await page.goBack();
  const frame = await page.waitForFrame((frame) => frame.url().endsWith("/package/c2_obliczenia.html"));
  await frame.waitForSelector("#screen");
  await wait_for_state(frame, state);
  return { page, frame };
}


// The status line says a notice of the page's words (words.js), in Polish.
async function assert_says(frame, key, what = "the status line") {
  const said = await status_text(frame);
  assert.ok(said.includes(words.pl[key]), `${what}: expected ${JSON.stringify(words.pl[key])} in it, came ${JSON.stringify(said)}`);
}
const until_said = (frame, key, said, timeout) =>
  frame.waitForFunction((text, yes) => document.getElementById("status").textContent.includes(text) === yes, { timeout }, words.pl[key], said);

async function eventually(check, what, timeout = 8000) {
  const until = Date.now() + timeout;
  for (;;) {
    const came = check();
    if (came === true) return;
    if (Date.now() > until) assert.fail(`expected ${what}; came ${came}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The record's interactions as the platform holds them, in the golden transcripts' terms.
const interactions = (record) =>
  record.interactions.map((i) => i && { id: i.id, response: i.student_response, result: i.result, pattern: i["correct_responses.0.pattern"] ?? "" });

// Waits for the platform to have the finish: once, or `finishes` times in all where the
// student left the activity before.
const finish_arrives = (host, learner, timeout, finishes = 1) =>
  eventually(() => host.record(learner).finishes === finishes || `${host.record(learner).finishes} finishes`, "the finish", timeout);

// Waits for the finish, then checks that the platform has the whole run, completed.
async function assert_completed(host, learner, scenario, timeout, finishes = 1) {
  await finish_arrives(host, learner, timeout, finishes);
  const record = host.record(learner);
  assert.equal(record.cmi["cmi.core.lesson_status"], "completed");
  assert.equal(record.cmi["cmi.core.score.raw"], "100");
  assert.equal(record.cmi["cmi.suspend_data"], "");
  assert.equal(record.finishes, finishes, "finished as often as the activity was left, and once at the end");
  assert.deepEqual(interactions(record), scenario.interactions, "every interaction once, in order");
}

const both = ["synchronous", "beacon"];

describe("the package when the connection drops", { skip: offline_skip }, () => {
  for (const kind of both) {
    test(`offline before the last answer, online again with the page open (${kind})`, async () => {
      const host = hosts[kind];
      const learner = new_learner();
      const scenario = transcript("clean_run");
      const { page, frame } = await open_activity(host, learner);
      await type_lines(page, frame, scenario.lines.slice(0, -1));
      await wait_for_state(frame, "entry");
      await page.setOfflineMode(true);
      await type_lines(page, frame, scenario.lines.slice(-1));
      await wait_for_state(frame, "key");
      assert.equal(await log_text(frame), scenario.echoed, "BRAWO! and the closing prompt as always");
      await assert_says(frame, "result_waiting");
      assert.notEqual(host.record(learner).cmi["cmi.core.lesson_status"], "completed");
      await page.setOfflineMode(false);
      await assert_completed(host, learner, scenario);
      // Sent: only a later launch shows that the platform holds it.
      await frame.waitForFunction(() => /Wynik wysłano/.test(document.getElementById("status").textContent));
      await page.close();
    });

    test(`offline for three entries midway: every interaction once, in order (${kind})`, async () => {
      const host = hosts[kind];
      const learner = new_learner();
      const scenario = transcript("diagnoses");
      const { page, frame } = await open_activity(host, learner);
      await type_lines(page, frame, scenario.lines.slice(0, 4));
      await page.setOfflineMode(true);
      await type_lines(page, frame, scenario.lines.slice(4, 7));
      await wait_for_state(frame, "entry");
      await assert_says(frame, "offline", "the student is told while it waits");
      await page.setOfflineMode(false);
      await until_said(frame, "offline", false, 8000);
      await type_lines(page, frame, scenario.lines.slice(7));
      await wait_for_state(frame, "key");
      await assert_completed(host, learner, scenario);
      await page.close();
    });

    test(`offline at the end, the page left, then a relaunch online reports the completion (${kind})`, async () => {
      const host = hosts[kind];
      const learner = new_learner();
      const scenario = transcript("clean_run");
      const { page, frame } = await open_activity(host, learner);
      await type_lines(page, frame, scenario.lines.slice(0, -1));
      await wait_for_state(frame, "entry");
      await page.setOfflineMode(true);
      await type_lines(page, frame, scenario.lines.slice(-1));
      await wait_for_state(frame, "key");
      // The activity closed, as a platform's player closes it. (Navigating the tab away
      // would put the page in the back/forward cache, where Chromium lifts the emulated
      // outage for it.)
      await page.evaluate(() => document.getElementById("activity").remove());
      await page.setOfflineMode(false);
      assert.notEqual(host.record(learner).cmi["cmi.core.lesson_status"], "completed", "nothing reached the platform");
      // In the same tab: the replay of the tab's copy reaches the closing prompt.
      const again = await open_activity(host, learner, "", page, "key");
      assert.equal(await log_text(again.frame), scenario.echoed, "the whole run is back");
      await assert_completed(host, learner, scenario);
      await page.close();
    });
  }
});

describe("the package when the student goes Back to a page the browser kept", () => {
  test("a stale launch after three entries: the work is back, nothing is overwritten, everything arrives once", async () => {
    const host = hosts.beacon;
    const learner = new_learner();
    const scenario = transcript("diagnoses");
    const { page, frame } = await open_activity(host, learner);
    await type_lines(page, frame, scenario.lines.slice(0, 3));
    await wait_for_state(frame, "entry");
    const shown = await log_text(frame);
    await eventually(() => host.record(learner).interactions.length === 3 || "not yet", "three interactions saved");
    const saved = host.record(learner).cmi["cmi.suspend_data"];
    await page.goto(`${host.origin}/course.html`);
    // Back: the player's page comes from the browser's cache, with its first launch's state.
    const back = await go_back(page);
    assert.equal(await log_text(back.frame), shown, "the transcript is back");
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.ok(host.record(learner).cmi["cmi.suspend_data"].startsWith(saved.slice(0, -2)), "the saved lines are not overwritten by fewer");
    await type_lines(page, back.frame, scenario.lines.slice(3));
    await wait_for_state(back.frame, "key");
    // Leaving for the course page finished the first session.
    await assert_completed(host, learner, scenario, undefined, 2);
    await page.close();
  });

  test("Back after finishing: the completion stays, and the finished run is sent again", async () => {
    const host = hosts.beacon;
    const learner = new_learner();
    const scenario = transcript("clean_run");
    const { page, frame } = await open_activity(host, learner);
    await type_lines(page, frame, scenario.lines);
    await wait_for_state(frame, "key");
    await assert_completed(host, learner, scenario);
    await page.goto(`${host.origin}/course.html`);
    const back = await go_back(page, "key");
    assert.equal(await log_text(back.frame), scenario.echoed, "the finished run is shown");
    // No launch has shown the completion on the platform: the old page sends it again.
    await until_said(back.frame, "result_sent", true, 5000);
    await page.goto(`${host.origin}/course.html`);
    const record = host.record(learner);
    assert.equal(record.cmi["cmi.core.lesson_status"], "completed", "still completed");
    assert.equal(record.cmi["cmi.core.score.raw"], "100");
    assert.deepEqual(interactions(record), scenario.interactions, "nothing written over");
    // A launch from the course page afterwards starts afresh, its status staying completed.
    const again = await open_activity(host, learner, "", page);
    assert.ok((await log_text(again.frame)).endsWith("\n\nU = "), "afresh");
    await page.close();
  });

  test("two tabs on one attempt: the second hears of the first and records nothing", async () => {
    const host = hosts.beacon;
    const learner = new_learner();
    const scenario = transcript("diagnoses");
    const first = await open_activity(host, learner);
    await type_lines(first.page, first.frame, scenario.lines.slice(0, 3));
    await wait_for_state(first.frame, "entry");
    const second = await open_activity(host, learner);
    await until_said(second.frame, "other_tab", true, 30000);
    await type_lines(second.page, second.frame, ["30", "40", "50"]);
    await type_lines(first.page, first.frame, scenario.lines.slice(3));
    await wait_for_state(first.frame, "key");
    await assert_completed(host, learner, scenario);
    await second.page.close();
    await first.page.close();
  });

  for (const kind of both) {
    test(`the back/forward cache: leaving commits without finishing, coming back goes on (${kind})`, async () => {
      const host = hosts[kind];
      const learner = new_learner();
      const scenario = transcript("clean_run");
      const { page, frame } = await open_activity(host, learner);
      await type_lines(page, frame, scenario.lines.slice(0, 5));
      await wait_for_state(frame, "entry");
      await frame.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pagehide", { persisted: true })));
      await eventually(() => host.record(learner).interactions.length === 5 || "not yet", "what waited committed");
      assert.equal(host.record(learner).finishes, 0, "not finished");
      await frame.evaluate(() => window.dispatchEvent(new PageTransitionEvent("pageshow", { persisted: true })));
      await type_lines(page, frame, scenario.lines.slice(5));
      await wait_for_state(frame, "key");
      await assert_completed(host, learner, scenario);
      await page.close();
    });
  }
});

describe("the package on a slow or refusing platform, and in Preview", () => {
  test("a commit that takes 2 s does not freeze every Enter", async () => {
    const host = hosts.synchronous;
    const learner = new_learner();
    const scenario = transcript("clean_run");
    const { page, frame } = await open_activity(host, learner, "&slow=2000");
    const typing = Date.now();
    await type_lines(page, frame, scenario.lines);
    await wait_for_state(frame, "key");
    const typed_in = Date.now() - typing;
    // Committing at every Enter, as before, took 2 s a line: over 26 s for these 13.
    const first_commit_saw = await page.evaluate(() => window.commits_began[0]);
    assert.equal(first_commit_saw, "entry", "the first question is shown before the first commit");
    assert.ok(typed_in < 10000, `13 lines typed in ${typed_in} ms`);
    await assert_completed(host, learner, scenario, 15000);
    await page.close();
  });

  test("one commit answered false, then true: the notice comes, and goes", async () => {
    const host = hosts.synchronous;
    const learner = new_learner();
    // The launch's commit is the first; the second is the first line's.
    const { page, frame, seen } = await open_activity(host, learner, "&refuse=2");
    // The launch's commit goes out once the page knows no other tab records: a line typed
    // sooner would join it.
    await eventually(() => host.record(learner).saves >= 1 || "not yet", "the launch's commit");
    await type_lines(page, frame, ["31"]);
    await wait_for_state(frame, "entry");
    await until_said(frame, "not_taken", true, 5000);
    await until_said(frame, "not_taken", false, timing.retry_ms + 5000);
    assert.deepEqual(JSON.parse(host.record(learner).cmi["cmi.suspend_data"]).lines, ["31"], "saved on the retry");
    assert.ok(seen.problems.some((problem) => problem.includes("LMSCommit() answered false")), seen.problems.join("\n"));
    await page.close();
  });

  test("Preview: marked browsed, nothing else recorded, and the student told from the start", async () => {
    const host = hosts.beacon;
    const learner = new_learner();
    const scenario = transcript("clean_run");
    const { page, frame } = await open_activity(host, learner, "&mode=browse");
    await assert_says(frame, "preview");
    await type_lines(page, frame, scenario.lines);
    await wait_for_state(frame, "key");
    await page.keyboard.press("Enter");
    await wait_for_state(frame, "ended");
    await page.evaluate(() => document.getElementById("activity").remove());
    await finish_arrives(host, learner);
    const record = host.record(learner);
    assert.equal(record.cmi["cmi.core.lesson_status"], "browsed", "not taken for completion at the finish");
    assert.deepEqual(record.interactions, []);
    assert.equal(record.cmi["cmi.suspend_data"], undefined);
    await page.close();
  });

  test("Review: the student is told that nothing is recorded", async () => {
    const { page, frame } = await open_activity(hosts.beacon, new_learner(), "&mode=review");
    await assert_says(frame, "review");
    await page.close();
  });
});
