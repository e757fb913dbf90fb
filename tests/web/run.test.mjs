// One run (web/run.js) under Node, between a played program and a page that only writes
// down what it is told. The program has the real one's shape (console/terminal_web.cpp):
// it reads its options, writes bytes, awaits reads of a capacity and the closing key, and
// reports events; here it plays a script and writes down what each read gave it.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { Run, is_accepted } from "../../web/run.js";

const encoder = new TextEncoder();
const settle = () => new Promise(setImmediate);

// Script steps: ["write", text or byte values], ["read", capacity], ["event", record],
// "key" (awaits the closing key). The program ends with status 0 after its last step.
async function played(run, script, log) {
  const decoder = new TextDecoder();
  log.push(["program options", run.options]);
  for (const step of script) {
    const [what, value] = typeof step === "string" ? [step] : step;
    if (what === "write") run.write(typeof value === "string" ? encoder.encode(value) : new Uint8Array(value));
    if (what === "read") log.push(["program read", decoder.decode(await run.read(value), { stream: true })]);
    if (what === "event") run.event(value);
    if (what === "key") {
      await run.wait_for_key();
      log.push(["program got the key"]);
    }
  }
  log.push(["program ended"]);
  return 0;
}

// The page's side: each call written down, with what the run says of itself at the key.
function logging_view(log, run_of) {
  return {
    output: (text) => log.push(["shown", text]),
    running: () => log.push(["running"]),
    waiting_for_line: (resumed) => log.push(["waiting for a line", resumed ? "resumed" : "not resumed"]),
    waiting_for_key: () => log.push(["waiting for the key", { replaying: run_of().replaying, waiting_for_key: run_of().waiting_for_key }]),
    event: (record, replaying) => log.push(["heard", record.kind, replaying ? "replaying" : "live"]),
  };
}

const asked = (quantity) => ({ kind: "asked", quantity, label: quantity });
const judged = (quantity, entry, verdict = "accepted") => ({ kind: "judged", quantity, entry, verdict, expected: verdict === "accepted" ? "" : "1" });
const refused = (quantity) => ({ kind: "refused", quantity, complaint: "?\n" });

// A case: the program's `script`, the `kept` lines typed again (none given: the run is made
// without them), and the student's `steps` after the run is made: "start" (the program
// starts; at once unless a step says so), ["type", line], "key", "stop". `log` is all the
// page and the program wrote down; `after` what the run says of itself at the end.
/** @param {{kept?: string[], language?: string, script: any[], steps?: any[]}} how */
async function play({ kept, language = "pl", script, steps = [] }) {
  const log = [];
  const how = { language, view: logging_view(log, () => run) };
  const run = new Run(kept === undefined ? how : { lines: kept, ...how });
  const start = () => played(run, script, log);
  if (!steps.includes("start")) start();
  await settle();
  for (const step of steps) {
    const [what, value] = typeof step === "string" ? [step] : step;
    if (what === "start") start();
    if (what === "type") run.submit(value);
    if (what === "key") run.press_key();
    if (what === "stop") run.stop();
    await settle();
  }
  return { log, run };
}

