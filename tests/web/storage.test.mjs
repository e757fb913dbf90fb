// The plain page in a tab that cannot keep the whole run, or nothing at all: the student is
// told once, in the page's language, and what does fit is kept so that a reload restores it.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { launch, log_text, page_url, status_text, type_lines, wait_for_state, watched_page } from "./browser.mjs";
import { words } from "../../web/words.js";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const question = (page) => page.$eval("#entry", (e) => e.getAttribute("aria-label"));
const times = (text, part) => text.split(part).length - 1;

describe("a tab that cannot keep the work", () => {
  // Private mode or a full quota: every write refused. Storage blocked outright: even
  // reading it throws, so the page knows before the first line.
  const refusals = {
    "every write refused": () => {
      Storage.prototype.setItem = function () {
        throw new DOMException("refused by the test", "QuotaExceededError");
      };
    },
    "storage blocked": () => {
      Object.defineProperty(window, "sessionStorage", {
        get() {
          throw new DOMException("refused by the test", "SecurityError");
        },
      });
    },
  };
  for (const [how, refuse] of Object.entries(refusals)) {
    for (const language of ["pl", "en"]) {
      test(`${how}, in ${language}: the status line says once that a reload loses the work`, async () => {
        const { page, seen } = await watched_page(browser);
        await page.evaluateOnNewDocument(refuse);
        await page.goto(`${page_url}?lang=${language}`);
        const notice = words[language].not_kept;
        const statuses = [];
        for (const line of ["31", "abc", "3.0", "7.0"]) {
          await type_lines(page, page.mainFrame(), [line]);
          await wait_for_state(page.mainFrame(), "entry");
          statuses.push(await status_text(page));
        }
        assert.deepEqual(statuses, Array(4).fill(notice), "the status after each line");
        await page.reload();
        await wait_for_state(page.mainFrame(), "entry");
        assert.ok((await log_text(page)).endsWith("\n\nU = "), "nothing was restored");
        assert.deepEqual(seen.problems, []);
        await page.close();
      });
    }
  }

  test("a paste of megabytes: the accepted entries are kept after it, and a reload restores them", async () => {
    const { page, seen } = await watched_page(browser);
    await page.goto(page_url);
    await type_lines(page, page.mainFrame(), ["31"]);
    await wait_for_state(page.mainFrame(), "entry");
    // More than any browser keeps in a tab: 6 Mi characters.
    await page.$eval("#entry", (e) => (e.value = "x".repeat(6 << 20)));
    await page.keyboard.press("Enter");
    await wait_for_state(page.mainFrame(), "entry", 60000);
    await type_lines(page, page.mainFrame(), ["3.0", "7.0"]);
    await wait_for_state(page.mainFrame(), "entry");
    const before = { question: await question(page), status: await status_text(page) };
    const kept = await page.evaluate(() => sessionStorage.getItem("c2_obliczenia.lines"));
    await page.reload();
    await wait_for_state(page.mainFrame(), "entry");
    const after = { question: await question(page), status: await status_text(page), kept };
    assert.deepEqual(
      { before, after },
      {
        before: { question: "Theta_beta", status: "" },
        after: { question: "Theta_beta", status: words.pl.shortened, kept: '{"c2":1,"lines":["31","3.0","7.0"],"shortened":true}' },
      }
    );
    const log = await log_text(page);
    assert.ok(!log.includes("xxx") && log.endsWith("Theta_beta = "), `the restored transcript ends:\n${log.slice(-200)}`);
    assert.deepEqual(seen.problems, []);
    await page.close();
  });
});
