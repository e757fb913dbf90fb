// The browser edition's figures: the size of c2_obliczenia.html, raw and gzip-compressed,
// and of its WebAssembly, and the time from navigation to the first label in headless
// Chromium against two plain pages that write the same opening text from inline JavaScript:
// the least such page, and one made as long as the page by an inert element after its
// script (median of RUNS each, taken in turn). The moment is taken in the page, by a
// MutationObserver, not by the driver's polling. Also the first moment the page's entry
// accepts a line: from the start, a task again and again puts a number in the entry and
// presses Enter on it, until the page takes it.
// Prints a Markdown table; exits 1 when the page, or the course-platform package's page, is
// over 70 KB gzip-compressed or its WebAssembly over 80 KB. The time ratio is reported, not enforced: it moves with the
// machine's load.
//   node bench/page_start.mjs [RUNS]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync, inflateRawSync } from "node:zlib";
import { built_page, launch, root } from "../tests/web/browser.mjs";

const runs = Number(process.argv[2] ?? 15);
const html = readFileSync(built_page);
const gzipped = gzipSync(html, { level: 9 }).length;
const wasm_deflated = /var c2_wasm_deflated = "([^"]*)"/.exec(html.toString())[1];
const wasm_bytes = inflateRawSync(Buffer.from(wasm_deflated, "base64")).length;
const package_page = join(dirname(built_page), "scorm12", basename(built_page));
const limits = [
  { what: "c2_obliczenia.html gzip-compressed", limit: 70 * 1024, came: gzipped },
  { what: "the course-platform package's page gzip-compressed", limit: 70 * 1024, came: gzipSync(readFileSync(package_page), { level: 9 }).length },
  { what: "its WebAssembly", limit: 80 * 1024, came: wasm_bytes },
];

// Everything the program writes up to its first label, "U = ".
const clean = readFileSync(join(root, "tests/transcripts/clean_run.expected"), "utf8");
const opening = clean.slice(0, clean.indexOf("U = ") + "U = ".length);
const work = mkdtempSync(join(tmpdir(), "c2-bench-"));
const plain_page = (ballast) =>
  `<!DOCTYPE html><html lang="pl"><head><meta charset="utf-8"><title>plain</title></head><body>` +
  `<pre id="log" role="log"></pre><script>document.getElementById("log").textContent = ${JSON.stringify(opening)};</script>` +
  ballast +
  `</body></html>`;
const least = join(work, "least.html");
writeFileSync(least, plain_page(""));
const plain = join(work, "plain.html");
const inert = (length) => `<script type="application/octet-stream">${"A".repeat(Math.max(length, 0))}</script>`;
writeFileSync(plain, plain_page(inert(html.length - Buffer.byteLength(plain_page(inert(0))))));

const browser = await launch();
// Milliseconds from the start of navigation until the log ends with the first label, and
// (where the page has an entry) until the entry takes a line.
async function first_label(url, with_entry = false) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument((probe) => {
    new MutationObserver((_, observer) => {
      const log = document.querySelector('[role="log"]');
      if (log !== null && log.textContent.endsWith("U = ")) {
        window.c2_first_label = performance.now();
        observer.disconnect();
      }
    }).observe(document, { childList: true, subtree: true, characterData: true });
    if (!probe) return;
    const try_entry = () => {
      const entry = document.getElementById("entry");
      if (entry !== null) {
        entry.value = "31";
        entry.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true }));
        if (entry.value === "") {
          window.c2_first_line = performance.now();
          return;
        }
        entry.value = "";
      }
      setTimeout(try_entry, 0);
    };
    setTimeout(try_entry, 0);
  }, with_entry);
  await page.goto(url, { waitUntil: "domcontentloaded" });
  const label = await (await page.waitForFunction(() => window.c2_first_label)).jsonValue();
  const line = with_entry ? await (await page.waitForFunction(() => window.c2_first_line)).jsonValue() : null;
  await page.close();
  return { label, line };
}
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const page_times = [];
const line_times = [];
const least_times = [];
const plain_times = [];
for (let i = 0; i < runs; ++i) {
  const { label, line } = await first_label(pathToFileURL(built_page).href, true);
  page_times.push(label);
  line_times.push(line);
  least_times.push((await first_label(pathToFileURL(least).href)).label);
  plain_times.push((await first_label(pathToFileURL(plain).href)).label);
}
await browser.close();
rmSync(work, { recursive: true });

const page_ms = median(page_times);
const line_ms = median(line_times);
const least_ms = median(least_times);
const plain_ms = median(plain_times);
const kept = limits.every(({ limit, came }) => came <= limit);
console.log("| what | figure |");
console.log("|---|---|");
console.log(`| c2_obliczenia.html | ${html.length} bytes, ${gzipped} gzip-compressed |`);
console.log(`| its WebAssembly | ${wasm_bytes} bytes |`);
console.log(`| first label shown, c2_obliczenia.html (median of ${runs}) | ${page_ms.toFixed(1)} ms |`);
console.log(`| entry takes a line, c2_obliczenia.html (median of ${runs}) | ${line_ms.toFixed(1)} ms |`);
console.log(`| opening text shown, least page (median of ${runs}) | ${least_ms.toFixed(1)} ms |`);
console.log(`| opening text shown, plain page of the same size (median of ${runs}) | ${plain_ms.toFixed(1)} ms |`);
console.log(`| ratio to the least page (aim: at most 1.3) | ${(page_ms / least_ms).toFixed(2)} |`);
console.log(`| ratio to the plain page of the same size | ${(page_ms / plain_ms).toFixed(2)} |`);
console.log(`| entry takes a line: ratio to the least page's opening text | ${(line_ms / least_ms).toFixed(2)} |`);
for (const { what, limit, came } of limits) {
  console.log(`| limit: ${what} at most ${limit / 1024} KB | ${came <= limit ? "kept" : `BROKEN: ${came} bytes`} |`);
}
process.exit(kept ? 0 : 1);
