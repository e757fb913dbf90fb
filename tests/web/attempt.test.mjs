// The course-platform package's record, under Node: thousands of random histories of a
// student (typing, start over, outages, hiding, leaving, Back, relaunches, new attempts, a
// preview, a second tab, a platform whose commits answer oddly) against four kinds of
// platform (attempt_world.mjs), each checked against the record's rules; then the
// histories that broke earlier versions, by name.
// C2_SEED sets the search's seed (printed either way); C2_RUNS its number of histories;
// C2_SCORM_MODULE another scorm.js to try the same histories on.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import fc from "fast-check";
import { timing } from "../../web/attempt/timing.js";
import { parse_kept } from "../../web/kept.js";
import { World, quantities, truth_lacks } from "./attempt_world.mjs";

const finished = new Set(["completed", "passed"]);

const scorm = await import(process.env.C2_SCORM_MODULE ? pathToFileURL(process.env.C2_SCORM_MODULE).href : "../../web/scorm.js");
const seed = process.env.C2_SEED === undefined ? Date.now() % 2 ** 31 : Number(process.env.C2_SEED);
const runs = Number(process.env.C2_RUNS ?? 1000);
const kinds = ["moodle", "local", "strict", "odd", "again"];

// The lines a run needs: the readings, then twelve results right, the last one Z.
const whole_run = Array(quantities.length).fill("1");
const long_wrong = Array(400).fill("7").join(" "); // 400 wrong answers on one line
// Waits, from the attempt's timing: past the next retry; long enough for several.
const retried_ms = timing.retry_ms + 500;
const long_ms = 3 * timing.retry_ms + 1000;

const quiet = (action) => {
  const warn = console.warn;
  console.warn = () => {};
  try {
    return action();
  } finally {
    console.warn = warn;
  }
};

const live = (tab) => tab.page !== null && !tab.page.gone;
const status = (world) => world.attempt.cmi["cmi.core.lesson_status"];
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// --- The rules, checked on the world ---

// What a launch restores belongs to this attempt: a history typed in it, or its accepted
// entries; a new or reset attempt starts afresh, unless it is given an earlier attempt's
// finished run (whose completion was in doubt), and says so, or it only watches another
// open tab that records that run (and says so).
function check_launch(world, page) {
  const lines = page.restored?.lines ?? [];
  const history = JSON.stringify(lines);
  const carried = page.notice === "carried" && page.completed && world.attempts.some((attempt) => attempt.histories.has(history));
  const watched = page.notice === "other_tab" && world.tabs.some((tab) => live(tab) && tab.page !== page && same(tab.page.lines, lines));
  if (lines.length > 0 && !world.attempt.histories.has(history) && !carried && !watched) {
    world.violation(`a launch restored ${JSON.stringify(lines).slice(0, 80)}, not typed in this attempt`);
  }
}

// Nothing of the run left behind is lost at the next launch in the same tab: the same
// lines come back (whole, where the tab had them whole), or the completion they reached.
function check_relaunch(world, tab, page) {
  const left = tab.left;
  if (!left || left.attempt !== world.attempt || !left.recorder || page.launch.mode !== "normal" || world.storage_blocked) return;
  const restored = page.restored;
  if (left.owed && status(world) !== "completed") {
    if (!page.completed) world.violation("a completion that waited was not brought back");
    return;
  }
  if (status(world) === "completed" || left.lines.length === 0) return;
  const whole = restored !== null && same(restored.lines, left.lines);
  const shortened = restored !== null && restored.shortened && same(restored.lines, left.accepted);
  if (!whole && !(shortened && world.kind === "local")) {
    world.violation(`left with ${left.lines.length} lines, the next launch restored ${JSON.stringify(restored?.lines ?? null).slice(0, 80)}`);
  }
}

// Leaving sends at once what waits: where the platform can be reached and accepts, it has
// the run as the page left it, unless the player answered "true" for something it never
// delivered, or refused answers for their numbers, the completion then withheld (the next
// launch sends it, and the end of the history checks).
function check_left(world, tab, page, recorder) {
  if (!recorder || !world.saves(tab) || tab.lied) return;
  const cmi = page.attempt.cmi;
  if (page.completed_once) {
    if (tab.out_of_order) return;
    if (cmi["cmi.core.lesson_status"] !== "completed" || cmi["cmi.core.score.raw"] !== "100") world.violation("left after BRAWO!, the completion did not arrive");
    return;
  }
  if (cmi["cmi.core.lesson_status"] === "completed" || page.lines.length === 0) return;
  const saved = parse_kept(cmi["cmi.suspend_data"]);
  const accepted = [...page.accepted.values()];
  if (!saved || !(same(saved.lines, page.lines) || (saved.shortened && same(saved.lines, accepted)))) {
    world.violation(`left with ${page.lines.length} lines, the platform holds ${JSON.stringify(saved?.lines ?? null).slice(0, 80)}`);
  }
}

