// Shared by the browser tests: a headless browser from the system's packages, a page that
// records every request and console message, and a student who types one key at a time.
import { readFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import puppeteer from "puppeteer-core";
import { quick } from "./tier.mjs";

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, "../..");
export const built_page = process.env.C2_PAGE ?? join(root, "build/web/c2_obliczenia.html");
export const page_url = pathToFileURL(built_page).href;

export function transcript(name) {
  const read = (kind) => readFileSync(join(root, "tests/transcripts", `${name}.${kind}`), "utf8");
  return {
    lines: read("input").split("\n").slice(0, -1),
    echoed: read("echoed"),
    // Each judged entry as a course platform records it: quantity, entry, result, expected value.
    interactions: read("verdicts")
      .split("\n")
      .filter((line) => line !== "" && line !== "completed")
      .map((line) => {
        const [id, response, verdict, pattern = ""] = line.split(" ");
        return { id, response, result: verdict === "accepted" ? "neutral" : verdict, pattern };
      }),
  };
}

// What the program writes, up to its first question, in a golden transcript.
export function opening(name) {
  const { echoed } = transcript(name);
  const first_label = echoed.search(/^[^\n]* = /m);
  return echoed.slice(0, echoed.indexOf(" = ", first_label) + " = ".length);
}

// The program's complaint about `entry` in a golden transcript: what it wrote after the
// entry, until it asks the same question again, without the blank lines around it.
export function complaint_in(name, entry) {
  const lines = transcript(name).echoed.split("\n");
  const at = lines.findIndex((line) => line.endsWith(` = ${entry}`));
  if (at < 0) throw new Error(`${name} has no entry ${entry}`);
  const asked = lines[at].slice(0, -entry.length);
  const again = lines.findIndex((line, i) => i > at && line.startsWith(asked));
  return lines.slice(at + 1, again).join("\n").trim();
}

// Chromium by default; C2_BROWSER=firefox runs the same tests in Firefox ESR.
export const in_firefox = process.env.C2_BROWSER === "firefox";

// `more_args`: Chromium's further switches.
export async function launch(more_args = []) {
  if (quick) throw new Error("the quick tier launches no browser: name this test in scripts/test-quick.mjs's browser tests");
  if (in_firefox) {
    return puppeteer.launch({
      browser: "firefox",
      executablePath: process.env.C2_FIREFOX ?? "/usr/bin/firefox-esr",
      headless: true,
    });
  }
  return puppeteer.launch({
    executablePath: process.env.C2_CHROMIUM ?? "/usr/bin/chromium",
    headless: true,
    // The machine has no network: no background connections, no first-run work.
    args: [
      "--no-sandbox",
      "--disable-gpu",
      "--disable-quic",
      "--no-first-run",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      ...more_args,
    ],
  });
}

// A page that keeps every request other than for `allowed` URLs (data: URLs never leave
// the browser: Firefox loads a font of its own that way), and every console message of type
// error or warning and every uncaught error.
export async function watched_page(browser, allowed = (url) => url === page_url) {
  const page = await browser.newPage();
  const seen = { requests: [], problems: [] };
  page.on("request", (request) => {
    if (!allowed(request.url()) && !request.url().startsWith("data:")) seen.requests.push(request.url());
  });
  // Firefox asks a page served over HTTP for its icon on its own, and reports that the
  // page's policy refused it: that is the browser's request, not the page's.
  const browsers_own = (text) => /favicon\.ico/.test(text);
  page.on("console", (message) => {
    if (["error", "warn", "warning", "assert"].includes(message.type()) && !browsers_own(message.text())) {
      seen.problems.push(`${message.type()}: ${message.text()}`);
    }
  });
  page.on("pageerror", (error) => {
    if (!browsers_own(error.message)) seen.problems.push(`uncaught: ${error.message}`);
  });
  return { page, seen };
}

// The program's state on the page: "running", "entry", "key" or "ended".
export async function wait_for_state(frame, state, timeout = 10000) {
  try {
    await frame.waitForSelector(`#screen[data-state="${state}"]`, { timeout });
  } catch {
    const came = await frame.$eval("#screen", (e) => e.dataset.state).catch(() => "no page");
    const log = await log_text(frame).catch(() => "");
    throw new Error(`expected the program in state "${state}", came "${came}"; the transcript ends:\n${log.slice(-300)}`);
  }
}

export const log_text = (frame) => frame.$eval('[role="log"]', (e) => e.textContent);
export const status_text = (frame) => frame.$eval("#status", (e) => e.textContent);

// What axe-core finds against WCAG 2.2 AA and its best practices, one line per violation.
// axe-core is evaluated, not added as a script: the page's policy would refuse a script.
export async function axe_violations(page) {
  await page.evaluate(readFileSync(join(root, "node_modules/axe-core/axe.min.js"), "utf8"));
  return page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22aa", "best-practice"] },
    });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
}

// Hands many lines to the page at once, each when the program asks for it, without typing
// them key by key.
export async function submit_lines(frame, lines) {
  await frame.evaluate(async (all) => {
    const screen = document.getElementById("screen");
    const entry = /** @type {HTMLInputElement} */ (document.getElementById("entry"));
    for (const line of all) {
      while (screen.dataset.state !== "entry") await new Promise((resolve) => setTimeout(resolve, 0));
      entry.value = line;
      entry.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
    }
  }, lines);
}

// Opens the page (at `viewport`, if given) and types a golden transcript's lines up to the
// closing prompt.
export async function play_to_closing_prompt(browser, name, viewport) {
  const { page, seen } = await watched_page(browser);
  if (viewport) await page.setViewport(viewport);
  await page.goto(page_url);
  await type_lines(page, page.mainFrame(), transcript(name).lines);
  await wait_for_state(page.mainFrame(), "key");
  return { page, seen };
}

// Types each line into the entry field, one key at a time, once the program asks for it.
export async function type_lines(page, frame, lines) {
  for (const line of lines) {
    await wait_for_state(frame, "entry");
    await frame.focus("#entry");
    await page.keyboard.type(line, { delay: 2 });
    await page.keyboard.press("Enter");
  }
}

// What an action in `page` costs, in milliseconds: in Chromium the CPU time of the page's
// main thread, where the program runs, which the load of other processes hardly changes;
// Firefox gives no such figure, and wall time stands in (`cpu` false). `during` measures an
// action in the same document; `loading` one that loads the page again, from the new
// document's start (Chromium counts the thread's time afresh for each document).
export async function work_meter(page) {
  const wall_time = async (action) => {
    const started = performance.now();
    await action();
    return performance.now() - started;
  };
  if (in_firefox) return { cpu: false, during: wall_time, loading: wall_time };
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const thread_ms = async () => {
    const { metrics } = await session.send("Performance.getMetrics");
    return metrics.find((metric) => metric.name === "ThreadTime").value * 1000;
  };
  return {
    cpu: true,
    async during(action) {
      const before = await thread_ms();
      await action();
      return (await thread_ms()) - before;
    },
    async loading(action) {
      await action();
      return thread_ms();
    },
  };
}

// A line of `megabytes` of letters pasted into the entry and submitted; resolves once the
// program asks again.
export function paste_line(page, megabytes) {
  return page.evaluate(async (n) => {
    const entry = /** @type {HTMLInputElement} */ (document.getElementById("entry"));
    const screen = document.getElementById("screen");
    entry.value = "x".repeat(n << 20);
    entry.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
    while (screen.dataset.state !== "entry") await new Promise((resolve) => setTimeout(resolve, 0));
  }, megabytes);
}
