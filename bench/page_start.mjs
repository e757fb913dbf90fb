// The browser edition's figures: the size of c2_obliczenia.html, raw and gzip-compressed,
// and the time from navigation to the first label in headless Chromium, against a plain
// page of the same size: it writes the same opening text from inline JavaScript and
// carries the same base64 in an inert element (median of RUNS each). The moment is taken
// in the page, by a MutationObserver, not by the driver's polling.
// Prints a Markdown table; exits 1 when the compressed size is over 130 KB.
//   node bench/page_start.mjs [RUNS]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { built_page, launch, root } from "../tests/web/browser.mjs";

const runs = Number(process.argv[2] ?? 15);
const html = readFileSync(built_page);
const gzipped = gzipSync(html, { level: 9 }).length;

// Everything the program writes up to its first label, "U = ".
const clean = readFileSync(join(root, "tests/transcripts/clean_run.expected"), "utf8");
const opening = clean.slice(0, clean.indexOf("U = ") + "U = ".length);
const work = mkdtempSync(join(tmpdir(), "c2-bench-"));
const plain = join(work, "plain.html");
writeFileSync(
  plain,
  `<!DOCTYPE html><html lang="pl"><head><meta charset="utf-8"><title>plain</title></head><body>` +
    `<pre id="log" role="log"></pre><script>document.getElementById("log").textContent = ${JSON.stringify(opening)};</script>` +
    `<script type="application/octet-stream">${/var c2_wasm_base64 = "([^"]*)"/.exec(html.toString())[1]}</script>` +
    `</body></html>`,
);

const browser = await launch();
// Milliseconds from the start of navigation until the log ends with the first label.
async function first_label(url) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(() => {
    new MutationObserver((_, observer) => {
      const log = document.querySelector('[role="log"]');
      if (log !== null && log.textContent.endsWith("U = ")) {
        window.c2_first_label = performance.now();
        observer.disconnect();
      }
    }).observe(document, { childList: true, subtree: true, characterData: true });
  });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const elapsed = await (await page.waitForFunction(() => window.c2_first_label)).jsonValue();
  await page.close();
  return elapsed;
}
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const page_times = [];
const plain_times = [];
for (let i = 0; i < runs; ++i) {
  page_times.push(await first_label(pathToFileURL(built_page).href));
  plain_times.push(await first_label(pathToFileURL(plain).href));
}
await browser.close();
rmSync(work, { recursive: true });

const page_ms = median(page_times);
const plain_ms = median(plain_times);
const within = gzipped <= 130 * 1024;
console.log("| what | figure |");
console.log("|---|---|");
console.log(`| c2_obliczenia.html | ${html.length} bytes, ${gzipped} gzip-compressed |`);
console.log(`| first label shown, c2_obliczenia.html (median of ${runs}) | ${page_ms.toFixed(1)} ms |`);
console.log(`| opening text shown, plain page (median of ${runs}) | ${plain_ms.toFixed(1)} ms |`);
console.log(`| ratio (aim: at most 1.8) | ${(page_ms / plain_ms).toFixed(2)} |`);
console.log(`| limit | at most 130 KB gzip-compressed | ${within ? "kept" : "BROKEN"} |`);
process.exit(within ? 0 : 1);
