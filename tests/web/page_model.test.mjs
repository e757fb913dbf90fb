// The page's logic under Node, without a browser (web/page_model.js): a small program of the
// real one's shape drives a real Run, the student types, presses keys and picks a language,
// and the page here is only a record of what the model decided: the log as shown, what was
// added to it (and heard), the status line, the one sentence said, what was kept, focused.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { PageModel } from "../../web/page_model.js";
import { status_text } from "../../web/status_line.js";
import { Transcript } from "../../web/transcript.js";
import { words } from "../../web/words.js";

// The program in each language: its opening, then each quantity asked (`label = `) until its
// line is a number, a complaint after each other line, then BRAWO! and the closing key.
const openings = { pl: "Start\n", en: "Begin\n" };
const label_of = (quantity, language) => (language === "pl" ? quantity : `${quantity} (en)`);
function program(run, reads) {
  const language = run.options[0].slice("--lang=".length);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const write = (text) => run.write(encoder.encode(text));
  return (async () => {
    write(openings[language]);
    run.event({ kind: "began", quantities: ["U", "V"] });
    for (const quantity of ["U", "V"]) {
      for (;;) {
        run.event({ kind: "asked", quantity, label: label_of(quantity, language) });
        write(`${label_of(quantity, language)} = `);
        const line = decoder.decode(await run.read(4096)).trimEnd();
        reads.push(line);
        if (line !== "" && Number.isFinite(Number(line))) {
          run.event({ kind: "judged", quantity, entry: line, verdict: "accepted", expected: "" });
          break;
        }
        write(`?${line}\n`);
        run.event({ kind: "refused", quantity, complaint: `?${line}\n` });
      }
    }
    run.event({ kind: "completed" });
    write("BRAWO!\n");
    await run.wait_for_key();
    return 0;
  })();
}

/** @typedef {import("../../web/words.js").Word} Word */
/** @typedef {import("../../web/notices.js").Notice} Notice */
/** @typedef {import("../../web/words.js").Language} Language */

const settle = () => new Promise(setImmediate);

// A page opened with `shown` in its log (the opening, as the page was put together) and
// `kept` lines on its platform. The program starts at load(), as once its script is in.
// `own_clock`: the model keeps its own time instead of the page's record's `now`.
/**
 * @param {{shown?: string, kept?: {lines: string[], shortened: boolean} | null, own_clock?: boolean, language?: string,
 *   run_program?: (run: any, reads: string[], failed: (error: unknown) => void) => Promise<number>}} [how]
 */
function open_page({ shown = "Start\nU = ", kept = null, run_program = program, own_clock = false, language } = {}) {
  const page = {
    log: shown, heard: "", fresh: 0, state: "running", states: [], status: "", status_key: null, statuses: [], said: "",
    entry: "open", entry_cleared: 0, focused: [], figures: null, languages: [],
    kept: [], reports: [], forgotten: 0, ended: [], reads: [], now: 0, chosen: [],
  };
  let loaded;
  const loading = new Promise((resolve) => (loaded = resolve));
  /** @type {import("../../web/page_model.js").PageView} */
  const view = {
    show_state: (state) => ((page.state = state), page.states.push(state)),
    show_status: (key, text) => (Object.assign(page, { status_key: key, status: text }), page.statuses.push(text)),
    append: (text) => ((page.log += text), (page.heard += text)),
    replace: (text) => ((page.log = text), ++page.fresh),
    clear: () => (page.log = ""),
    say: (sentence) => (page.said = sentence),
    open_entry: () => (page.entry = "open"),
    clear_entry: () => ++page.entry_cleared,
    close_entry: (hidden) => (page.entry = hidden ? "disabled, hidden" : "disabled"),
    focus_entry: () => page.focused.push("entry"),
    focus_status: (centred) => page.focused.push(centred ? "status, centred" : "status"),
    event: () => {},
    figures: (accepted, language) => (page.figures = { accepted, language }),
    language: (language) => page.languages.push(language),
  };
  let notice;
  const make_platform = (platform_page) => {
    notice = platform_page.notice;
    return {
      kept: () => kept,
      keep: (run) => page.kept.push(structuredClone(run)),
      report: (record, replaying) => page.reports.push(record.kind + (replaying ? " (replaying)" : "")),
      forget: () => ++page.forgotten,
      ended: (status) => page.ended.push(status),
      // A platform that keeps the student's language (language given) or one that does not.
      ...(language === undefined ? {} : { language: () => language, choose_language: (code) => page.chosen.push(code) }),
    };
  };
  const model = new PageModel({
    language: "pl", label: "U", view, make_platform, ...(own_clock ? {} : { now: () => page.now }),
    launch: (run, failed) => loading.then(() => run_program(run, page.reads, failed)),
  });
  model.open(shown);
  return { page, model, load: () => loaded(), notice: (key) => notice(key) };
}