describe("a run between the program and the page", () => {
  const cases = [
    {
      name: "a line typed at the question is echoed and handed over; the next question waits",
      script: [["write", "U = "], ["read", 4096], ["write", "V = "], ["read", 4096]],
      steps: [["type", "31"]],
      log: [["program options", ["--lang=pl"]], ["shown", "U = "], ["waiting for a line", "not resumed"],
        ["shown", "31\n"], ["running"], ["program read", "31\n"], ["shown", "V = "], ["waiting for a line", "not resumed"]],
      after: { lines: ["31"], accepted: {}, replaying: false, waiting_for_key: false },
    },
    {
      name: "the program's options name the page's language",
      language: "en",
      script: [],
      log: [["program options", ["--lang=en"]], ["program ended"]],
      after: { lines: [], replaying: false },
    },
    {
      name: "a line typed before the program reads waits for it, and goes at once",
      script: [["write", "U = "], ["read", 4096], ["read", 4096]],
      steps: [["type", "31"], ["type", "3.0"], "start"],
      log: [["shown", "31\n"], ["shown", "3.0\n"], ["program options", ["--lang=pl"]], ["shown", "U = "],
        ["running"], ["program read", "31\n"], ["running"], ["program read", "3.0\n"], ["program ended"]],
    },
    {
      name: "a read takes at most its capacity; the rest goes to the next read",
      script: [["read", 4], ["read", 4], ["read", 4]],
      steps: [["type", "31 3.0"]],
      log: [["program options", ["--lang=pl"]], ["waiting for a line", "not resumed"], ["shown", "31 3.0\n"],
        ["running"], ["program read", "31 3"], ["running"], ["program read", ".0\n"], ["waiting for a line", "not resumed"]],
    },
    {
      name: "kept lines are typed again in order, their events a replay; the student's turn comes resumed, once",
      kept: ["31", "abc"],
      script: [["event", asked("U")], ["read", 4096], ["event", judged("U", "31")], ["event", asked("V")], ["read", 4096],
        ["event", refused("V")], ["read", 4096], ["event", judged("V", "3.0")], ["read", 4096]],
      steps: [["type", "3.0"]],
      log: [["program options", ["--lang=pl"]], ["heard", "asked", "replaying"], ["shown", "31\n"], ["running"], ["program read", "31\n"],
        ["heard", "judged", "replaying"], ["heard", "asked", "replaying"], ["shown", "abc\n"], ["running"], ["program read", "abc\n"],
        ["heard", "refused", "replaying"], ["waiting for a line", "resumed"], ["shown", "3.0\n"], ["running"], ["program read", "3.0\n"],
        ["heard", "judged", "live"], ["waiting for a line", "not resumed"]],
      after: { lines: ["31", "abc", "3.0"], accepted: { U: "31", V: "3.0" }, replaying: false },
    },
    {
      name: "no kept lines: the first turn is not a resumed one, and nothing is a replay",
      kept: [],
      script: [["event", asked("U")], ["read", 4096]],
      log: [["program options", ["--lang=pl"]], ["heard", "asked", "live"], ["waiting for a line", "not resumed"]],
      after: { replaying: false },
    },
    {
      name: "an entry counts when judged and not wrong: read or correct, never a wrong one nor a mere question",
      script: [["event", { kind: "began", quantities: ["U", "V", "E", "W"] }], ["event", asked("U")], ["event", judged("U", "31")],
        ["event", asked("E")], ["event", judged("E", "8.0", "wrong")], ["event", judged("E", "8.5", "correct")],
        ["event", asked("W")], ["event", judged("W", "1.0", "wrong")], ["event", refused("W")]],
      log: [["program options", ["--lang=pl"]], ["heard", "began", "live"], ["heard", "asked", "live"], ["heard", "judged", "live"],
        ["heard", "asked", "live"], ["heard", "judged", "live"], ["heard", "judged", "live"], ["heard", "asked", "live"],
        ["heard", "judged", "live"], ["heard", "refused", "live"], ["program ended"]],
      after: { accepted: { U: "31", E: "8.5" } },
    },
    {
      name: "the closing key: a key before its prompt does nothing; at the prompt it ends the wait, once",
      script: [["read", 4096], ["write", "BRAWO!\n"], "key"],
      steps: ["key", ["type", "3.0"], "key", "key"],
      log: [["program options", ["--lang=pl"]], ["waiting for a line", "not resumed"], ["shown", "3.0\n"], ["running"], ["program read", "3.0\n"],
        ["shown", "BRAWO!\n"], ["waiting for the key", { replaying: false, waiting_for_key: true }], ["program got the key"], ["program ended"]],
      after: { waiting_for_key: false },
    },
    {
      name: "kept lines that reach the closing key: the replay is over at its prompt",
      kept: ["31", "3.0"],
      script: [["read", 4096], ["read", 4096], "key"],
      log: [["program options", ["--lang=pl"]], ["shown", "31\n"], ["running"], ["program read", "31\n"], ["shown", "3.0\n"], ["running"],
        ["program read", "3.0\n"], ["waiting for the key", { replaying: false, waiting_for_key: true }]],
      after: { replaying: false, waiting_for_key: true },
    },
    {
      name: "a character split between two writes is shown whole",
      script: [["write", [0x55, 0x20, 0xc5]], ["write", [0x9b, 0x0a]], ["write", [0xe2, 0x80]], ["write", [0xaf, 0x3d]]],
      log: [["program options", ["--lang=pl"]], ["shown", "U "], ["shown", "ś\n"], ["shown", ""], ["shown", "\u202f="], ["program ended"]],
    },
    {
      name: "a run stopped before its program starts: nothing it writes or reports is heard, and its read never comes back",
      kept: ["31"],
      script: [["write", "U = "], ["event", asked("U")], ["event", judged("U", "31")], ["read", 4096], ["write", "never"]],
      steps: ["stop", "start"],
      log: [["program options", ["--lang=pl"]]],
      after: { accepted: {}, lines: [] },
    },
    {
      name: "a run stopped before the closing key: the key's prompt is not shown, and the program never gets it",
      script: [["event", judged("U", "31")], "key"],
      steps: ["stop", "start", "key"],
      log: [["program options", ["--lang=pl"]]],
      after: { accepted: {}, waiting_for_key: false },
    },
  ];
  for (const { name, after = {}, log: expected, ...how } of cases) {
    test(name, async () => {
      const { log, run } = await play(how);
      assert.deepEqual(log, expected, "what the page and the program wrote down");
      const { accepted, ...rest } = after;
      const came = Object.fromEntries(Object.keys(rest).map((field) => [field, run[field]]));
      assert.deepEqual(came, rest, "what the run says of itself at the end");
      if (accepted) assert.deepEqual(Object.fromEntries(run.accepted), accepted, "the accepted entries");
    });
  }

  test("types the kept lines again from its own copy", async () => {
    const kept = ["31", "3.0"];
    await play({ kept, script: [["read", 4096], ["read", 4096]] });
    assert.deepEqual(kept, ["31", "3.0"], "the kept lines after the run typed them again");
  });

  test("counts an entry judged and not wrong", () => {
    /** @type {[any, boolean][]} */
    const rows = [
      [judged("U", "31"), true],
      [judged("E", "8.5", "correct"), true],
      [judged("E", "8.0", "wrong"), false],
      [asked("U"), false],
      [refused("U"), false],
      [{ kind: "completed" }, false],
    ];
    const came = rows.map(([record]) => is_accepted(record));
    assert.deepEqual(came, rows.map(([, counts]) => counts));
  });
});
