// The SCORM 1.2 package: its manifest, and the activity under a real SCORM 1.2 run-time
// (scorm-again) in a real browser, served with its host page from one loopback origin as a
// course platform serves them.
import assert from "node:assert/strict";
import { createServer } from "node:http";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { launch, log_text, root, status_text, transcript, type_lines, wait_for_state, watched_page } from "./browser.mjs";
import { words } from "../../web/words.js";
import { listen } from "./loopback.mjs";
import { recorded_interactions, serve_scorm_host } from "./scorm_host.mjs";
import { read_zip } from "./zip.mjs";

const zip_path = process.env.C2_SCORM_ZIP ?? join(root, "build/web/c2_obliczenia-scorm12.zip");
const files = read_zip(zip_path);

let server;
let origin;
let browser;
before(async () => {
  server = createServer(serve_scorm_host(files));
  origin = await listen(server);
  browser = await launch();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const calls = (page) => page.evaluate(() => window.scorm_calls.map((call) => call.join(" ")));
const lesson_status = (page) => page.evaluate(() => window.lms.cmi.core.lesson_status);

async function open_host(query = "") {
  const watched = await watched_page(browser, (url) => url.startsWith(origin));
  await watched.page.goto(`${origin}/host.html${query}`);
  const handle = await watched.page.waitForSelector("#activity");
  const frame = await handle.contentFrame();
  await wait_for_state(frame, "entry");
  return { ...watched, frame };
}

describe("the course-platform package", () => {
  test("has a SCORM 1.2 manifest at its root that lists exactly the files it holds", async () => {
    assert.ok(files.has("imsmanifest.xml"), `the zip holds ${[...files.keys()]}`);
    const page = await browser.newPage();
    const manifest = await page.evaluate((xml) => {
      const doc = new DOMParser().parseFromString(xml, "application/xml");
      if (doc.querySelector("parsererror")) return { error: doc.querySelector("parsererror").textContent };
      const adlcp = "http://www.adlnet.org/xsd/adlcp_rootv1p2";
      const all = (name) => [...doc.getElementsByTagName(name)];
      return {
        namespace: doc.documentElement.namespaceURI,
        schema: all("schema").map((e) => e.textContent),
        version: all("schemaversion").map((e) => e.textContent),
        organizations: all("organization").length,
        items: all("item").map((e) => e.getAttribute("identifierref")),
        resources: all("resource").map((e) => ({
          id: e.getAttribute("identifier"),
          type: e.getAttributeNS(adlcp, "scormtype"),
          href: e.getAttribute("href"),
        })),
        files: all("file").map((e) => e.getAttribute("href")),
      };
    }, files.get("imsmanifest.xml").toString("utf8"));
    await page.close();
    assert.equal(manifest.error, undefined, "the manifest is well-formed XML");
    assert.equal(manifest.namespace, "http://www.imsproject.org/xsd/imscp_rootv1p1p2");
    assert.deepEqual(manifest.schema, ["ADL SCORM"]);
    assert.deepEqual(manifest.version, ["1.2"]);
    assert.equal(manifest.organizations, 1);
    assert.equal(manifest.resources.length, 1);
    const [resource] = manifest.resources;
    assert.deepEqual(manifest.items, [resource.id]);
    assert.equal(resource.type, "sco");
    assert.ok(files.has(resource.href), `the launch file ${resource.href} is in the zip`);
    const packed = [...files.keys()].filter((name) => name !== "imsmanifest.xml" && !name.endsWith(".xsd")).sort();
    assert.deepEqual([...manifest.files].sort(), packed, "files listed against files in the zip");
  });

  test("completes, scores 100 and finishes at the congratulation, recording every verdict", async () => {
    const { page, frame, seen } = await open_host();
    const scenario = transcript("diagnoses");
    await type_lines(page, frame, scenario.lines.slice(0, 5));
    assert.equal(await lesson_status(page), "incomplete");
    await type_lines(page, frame, scenario.lines.slice(5));
    await wait_for_state(frame, "key");
    assert.equal(await log_text(frame), scenario.echoed, "the activity shows the browser edition's transcript");
    assert.equal(await lesson_status(page), "completed");
    const made = await calls(page);
    const finish_at = made.indexOf("LMSFinish  true");
    assert.ok(finish_at > 0, `finished at the congratulation, before the closing key: ${made.slice(-12).join("; ")}`);
    // The error code asked after each commit is not part of what is recorded. The full marks
    // and the finished status go last, after the values they go with.
    const step = made.slice(made.indexOf("LMSSetValue cmi.core.score.min 0 true"), finish_at + 1)
      .filter((call) => !call.startsWith("LMSGetLastError"));
    for (const expected of ["cmi.core.score.max 100", "cmi.core.exit ", "cmi.suspend_data "]) {
      assert.ok(step.includes(`LMSSetValue ${expected} true`), `${expected} in ${step.join("; ")}`);
    }
    assert.ok(step.some((call) => /^LMSSetValue cmi\.core\.session_time \d{4}:\d\d:\d\d\.\d\d true$/.test(call)), step.join("; "));
    assert.deepEqual(step.slice(-4), ["LMSSetValue cmi.core.score.raw 100 true", "LMSSetValue cmi.core.lesson_status completed true",
      "LMSCommit  true", "LMSFinish  true"]);
    assert.deepEqual(recorded_interactions(made), scenario.interactions, "one interaction per verdict");
    const refused = made.filter((call) => call.startsWith("LMSSetValue") && !call.endsWith(" true"));
    assert.deepEqual(refused, [], "every value is accepted by the run-time's strict formats");
    await page.keyboard.press("Enter");
    await wait_for_state(frame, "ended");
    await page.evaluate(() => document.getElementById("activity").remove());
    assert.deepEqual((await calls(page)).slice(finish_at + 1), [], "nothing after LMSFinish");
    assert.deepEqual(seen.problems, []);
    assert.deepEqual(seen.requests, []);
    await page.close();
  });

  test("a switch of language midway reports nothing again and nothing else", async () => {
    const { page, frame } = await open_host();
    const scenario = transcript("clean_run");
    await type_lines(page, frame, scenario.lines.slice(0, 6));
    await wait_for_state(frame, "entry");
    await frame.click("#lang-en");
    await wait_for_state(frame, "entry");
    await type_lines(page, frame, scenario.lines.slice(6));
    await wait_for_state(frame, "key");
    assert.equal(await log_text(frame), transcript("en_clean_run").echoed);
    assert.deepEqual(recorded_interactions(await calls(page)), scenario.interactions);
    assert.equal(await lesson_status(page), "completed");
    assert.equal(await page.evaluate(() => window.lms.cmi.student_preference.language), "en", "the language kept for the next launch");
    await page.close();
  });

  test("a launch where the platform keeps English as the student's language runs in English", async () => {
    const { page, frame } = await open_host("?language=en");
    const scenario = transcript("en_clean_run");
    await type_lines(page, frame, scenario.lines);
    await wait_for_state(frame, "key");
    assert.equal(await log_text(frame), scenario.echoed);
    assert.equal(await frame.evaluate(() => document.documentElement.lang), "en");
    await page.close();
  });

  test("the congratulation typed at the first question is not completion", async () => {
    const { page, frame } = await open_host();
    const congratulation = transcript("clean_run").echoed.split("\n").find((line) => line.startsWith("BRAWO!"));
    await type_lines(page, frame, [congratulation]);
    await wait_for_state(frame, "entry");
    assert.equal(await lesson_status(page), "incomplete");
    assert.ok(!(await calls(page)).some((call) => call.includes("completed") || call.startsWith("LMSFinish")));
    await page.close();
  });

  test("records nothing in review mode", async () => {
    const { page, frame } = await open_host("?mode=review");
    await type_lines(page, frame, transcript("clean_run").lines.slice(0, 3));
    await wait_for_state(frame, "entry");
    const set = (await calls(page)).filter((call) => call.startsWith("LMSSetValue") || call.startsWith("LMSCommit"));
    assert.deepEqual(set, []);
    await page.close();
  });

  test("says when the platform does not save, in a frame without an API", async () => {
    const { page, seen } = await watched_page(browser, (url) => url.startsWith(origin));
    await page.goto(`${origin}/bare-host.html`);
    const frame = await (await page.waitForSelector("#activity")).contentFrame();
    await wait_for_state(frame, "entry");
    assert.equal(await status_text(frame), words.pl.not_saved);
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  test("keeps an earlier completion when the student leaves midway, and finishes once", async () => {
    const { page, frame } = await open_host("?status=completed");
    await type_lines(page, frame, transcript("clean_run").lines.slice(0, 6));
    await wait_for_state(frame, "entry");
    await page.evaluate(() => document.getElementById("activity").remove());
    await page.waitForFunction(() => window.scorm_calls.some((call) => call[0] === "LMSFinish"));
    const made = await calls(page);
    assert.equal(await lesson_status(page), "completed");
    assert.ok(!made.some((call) => call.includes("incomplete")), `calls: ${made.join("; ")}`);
    assert.equal(made.filter((call) => call.startsWith("LMSFinish")).length, 1);
    await page.close();
  });

  test("goes on to the end when the platform answers false to every call, and says it does not take the result", async () => {
    const { page, frame, seen } = await open_host("?api=false");
    const scenario = transcript("clean_run");
    await type_lines(page, frame, scenario.lines);
    await wait_for_state(frame, "key");
    assert.equal(await log_text(frame), scenario.echoed);
    const told = await status_text(frame);
    assert.ok(told.includes(words.pl.result_not_taken), `the student is told: ${told}`);
    await page.keyboard.press("Enter");
    await wait_for_state(frame, "ended");
    assert.ok(!(await calls(page)).some((call) => call.startsWith("LMSFinish")), "no finish before the completion is committed");
    await page.evaluate(() => document.getElementById("activity").remove());
    const made = await calls(page);
    assert.ok(made.includes("LMSInitialize  false") && made.includes("LMSFinish  false"), "leaving finishes, best effort");
    assert.ok(seen.problems.some((problem) => problem.includes("answered false")), "the failures are in the console");
    await page.close();
  });

  test("works as the plain browser edition where there is no platform", async () => {
    const { page, seen } = await watched_page(browser, (url) => url.startsWith(origin));
    await page.goto(`${origin}/package/c2_obliczenia.html`);
    const scenario = transcript("clean_run");
    await type_lines(page, page.mainFrame(), scenario.lines);
    await wait_for_state(page.mainFrame(), "key");
    assert.equal(await log_text(page), scenario.echoed);
    assert.equal(await status_text(page), words.pl.closing, "no notice of the platform");
    assert.deepEqual(seen.problems, [], "console errors and warnings without a platform");
    await page.close();
  });
});