// Steps: "load", ["type", line], ["key", time stamp], ["language", code], "restart",
// ["notice", key], ["now", ms], and ["expect", {field: value}] against the page's record.
async function play(opened, steps) {
  const { page, model, load, notice } = opened;
  for (const [at, step] of steps.entries()) {
    const [what, value] = typeof step === "string" ? [step] : step;
    if (what === "load") load();
    if (what === "type") model.typed(value);
    if (what === "key" && model.takes_key(value)) model.press_key();
    if (what === "language") model.switch_language(value);
    if (what === "restart") model.restart();
    if (what === "notice") notice(value);
    if (what === "now") page.now = value;
    await settle();
    if (what === "expect") {
      const came = Object.fromEntries(Object.keys(value).map((field) => [field, page[field]]));
      assert.deepEqual(came, value, `at step ${at}: the page's record against what was expected`);
    }
  }
}

const pl = words.pl;
const switched_to_en = (question) => words.en.switched.replace("{question}", question);
const keep_of = (lines, accepted, quantity) => ({ lines, accepted, quantity });

describe("the page's logic, without the DOM", () => {
  const cases = [
    {
      name: "the opening matched: only what comes after it is added",
      steps: ["load", ["expect", { log: "Start\nU = ", heard: "", fresh: 0, state: "entry", focused: ["entry"] }],
        ["type", "31"], ["expect", { log: "Start\nU = 31\nV = ", heard: "31\nV = ", fresh: 0, reads: ["31"], entry_cleared: 1, focused: ["entry"] }]],
    },
    {
      name: "an opening from another build parts: the program's own text takes its place quietly",
      open: { shown: "Otwarcie\nU = " },
      steps: ["load", ["expect", { log: "Start\nU = ", heard: "", fresh: 1, state: "entry" }]],
    },
    {
      name: "an opening shown in part: the rest of the program's is added",
      open: { shown: "Start\n" },
      steps: ["load", ["expect", { log: "Start\nU = ", heard: "U = ", fresh: 0 }]],
    },
    {
      name: "a line typed early is shown at once and handed to the program at its first question",
      steps: [["type", "31"], ["expect", { log: "Start\nU = 31\n", heard: "31\n", reads: [], entry_cleared: 1, state: "running" }],
        "load", ["expect", { log: "Start\nU = 31\nV = ", heard: "31\nV = ", fresh: 0, reads: ["31"], state: "entry" }]],
    },
    {
      name: "lines typed early go to the program in order; the question between them comes quietly",
      steps: [["type", "31"], ["type", "3.0"], ["expect", { log: "Start\nU = 31\n3.0\n", reads: [] }],
        "load", ["expect", { log: "Start\nU = 31\nV = 3.0\nBRAWO!\n", heard: "31\n3.0\nBRAWO!\n", fresh: 1, reads: ["31", "3.0"], state: "key",
          kept: [keep_of(["31", "3.0"], ["31", "3.0"], "V")] }]],
    },
    {
      name: "kept lines are typed again quietly, with the notice, and kept again only once lines grow",
      open: { kept: { lines: ["31"], shortened: false } },
      steps: ["load", ["expect", { log: "Start\nU = 31\nV = ", heard: "", fresh: 1, statuses: ["", pl.restored], kept: [], reads: ["31"], focused: ["entry"],
          reports: ["began (replaying)", "asked (replaying)", "judged (replaying)", "asked (replaying)"] }],
        ["type", "abc"], ["expect", { heard: "abc\n?abc\nV = ", statuses: ["", pl.restored], kept: [keep_of(["31", "abc"], ["31"], "V")] }],
        ["type", "3.0"], ["expect", { kept: [keep_of(["31", "abc"], ["31"], "V"), keep_of(["31", "abc", "3.0"], ["31", "3.0"], "V")] }]],
    },
    {
      name: "the screen's state: running while the program works, the entry while it waits, then the key and the end",
      steps: ["load", ["type", "31"], ["expect", { states: ["running", "entry", "running", "entry"], figures: null }],
        ["type", "3.0"], ["key", 0], ["expect", { states: ["running", "entry", "running", "entry", "running", "key", "running", "ended"] }]],
    },
    {
      name: "a platform that keeps no lines: the run goes on from the opening shown",
      open: { kept: { lines: [], shortened: false } },
      steps: ["load", ["expect", { log: "Start\nU = ", heard: "", fresh: 0, statuses: [""] }]],
    },
    {
      name: "a line kept before any question is asked is kept with none",
      open: { run_program: async (run) => (run.write(new TextEncoder().encode("Start\nU = ")), await run.read(4096), await run.read(4096), 0) },
      steps: ["load", ["type", "31"], ["expect", { kept: [keep_of(["31"], [], "")] }]],
    },
    {
      name: "the platform's notice given again is not said again",
      steps: [["notice", "offline"], ["notice", "offline"], "load", ["expect", { statuses: ["", pl.offline] }]],
    },
    {
      name: "a launch where the platform keeps English: the page opens in it, the opening replaced quietly",
      open: { language: "en" },
      steps: ["load", ["expect", { log: "Begin\nU (en) = ", heard: "", fresh: 1, languages: ["en"], chosen: [], state: "entry" }],
        ["type", "31"], ["expect", { reads: ["31"], heard: "31\nV (en) = " }]],
    },
    {
      name: "a launch where the platform keeps English, with lines kept: they are typed again in it",
      open: { language: "en", kept: { lines: ["31"], shortened: false } },
      steps: ["load", ["expect", { log: "Begin\nU (en) = 31\nV (en) = ", languages: ["en"], reads: ["31"] }]],
    },
    {
      name: "a language the platform keeps that the page lacks: nothing changes",
      open: { language: "xx" },
      steps: ["load", ["expect", { log: "Start\nU = ", fresh: 0, languages: [] }]],
    },
    {
      name: "another language chosen: the platform is told, once",
      open: { language: "" },
      steps: ["load", ["language", "en"], ["language", "en"], ["expect", { chosen: ["en"], languages: ["en"] }],
        ["language", "pl"], ["expect", { chosen: ["en", "pl"] }]],
    },
    {
      name: "kept lines shortened to the accepted ones say so",
      open: { kept: { lines: ["31"], shortened: true } },
      steps: ["load", ["expect", { status: pl.shortened, fresh: 1 }]],
    },
    {
      name: "while kept lines wait to be typed again, a line typed waits in the field",
      open: { kept: { lines: ["31"], shortened: false } },
      steps: [["type", "3.0"], ["expect", { log: "Start\nU = ", entry_cleared: 0 }], "load", ["expect", { reads: ["31"], log: "Start\nU = 31\nV = " }]],
    },
    {
      name: "a refused line is kept as a line, its quantity not accepted",
      steps: ["load", ["type", "abc"], ["expect", { heard: "abc\n?abc\nU = ", kept: [keep_of(["abc"], [], "U")] }],
        ["type", "31"], ["expect", { kept: [keep_of(["abc"], [], "U"), keep_of(["abc", "31"], ["31"], "V")] }]],
    },
    {
      name: "another language: the run typed again quietly, and one sentence says where it goes on",
      steps: ["load", ["type", "31"], ["language", "en"],
        ["expect", { languages: ["en"], log: "Begin\nU (en) = 31\nV (en) = ", heard: "31\nV = ", fresh: 1, said: switched_to_en("V (en)"),
          reads: ["31", "31"], kept: [keep_of(["31"], ["31"], "V")], focused: ["entry", "entry"] }],
        ["type", "3.0"], ["expect", { said: switched_to_en("V (en)"), heard: "31\nV = 3.0\nBRAWO!\n" }],
        ["language", "en"], ["expect", { languages: ["en"] }]],
    },
    {
      name: "another language at the first question: its opening comes quietly",
      steps: ["load", ["language", "en"], ["expect", { log: "Begin\nU (en) = ", heard: "", fresh: 1, said: switched_to_en("U (en)") }],
        ["type", "31"], ["expect", { said: switched_to_en("U (en)"), heard: "31\nV (en) = " }]],
    },
    {
      name: "another language before the program is ready takes the lines typed early along",
      steps: [["type", "31"], ["language", "en"], "load", ["expect", { log: "Begin\nU (en) = 31\nV (en) = ", reads: ["31"], said: switched_to_en("V (en)") }]],
    },
    {
      name: "another language after a restore: the platform's notice in it, the restore's not said again",
      open: { kept: { lines: ["31"], shortened: false } },
      steps: [["notice", "offline"], "load", ["expect", { status: `${pl.restored} ${pl.offline}` }],
        ["language", "en"], ["expect", { status: words.en.offline, status_key: null, said: switched_to_en("V (en)"), log: "Begin\nU (en) = 31\nV (en) = " }]],
    },
    {
      name: "another language once the program has ended starts over in it",
      steps: ["load", ["type", "31"], ["type", "3.0"], ["key", 0], ["expect", { state: "ended" }],
        ["language", "en"], ["expect", { log: "Begin\nU (en) = ", fresh: 0, said: "", state: "entry", entry: "open", status: "" }]],
    },
    {
      name: "start over: the platform forgets, the log starts afresh",
      steps: ["load", ["type", "31"], "restart", ["expect", { forgotten: 1, log: "Start\nU = ", fresh: 0, heard: "31\nV = Start\nU = ", reads: ["31"], state: "entry" }],
        ["language", "en"], ["expect", { said: switched_to_en("U (en)") }], "restart", ["expect", { said: "", log: "Begin\nU (en) = " }]],
    },
    {
      name: "a program that ends with an error status says so",
      open: { run_program: (run) => (run.write(new TextEncoder().encode("Start\n")), Promise.resolve(1)) },
      steps: ["load", ["expect", { state: "ended", status: pl.ended_early, ended: [1], entry: "disabled, hidden", focused: ["status, centred"] }]],
    },
    {
      name: "the platform's notice stands after the message, and goes with its own words",
      steps: [["notice", "offline"], ["expect", { status: pl.offline, status_key: null }], "load", ["type", "31"], ["type", "3.0"],
        ["expect", { status: `${pl.closing} ${pl.offline}`, status_key: "closing" }],
        ["notice", null], ["expect", { status: pl.closing }]],
    },
  ];
  for (const { name, open, steps } of cases) test(name, () => play(open_page(open), steps));

  test("the status line: the message, then the standing notice, once", () => {
    /** @type {[Word | null, Notice | null, Language, string][]} */
    const rows = [
      [null, null, "pl", ""],
      ["closing", null, "pl", pl.closing],
      [null, "not_kept", "pl", pl.not_kept],
      ["closing", "not_kept", "pl", `${pl.closing} ${pl.not_kept}`],
      ["not_kept", "not_kept", "pl", pl.not_kept],
      ["ended", "offline", "en", `${words.en.ended} ${words.en.offline}`],
    ];
    const came = rows.map(([key, notice, language]) => status_text(key, notice, language));
    assert.deepEqual(came, rows.map((row) => row[3]));
  });

  test("the closing key counts from the moment its prompt was shown; then the program ends", async () => {
    const opened = open_page();
    const { page, model } = opened;
    await play(opened, ["load", ["type", "31"], ["now", 500]]);
    assert.equal(model.takes_key(600), false, "a key before the prompt");
    await play(opened, [["type", "3.0"], ["expect", { state: "key", status: pl.closing, entry_cleared: 3, figures: { accepted: { U: "31", V: "3.0" }, language: "pl" } }]]);
    assert.equal(model.waiting_for_key, true);
    assert.equal(model.takes_key(499), false, "a key pressed before the prompt was shown");
    assert.equal(model.takes_key(500), true, "a key pressed as it was shown");
    await play(opened, [["key", 500], ["expect", { state: "ended", status: pl.ended, entry: "disabled, hidden", focused: ["entry", "status, centred"], ended: [0] }]]);
    assert.equal(model.takes_key(600), false, "a key once the program has ended");
    assert.equal(page.kept.length, 2);
  });

  test("takes the closing key by its own clock where the page gives none", async () => {
    const opened = open_page({ own_clock: true });
    await play(opened, ["load", ["type", "31"], ["type", "3.0"], ["expect", { state: "key" }]]);
    assert.equal(opened.model.takes_key(0), false, "a key from before the page opened");
    assert.equal(opened.model.takes_key(performance.now()), true, "a key pressed now");
  });

  test("a program heard to fail twice, as it aborts and as its promise is refused, says so once", async (t) => {
    const errors = t.mock.method(console, "error", () => {});
    const aborting = (run, reads, failed) => {
      const error = new Error("abort");
      failed(error);
      return Promise.reject(error);
    };
    await play(open_page({ run_program: aborting }), ["load", ["expect", { state: "failed", states: ["running", "failed"], statuses: ["", pl.failed], focused: ["status"] }]]);
    assert.equal(errors.mock.callCount(), 1);
  });

  test("a run replaced by a newer one ends unheard", async () => {
    let end_first = null;
    const first_ends_late = (run, reads) => (end_first ? program(run, reads) : new Promise((resolve) => (end_first = resolve)));
    const replaced = open_page({ run_program: first_ends_late });
    await play(replaced, ["load", "restart"]);
    end_first(0);
    await play(replaced, [["expect", { state: "entry", status: "", ended: [], entry: "open" }]]);
  });

  test("a program that stops on an error says so, once, and only for the run on the page", async (t) => {
    const errors = t.mock.method(console, "error", () => {});
    let launches = 0;
    // The first run writes, then stops; the next ones are whole.
    const first_breaks = (run, reads) => {
      if (++launches > 1) return program(run, reads);
      run.write(new TextEncoder().encode("Start\nU = "));
      return Promise.reject(new Error("trap"));
    };
    const opened = open_page({ run_program: first_breaks });
    await play(opened, ["load", ["expect", { state: "failed", status: pl.failed, entry: "disabled", focused: ["status"], ended: [] }]]);
    assert.equal(errors.mock.callCount(), 1);
    assert.match(String(errors.mock.calls[0].arguments[0]), /trap/);
    // What the stopped run wrote is not carried into the next one.
    await play(opened, ["restart", ["expect", { state: "entry", log: "Start\nU = ", heard: "Start\nU = ", status: "" }]]);

    // A run replaced by a newer one fails unheard.
    let fail_first = null;
    const first_fails = (run, reads) => (fail_first ? program(run, reads) : new Promise((_, reject) => (fail_first = reject)));
    const replaced = open_page({ run_program: first_fails });
    await play(replaced, ["load", "restart"]);
    fail_first(new Error("old"));
    await play(replaced, [["expect", { state: "entry", status: "" }]]);
    assert.equal(errors.mock.callCount(), 1);
  });
});

