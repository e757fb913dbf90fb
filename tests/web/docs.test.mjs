// What the docs say of the program's events, of the page's size and of the attempt's
// phases, held against console/events.h, the page's own types of the events (web/run.js),
// the built page and web/attempt/transitions.js; the retry delay against the attempt's
// timing; the JavaScript mutants docs/testing.md names as
// equivalent, against their files.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { gzipSync } from "node:zlib";
import { named_equivalents } from "../../scripts/mutants-js.mjs";
import { timing } from "../../web/attempt/timing.js";
import { built_page, root } from "./browser.mjs";
import { needs_build } from "./tier.mjs";

const read = (path) => readFileSync(join(root, path), "utf8");
const doc = read("docs/browser-edition.md");
const sorted = (map) => Object.fromEntries([...map].sort(([a], [b]) => a.localeCompare(b)));

// Each event's kind and its fields' names, from the pure virtual members of console::Events:
// the parameters' names are the fields' names.
function events_in_header() {
  const header = read("console/events.h");
  const events = new Map();
  for (const [, kind, parameters] of header.matchAll(/virtual void (\w+)\((.*)\)\s*=\s*0;/g)) {
    const names = parameters.split(",").map((p) => p.trim()).filter(Boolean).map((p) => p.match(/(\w+)$/)[1]);
    events.set(kind, names);
  }
  const verdicts = header.match(/enum class Verdict \{([^}]*)\}/)[1].split(",").map((v) => v.trim()).filter(Boolean);
  return { events: sorted(events), verdicts };
}

// The table of records: | `kind` | when | fields |. A field's name is in backticks; the
// verdicts are in backticks within the parentheses after `verdict`.
function events_in_doc() {
  const events = new Map();
  let verdicts = [];
  for (const [, kind, fields] of doc.matchAll(/^\| `(\w+)` \|[^|]*\|([^|]*)\|$/gm)) {
    const outside = fields.replace(/\([^)]*\)/g, "").replace(/:.*$/, "");
    events.set(kind, [...outside.matchAll(/`(\w+)`/g)].map((match) => match[1]));
    const listed = fields.match(/`verdict` \(([^)]*)\)/);
    if (listed) verdicts = [...listed[1].matchAll(/`(\w+)`/g)].map((match) => match[1]);
  }
  return { events: sorted(events), verdicts };
}

// The records as the page types them: @typedef {{kind: "began", quantities: string[]}}.
function events_in_types() {
  const run = read("web/run.js");
  const events = new Map();
  for (const [, kind, rest] of run.matchAll(/@typedef \{\{kind: "(\w+)"((?:, \w+: [^,}]+)*)\}\}/g)) {
    events.set(kind, [...rest.matchAll(/, (\w+):/g)].map((match) => match[1]));
  }
  const verdicts = [...run.match(/@typedef \{([^}]*)\} Verdict/)[1].matchAll(/"(\w+)"/g)].map((match) => match[1]);
  return { events: sorted(events), verdicts };
}

describe("docs/browser-edition.md", () => {
  test("names the events, their fields and the verdicts as console/events.h and web/run.js do", () => {
    const header = events_in_header();
    assert.ok(Object.keys(header.events).length >= 5 && header.verdicts.length >= 2, JSON.stringify(header));
    assert.deepEqual(events_in_doc(), header, "the docs' table against console/events.h");
    assert.deepEqual(events_in_types(), header, "web/run.js's types of the events against console/events.h");
  });

  // Sizes move a little with every change: within a tenth is the same figure.
  test("quotes the page's size and its WebAssembly's as the build has them, within a tenth", needs_build("c2_obliczenia.html", "c2_obliczenia.wasm"), () => {
    const html = readFileSync(built_page);
    const built = {
      page: html.length,
      gzipped: gzipSync(html, { level: 9 }).length,
      wasm: readFileSync(join(root, "build/web/c2_obliczenia.wasm")).length,
    };
    const about = doc.match(/file of about (\d+) KB\s+\(about (\d+) KB gzip-compressed\)/);
    const table = doc.match(/\| c2_obliczenia\.html \| (\d+) bytes, (\d+) gzip-compressed/);
    const wasm = doc.match(/\| its WebAssembly \| (\d+) bytes/);
    assert.ok(about && table && wasm, "the docs quote the sizes where this test looks for them");
    const quoted = {
      "the opening's page": Number(about[1]) * 1024,
      "the opening's gzip-compressed page": Number(about[2]) * 1024,
      "the table's page": Number(table[1]),
      "the table's gzip-compressed page": Number(table[2]),
      "the table's WebAssembly": Number(wasm[1]),
    };
    const against = {
      "the opening's page": built.page,
      "the opening's gzip-compressed page": built.gzipped,
      "the table's page": built.page,
      "the table's gzip-compressed page": built.gzipped,
      "the table's WebAssembly": built.wasm,
    };
    const off = Object.entries(quoted)
      .filter(([what, bytes]) => Math.abs(bytes - against[what]) > against[what] / 10)
      .map(([what, bytes]) => `${what}: quoted ${bytes} bytes, built ${against[what]}`);
    assert.deepEqual(off, [], "figures more than a tenth away from the build (node bench/page_start.mjs prints them)");
  });
});

