// The built WebAssembly program under Node: a whole run through run.js as the page drives it,
// and its bytes through the page's inflater.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { describe, test } from "node:test";
import { deflateRawSync } from "node:zlib";
import { inflate_raw } from "../../web/inflate.js";
import { Run } from "../../web/run.js";
import { languages } from "../../web/languages.js";
import { complaint_in, root, transcript } from "./browser.mjs";
import { needs_build } from "./tier.mjs";

const built = needs_build("c2_obliczenia.js", "c2_obliczenia.wasm");

test("the built program comes back whole through the page's inflater", built, () => {
  const wasm = readFileSync(join(root, "build/web/c2_obliczenia.wasm"), { flag: "r" });
  assert.ok(Buffer.from(inflate_raw(deflateRawSync(wasm, { level: 9 }))).equals(wasm), "the built program");
});

describe("a run of the program under Node, as the page drives it", built, () => {
  const program = join(root, "build/web/c2_obliczenia.js");
  const c2_program = createRequire(import.meta.url)(program);
  const wasmBinary = readFileSync(program.replace(/\.js$/, ".wasm"));

  // Plays `lines`, typed by the student after `kept` ones are typed again; returns what the
  // page heard.
  async function play({ kept = [], lines = [] }) {
    const heard = { output: "", events: [], resumed: 0 };
    let run;
    const queue = [...lines];
    const view = {
      output: (text) => (heard.output += text),
      running() {},
      waiting_for_line(resumed) {
        if (resumed) ++heard.resumed;
        if (queue.length > 0) setTimeout(() => run.submit(queue.shift()));
      },
      waiting_for_key: () => setTimeout(() => run.press_key()),
      event: (record, replaying) => heard.events.push({ ...record, replaying }),
    };
    run = new Run({ lines: kept, language: languages[0], view });
    const instance = await c2_program({ c2_page: run, wasmBinary });
    heard.status = await instance.ccall("main", "number", [], [], { async: true });
    return heard;
  }

  // What the program writes up to its first question with these options, or null where
  // it ends before asking.
  const module = WebAssembly.compile(wasmBinary);
  async function first_question(options) {
    const decoder = new TextDecoder();
    let written = "";
    let asked;
    const reached = new Promise((resolve) => (asked = resolve));
    const page = {
      options,
      write: (bytes) => (written += decoder.decode(bytes, { stream: true })),
      read: () => (asked(written), new Promise(() => {})),
      wait_for_key: () => new Promise(() => {}),
    };
    const compiled = await module;
    const instance = await c2_program({
      c2_page: page,
      printErr() {},
      instantiateWasm(imports, receive) {
        const made = new WebAssembly.Instance(compiled, imports);
        receive(made, compiled);
        return made.exports;
      },
    });
    const ended = instance.ccall("main", "number", [], [], { async: true }).then(() => null);
    return Promise.race([reached, ended]);
  }

  // The program's language codes are two letters: every such code is tried with --lang=,
  // and those that reach the first question are the ones it takes.
  test("takes with --lang= exactly the page's languages, the default first", async (t) => {
    t.mock.method(console, "error", () => {});
    // Each program, left at its question or ended, keeps listeners of its own on the process.
    process.setMaxListeners(0);
    const letters = [..."abcdefghijklmnopqrstuvwxyz"];
    const taken = [];
    for (const code of letters.flatMap((a) => letters.map((b) => a + b))) {
      if ((await first_question([`--lang=${code}`])) !== null) taken.push(code);
    }
    assert.deepEqual(taken, [...languages].sort(), "the codes the program takes, against the page's languages");
    assert.equal(await first_question([]), await first_question([`--lang=${languages[0]}`]), "the program's default is the page's first language");
  });

  test("names the quantities, each question, each refusal with its complaint, and the verdicts", async () => {
    const heard = await play({ lines: ["abc", "50", ...transcript("clean_run").lines] });
    const began = heard.events[0];
    assert.deepEqual(began.quantities, ["U", "Theta_d", "Theta_alfa", "Theta_beta", "Lambda_min", "d", "Lambda_alfa",
      "Lambda_beta", "EJ_alfa", "EJ_beta", "E_alfa", "E_beta", "Z"]);
    const refusals = heard.events.filter((e) => e.kind === "refused").map((e) => [e.quantity, e.complaint.trim()]);
    assert.deepEqual(refusals, [
      ["U", complaint_in("unreadable_entries", "abc")],
      ["U", complaint_in("measurement_complaints", "50")],
    ]);
    const judged = heard.events.filter((e) => e.kind === "judged").map((e) => `${e.quantity} ${e.entry} ${e.verdict}`);
    assert.deepEqual(judged.slice(0, 2), ["U 31 accepted", "Theta_d 3.0 accepted"]);
    assert.equal(judged.length, 13);
    assert.equal(heard.events.at(-1).kind, "completed");
    assert.equal(heard.status, 0);
  });

  // 300 zeros before 31 are 31: recorded and kept so, never as their first characters.
  test("reports an entry longer than it holds as the number that was judged", async () => {
    const clean = transcript("clean_run").lines;
    const heard = await play({ lines: ["0".repeat(300) + clean[0], ...clean.slice(1)] });
    const judged = heard.events.filter((e) => e.kind === "judged");
    assert.equal(judged[0].entry, clean[0]);
    assert.equal(heard.status, 0);
  });

  test("typing kept lines again gives the same transcript, the events marked as a replay", async () => {
    const clean = transcript("clean_run");
    const whole = await play({ lines: clean.lines });
    const resumed = await play({ kept: clean.lines.slice(0, 6), lines: clean.lines.slice(6) });
    assert.equal(resumed.output, whole.output);
    assert.equal(resumed.output, clean.echoed);
    assert.equal(resumed.resumed, 1);
    const replayed = resumed.events.filter((e) => e.kind === "judged" && e.replaying).length;
    assert.equal(replayed, 6, "the six kept lines' verdicts come again, marked as a replay");
    assert.deepEqual(resumed.events.map(({ replaying, ...e }) => e), whole.events.map(({ replaying, ...e }) => e));
    assert.equal(resumed.status, 0);
  });
});
