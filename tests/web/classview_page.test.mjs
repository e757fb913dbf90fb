// The class view in the browser: a report chosen, the table, the summary and the CSV file
// as the program's replay gives them, sorting, the two languages, complaints about bad
// files, print, axe-core, and that nothing leaves the page or stays after it.
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { zipSync } from "fflate";
import { axe_violations, in_firefox, launch, root, watched_page } from "./browser.mjs";
import { fixtures, large_class_report } from "./classview_fixtures.mjs";
import { class_of } from "./classview_replayed.mjs";
import { csv_text } from "../../web/classview/class_table.js";
import { words } from "../../web/classview/words.js";

const page_url = pathToFileURL(process.env.C2_CLASS_PAGE ?? join(root, "build/web/c2_grupa.html")).href;
const fixture_path = (name) => new URL(name, fixtures).pathname;
const scratch = mkdtempSync(join(tmpdir(), "c2-classview-"));

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open({ url = page_url, viewport = { width: 1200, height: 900 }, before_load = () => {} } = {}) {
  const watched = await watched_page(browser, (u) => u === url);
  await watched.page.setViewport(viewport);
  await watched.page.evaluateOnNewDocument(before_load);
  await watched.page.goto(url);
  return watched;
}

// Keeps, in the page, each Blob given a URL and each URL revoked: the CSV file's bytes are
// read from its Blob (the page's policy lets no request fetch even a blob: URL).
function watch_blob_urls() {
  const made = new Map();
  const revoked = [];
  const create = URL.createObjectURL;
  const revoke = URL.revokeObjectURL;
  URL.createObjectURL = (blob) => {
    const url = create(blob);
    made.set(url, blob);
    return url;
  };
  URL.revokeObjectURL = (url) => {
    revoked.push(url);
    revoke(url);
  };
  Object.assign(window, { c2_blobs: { made, revoked } });
}

// The CSV link: its name, its address, the bytes of the file it gives, and the addresses revoked.
const csv_link = (page) => page.$eval("#csv", async (a) => {
  const { made, revoked } = /** @type {any} */ (window).c2_blobs;
  const blob = made.get(a.href);
  return { download: a.download, href: a.href, bytes: blob ? [...new Uint8Array(await blob.arrayBuffer())] : null, type: blob?.type, revoked: [...revoked] };
});

// Chooses the files with the page's file button and waits for the page's answer.
async function choose(page, ...paths) {
  const before_count = await page.$eval("#messages", (e) => e.dataset.done ?? "0").catch(() => "0");
  const input = await page.$("#files");
  await input.uploadFile(...paths);
  await page.waitForFunction((count) => (document.getElementById("messages").dataset.done ?? "0") !== count, { timeout: 20000 }, before_count);
}

const messages = (page) => page.$$eval("#messages p", (ps) => ps.map((p) => p.textContent));
const column_texts = (page, index) => page.$$eval("#attempts tbody tr", (rows, i) => rows.map((r) => r.children[i].textContent), index);