// A player that stores locally has every line as soon as it is typed.
function check_stored(world, page) {
  if (world.kind !== "local" || !page.recorder || page.completed_once || status(world) === "completed") return;
  const saved = parse_kept(world.attempt.cmi["cmi.suspend_data"]);
  const accepted = [...page.accepted.values()];
  if (page.lines.length > 0 && !(saved && (same(saved.lines, page.lines) || (saved.shortened && same(saved.lines, accepted))))) {
    world.violation(`typed ${page.lines.length} lines, the local player holds ${JSON.stringify(saved?.lines ?? null).slice(0, 80)}`);
  }
}

const failing_notices = ["offline", "not_taken", "result_waiting", "result_not_taken"];

// A completed run is on the platform: completed, 100, and each quantity's accepted answer
// among the interactions.
function check_completed(world, attempt = world.attempt) {
  const held = attempt.cmi["cmi.core.lesson_status"];
  if (held !== "completed") world.violation(`a completion never reached the platform (${held})`);
  if (attempt.cmi["cmi.core.score.raw"] !== "100") world.violation(`completed with a score of ${attempt.cmi["cmi.core.score.raw"]}`);
  const right = new Set(attempt.interactions.filter((record) => ["correct", "neutral"].includes(record?.result)).map((record) => record.id));
  const lacking = quantities.filter((quantity) => !right.has(quantity));
  if (lacking.length > 0 && world.takes_answers) world.violation(`completed, and the platform lacks the answers to ${lacking.join(", ")}`);
}

// The activity opened again in the same tab: the finished run is typed again, and the
// platform ends with the whole of it.
function reopened_completes(world) {
  assert.ok(launch(world, world.current).completed, "the finished run is typed again");
  world.pass(500);
  check_completed(world);
}

// The page types every line but the last, and the last, BRAWO!, with the platform's server
// answering as `server` says (its beacons lost as well, with `beacons_lost`).
function at_brawo(world, page, server, beacons_lost = false) {
  page.type(whole_run.slice(0, -1).join(" "));
  world.pass(500);
  world.server = server;
  if (beacons_lost) world.beacons_lost = true;
  page.type("1");
}

// The page types 400 wrong answers, starts over, and is left: the platform holds their
// numbers, which the page that Back shows counts from its first launch.
function wrong_run_left(world) {
  world.current.page.type(long_wrong);
  world.current.page.start_over();
  world.pass(500);
  leave(world, world.current);
}

// --- What a student, the network and the platform do ---

function launch(world, tab, options) {
  const page = world.launch(tab, options);
  tab.launched = world.attempt;
  check_launch(world, page);
  check_relaunch(world, tab, page);
  return page;
}

function leave(world, tab) {
  const page = tab.page;
  const recorder = page.recorder;
  world.leave(tab);
  const owed = page.completed_once && recorder && status(world) !== "completed";
  tab.left = { attempt: world.attempt, lines: page.lines, accepted: [...page.accepted.values()], recorder, owed };
  check_left(world, tab, page, recorder);
}

const command = (name, check, run) => ({
  check: (model) => check(model.world),
  run: (model) => {
    model.world.log.push(name);
    quiet(() => run(model.world));
  },
  toString: () => name,
});

const typing = (line) =>
  command(`type ${line.length > 20 ? `${line.slice(0, 12)}… (${line.length})` : JSON.stringify(line)}`,
    (world) => live(world.current) && !world.current.page.exercise.done && !world.current.page.ended,
    (world) => {
      world.current.page.type(line);
      world.pass(20);
      check_stored(world, world.current.page);
    });

