// The class view at scale: a report of STUDENTS students with two attempts each (Moodle's
// text format, all columns), their entries taken in turn from the sample class's, chosen
// on c2_grupa.html in headless Chromium. Measures, in the page, the time from the choice
// to the first frame drawn with the whole table, whether the progress bar came up, and how
// long the page stopped answering meanwhile: its longest task (a long-task observer: the
// page's script, style, layout and paint together), and the longest gap between two ticks
// of a timer that runs every 20 ms (which the machine's other work lengthens too).
// Prints a Markdown table; exits 1 when the table took over 3 s (the median run), a run
// over 0.5 s showed no progress bar, or the page's longest task was over 200 ms in every
// run: the least of the runs, as another program's load on the machine only adds to it.
//   node bench/class_view.mjs [STUDENTS] [RUNS]
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { launch, root } from "../tests/web/browser.mjs";
import { large_class_report } from "../tests/web/classview_fixtures.mjs";

const students = Number(process.argv[2] ?? 300);
const runs = Number(process.argv[3] ?? 5);
const limits = { total_ms: 3000, progress_after_ms: 500, task_ms: 200 };

const work = mkdtempSync(join(tmpdir(), "c2-class-bench-"));
const report = join(work, "class.txt");
writeFileSync(report, large_class_report(students));

const page_url = pathToFileURL(process.env.C2_CLASS_PAGE ?? join(root, "build/web/c2_grupa.html")).href;
const browser = await launch();
const measured = [];
try {
  for (let run = 0; run < runs; ++run) {
    const page = await browser.newPage();
    await page.goto(page_url);
    await page.evaluate(() => {
      // The table counts as shown once a frame with it has been drawn.
      const watch = { ticks: /** @type {number[]} */ ([]), tasks: /** @type {{start: number, end: number}[]} */ ([]), progress_seen: false, shown_at: 0, chosen_at: 0 };
      Object.assign(window, { c2_watch: watch });
      setInterval(() => watch.ticks.push(performance.now()), 20);
      new PerformanceObserver((list) => {
        for (const task of list.getEntries()) watch.tasks.push({ start: task.startTime, end: task.startTime + task.duration });
      }).observe({ type: "longtask" });
      const box = /** @type {HTMLElement} */ (document.getElementById("progress-box"));
      // Put up during the run, to be seen from half a second on at the latest (its animation).
      new MutationObserver(() => {
        const delay = parseFloat(getComputedStyle(box).animationDelay) * (getComputedStyle(box).animationDelay.endsWith("ms") ? 1 : 1000);
        if (!box.hidden && delay <= 500) watch.progress_seen = true;
      }).observe(box, { attributes: true });
      const messages = /** @type {HTMLElement} */ (document.getElementById("messages"));
      new MutationObserver(() => {
        if (messages.dataset.done === "1" && watch.shown_at === 0) requestAnimationFrame(() => setTimeout(() => (watch.shown_at = performance.now())));
      }).observe(messages, { attributes: true });
      document.getElementById("files")?.addEventListener("change", () => (watch.chosen_at = performance.now()), { capture: true });
    });
    const input = await page.$("#files");
    await input?.uploadFile(report);
    await page.waitForFunction(() => /** @type {any} */ (window).c2_watch.shown_at > 0, { timeout: 60000 });
    await new Promise((resolve) => setTimeout(resolve, 100));
    const watch = await page.evaluate(() => /** @type {any} */ (window).c2_watch);
    // The ticks from the choice to the first one after the table was shown: their longest gap.
    const ticks = [watch.chosen_at, ...watch.ticks.filter((t) => t > watch.chosen_at)];
    const last = ticks.findIndex((t) => t >= watch.shown_at);
    const gaps = ticks.slice(1, last + 1).map((t, i) => t - ticks[i]);
    const shown = await page.$$eval("#attempts tbody tr", (trs) => trs.length);
    if (shown !== students * 2) throw new Error(`expected ${students * 2} rows, came ${shown}`);
    const tasks = watch.tasks.filter((/** @type {{start: number, end: number}} */ t) => t.end > watch.chosen_at && t.start < watch.shown_at);
    const task = Math.max(0, ...tasks.map((/** @type {{start: number, end: number}} */ t) => t.end - t.start));
    measured.push({ total: watch.shown_at - watch.chosen_at, gap: Math.max(...gaps), task, progress: watch.progress_seen });
    await page.close();
  }
} finally {
  await browser.close();
  rmSync(work, { recursive: true });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const total = median(measured.map((m) => m.total));
const gap = Math.max(...measured.map((m) => m.gap));
const task = Math.min(...measured.map((m) => m.task));
const each = (/** @type {"total" | "gap" | "task"} */ what) => measured.map((m) => m[what].toFixed(0)).join(", ");
const progress_missing = measured.filter((m) => m.total > limits.progress_after_ms && !m.progress).length;
console.log(`| what (${students} students, 2 attempts each; ${runs} runs) | figure |`);
console.log("|---|---|");
console.log(`| from the choice to the table, median (at most ${limits.total_ms} ms) | ${total.toFixed(0)} ms (each: ${each("total")}) |`);
console.log(`| the page's longest task, least of the runs (at most ${limits.task_ms} ms) | ${task.toFixed(0)} ms (each: ${each("task")}) |`);
console.log(`| longest gap of a 20 ms timer, most of the runs | ${gap.toFixed(0)} ms (each: ${each("gap")}) |`);
console.log(`| runs over ${limits.progress_after_ms} ms with a progress bar | ${measured.filter((m) => m.progress).length} of ${measured.filter((m) => m.total > limits.progress_after_ms).length} |`);
const failed = [
  total > limits.total_ms && `the table took ${total.toFixed(0)} ms, over ${limits.total_ms}`,
  progress_missing > 0 && `${progress_missing} runs over ${limits.progress_after_ms} ms showed no progress bar`,
  task > limits.task_ms && `the page's longest task was ${task.toFixed(0)} ms in the best run, over ${limits.task_ms}`,
].filter(Boolean);
for (const reason of failed) console.error(reason);
process.exit(failed.length > 0 ? 1 : 0);
