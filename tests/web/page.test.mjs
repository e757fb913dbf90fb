// The built c2_obliczenia.html opened as a file in a real browser, used as a student would.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { complaint_in, in_firefox, launch, log_text, opening, page_url, play_to_closing_prompt, root, status_text, transcript, type_lines, wait_for_state, watched_page } from "./browser.mjs";
import { languages } from "../../web/languages.js";
import { words } from "../../web/words.js";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// Opens the page, plays a golden transcript's lines and checks what the page shows, as a
// terminal shows it: the program's texts with the typed entries echoed.
async function play(name, options = {}) {
  const { page, seen } = await play_to_closing_prompt(browser, name, options.viewport);
  assert.equal(await log_text(page), transcript(name).echoed, `the page's transcript of ${name}`);
  return { page, seen };
}

async function assert_ended(page) {
  await wait_for_state(page.mainFrame(), "ended");
  assert.equal(await page.$eval("#entry", (e) => e.disabled), true, "the entry field is disabled");
  const status = await status_text(page);
  assert.equal(status, words.pl.ended, "the page says the program has ended");
}

describe("the browser edition", () => {
  for (const name of ["clean_run", "diagnoses", "unreadable_entries", "carried_answers"]) {
    test(`shows the ${name} transcript with the entries echoed, then ends at a key`, async () => {
      const { page, seen } = await play(name);
      await page.keyboard.press("x");
      await assert_ended(page);
      assert.deepEqual(seen.requests, [], "requests besides the page itself");
      assert.deepEqual(seen.problems, [], "console errors and warnings");
      if (name === "clean_run") {
        mkdirSync(join(root, "build/web"), { recursive: true });
        await page.screenshot({ path: join(root, "build/web/screenshot.png"), fullPage: true });
      }
      await page.close();
    });
  }

  test("describes the entry with the program's own complaint until an entry passes", async () => {
    const { page, seen } = await watched_page(browser);
    await page.goto(page_url);
    const described = async () => {
      await wait_for_state(page.mainFrame(), "entry");
      return page.$eval("#entry", (e) => ({
        complaint: document.getElementById("entry-complaint").textContent,
        invalid: e.getAttribute("aria-invalid"),
        by: e.getAttribute("aria-describedby"),
      }));
    };
    await type_lines(page, page.mainFrame(), ["trzydzieści"]);
    assert.deepEqual(await described(), {
      complaint: complaint_in("unreadable_entries", "abc"),
      invalid: "true",
      by: "entry-complaint entry-hint",
    });
    await type_lines(page, page.mainFrame(), ["50"]);
    assert.equal((await described()).complaint, complaint_in("measurement_complaints", "50"));
    await type_lines(page, page.mainFrame(), ["31"]);
    assert.deepEqual(await described(), { complaint: "", invalid: "false", by: "entry-hint" });
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  test("opens with the focus in a named entry field, beside a log of the whole transcript", async () => {
    const { page, seen } = await watched_page(browser);
    await page.goto(page_url);
    await wait_for_state(page.mainFrame(), "entry");
    await page.waitForFunction(() => document.activeElement?.id === "entry");
    const focus = await page.evaluate(() => ({
      id: document.activeElement.id,
      name: document.activeElement.getAttribute("aria-label"),
    }));
    assert.equal(focus.id, "entry");
    assert.ok(focus.name.length > 0, "the entry field has an accessible name");
    const log = await log_text(page);
    assert.equal(log, opening("clean_run"), "the program's opening, up to the first label");
    assert.ok(log.endsWith("\nU = "), `the first label ends the log: ${JSON.stringify(log.slice(-20))}`);
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  test("an empty line answers nothing, and a decimal comma is refused", async () => {
    const { page } = await watched_page(browser);
    await page.goto(page_url);
    await type_lines(page, page.mainFrame(), ["", "34,5", "31 3.0"]);
    await wait_for_state(page.mainFrame(), "entry");
    const log = await log_text(page);
    const expected =
      `U = \n34,5\n\n${complaint_in("unreadable_entries", "34,5")}\n\n` +
      "U = 31 3.0\n\nTheta_d = \nTheta_alfa = ";
    assert.ok(log.endsWith(expected), `expected the log to end with\n${expected}\ncame\n${log.slice(-200)}`);
    await page.close();
  });

  // Pasted into the entry, then Enter: the transcript and the entry's state are those of
  // the line the student means, typed.
  test("a line pasted with characters nobody sees is read as the student means it", async () => {
    const { page, seen } = await watched_page(browser);
    await page.goto(page_url);
    const after_line = async (line, how) => {
      await page.click("#restart");
      await wait_for_state(page.mainFrame(), "entry");
      await page.focus("#entry");
      if (how === "pasted") await page.$eval("#entry", (e, value) => (e.value = value), line);
      else await page.keyboard.type(line);
      await page.keyboard.press("Enter");
      await wait_for_state(page.mainFrame(), "entry");
      return page.evaluate(() => ({
        log: document.getElementById("log").textContent,
        invalid: document.getElementById("entry").getAttribute("aria-invalid"),
        question: document.getElementById("entry").getAttribute("aria-label"),
      }));
    };
    const table = [
      ["31\u200B", "31"],
      ["\uFEFF31", "31"],
      ["3\u00AD1\u2060", "31"],
      ["\u200F\u202B31\u202C\u200E", "31"],
      ["\u206631\u2069\u200C\u200D", "31"],
      ["31\u00A03.0", "31 3.0"],
      ["31\u202F3.0\u20077.0", "31 3.0 7.0"],
      ["34,5\u200B", "34,5"],
      ["abc\u00A0", "abc "],
    ];
    const came = [];
    const expected = [];
    for (const [pasted, meant] of table) {
      came.push({ pasted: [...pasted].map((c) => c.codePointAt(0).toString(16)).join(" "), ...(await after_line(pasted, "pasted")) });
      expected.push({ pasted: came.at(-1).pasted, ...(await after_line(meant, "typed")) });
    }
    assert.deepEqual(came, expected);
    await page.reload();
    await wait_for_state(page.mainFrame(), "entry");
    assert.equal(await log_text(page), expected.at(-1).log, "a reload restores the line as the program received it");
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  // The moment the program's script starts to run (it begins by setting c2_wasm_deflated),
  // the page's own script has run: the page shows the opening and takes lines, the
  // program is not there yet.
  test("shows the opening before the program is there, takes lines at once, and hands them over in order", async () => {
    const before_program = (lines, another_opening) => {
      window.c2_before = null;
      if (another_opening) {
        new MutationObserver((_, observer) => {
          const log = document.getElementById("log");
          if (log?.textContent.endsWith("U = ")) {
            log.textContent = another_opening;
            observer.disconnect();
          }
        }).observe(document, { childList: true, subtree: true, characterData: true });
      }
      Object.defineProperty(window, "c2_wasm_deflated", {
        configurable: true,
        set(value) {
          Object.defineProperty(window, "c2_wasm_deflated", { value, writable: true });
          const entry = /** @type {HTMLInputElement} */ (document.getElementById("entry"));
          window.c2_before = { log: document.getElementById("log").textContent, program: typeof c2_program };
          for (const line of lines) {
            entry.value = line;
            entry.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
          }
          window.c2_before.field = entry.value;
        },
      });
    };
    const opening_of = (echoed) => echoed.slice(0, echoed.indexOf("U = ") + "U = ".length);
    const cases = [
      { name: "clean_run", language: "pl" },
      { name: "unreadable_entries", language: "pl" },
      { name: "en_clean_run", language: "en" },
      { name: "clean_run", language: "pl", another_opening: "An older build's opening\nU = " },
    ];
    for (const { name, language, another_opening } of cases) {
      const scenario = transcript(name);
      const { page, seen } = await watched_page(browser);
      await page.evaluateOnNewDocument(before_program, scenario.lines, another_opening);
      await page.goto(`${page_url}?lang=${language}`);
      await wait_for_state(page.mainFrame(), "key");
      const before = await page.evaluate(() => window.c2_before);
      const expected_before = { log: another_opening ?? opening_of(scenario.echoed), program: "undefined", field: "" };
      assert.deepEqual(before, expected_before, `${name} in ${language}: the page before the program`);
      assert.equal(await log_text(page), scenario.echoed, `${name} in ${language}: the transcript`);
      await page.reload();
      await wait_for_state(page.mainFrame(), "key");
      assert.equal(await log_text(page), scenario.echoed, `${name} in ${language}: the transcript restored`);
      assert.deepEqual(seen.problems, []);
      await page.close();
    }
  });

  test("on a phone: no sideways scrolling, and a tap ends the session after the closing prompt", async () => {
    const { page } = await play("clean_run", { viewport: { width: 360, height: 640, isMobile: true, hasTouch: true } });
    const sideways = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
    assert.equal(sideways, 0, "the page scrolls sideways on a phone");
    await page.tap("main");
    await assert_ended(page);
    await page.close();
  });

  test("a reload midway brings the same transcript back, and the run goes on to the same end", async () => {
    const { page, seen } = await watched_page(browser);
    await page.goto(page_url);
    const scenario = transcript("diagnoses");
    const half = Math.floor(scenario.lines.length / 2);
    await type_lines(page, page.mainFrame(), scenario.lines.slice(0, half));
    await wait_for_state(page.mainFrame(), "entry");
    const before = await log_text(page);
    await page.reload();
    await wait_for_state(page.mainFrame(), "entry");
    assert.equal(await log_text(page), before, "the transcript after the reload");
    assert.equal(await status_text(page), words.pl.restored, "the status says the work was restored");
    await type_lines(page, page.mainFrame(), scenario.lines.slice(half));
    await wait_for_state(page.mainFrame(), "key");
    assert.equal(await log_text(page), scenario.echoed, "the finished transcript");
    await page.keyboard.press("x");
    await assert_ended(page);
    await page.reload();
    await wait_for_state(page.mainFrame(), "entry");
    assert.ok((await log_text(page)).endsWith("\nU = "), "after the end, a reload starts afresh");
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  test("a new tab starts afresh, and so does the start-over control", async () => {
    const { page } = await watched_page(browser);
    await page.goto(page_url);
    await type_lines(page, page.mainFrame(), ["31", "3.0"]);
    await wait_for_state(page.mainFrame(), "entry");
    const other = await browser.newPage();
    await other.goto(page_url);
    await wait_for_state(other.mainFrame(), "entry");
    assert.equal(await log_text(other), opening("clean_run"), "a new tab starts at U");
    await other.close();
    await page.click("#restart");
    await wait_for_state(page.mainFrame(), "entry");
    assert.ok((await log_text(page)).endsWith("\n\nU = "), "start over begins at U");
    await page.reload();
    await wait_for_state(page.mainFrame(), "entry");
    assert.ok((await log_text(page)).endsWith("\n\nU = "), "and nothing is restored after it");
    await page.close();
  });

  test("kept work that is damaged or another program's is set aside with a warning", async () => {
    for (const kept of ["{not json", '{"c2":7,"lines":["31"]}', "lesson 3 bookmark", '{"c2":1,"lines":[31]}']) {
      const { page, seen } = await watched_page(browser);
      await page.evaluateOnNewDocument((value) => sessionStorage.setItem("c2_obliczenia.lines", value), kept);
      await page.goto(page_url);
      await wait_for_state(page.mainFrame(), "entry");
      assert.ok((await log_text(page)).endsWith("\n\nU = "), `a fresh start with ${kept}`);
      assert.ok(seen.problems.some((problem) => problem.includes("starting afresh")), `a warning for ${kept}: ${seen.problems}`);
      await page.close();
    }
  });

  test("?lang=en opens in English, and the language buttons switch midway, going on at the same question", async () => {
    const { page, seen } = await watched_page(browser);
    await page.goto(`${page_url}?lang=en`);
    const english = transcript("en_clean_run");
    await type_lines(page, page.mainFrame(), english.lines);
    await wait_for_state(page.mainFrame(), "key");
    assert.equal(await log_text(page), english.echoed, "the English transcript");
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    assert.equal(await page.title(), words.en.title);
    await page.keyboard.press("x");
    await wait_for_state(page.mainFrame(), "ended");

    await page.goto(page_url);
    assert.equal(await page.evaluate(() => document.documentElement.lang), "pl", "Polish by default");
    const buttons = await page.$$eval("#languages button", (all) => all.map((button) => `${button.id} ${button.lang} ${button.textContent}`));
    assert.deepEqual(buttons, languages.map((code) => `lang-${code} ${code} ${words[code].name}`), "a button for each of the page's languages, in order");
    await type_lines(page, page.mainFrame(), english.lines.slice(0, 6));
    await wait_for_state(page.mainFrame(), "entry");
    const progress = () => page.$$eval("#progress li", (items) => items.map((li) => `${li.dataset.state} ${li.dataset.value}`));
    const progress_before = await progress();
    await page.click("#lang-en");
    await wait_for_state(page.mainFrame(), "entry");
    await page.waitForFunction(() => document.activeElement?.id === "entry");
    assert.deepEqual(await progress(), progress_before, "the progress follows the switch");
    const switched = await log_text(page);
    assert.ok(english.echoed.startsWith(switched) && switched.endsWith("Lambda_alfa [pm] = "), `after the switch:\n${switched.slice(-200)}`);
    const heard = await page.evaluate(() => ({
      focus: document.activeElement.id,
      lang: document.documentElement.lang,
      pressed: document.getElementById("lang-en").getAttribute("aria-pressed"),
      name: document.getElementById("entry").getAttribute("aria-label"),
      hint: document.getElementById("entry-hint").textContent,
    }));
    assert.deepEqual(heard, { focus: "entry", lang: "en", pressed: "true", name: "Lambda_alfa [pm]", hint: words.en.hint });
    await type_lines(page, page.mainFrame(), english.lines.slice(6));
    await wait_for_state(page.mainFrame(), "key");
    assert.equal(await log_text(page), english.echoed, "the finished run, in English");
    await page.reload();
    await wait_for_state(page.mainFrame(), "key");
    assert.equal(await log_text(page), english.echoed, "a reload keeps the language and the run");
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  // Firefox takes the colour scheme from its own settings; puppeteer can set it in Chromium only.
  test("follows the system's dark preference", { skip: in_firefox && "needs Chromium's emulation" }, async () => {
    const { page } = await watched_page(browser);
    const background = async (scheme) => {
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      return page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    };
    await page.goto(page_url);
    assert.notEqual(await background("dark"), await background("light"));
    await page.close();
  });
});