// The attempt's phases, as web/attempt/transitions.js types them, lists them in its opening
// comment, and docs/course-platform.md names them; the retry delay the docs state.
describe("docs/course-platform.md", () => {
  const platform_doc = read("docs/course-platform.md");

  test("names the attempt's phases as web/attempt/transitions.js types and lists them", () => {
    const code = read("web/attempt/transitions.js");
    const typed = [...code.match(/@typedef \{((?:"\w+"(?: \| )?)+)\} Phase \*\//)[1].matchAll(/"(\w+)"/g)].map((match) => match[1]);
    const listed = [...code.match(/^\/\/ Phases:\n((?:\/\/ .*\n)+?)\/\/\n/m)[1].matchAll(/^\/\/ {3}(\w+)/gm)].map((match) => match[1]);
    const sentence = platform_doc.match(/Its phases:([^.]*)\./)[1].replace(/\([^)]*\)/g, "");
    const named = [...sentence.matchAll(/\b(?!and\b)(\w+)/g)].map((match) => match[1]);
    assert.ok(typed.length >= 5, `the phases' type in web/attempt/transitions.js: ${typed}`);
    assert.deepEqual(listed, typed, "web/attempt/transitions.js's opening comment against its type of a phase");
    assert.deepEqual(named, typed, "docs/course-platform.md against web/attempt/transitions.js's type of a phase");
  });

  // Each time the docs state, where they state it, against the attempt's timing.
  const words = { two: 2, three: 3, four: 4, five: 5, six: 6 };
  /** @type {[string, RegExp, (said: string) => number, number][]} */
  const times = [
    ["retry delay", /(?:every|the) (\d+) seconds/g, (said) => Number(said) * 1000, timing.retry_ms],
    ["claim's wait", /waited (\d+) ms to hear of another tab/g, Number, timing.claim_ms],
    ["spacing factor", /spaced by (\w+) times what the\s+last one took/g, (said) => words[said], timing.spacing_factor],
    ["device copy's days", /(?:older than|at most) (\d+) days/g, Number, timing.device_copy_days],
  ];
  for (const [what, pattern, value, expected] of times) {
    test(`states the ${what} as the attempt's timing has it`, () => {
      const stated = [...platform_doc.matchAll(pattern)].map((match) => value(match[1]));
      assert.ok(stated.length > 0, `docs/course-platform.md states the ${what} where this test looks (${pattern})`);
      assert.deepEqual(stated, stated.map(() => expected), `docs/course-platform.md's ${what} against web/attempt/timing.js`);
    });
  }
});

// Each JavaScript mutant docs/testing.md names as equivalent, still to be found in its file:
// the mutation script matches the text it replaces, so a row left behind by a change would
// only stop counting.
describe("docs/testing.md", () => {
  test("names each equivalent JavaScript mutant by a text its file has, with a reason", () => {
    const stale = named_equivalents(read("docs/testing.md"))
      .filter(({ file, code, made, why }) => !read(`web/${file}`).includes(code) || code === made || !why)
      .map(({ file, code, made }) => `${file}: \`${code}\` made \`${made}\``);
    assert.deepEqual(stale, [], "rows whose code is not in their file, changes nothing, or has no reason");
  });
});
