// The page for every student: what a screen reader gets, the keyboard at the closing
// prompt, the end in view on a phone and a desktop, print, selection, the cost of long
// lines, and a program that fails to start.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { axe_violations, complaint_in, in_firefox, launch, log_text, page_url, paste_line, status_text, transcript, type_lines, wait_for_state, watched_page, work_meter } from "./browser.mjs";
import { words } from "../../web/words.js";

const chromium_only = in_firefox && "needs Chromium's emulation or its accessibility tree";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

async function open(viewport = { width: 800, height: 600 }) {
  const watched = await watched_page(browser);
  await watched.page.setViewport(viewport);
  await watched.page.goto(page_url);
  await wait_for_state(watched.page.mainFrame(), "entry");
  return watched;
}

// The entry field as Chromium's accessibility tree gives it to a screen reader.
async function entry_as_heard(page) {
  const client = await page.createCDPSession();
  const { nodes } = await client.send("Accessibility.getFullAXTree");
  await client.detach();
  const entry = nodes.find((node) => node.role?.value === "textbox" && !node.ignored);
  const property = (name) => entry.properties?.find((p) => p.name === name)?.value?.value;
  return {
    name: entry.name?.value,
    description: entry.description?.value ?? "",
    invalid: property("invalid") ?? "false",
    status_present: nodes.some((node) => node.role?.value === "status" && !node.ignored),
  };
}