const commands = [
  fc.constantFrom("1", "7", "x", "1 1 1 1", whole_run.join(" "), "7 1", "", long_wrong).map(typing),
  fc.constant(command("the closing key", (world) => live(world.current) && world.current.page.exercise.done && !world.current.page.ended,
    (world) => world.current.page.press_key())),
  fc.constant(command("start over", (world) => live(world.current), (world) => world.current.page.start_over())),
  fc.boolean().map((online) => command(online ? "online" : "offline", (world) => world.online !== online, (world) => world.set_online(online))),
  fc.constantFrom(20, 500, retried_ms, long_ms).map((milliseconds) =>
    command(`wait ${milliseconds} ms`, () => true, (world) => {
      const commits = world.commits;
      // A failure queued for the next request may fall on the wait's last retry.
      const accepting = world.next_requests.length === 0;
      world.pass(milliseconds);
      // A platform that accepts is not asked again and again, nor said not to save.
      const page = world.current.page;
      if (milliseconds >= retried_ms && accepting && world.saves(world.current) && live(world.current) && page.recorder) {
        if (failing_notices.includes(page.notice)) world.violation(`said ${page.notice} on a platform that saves`);
        // A retry is an empty commit, the detours and the rest: three.
        if (world.commits - commits > 3) world.violation(`${world.commits - commits} commits in ${milliseconds} ms`);
      }
    })),
  fc.constant(command("hidden, then shown", (world) => live(world.current), (world) => {
    world.visibility(world.current, "hidden");
    world.pass(500);
    world.visibility(world.current, "visible");
  })),
  fc.constant(command("leave", (world) => live(world.current), (world) => leave(world, world.current))),
  fc.constant(command("leave into the back/forward cache, and back", (world) => live(world.current), (world) => world.leave(world.current, true))),
  fc.constant(command("launch", (world) => !live(world.current), (world) => launch(world, world.current))),
  fc.constant(command("Back to the platform's page", (world) => !live(world.current) && world.current.launched === world.attempt,
    (world) => launch(world, world.current, { navigation: "back_forward" }))),
  fc.constant(command("preview", (world) => !live(world.current), (world) => launch(world, world.current, { mode: "browse" }))),
  fc.constant(command("a new attempt (or the instructor's reset)", (world) => world.tabs.every((tab) => !live(tab)), (world) => world.new_attempt())),
  fc.constant(command("a second tab on the attempt", (world) => world.tabs.length < 2 && live(world.current), (world) => {
    world.current = world.open_tab();
    launch(world, world.current);
  })),
  fc.constant(command("switch tabs", (world) => world.tabs.length > 1, (world) => {
    world.current = world.tabs[(world.current.number + 1) % world.tabs.length];
  })),
  fc.constantFrom("ok", "503", "reset", "reset, beacons lost", "503 for the completion").map((server) =>
    command(`the server: ${server}`, (world) => world.kind === "moodle", (world) => {
      world.server = server.startsWith("reset") ? "reset" : server;
      world.beacons_lost = server.endsWith("lost");
    })),
  fc.constantFrom("503", "reset", "reset, beacon lost").map((outcome) =>
    command(`the next request: ${outcome}`, (world) => world.kind === "moodle", (world) => world.next_requests.push(outcome))),
  fc.constant(command("storage blocked, as cookies are", (world) => world.tabs.every((tab) => !live(tab)), (world) => (world.storage_blocked = true))),
  fc.constant(command("the network goes, the browser not yet aware", (world) => world.online, (world) => world.lose_network_unseen())),
  fc.constantFrom("no", "on_complete", "always").map((force_new) =>
    command(`Force new attempt: ${force_new}`, (world) => world.kind === "moodle", (world) => (world.force_new = force_new))),
  fc.constant(command("the session ends", (world) => world.kind === "moodle" && world.session !== null, (world) => (world.session = null))),
  fc.constant(command("log in again (in another tab)", (world) => world.kind === "moodle", (world) => world.log_in_again())),
  fc.constantFrom("true", true, 1, "false", "throw", "slow").map((answer) =>
    command(`commits answer ${JSON.stringify(answer)}`, (world) => world.kind === "odd", (world) => (world.commit_answer = answer))),
];

// At the end: online, a platform that accepts, every page left, and each tab launched again
// and left (the current one, where no tab has launched the platform's newest attempt). A
// completion reached in a recording tab is then on the platform; a normal launch has turned
// a preview's "browsed" into "incomplete".
function settle(world) {
  quiet(() => {
    world.set_online(true);
    world.commit_answer = "true";
    world.server = "ok";
    if (world.session === null) world.log_in_again();
    for (const tab of world.tabs) {
      if (!live(tab)) continue;
      world.pass(long_ms);
      leave(world, tab);
    }
    const unopened = !world.tabs.some((tab) => tab.launched === world.attempt);
    for (const tab of world.tabs) {
      if (unopened ? tab !== world.current : tab.launched !== world.attempt) continue;
      launch(world, tab);
      world.pass(long_ms);
      leave(world, tab);
    }
  });
  // A completed run is on the platform: in its attempt, or in a later one it was carried into.
  const last_completed = world.attempts.findLastIndex((attempt) => attempt.completions > 0);
  if (last_completed >= 0) {
    const holders = world.attempts.slice(last_completed).filter((attempt) => truth_lacks(attempt, world.takes_answers) === null && finished.has(attempt.cmi["cmi.core.lesson_status"]));
    // A loss the page could not see is lost for good once the platform opened a new attempt;
    // with storage blocked, what a page left unsent is lost (the page said so).
    const unseen = world.attempts[last_completed].unseen_loss && last_completed < world.attempts.length - 1;
    if (holders.length === 0 && !unseen && !world.storage_blocked) check_completed(world, world.attempts[last_completed]);
  }
  for (const attempt of world.said_saved) {
    if (!finished.has(attempt.cmi["cmi.core.lesson_status"])) world.violation("said saved, and the platform never held the result");
  }
  if (world.attempts.some((attempt) => attempt.went_back)) world.violation("a finished record went back, and stayed back");
  if (world.attempt.normal_launches > 0 && ["browsed", "not attempted", undefined].includes(status(world))) {
    world.violation(`a normal launch left the status ${status(world)}`);
  }
}