describe("the program's output on its way to the log", () => {
  // Steps: ["restart", opening, quietly], ["output", text], ["ahead", text], and "take",
  // whose answers are gathered in order.
  /** @type {{name: string, steps: any[], takes: any[]}[]} */
  const cases = [
    {
      name: "a transcript not yet restarted shows what comes, as news",
      steps: [["output", "U = "], "take", "take"],
      takes: [{ text: "U = ", fresh: false }, null],
    },
    {
      name: "a transcript not yet restarted, with a line shown ahead that the program does not write",
      steps: [["ahead", "31\n"], ["output", "abc\n"], "take"],
      takes: [{ text: "abc\n", fresh: true }],
    },
    {
      name: "a run typed again: nothing to show until it writes, then its first text in a fresh log",
      steps: [["restart", "", true], "take", ["output", "Start\n"], ["output", "U = "], "take", ["output", "31\n"], "take"],
      takes: [null, { text: "Start\nU = ", fresh: true }, { text: "31\n", fresh: false }],
    },
    {
      name: "the opening shown, matched in pieces: only what follows it is shown",
      steps: [["restart", "Start\nU = ", false], ["output", "Start\n"], "take", ["output", "U = "], "take", ["output", "31\n"], "take"],
      takes: [null, null, { text: "31\n", fresh: false }],
    },
    {
      name: "the program writing past the opening at once",
      steps: [["restart", "Start\nU = ", false], ["output", "Start\nU = 31\n"], "take"],
      takes: [{ text: "31\n", fresh: false }],
    },
    {
      name: "lines shown ahead are matched with the opening",
      steps: [["restart", "Start\nU = ", false], ["ahead", "31\n"], ["output", "Start\nU = 31\n"], "take", ["output", "V = "], "take"],
      takes: [null, { text: "V = ", fresh: false }],
    },
    {
      name: "an opening that differs from the one shown: the program's own text, quietly, from its start",
      steps: [["restart", "Start\nU = ", false], ["output", "Start\n"], "take", ["output", "Ux = "], "take", ["output", "31\n"], "take"],
      takes: [null, { text: "Start\nUx = ", fresh: true }, { text: "31\n", fresh: false }],
    },
  ];
  for (const { name, steps, takes } of cases) {
    test(name, () => {
      const transcript = new Transcript();
      const came = [];
      for (const step of steps) {
        const [what, text, quietly] = typeof step === "string" ? [step] : step;
        if (what === "restart") transcript.restart(text, quietly);
        if (what === "output") transcript.output(text);
        if (what === "ahead") transcript.shown_ahead(text);
        if (what === "take") came.push(transcript.take());
      }
      assert.deepEqual(came, takes, "what each take gave");
    });
  }
});
