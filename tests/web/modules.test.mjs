// The page's modules that need no browser, under Node: the kept-work format, a pasted line,
// the bytes that wait for the program, the WebAssembly's compression, and a whole run of the WebAssembly program through run.js, as the
// page drives it.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { describe, test } from "node:test";
import { constants, deflateRawSync, inflateRawSync } from "node:zlib";
import fc from "fast-check";
import { inflate_raw } from "../../web/inflate.js";
import { format_kept, parse_kept } from "../../web/kept.js";
import { as_typed } from "../../web/pasted.js";
import { Run } from "../../web/run.js";
import { TypedBytes } from "../../web/typed_bytes.js";
import { languages } from "../../web/words.js";
import { complaint_in, root, transcript } from "./browser.mjs";

describe("the kept-work format", () => {
  test("gives back what it kept, and refuses what is not its own", (t) => {
    t.mock.method(console, "warn", () => {});
    assert.deepEqual(parse_kept(format_kept(["30", "3 7.4"])), { lines: ["30", "3 7.4"], shortened: false, base: 0, unnumbered: 0 });
    assert.deepEqual(parse_kept(format_kept(["30"], true, { base: 7, unnumbered: 1 })), { lines: ["30"], shortened: true, base: 7, unnumbered: 1 });
    for (const foreign of ['{"c2":2,"lines":[]}', '{"lines":["1"]}', '{"c2":1,"lines":["a\\nb"]}', "{", "[1]", '{"c2":1,"lines":[],"base":-1}']) {
      assert.equal(parse_kept(foreign), null, foreign);
    }
    assert.equal(parse_kept(""), null);
    assert.equal(parse_kept(null), null);
  });
});

describe("a pasted line", () => {
  test("loses the characters nobody sees and reads a non-breaking space as a space", () => {
    const cases = [
      ["31\u200B", "31"], // zero-width space
      ["\uFEFF31", "31"], // byte order mark
      ["3\u200C1\u200D\u2060", "31"], // joiners, word joiner
      ["3\u00AD1", "31"], // soft hyphen
      ["\u200E31\u200F", "31"], // direction marks
      ["\u202A\u202B\u202D\u202E31\u202C", "31"], // embeddings and overrides
      ["\u206631\u2067\u2068\u2069", "31"], // isolates
      ["31\u00A03.0", "31 3.0"], // no-break space
      ["31\u202F3.0\u20077.0", "31 3.0 7.0"], // narrow no-break space, figure space
      ["34,5\u200B", "34,5"], // what the program refuses stays refused
      ["trzydzieści jeden", "trzydzieści jeden"],
      ["\u2009 31 \t", "\u2009 31 \t"], // other spaces are the program's to judge
      ["", ""],
    ];
    const came = cases.map(([pasted]) => as_typed(pasted));
    assert.deepEqual(came, cases.map(([, meant]) => meant));
  });
});