describe("the class view in the browser", () => {
  test("shows each attempt as the program replays it, in Polish order, and links the CSV file", async () => {
    const { page, seen } = await open({ before_load: watch_blob_urls });
    await choose(page, fixture_path("interactions-all.txt"));
    const names = await column_texts(page, 0);
    assert.deepEqual(names.slice(0, 3), ["Grzegorz Ćwikliński", "Małgorzata Dąbrowska", "Paweł Grzegórzewski"]);
    assert.equal(names.at(-1), "Łucja Żółkiewska");
    const link = await csv_link(page);
    assert.match(link.download, /\.csv$/);
    assert.match(link.href, /^blob:/, "a Blob's address: no length limit");
    assert.equal(link.type, "text/csv;charset=utf-8");
    const { rows } = await class_of("interactions-all.txt");
    assert.deepEqual(link.bytes, [...Buffer.from(csv_text(rows), "utf8")], "the CSV file is the class's table");
    assert.deepEqual(await page.$$eval("#absent li", (li) => li.map((l) => l.textContent)), ["Krzysztof Bączkowski"]);
    assert.equal(await page.$eval("#progress-box", (box) => box.hidden), true, "the progress bar is gone once the class is shown");
    await choose(page, fixture_path("interactions-default.txt"));
    const next = await csv_link(page);
    assert.notEqual(next.href, link.href);
    assert.deepEqual(next.revoked, [link.href], "the file replaced is let go");
    assert.deepEqual(seen, { requests: [], problems: [] });
  });

  test("takes files dropped anywhere on the page, several at once", async () => {
    const { readFileSync } = await import("node:fs");
    const { page, seen } = await open();
    const files = ["interactions-default.txt", "interactions-all.ods"].map((name) => ({ name, base64: readFileSync(fixture_path(name)).toString("base64") }));
    await page.evaluate((given) => {
      const dropped = new DataTransfer();
      for (const { name, base64 } of given) dropped.items.add(new File([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))], name));
      document.querySelector("h1").dispatchEvent(new DragEvent("drop", { dataTransfer: dropped, bubbles: true, cancelable: true }));
    }, files);
    await page.waitForFunction(() => document.getElementById("messages").dataset.done === "1", { timeout: 20000 });
    assert.equal((await column_texts(page, 0)).length, 12, "the same attempts in two forms count once");
    assert.match((await messages(page)).join(" "), /interactions-default\.txt, interactions-all\.ods/);
    assert.equal(page.url(), page_url, "the page stays");
    assert.deepEqual(seen, { requests: [], problems: [] });
  });

  test("takes files given while others are still read, after them", async () => {
    const { page, seen } = await open();
    const report = readFileSync(fixture_path("interactions-all.txt"), "utf8");
    const one = 'Name\tEmail address\tAttempt\tStarted on\tLast accessed on\tScore\tPackage\tResponse 0\n"Anna Nowak"\tanowak@example.com\t1\t-\t-\t0\tIncomplete\t34\n';
    await page.evaluate((texts) => {
      for (const [name, text] of texts) {
        const dropped = new DataTransfer();
        dropped.items.add(new File([text], name));
        document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: dropped, bubbles: true, cancelable: true }));
      }
    }, [["class.txt", report], ["one.txt", one]]);
    await page.waitForFunction(() => document.getElementById("messages").dataset.done === "2", { timeout: 20000 });
    assert.deepEqual(await column_texts(page, 0), ["Anna Nowak"], "the files given last are shown");
    assert.match((await messages(page)).join(" "), /one\.txt/);
    assert.deepEqual(seen, { requests: [], problems: [] });
  });

  test("sorts by any column, both ways, and says so", async () => {
    const { page } = await open();
    await choose(page, fixture_path("interactions-all.txt"));
    const minutes_at = await page.$$eval("#attempts thead button", (bs) => bs.findIndex((b) => b.dataset.sort === "minutes"));
    await page.click('#attempts button[data-sort="minutes"]');
    const ascending = (await column_texts(page, minutes_at)).map(Number);
    assert.deepEqual(ascending, [...ascending].sort((a, b) => a - b));
    assert.equal(await page.$eval('#attempts th:has(button[data-sort="minutes"])', (th) => th.getAttribute("aria-sort")), "ascending");
    await page.click('#attempts button[data-sort="minutes"]');
    const descending = (await column_texts(page, minutes_at)).map(Number);
    assert.deepEqual(descending, [...ascending].sort((a, b) => b - a));
    assert.equal(descending[0], 8);
    assert.equal(await page.evaluate(() => document.activeElement?.getAttribute("data-sort")), "minutes", "the focus stays on the heading");
    assert.equal(await page.$eval('#attempts th:has(button[data-sort="student"])', (th) => th.getAttribute("aria-sort")), "none");
  });

  test("draws a large class's rows over several frames, every row in the end, sorted even while drawn", async () => {
    const { page, seen } = await open();
    const report = join(scratch, "large.txt");
    writeFileSync(report, large_class_report(300));
    // The rows in the table at each frame; a sort by minutes asked for once the first rows are in.
    await page.evaluate(() => {
      const counts = [];
      Object.assign(window, { c2_counts: counts });
      const frame = () => {
        const table = document.getElementById("attempts");
        const count = table.querySelectorAll("tbody tr").length;
        counts.push(count);
        if (count > 0 && table.getAttribute("aria-busy") === "true" && !table.querySelector('th[aria-sort="ascending"] [data-sort="minutes"]')) {
          /** @type {HTMLElement} */ (table.querySelector('button[data-sort="minutes"]')).click();
        }
        requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    });
    await (await page.$("#files")).uploadFile(report);
    await page.waitForFunction(() => document.getElementById("attempts").getAttribute("aria-busy") === "false" && document.getElementById("messages").dataset.done === "1", { timeout: 60000 });
    const partial = new Set((await page.evaluate(() => /** @type {any} */ (window).c2_counts)).filter((count) => count > 0 && count < 600));
    assert.ok(partial.size >= 3, `rows drawn over several frames, came counts ${[...partial].join(", ")}`);
    const minutes_at = await page.$$eval("#attempts thead button", (bs) => bs.findIndex((b) => b.dataset.sort === "minutes"));
    const minutes = (await column_texts(page, minutes_at)).map(Number);
    assert.equal(minutes.length, 600);
    assert.deepEqual(minutes, [...minutes].sort((a, b) => a - b), "sorted by minutes, every row");
    assert.deepEqual(seen, { requests: [], problems: [] });
  });

  test("speaks English with ?lang=en and after the switch, and Polish again", async () => {
    const { page } = await open({ url: `${page_url}?lang=en` });
    assert.equal(await page.$eval("h1", (h) => h.textContent), words.en.title);
    assert.equal(await page.$eval("html", (h) => h.lang), "en");
    await choose(page, fixture_path("interactions-default.txt"));
    assert.equal(await page.$eval('#attempts button[data-sort="finished"]', (b) => b.textContent), words.en.col_finished);
    await page.click("#lang-pl");
    assert.equal(await page.$eval("h1", (h) => h.textContent), words.pl.title);
    assert.equal(await page.$eval('#attempts button[data-sort="finished"]', (b) => b.textContent), words.pl.col_finished);
    assert.equal(await page.$eval("#lang-pl", (b) => b.getAttribute("aria-pressed")), "true");
  });

  test("says what is wrong with a bad file, and goes on with the good ones", async () => {
    const damaged = join(scratch, "damaged.xlsx");
    const { readFileSync } = await import("node:fs");
    writeFileSync(damaged, readFileSync(fixture_path("interactions-all.xlsx")).subarray(0, 4000));
    const picture = join(scratch, "photo.png");
    writeFileSync(picture, Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0]));
    // An archive that declares its sheet unpacks to 4 GB.
    const bomb = join(scratch, "bomb.xlsx");
    const small = Buffer.from(zipSync({ "xl/worksheets/sheet1.xml": new TextEncoder().encode("<worksheet/>") }));
    small.writeUInt32LE(0xfffffff0, small.indexOf(Buffer.from([0x50, 0x4b, 0x01, 0x02])) + 24);
    writeFileSync(bomb, small);
    const { page, seen } = await open();
    await choose(page, damaged, picture, fixture_path("basic.txt"), bomb);
    assert.deepEqual(await messages(page), [
      words.pl.file_damaged_archive.replace("{file}", "damaged.xlsx"),
      words.pl.file_not_a_table.replace("{file}", "photo.png"),
      words.pl.file_basic_report.replace("{file}", "basic.txt"),
      words.pl.file_too_large.replace("{file}", "bomb.xlsx").replace("{megabytes}", "128").replace("{rows}", "10000"),
    ]);
    assert.equal(await page.$eval("#results", (r) => r.hidden), true);
    await choose(page, fixture_path("interactions-all.ods"));
    assert.equal((await column_texts(page, 0)).length, 12);
    assert.deepEqual(seen.problems, []);
  });

  test("names, with the student, what the report says otherwise than the program", async () => {
    const { readFileSync } = await import("node:fs");
    const lines = readFileSync(fixture_path("interactions-all.txt"), "utf8").split("\n");
    const at = lines.findIndex((line) => line.startsWith('"Zofia'));
    const cells = lines[at].split("\t");
    const result_5 = lines[0].split("\t").indexOf('"Result 5"');
    assert.equal(cells[result_5], "wrong");
    cells[result_5] = "correct";
    lines[at] = cells.join("\t");
    const changed = join(scratch, "changed.txt");
    writeFileSync(changed, lines.join("\n"));
    const { page } = await open();
    await choose(page, changed);
    const problems = await page.$$eval("#problems li", (items) => items.map((li) => li.textContent));
    assert.deepEqual(problems, [words.pl.problem_result.replace("{student}", "Zofia Wąsowicz").replace("{attempt}", "1").replace("{n}", "5").replace("{report}", "correct").replace("{program}", "wrong")]);
    assert.equal(await page.$eval("#problems-section", (section) => section.hidden), false);
  });

  test("keeps nothing: no storage, no cookie, no database", async () => {
    const { page } = await open();
    await choose(page, fixture_path("interactions-all.txt"), fixture_path("interactions-default.xlsx"));
    const kept = await page.evaluate(async () => ({
      local: localStorage.length,
      session: sessionStorage.length,
      cookie: document.cookie,
      databases: typeof indexedDB.databases === "function" ? (await indexedDB.databases()).length : 0,
    }));
    assert.deepEqual(kept, { local: 0, session: 0, cookie: "", databases: 0 });
  });

  for (const scheme of ["light", "dark"]) {
    test(`axe-core finds no violation in the ${scheme} scheme, before and after a report, on a phone and a desktop`,
      { skip: in_firefox && scheme === "dark" && "Firefox takes the scheme from its own settings" }, async () => {
        for (const viewport of [{ width: 360, height: 740 }, { width: 1200, height: 900 }]) {
          const { page } = await open({ viewport });
          if (!in_firefox) await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
          assert.deepEqual(await axe_violations(page), [], `at the start, ${viewport.width} px`);
          await choose(page, fixture_path("interactions-all.txt"));
          assert.deepEqual(await axe_violations(page), [], `with a class, ${viewport.width} px`);
        }
      });
  }

  test("prints the tables without the file input and the controls", { skip: in_firefox && "needs Chromium's emulation" }, async () => {
    const { page } = await open();
    await choose(page, fixture_path("interactions-all.txt"));
    await page.emulateMediaType("print");
    const shown = await page.evaluate(() => Object.fromEntries(["input", "controls", "attempts", "summary"].map((id) => [id, getComputedStyle(document.getElementById(id)).display !== "none"])));
    assert.deepEqual(shown, { input: false, controls: false, attempts: true, summary: true });
  });
});
