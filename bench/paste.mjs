// What a long pasted line costs: the page, from Enter until the program asks again, for a
// line of 1 MB and of 4 MB of letters (wall time and the CPU time of the page's thread, the
// least of RUNS each, taken in turn), and the bytes waiting for the program (web/typed_bytes.js)
// drained under Node in reads of 4096 bytes. The tests hold the growth to linear
// (tests/web/modules.test.mjs, tests/web/access.test.mjs); the times are reported here, not
// enforced: they move with the machine and its load.
//   node bench/paste.mjs [RUNS]
import { TypedBytes } from "../web/typed_bytes.js";
import { launch, page_url, paste_line, wait_for_state, work_meter } from "../tests/web/browser.mjs";

const runs = Number(process.argv[2] ?? 5);
const sizes = [1, 4];

const browser = await launch();
const page = await browser.newPage();
await page.goto(page_url);
await wait_for_state(page.mainFrame(), "entry");
const meter = await work_meter(page);
// Milliseconds of wall time and of the page's CPU time until the program asks again.
async function paste(megabytes) {
  await page.click("#restart");
  await wait_for_state(page.mainFrame(), "entry");
  const started = performance.now();
  const cpu = await meter.during(() => paste_line(page, megabytes));
  return { wall: performance.now() - started, cpu };
}
await paste(1); // warm up
const least = new Map(sizes.map((size) => [size, { wall: Infinity, cpu: Infinity }]));
for (let run = 0; run < runs; ++run) {
  for (const size of sizes) {
    const { wall, cpu } = await paste(size);
    const kept = least.get(size);
    least.set(size, { wall: Math.min(kept.wall, wall), cpu: Math.min(kept.cpu, cpu) });
  }
}
await browser.close();

// Milliseconds to drain `megabytes` waiting, the least of RUNS.
function drain(megabytes) {
  let quickest = Infinity;
  for (let run = 0; run < runs; ++run) {
    const typed = new TypedBytes();
    const started = performance.now();
    typed.push(new Uint8Array(megabytes << 20));
    while (typed.length > 0) typed.take(4096);
    quickest = Math.min(quickest, performance.now() - started);
  }
  return quickest;
}
drain(1);

const cpu = meter.cpu ? "CPU time of the page's thread" : "no CPU time in this browser";
console.log("| what | figure |");
console.log("|---|---|");
for (const [size, { wall, cpu: thread }] of least) {
  const thread_figure = meter.cpu ? `, ${thread.toFixed(0)} ms ${cpu}` : "";
  console.log(`| a pasted line of ${size} MB, until the program asks again (least of ${runs}) | ${wall.toFixed(0)} ms${thread_figure} |`);
}
const [one, four] = sizes.map((size) => least.get(size));
console.log(`| 4 MB against 1 MB (linear: 4) | ${(four.wall / one.wall).toFixed(2)} wall${meter.cpu ? `, ${(four.cpu / one.cpu).toFixed(2)} CPU` : ""} |`);
for (const size of [1, 4, 16]) {
  console.log(`| ${size} MB waiting, drained in reads of 4096 bytes under Node (least of ${runs}) | ${drain(size).toFixed(2)} ms |`);
}