describe("the WebAssembly's compression", () => {
  // Bytes that look like a program: runs, repeats near and far, and noise.
  const mixed = (size) => {
    const bytes = new Uint8Array(size);
    let seed = 20261213;
    for (let i = 0; i < size; ++i) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      const kind = (seed >>> 28) % 4;
      bytes[i] = kind === 0 ? seed & 0xff : kind === 1 && i >= 300 ? bytes[i - 300] : kind === 2 && i > 0 ? bytes[i - 1] : i & 0x3f;
    }
    return bytes;
  };
  const noise = (() => {
    let state = 88172645;
    return Uint8Array.from({ length: 70000 }, () => {
      state ^= state << 13;
      state ^= state >>> 17;
      state ^= state << 5;
      return state >>> 24;
    });
  })();
  const inputs = {
    empty: new Uint8Array(0),
    "one label": new TextEncoder().encode("U = "),
    "a program's bytes": mixed(150000),
    "noise, over one stored block": noise,
    "a program's bytes, then noise": new Uint8Array([...mixed(40000), ...noise]),
  };
  const settings = {
    stored: { level: 0 },
    fastest: { level: 1 },
    smallest: { level: 9 },
    "fixed codes": { strategy: constants.Z_FIXED },
    "codes only": { strategy: constants.Z_HUFFMAN_ONLY },
    "runs only": { strategy: constants.Z_RLE },
  };

  test("gives back exactly what zlib compressed, in every kind of block", () => {
    for (const [input_name, input] of Object.entries(inputs)) {
      for (const [setting_name, setting] of Object.entries(settings)) {
        const came = inflate_raw(deflateRawSync(input, setting));
        assert.ok(Buffer.from(came).equals(Buffer.from(input)), `${input_name}, ${setting_name}: ${came.length} bytes came, ${input.length} expected, first difference at ${came.findIndex((byte, i) => byte !== input[i])}`);
      }
    }
    const wasm = readFileSync(join(root, "build/web/c2_obliczenia.wasm"), { flag: "r" });
    assert.ok(Buffer.from(inflate_raw(deflateRawSync(wasm, { level: 9 }))).equals(wasm), "the built program");
  });

  // A stream no zlib writes, made bit by bit: a block of its own codes, whose end is a code
  // of one bit while its longest code has 15, then a stored block. The stored block's first
  // bytes were read ahead with the longest code's width, and must be read again.
  test("reads a stored block right after a code far shorter than the longest", () => {
    const bytes = [];
    let pending = 0;
    let count = 0;
    const put = (value, width) => {
      for (let i = 0; i < width; ++i) {
        pending |= ((value >> i) & 1) << count;
        if (++count === 8) (bytes.push(pending), (pending = 0), (count = 0));
      }
    };
    // A code's bits go first bit first, against the rest of the stream.
    const put_code = ([code, width]) => {
      for (let i = width - 1; i >= 0; --i) put((code >> i) & 1, 1);
    };
    const canonical = (lengths) => {
      const codes = [];
      let code = 0;
      for (let width = 1; width <= 15; ++width, code <<= 1) {
        lengths.forEach((length, symbol) => length === width && (codes[symbol] = [code++, width]));
      }
      return codes;
    };
    const literal_lengths = new Array(257).fill(0);
    literal_lengths[256] = 1;
    for (let width = 2; width <= 15; ++width) literal_lengths[95 + width] = width;
    literal_lengths[111] = 15;
    const length_lengths = new Array(19).fill(4);
    [length_lengths[15], length_lengths[16], length_lengths[17], length_lengths[18]] = [5, 0, 0, 5];
    const length_codes = canonical(length_lengths);
    const literal_codes = canonical(literal_lengths);
    put(0, 1); // not the last block
    put(2, 2); // codes of its own
    put(0, 5); // 257 literal/length codes
    put(0, 5); // 1 distance code
    put(15, 4); // all 19 code-length lengths
    for (const symbol of [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15]) put(length_lengths[symbol], 3);
    put_code(length_codes[18]), put(97 - 11, 7);
    for (let symbol = 97; symbol <= 111; ++symbol) put_code(length_codes[literal_lengths[symbol]]);
    put_code(length_codes[18]), put(138 - 11, 7);
    for (let zero = 0; zero < 144 - 138; ++zero) put_code(length_codes[0]);
    put_code(length_codes[1]); // end of block
    put_code(length_codes[1]); // the one distance code
    put_code(literal_codes[97]);
    put_code(literal_codes[256]);
    put(1, 1); // the last block
    put(0, 2); // stored
    if (count > 0) put(0, 8 - count);
    bytes.push(3, 0, 0xfc, 0xff, ..."xyz".split("").map((char) => char.charCodeAt(0)));
    assert.equal(inflateRawSync(new Uint8Array(bytes)).toString(), "axyz", "zlib reads the stream");
    assert.equal(new TextDecoder().decode(inflate_raw(new Uint8Array(bytes))), "axyz");
  });

  test("throws on damaged data, and never runs on", () => {
    const whole = deflateRawSync(inputs["a program's bytes"], { level: 9 });
    for (const cut of [0, 1, 2, 100, whole.length - 1]) {
      assert.throws(() => inflate_raw(whole.subarray(0, cut)), /ends early/, `cut at ${cut}`);
    }
    assert.throws(() => inflate_raw(new Uint8Array([0x07])), /unknown kind/);
    assert.throws(() => inflate_raw(new Uint8Array([0x01, 0x05, 0x00, 0x00, 0x00])), /complement/);
    // A block of its own codes whose first code length is "repeat the one before".
    assert.throws(() => inflate_raw(new Uint8Array([0x05, 0x00, 0x02, 0x24])), /nothing before it/);
    fc.assert(
      fc.property(fc.uint8Array({ maxLength: 300 }), (bytes) => {
        try {
          inflate_raw(bytes);
        } catch (error) {
          assert.match(String(error), /^Error: inflate: /);
        }
      }),
      { numRuns: 5000, seed: 20261213 }
    );
  });
});

describe("the bytes waiting for the program", () => {
  test("come out in order, in reads of at most the capacity, none lost or repeated", () => {
    const typed = new TypedBytes();
    typed.push(new Uint8Array([1, 2, 3, 4, 5]));
    typed.push(new Uint8Array([]));
    typed.push(new Uint8Array([6, 7]));
    const seen = [];
    while (typed.length > 0) {
      const piece = typed.take(3);
      assert.ok(piece.length > 0 && piece.length <= 3);
      seen.push(...piece);
    }
    assert.deepEqual(seen, [1, 2, 3, 4, 5, 6, 7]);
    assert.equal(typed.take(3).length, 0);
  });

  test("cost linear time: 4 MB take about four times as long as 1 MB", () => {
    const drain = (megabytes) => {
      const typed = new TypedBytes();
      const started = performance.now();
      typed.push(new Uint8Array(megabytes << 20));
      while (typed.length > 0) typed.take(4096);
      return performance.now() - started;
    };
    drain(1);
    const one = drain(1);
    const four = drain(4);
    assert.ok(four < one * 8 + 20, `1 MB: ${one.toFixed(1)} ms, 4 MB: ${four.toFixed(1)} ms`);
  });
});

describe("a run of the program under Node, as the page drives it", () => {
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
    assert.deepEqual(taken, [...languages].sort(), "the codes the program takes, against words.js's languages");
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