function history(kind, steps) {
  const world = new World(kind, scorm);
  quiet(() => launch(world, world.current));
  fc.modelRun(() => ({ model: { world }, real: {} }), steps);
  settle(world);
  return world;
}

describe("the record over random histories", () => {
  for (const kind of kinds) {
    test(`keeps every rule on the ${kind} platform (seed ${seed})`, () => {
      fc.assert(
        fc.property(fc.commands(commands, { maxCommands: 40 }), (steps) => {
          const world = history(kind, steps);
          assert.deepEqual(world.violations, [], `broken in: ${world.log.join(", ")}`);
        }),
        { seed, numRuns: runs, includeErrorInReport: true },
      );
    });
  }
});

// The histories that broke the record before it was one state machine, each as the student
// lived it; every one of them fails on that earlier scorm.js.
/** @type {[string, string, (world: World) => void][]} */
const cases = [
  // Moodle's player answers "true" for what a beacon may have lost: the completion stays
  // owed, and the old page that Back shows sends it again.
  ["Back after finishing keeps the completion, and sends it again", "moodle", (world) => {
    world.current.page.type(whole_run.join(" "));
    world.pass(500);
    world.current.page.press_key();
    leave(world, world.current);
    const back = launch(world, world.current, { navigation: "back_forward" });
    assert.equal(back.notice, "result_sent");
    assert.ok(back.completed, "the finished run is shown");
  }],
  ["Back after a launch has shown the completion writes nothing, and says it is saved", "moodle", (world) => {
    world.current.page.type(whole_run.join(" "));
    world.pass(500);
    leave(world, world.current);
    assert.equal(launch(world, world.current).notice, "result_saved");
    leave(world, world.current);
    const commits = world.commits;
    const back = launch(world, world.current, { navigation: "back_forward" });
    assert.equal(back.notice, "result_already_saved");
    assert.equal(world.commits, commits);
  }],
  // Found by the search: Back past a later launch reaches the first launch's page, which
  // still says "not attempted".
  ["Back to the first launch's page after a practice run keeps the completion", "moodle", (world) => {
    world.current.page.type(whole_run.join(" "));
    world.pass(500);
    leave(world, world.current);
    launch(world, world.current);
    leave(world, world.current);
    const back = launch(world, world.current, { navigation: "back_forward" });
    assert.equal(back.notice, "result_already_saved");
  }],
  // Found by the search: a preview that does not replace the tab's copy leaves it to be
  // taken for the new attempt once another tab has begun it.
  ["a preview of a new attempt drops the tab's copy of the old one", "moodle", (world) => {
    world.current.page.type("1");
    leave(world, world.current);
    world.new_attempt();
    launch(world, world.current, { mode: "browse" });
    world.current = world.open_tab();
    launch(world, world.current);
    leave(world, world.current);
    leave(world, world.tabs[0]);
    assert.equal(launch(world, world.tabs[0]).restored, null);
  }],
  // Found by the search: another tab's later run on the platform took the place of a
  // completion the first tab had kept.
  // The device's copy now carries the completion to a new tab.
  ["a completion kept on the device wins over another tab's later run", "moodle", (world) => {
    world.set_online(false);
    world.current.page.type(whole_run.join(" "));
    leave(world, world.current);
    world.set_online(true);
    const second = world.open_tab();
    assert.ok(launch(world, second).completed, "the completed run is typed again");
    world.pass(500);
    leave(world, second);
    launch(world, world.tabs[0]);
    world.pass(500);
    assert.equal(status(world), "completed");
  }],
  // Found by the search: after a start over, an old launch state (Back) numbered the new
  // run's first answer 0, over the first run's.
  ["Back after a start over numbers the new answers after the old ones", "moodle", (world) => {
    world.current.page.type(long_wrong);
    world.current.page.start_over();
    leave(world, world.current);
    launch(world, world.current, { navigation: "back_forward" }).type("1");
    world.pass(500);
  }],
  // Found by the search: the page Back shows numbered the answers after all the tab had
  // given, and its player, counting from its first launch, refused them; the completion
  // went all the same, short of them. It waits now for the next launch.
  ["Back after a start over, the run to BRAWO!: the completion waits for the next launch", "moodle", (world) => {
    wrong_run_left(world);
    const back = launch(world, world.current, { navigation: "back_forward" });
    back.type(whole_run.join(" "));
    world.pass(long_ms);
    assert.equal(back.notice, "not_all_saved");
    assert.equal(status(world), "incomplete");
    leave(world, world.current);
    reopened_completes(world);
  }],
  // The finish of a page that goes may not follow a completion the leaving send withheld:
  // Moodle's player completes at its finish an attempt whose old launch state says "not
  // attempted".
  ["Back after a start over, the run to BRAWO! on a reset connection, left at once: no finish", "moodle", (world) => {
    wrong_run_left(world);
    world.server = "reset";
    launch(world, world.current, { navigation: "back_forward" }).type(whole_run.join(" "));
    world.pass(20);
    leave(world, world.current);
    assert.equal(status(world), "incomplete");
    world.server = "ok";
    reopened_completes(world);
  }],
  // Found by the search: Back on a run-time that gives a fresh launch state, its numbers
  // after one the network lost, which that player refuses (201) past its count.
  ["an answer lost offline, Back on scorm-again's run-time, the run: the completion waits", "again", (world) => {
    world.lose_network_unseen();
    world.current.page.type("1");
    world.pass(20);
    leave(world, world.current);
    world.set_online(true);
    const back = launch(world, world.current, { navigation: "back_forward" });
    back.type(whole_run.join(" "));
    world.pass(long_ms);
    assert.equal(back.notice, "not_all_saved");
    leave(world, world.current);
    reopened_completes(world);
  }],
  // Found by a search of Back: a completion withheld in a send that failed left its score
  // to a detour of its own, which landed on the finished record the platform held.
  ["Back after a start over and a finished run, a reset: the completed record keeps its 100", "moodle", (world) => {
    world.current.page.type(long_wrong);
    world.current.page.start_over();
    world.pass(500);
    world.current.page.type(whole_run.join(" "));
    world.pass(500);
    leave(world, world.current);
    world.server = "reset";
    launch(world, world.current, { navigation: "back_forward" });
    world.server = "ok";
    world.pass(long_ms);
    assert.equal(status(world), "completed");
    leave(world, world.current);
  }],
  ["a 503, a new session, the run, a reset, Back: the completion waits for the next launch", "moodle", (world) => {
    world.next_requests.push("503");
    world.log_in_again();
    world.current.page.type(whole_run.join(" "));
    world.pass(20);
    leave(world, world.current);
    world.server = "reset";
    world.beacons_lost = true;
    launch(world, world.current, { navigation: "back_forward" });
    world.server = "ok";
    world.beacons_lost = false;
    world.pass(long_ms);
    assert.notEqual(status(world), "completed");
    leave(world, world.current);
    reopened_completes(world);
  }],
  // Found by a search of Back-heavy histories: with no copy in the tab, the page Back shows
  // took its first launch state for the attempt's, wrote "incomplete" over the platform's
  // "completed", and the record stayed back.
  ["the run, storage blocked, Back: the page records nothing, and the record stays completed", "moodle", (world) => {
    world.current.page.type(whole_run.join(" "));
    world.pass(500);
    leave(world, world.current);
    world.storage_blocked = true;
    const back = launch(world, world.current, { navigation: "back_forward" });
    assert.equal(back.notice, "from_history");
    back.type("1 1 1");
    world.pass(long_ms);
    leave(world, world.current);
    check_completed(world);
  }],
  ["a player that stores offline has every line and the completion", "local", (world) => {
    world.set_online(false);
    world.current.page.type("1 1 1 1");
    world.pass(20);
    check_stored(world, world.current.page);
    world.current.page.type(whole_run.slice(4).join(" "));
    leave(world, world.current);
    assert.equal(status(world), "completed");
  }],
  ["a reset attempt does not inherit the tab's lines", "strict", (world) => {
    world.current.page.type("1 1 1");
    leave(world, world.current);
    world.new_attempt();
    assert.equal(launch(world, world.current).restored, null);
  }],
  // The completion never went: the run is carried into the new attempt.
  ["a new attempt after a completion that never went is given the finished run", "moodle", (world) => {
    world.set_online(false);
    world.current.page.type(whole_run.join(" "));
    leave(world, world.current);
    world.set_online(true);
    world.new_attempt();
    const page = launch(world, world.current);
    assert.deepEqual(page.restored?.lines, [whole_run.join(" ")]);
    assert.equal(page.notice, "carried");
    world.pass(500);
    check_completed(world);
  }],
  ["a new attempt after an unfinished run starts afresh", "moodle", (world) => {
    world.set_online(false);
    world.current.page.type(whole_run.slice(0, 5).join(" "));
    leave(world, world.current);
    world.set_online(true);
    world.new_attempt();
    assert.equal(launch(world, world.current).restored, null);
  }],
  ["a commit answered 1 is accepted, and not made again and again", "odd", (world) => {
    world.commit_answer = 1;
    world.current.page.type(whole_run.join(" "));
    const commits = world.commits;
    world.pass(retried_ms);
    assert.equal(world.current.page.notice, "result_sent");
    assert.ok(world.commits - commits <= 1, `${world.commits - commits} commits`);
  }],
  ["a value the platform refused is never shown as saved", "strict", (world) => {
    world.refuse = /\.latency$/;
    world.current.page.type(whole_run.join(" "));
    world.pass(retried_ms);
    assert.equal(world.current.page.notice, "not_all_saved");
  }],
  // A platform that keeps no answers refuses each one, past its count too, as the player of
  // an old launch state refuses those it does not count: the completion still goes, at once.
  ["a platform that refuses every answer still takes the completion", "strict", (world) => {
    world.refuse = /^cmi\.interactions\./;
    world.current.page.type("1 1 1 1");
    world.pass(500);
    world.current.page.type(whole_run.slice(4).join(" "));
    world.pass(retried_ms);
    assert.equal(world.current.page.notice, "not_all_saved");
    assert.equal(status(world), "completed");
  }],
  ["Back after a start over, on a platform that refuses every answer: the next launch completes", "moodle", (world) => {
    world.refuse = /^cmi\.interactions\./;
    wrong_run_left(world);
    launch(world, world.current, { navigation: "back_forward" }).type(whole_run.join(" "));
    world.pass(long_ms);
    leave(world, world.current);
    reopened_completes(world);
  }],
  ["start over while the result waits offline keeps the completion", "strict", (world) => {
    world.set_online(false);
    world.current.page.type(whole_run.join(" "));
    world.current.page.press_key();
    world.current.page.start_over();
    world.current.page.type("1 1");
    leave(world, world.current);
    world.set_online(true);
    launch(world, world.current);
    world.pass(500);
    assert.equal(status(world), "completed");
  }],
  ["a long run's whole copy in the tab wins over the platform's shortened one", "strict", (world) => {
    for (const line of ["1 1 1 1", ...Array(6).fill(long_wrong)]) world.current.page.type(line);
    world.pass(500);
    world.set_online(false);
    world.current.page.type("1");
    leave(world, world.current);
    world.set_online(true);
    const page = launch(world, world.current);
    assert.equal(page.restored.lines.length, 8);
  }],
  ["a normal launch after a preview turns browsed into incomplete", "moodle", (world) => {
    leave(world, world.current);
    world.new_attempt();
    launch(world, world.current, { mode: "browse" });
    world.pass(500);
    leave(world, world.current);
    assert.equal(status(world), "browsed");
    launch(world, world.current);
    world.pass(500);
    assert.equal(status(world), "incomplete");
  }],
  ["two tabs on one attempt: only the first records", "strict", (world) => {
    world.current.page.type("1 1 1 1 1");
    world.pass(500);
    const second = world.open_tab();
    const page = launch(world, second);
    assert.equal(page.notice, "other_tab");
    page.type("7 7");
    world.current.page.type("7 1");
    world.pass(retried_ms);
  }],
  // Moodle 4.5's own player, measured with only datamodel.php failing and the browser online.
  ["one failed commit at BRAWO!, the page left open: completed, 100, every answer", "moodle", (world) => {
    const page = world.current.page;
    at_brawo(world, page, "503");
    assert.equal(page.notice, "result_not_taken");
    world.pass(500);
    world.server = "ok";
    world.pass(retried_ms);
    assert.equal(page.notice, "result_sent_check", "sent, not said to be saved, and something was in doubt");
    check_completed(world);
  }],
  ["a reset at BRAWO!, its beacon lost, then the activity opened again in the same tab", "moodle", (world) => {
    at_brawo(world, world.current.page, "reset", true);
    world.pass(retried_ms);
    assert.notEqual(world.current.page.notice, "result_saved");
    leave(world, world.current);
    world.server = "ok";
    reopened_completes(world);
  }],
  ["the session ends after six answers; finished, logged in again, opened in the same tab", "moodle", (world) => {
    const page = world.current.page;
    for (const line of whole_run.slice(0, 6)) page.type(line);
    world.pass(500);
    world.session = null;
    for (const line of whole_run.slice(6)) page.type(line);
    world.pass(retried_ms);
    assert.equal(page.notice, "result_not_taken");
    // Logged in again in another tab: the old page's commits answer "true" and store nothing.
    world.log_in_again();
    world.pass(retried_ms);
    assert.notEqual(page.notice, "result_saved");
    page.press_key();
    leave(world, world.current);
    reopened_completes(world);
  }],
  ["commits answered 503 while answers 5 to 8 are typed: every answer arrives", "moodle", (world) => {
    const page = world.current.page;
    for (const line of whole_run.slice(0, 4)) page.type(line);
    world.pass(500);
    world.server = "503";
    for (const line of whole_run.slice(4, 8)) {
      page.type(line);
      world.pass(500);
    }
    world.server = "ok";
    for (const line of whole_run.slice(8)) page.type(line);
    world.pass(retried_ms);
    check_completed(world);
  }],
  // Found by the search on the Moodle model: after a start over sent by lost beacons, the
  // next launch's numbers left a gap the player refuses.
  ["a start over and a whole run lost to beacons: the next launch numbers from what the platform holds", "moodle", (world) => {
    world.server = "reset";
    world.beacons_lost = true;
    world.current.page.type("1");
    world.current.page.start_over();
    world.current.page.type(whole_run.join(" "));
    leave(world, world.current);
    world.server = "ok";
    reopened_completes(world);
  }],
  // Found by the search: the device's copy of an earlier attempt, once the app had closed the
  // tab's, was taken for the new attempt's.
  ["a new attempt in the app after a closed one does not take the device's copy", "local", (world) => {
    world.current.page.type("1");
    leave(world, world.current);
    world.new_attempt();
    launch(world, world.current);
    leave(world, world.current);
    assert.equal(launch(world, world.current).restored, null);
  }],
  // Found by the search: a start over whose lines the player answered "true" for and lost
  // lost to the older lines the platform held.
  ["lines after a start over that never arrived win over the older lines on the platform", "moodle", (world) => {
    world.current.page.type("1");
    world.pass(500);
    world.server = "reset";
    world.beacons_lost = true;
    world.current.page.start_over();
    world.current.page.type("7 1");
    world.pass(500);
    leave(world, world.current);
    world.server = "ok";
    assert.deepEqual(launch(world, world.current).restored?.lines, ["7 1"]);
  }],
  ["the device's copies older than 30 days go at a launch, whoever they belong to", "moodle", (world) => {
    world.clock = Date.UTC(2026, 11, 13); // a date, not the world's small start
    const days = (n) => world.clock - n * 24 * 3600 * 1000;
    world.device.set("c2_obliczenia.scorm:another student", JSON.stringify({ c2: 1, tab: {}, at: days(31) }));
    world.device.set("c2_obliczenia.scorm:a damaged copy", "{");
    world.device.set("c2_obliczenia.scorm:a recent one", JSON.stringify({ c2: 1, tab: {}, at: days(29) }));
    world.device.set("another page's key", "{");
    leave(world, world.current);
    launch(world, world.current);
    const kept = [...world.device.keys()].filter((key) => !key.includes("learner"));
    assert.deepEqual(kept, ["c2_obliczenia.scorm:a recent one", "another page's key"]);
  }],
  // Moodle 4.5 opens a finished attempt for review, where nothing more is saved: a finished
  // status short of the truth is there for good.
  ["stuck at 99.99: every request carrying the completion fails, the student leaves and comes back", "moodle", (world) => {
    const page = world.current.page;
    at_brawo(world, page, "503 for the completion");
    world.pass(long_ms);
    assert.equal(page.notice, "result_not_taken");
    leave(world, world.current);
    world.server = "ok";
    reopened_completes(world);
  }],
  ["one 503 and then two reset connections at BRAWO!", "moodle", (world) => {
    const page = world.current.page;
    page.type(whole_run.slice(0, 7).join(" "));
    world.pass(500);
    world.next_requests = ["503", "reset", "reset", "reset, beacon lost", "reset, beacon lost"];
    page.type(whole_run.slice(7).join(" "));
    world.pass(2 * long_ms);
    assert.equal(page.notice, "result_sent_check");
    check_completed(world);
  }],
  ["a request lost midway: the 4th and 5th answers reset, their beacon lost, the rest well", "moodle", (world) => {
    const page = world.current.page;
    page.type("1 1 1");
    world.pass(500);
    world.next_requests = ["reset, beacon lost"];
    page.type("1 1");
    world.pass(500);
    page.type(whole_run.slice(5).join(" "));
    world.pass(long_ms);
    check_completed(world);
  }],
  ["the network gone for three entries midway before the browser says so", "moodle", (world) => {
    const page = world.current.page;
    for (const line of whole_run.slice(0, 5)) page.type(line);
    world.pass(500);
    world.lose_network_unseen();
    for (const line of whole_run.slice(5, 8)) page.type(line);
    world.set_online(true);
    for (const line of whole_run.slice(8)) page.type(line);
    world.pass(long_ms);
    check_completed(world);
  }],
  ["a finished attempt opened again is a review that says the result is saved", "moodle", (world) => {
    world.current.page.type(whole_run.join(" "));
    world.pass(500);
    leave(world, world.current);
    const review = launch(world, world.current);
    assert.equal(review.launch.mode, "review");
    assert.equal(review.notice, "result_saved");
    assert.equal(world.device.size, 0, "the device's copy goes");
  }],
  // "Force new attempt: Always": every launch opens a new attempt.
  ["Force new attempt always: a reset at BRAWO!, commit and beacon lost, the run carried into the next", "moodle", (world) => {
    world.force_new = "always";
    const page = world.current.page;
    at_brawo(world, page, "reset", true);
    world.pass(retried_ms);
    leave(world, world.current);
    world.server = "ok";
    const next = launch(world, world.current);
    assert.equal(world.attempts.length, 2, "a new attempt");
    assert.equal(next.notice, "carried");
    world.pass(500);
    check_completed(world);
    assert.equal(next.notice, "carried", "said once, and it stays");
  }],
  // Found by the search: a second tab opens a new attempt while the first, offline unawares,
  // still records the finished run; the second only watches it, and once that tab has gone,
  // launched again, it carries the run and says so.
  ["Force new attempt always: a second tab on a run in doubt watches, then carries it", "moodle", (world) => {
    world.lose_network_unseen();
    world.force_new = "always";
    world.current.page.type(whole_run.join(" "));
    world.pass(20);
    const first = world.current;
    world.current = world.open_tab();
    const watching = launch(world, world.current);
    assert.deepEqual([world.attempts.length, watching.notice, watching.completed], [2, "other_tab", true]);
    world.set_online(true);
    world.pass(long_ms);
    leave(world, first);
    leave(world, world.current);
    const again = launch(world, world.current);
    assert.deepEqual([world.attempts.length, again.notice], [2, "carried"]);
    world.pass(500);
    check_completed(world, world.attempts[0]);
    check_completed(world);
  }],
  // Found by the search once the end of a history opened the newest attempt too.
  ["offline unawares at BRAWO!, left, and the attempt reset: the next launch carries the run", "strict", (world) => {
    world.lose_network_unseen();
    world.current.page.type(whole_run.join(" "));
    world.pass(20);
    leave(world, world.current);
    world.new_attempt();
    world.set_online(true);
    assert.equal(launch(world, world.current).notice, "carried");
    world.pass(500);
    check_completed(world);
  }],
  ["Force new attempt always: a clean run is not carried, the student starts afresh", "moodle", (world) => {
    world.force_new = "always";
    world.current.page.type(whole_run.join(" "));
    world.pass(500);
    leave(world, world.current);
    const next = launch(world, world.current);
    assert.equal(next.restored, null);
    assert.equal(next.notice, null);
    assert.equal(world.attempts[0].cmi["cmi.core.lesson_status"], "completed");
  }],
  // Both storages throw, as when cookies are blocked: nothing is kept in this browser.
  ["no storage: nothing is said to be kept, and leaving is said to lose what waits", "moodle", (world) => {
    leave(world, world.current);
    world.storage_blocked = true;
    const page = launch(world, world.current);
    at_brawo(world, page, "503");
    assert.equal(page.notice, "unkept");
    world.server = "ok";
    world.pass(long_ms);
    assert.equal(page.notice, "result_sent", "no promise of a later launch that has nothing to send");
    check_completed(world);
  }],
  ["a clean run on a healthy platform: the result was sent, and no advice to open it again", "moodle", (world) => {
    world.current.page.type(whole_run.join(" "));
    world.pass(500);
    assert.equal(world.current.page.notice, "result_sent");
  }],
  // Found by the search once the record was checked after every request: Moodle's player
  // completes at its finish an attempt that its old launch state (Back) says is not attempted.
  ["Back to the first launch's page, and leave: the old page does not finish it into completed", "moodle", (world) => {
    leave(world, world.current);
    launch(world, world.current, { navigation: "back_forward" });
    leave(world, world.current);
    assert.equal(status(world), "incomplete");
  }],
  // Found by the search: the launch's "incomplete", lost to a failed request, was never sent
  // again past the player's tracking.
  ["a new attempt's first request answered 503: it is still marked incomplete", "moodle", (world) => {
    leave(world, world.current);
    world.force_new = "always";
    world.next_requests = ["503"];
    launch(world, world.current);
    world.pass(retried_ms);
    assert.equal(status(world), "incomplete");
  }],
  ["leaving while answers wait for a slow platform sends them", "odd", (world) => {
    world.commit_answer = "slow";
    for (const line of ["1", "1", "1", "1", "7"]) world.current.page.type(line);
    leave(world, world.current);
  }],
];

describe("the histories that broke the record", () => {
  for (const [name, kind, story] of cases) {
    test(name, () => {
      const world = new World(kind, scorm);
      quiet(() => {
        launch(world, world.current);
        story(world);
      });
      assert.deepEqual(world.violations, []);
    });
  }
});

// Found by the search: on a reset connection whose beacons arrive, the platform holds the
// finished run, which the page could not see; the page Back shows sent it again, its commit
// failed, and the detour past the player's tracking took the record to "incomplete" and 0;
// the answers renumbered after all the tab gave were refused there, the completion was
// withheld, and with "Force new attempt: Always" that record stayed back. From a page Back
// shows, no such detour goes.
describe("a history that broke the record, to its end", () => {
  test("a reset at BRAWO!, Back, Force new attempt: Always: the first record stays completed", () => {
    const world = new World("moodle", scorm);
    quiet(() => {
      launch(world, world.current);
      world.server = "reset";
      world.current.page.type(whole_run.join(" "));
      world.pass(20);
      leave(world, world.current);
      launch(world, world.current, { navigation: "back_forward" });
      world.force_new = "always";
      settle(world);
    });
    assert.deepEqual(world.violations, []);
  });
});