function contrast(a, b) {
  const luminance = (rgb) => {
    const [r, g, bl] = rgb.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((c) => {
      const s = c / 255;
      return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

const clean = transcript("clean_run");

describe("the page for every student", () => {
  for (const scheme of ["light", "dark"]) {
    test(`axe-core finds no violation in the ${scheme} scheme, at start, after a refusal, at the closing prompt and at the end`,
      { skip: in_firefox && scheme === "dark" && "Firefox takes the scheme from its own settings" }, async () => {
        const { page } = await open();
        if (!in_firefox) await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
        const states = {};
        states.start = await axe_violations(page);
        await type_lines(page, page.mainFrame(), ["abc"]);
        await wait_for_state(page.mainFrame(), "entry");
        states.refusal = await axe_violations(page);
        await type_lines(page, page.mainFrame(), clean.lines);
        await wait_for_state(page.mainFrame(), "key");
        states.closing = await axe_violations(page);
        await page.keyboard.press("x");
        await wait_for_state(page.mainFrame(), "ended");
        states.end = await axe_violations(page);
        assert.deepEqual(states, { start: [], refusal: [], closing: [], end: [] });
        await page.close();
      });
  }

  test("the entry is named by the question, marked invalid and described after a refusal", { skip: chromium_only }, async () => {
    const { page } = await open();
    const heard = [];
    heard.push(await entry_as_heard(page));
    await type_lines(page, page.mainFrame(), ["31"]);
    await wait_for_state(page.mainFrame(), "entry");
    heard.push(await entry_as_heard(page));
    await type_lines(page, page.mainFrame(), ["3,5"]);
    await wait_for_state(page.mainFrame(), "entry");
    heard.push(await entry_as_heard(page));
    await type_lines(page, page.mainFrame(), ["3.0", "7.0", "6.5"]);
    await wait_for_state(page.mainFrame(), "entry");
    heard.push(await entry_as_heard(page));
    const hint = words.pl.hint;
    // An accessible description is read with its line ends as spaces.
    const refusal = complaint_in("unreadable_entries", "34,5").replace(/\n/g, " ");
    assert.deepEqual(heard, [
      { name: "U", description: hint, invalid: "false", status_present: true },
      { name: "Theta_d", description: hint, invalid: "false", status_present: true },
      { name: "Theta_d", description: `${refusal} ${hint}`, invalid: "true", status_present: true },
      { name: "Lambda_min [pm]", description: hint, invalid: "false", status_present: true },
    ]);
    await page.close();
  });

  for (const viewport of [{ width: 360, height: 740, isMobile: true, hasTouch: true }, { width: 800, height: 600 }]) {
    test(`at ${viewport.width}×${viewport.height} the entry and the end message are in view; Ctrl+C does not end the run`, async () => {
      const { page } = await open(viewport);
      await type_lines(page, page.mainFrame(), clean.lines.slice(0, 7));
      await wait_for_state(page.mainFrame(), "entry");
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      const room = await page.$eval("#entry", (e) => innerHeight - e.getBoundingClientRect().bottom);
      assert.ok(room >= 16, `the entry keeps clear of the screen's bottom edge: ${room} px`);
      await type_lines(page, page.mainFrame(), clean.lines.slice(7));
      await wait_for_state(page.mainFrame(), "key");
      assert.equal(await status_text(page), words.pl.closing, "the status adds the tap");
      await page.keyboard.down("Control");
      await page.keyboard.press("c");
      await page.keyboard.up("Control");
      await new Promise((resolve) => setTimeout(resolve, 100));
      assert.equal(await page.$eval("#screen", (e) => e.dataset.state), "key", "Ctrl+C is the browser's");
      await page.keyboard.press("Enter");
      await wait_for_state(page.mainFrame(), "ended");
      const end = await page.evaluate(() => {
        const status = document.getElementById("status");
        const box = status.getBoundingClientRect();
        return { focused: document.activeElement === status, top: box.top, bottom: box.bottom, height: innerHeight, text: status.textContent };
      });
      assert.ok(end.focused, "the end message has the focus");
      assert.ok(end.top >= 0 && end.bottom <= end.height, `the end message lies in view: ${JSON.stringify(end)}`);
      assert.equal(end.text, words.pl.ended);
      await page.close();
    });
  }

  test("prints black on white in either scheme, without the entry", { skip: chromium_only }, async () => {
    for (const scheme of ["light", "dark"]) {
      const { page } = await open();
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await page.emulateMediaType("print");
      const printed = await page.evaluate(() => ({
        ink: getComputedStyle(document.getElementById("log")).color,
        opacity: getComputedStyle(document.getElementById("log")).opacity,
        entry: getComputedStyle(document.getElementById("entry")).display,
        status: getComputedStyle(document.getElementById("status")).display,
      }));
      assert.ok(contrast(printed.ink, "rgb(255, 255, 255)") >= 7, `${scheme}: ink ${printed.ink} on white paper`);
      assert.equal(printed.opacity, "1");
      assert.equal(printed.entry, "none", `${scheme}: the entry is not printed`);
      assert.notEqual(printed.status, "none", `${scheme}: the status line is printed`);
      await page.close();
    }
  });

  // What a screen reader is handed to read: the text added inside a live region that was
  // already there (a region put in whole, with its text, is not read out, nor is what the
  // document holds as it is parsed), gathered by a MutationObserver, region by region.
  test("a switch says one sentence, a restore only its notice, and each answer its own lines once", async () => {
    const { page, seen } = await watched_page(browser);
    await page.evaluateOnNewDocument(() => {
      window.c2_heard = [];
      const live = '[aria-live]:not([aria-live="off"]), [role="log"], [role="status"], [role="alert"]';
      let parsed = false;
      document.addEventListener("DOMContentLoaded", () => (parsed = true));
      new MutationObserver((records) => {
        for (const record of records) {
          if (!parsed) continue;
          const target = /** @type {Element | null} */ (record.target.nodeType === Node.ELEMENT_NODE ? record.target : record.target.parentElement);
          const region = target?.closest(live);
          const text = record.type === "characterData" ? /** @type {CharacterData} */ (record.target).data : [...record.addedNodes].map((n) => n.textContent).join("");
          if (region && text) window.c2_heard.push([region.id, text]);
        }
      }).observe(document, { childList: true, subtree: true, characterData: true });
    });
    await page.goto(page_url);
    await wait_for_state(page.mainFrame(), "entry");
    // Each step's additions, joined region by region.
    const heard_in = async (step) => {
      await page.evaluate(() => (window.c2_heard = []));
      const before = await log_text(page);
      await step();
      await wait_for_state(page.mainFrame(), "entry");
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 50))));
      const heard = { log: "", status: "", said: "" };
      for (const [region, text] of await page.evaluate(() => window.c2_heard)) heard[region] += text;
      return { heard, log_grew_by: (await log_text(page)).slice(before.length) };
    };
    const answer = (line) => () => type_lines(page, page.mainFrame(), [line]);
    const press = (id) => () => page.click(id);
    /** @type {[string, () => Promise<unknown>, {log?: string, status?: string, said?: string}][]} */
    const steps = [
      ["switch at the first question", press("#lang-en"), { said: words.en.switched.replace("{question}", "U") }],
      ["an answer", answer("31"), { log: "new" }],
      ["a refused answer", answer("3,0"), { log: "new" }],
      ["two answers on one line", answer("3.0 7.0"), { log: "new" }],
      ["switch midway", press("#lang-pl"), { said: words.pl.switched.replace("{question}", "Theta_beta") }],
      ["a restore", () => page.reload(), { status: words.pl.restored }],
      ["an answer after it", answer("6.5"), { log: "new" }],
    ];
    const came = [];
    const expected = [];
    for (const [name, step, heard] of steps) {
      const { heard: got, log_grew_by } = await heard_in(step);
      came.push({ name, ...got });
      expected.push({ name, log: heard.log === "new" ? log_grew_by : "", status: heard.status ?? "", said: heard.said ?? "" });
      if (heard.log === "new") assert.ok(log_grew_by.length > 0, `${name}: the transcript grew`);
    }
    assert.deepEqual(came, expected);
    // The regions gathered are those Chromium's accessibility tree hands on as live.
    if (!in_firefox) {
      const client = await page.createCDPSession();
      const { nodes } = await client.send("Accessibility.getFullAXTree");
      await client.detach();
      const live = nodes
        .filter((node) => !node.ignored && node.properties?.some((p) => p.name === "live" && p.value.value !== "off"))
        .map((node) => `${node.role.value} ${node.properties.find((p) => p.name === "live").value.value}`);
      assert.deepEqual(live, ["log polite", "status polite", "paragraph polite"], "the live regions in the accessibility tree");
    }
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  test("a mouse drag over the transcript keeps its selection during a run", async () => {
    const { page } = await open();
    const box = await page.$eval("#log", (e) => {
      const r = e.getClientRects()[0];
      return { x: r.left, y: r.top, width: r.width };
    });
    await page.mouse.move(box.x + 2, box.y + 5);
    await page.mouse.down();
    await page.mouse.move(box.x + 300, box.y + 5, { steps: 5 });
    await page.mouse.up();
    const selected = await page.evaluate(() => String(document.getSelection()));
    assert.ok(selected.length > 10, `selected: ${JSON.stringify(selected)}`);
    await page.close();
  });

  test("a line of many numbers costs about the same per number as a short one", async () => {
    const { page } = await open();
    await type_lines(page, page.mainFrame(), clean.lines.slice(0, 4));
    // Wrong answers to the first result: each is written back with a complaint.
    const per_number = async (count) =>
      page.evaluate(async (n) => {
        const entry = /** @type {HTMLInputElement} */ (document.getElementById("entry"));
        const screen = document.getElementById("screen");
        const started = performance.now();
        entry.value = Array(n).fill("1.5").join(" ");
        entry.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
        while (screen.dataset.state !== "entry") await new Promise((resolve) => setTimeout(resolve, 0));
        await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
        return (performance.now() - started) / n;
      }, count);
    await per_number(50); // warm up
    const short = await per_number(200);
    const long = await per_number(800);
    assert.ok(long < short * 4 + 0.5, `${short.toFixed(3)} ms per number for 200, ${long.toFixed(3)} ms for 800`);
    await page.close();
  });

  // Linear is four times the work for four times the bytes; a copy of what waits at every
  // read of the program makes it about seven here (the page's own work per byte is large), and
  // sixteen at sizes where the copy outweighs it. The work is the CPU time of the page's
  // thread, the least of three rounds taken in turn; in Firefox, wall time, with more room.
  test("a pasted entry costs linear time, typed and on a reload that replays it", async () => {
    const { page } = await open();
    const meter = await work_meter(page);
    const bound = meter.cpu ? 5.5 : 8;
    // Until the program asks again after a line of `megabytes` of letters.
    const paste = (megabytes) => meter.during(() => paste_line(page, megabytes));
    const replay = () =>
      meter.loading(async () => {
        await page.reload();
        await wait_for_state(page.mainFrame(), "entry", 60000);
      });
    const restart = async () => {
      await page.click("#restart");
      await wait_for_state(page.mainFrame(), "entry");
    };
    await paste(1); // warm up
    const least = { one: Infinity, one_again: Infinity, four: Infinity, four_again: Infinity };
    let kept = 0;
    for (let round = 0; round < 3; ++round) {
      await restart();
      least.one = Math.min(least.one, await paste(1));
      least.one_again = Math.min(least.one_again, await replay());
      await restart();
      least.four = Math.min(least.four, await paste(4));
      kept = await page.evaluate(() => sessionStorage.getItem("c2_obliczenia.lines")?.length ?? 0);
      least.four_again = Math.min(least.four_again, await replay());
    }
    const ms = (figure) => `${figure.toFixed(0)} ms${meter.cpu ? " of CPU" : ""}`;
    const said = `1 MB: ${ms(least.one)}, replayed ${ms(least.one_again)}; 4 MB: ${ms(least.four)}, replayed ${ms(least.four_again)}`;
    assert.ok(least.four < least.one * bound, said);
    if (kept > 4 << 20) assert.ok(least.four_again < least.one_again * bound, `${said} (the 4 MB line was kept)`);
    await page.close();
  });

  test("a program that cannot start says so, and the entry is disabled", async () => {
    for (const broken of ["Instance", "Module"]) {
      const { page, seen } = await watched_page(browser);
      await page.evaluateOnNewDocument((name) => {
        const refuse = function () {
          throw new Error("refused by the test");
        };
        WebAssembly[name] = refuse;
        if (name === "Module") WebAssembly.compile = () => Promise.reject(new Error("refused by the test"));
      }, broken);
      await page.goto(page_url);
      await wait_for_state(page.mainFrame(), "failed");
      assert.equal(await status_text(page), words.pl.failed);
      assert.equal(await page.$eval("#entry", (e) => e.disabled), true);
      assert.ok(seen.problems.some((problem) => problem.includes("refused by the test")), seen.problems.join("\n"));
      await page.close();
    }
  });
});
