// Each attempt of the sample class typed again into the built program under Node: its
// verdicts, diagnoses, tries and lab groups against what the students typed
// (classview/truth.json), from each form of the download; the class's table, summary
// and CSV file.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { truth } from "./classview_fixtures.mjs";
import { class_of, start } from "./classview_replayed.mjs";
import { replay } from "../../web/classview/replay.js";
import { sorted_rows } from "../../web/classview/columns.js";
import { attempt_row, class_rows, csv_columns, csv_safe, csv_text, readings, result_summary, results, surname_first, typed_number } from "../../web/classview/class_table.js";

const students = new Map(truth.students.map((student) => [student.fullname, student]));
const files = ["interactions-all.txt", "interactions-all.xlsx", "interactions-all.ods", "interactions-default.txt", "interactions-default.xlsx"];

describe("the program's verdicts on each attempt are those the students saw", () => {
  for (const file of files) {
    test(file, async () => {
      const { replayed, rows } = await class_of(file);
      for (const { attempt, disagreements } of replayed) assert.deepEqual(disagreements, [], `${attempt.student}: the report's ids and results agree`);
      for (const row of rows) {
        const student = students.get(row.student);
        const want = student.attempts.find((a) => a.attempt === row.attempt);
        const where = `${file}: ${row.student}, attempt ${row.attempt}`;
        assert.equal(row.finished, want.finished, `${where}: finished`);
        assert.equal(row.problem, "", `${where}: every entry replayed`);
        for (const quantity of results) {
          assert.equal(row.tries[quantity], want.per_quantity[quantity].tries, `${where}: tries for ${quantity}`);
          assert.equal(row.first_try[quantity], want.per_quantity[quantity].first_try, `${where}: ${quantity} right at the first try`);
        }
        const wrong = want.entries.filter((e) => e.verdict === "wrong").map((e) => `${e.quantity} ${e.diagnosis === "other" ? "" : e.diagnosis}`);
        assert.deepEqual(row.wrong.map((w) => `${w.quantity} ${w.diagnosis}`), wrong, `${where}: the wrong answers and their diagnoses`);
        for (const quantity of readings) {
          const accepted = want.per_quantity[quantity].accepted;
          assert.equal(Number(row.readings[quantity]), Number(accepted), `${where}: ${quantity}`);
        }
        assert.equal(row.progress, Object.values(want.per_quantity).filter((q) => q.accepted !== null).length, `${where}: how far it got`);
      }
    });
  }
});

test("the lab groups are the students who share their four readings", async () => {
  const { rows } = await class_of("interactions-all.txt");
  const groups = new Map();
  for (const row of rows.filter((r) => r.group !== "")) groups.set(row.group, [...(groups.get(row.group) ?? []), students.get(row.student).username]);
  const want = truth.lab_groups.map((g) => g.members.sort().join(" ")).sort();
  assert.deepEqual([...groups.values()].map((m) => m.sort().join(" ")).sort(), want);
  assert.equal(rows.find((r) => r.student === "Jędrzej Łukasiewicz").group, "", "a student alone with his readings is in no group, over two attempts too");
});

test("an entry with a unit after its number is that number: in its lab group, sorted and drawn by it", async () => {
  const { report } = await class_of("interactions-default.txt");
  // The program reads the leading number and drops the rest of the line.
  const typed = { "Michał Świątek": ["32 kV", "3.92°"], "Agnieszka Ściborska": ["32", "3.92"], "Łucja Żółkiewska": ["35kV", "3.62"] };
  const rows = [];
  for (const attempt of report.attempts) {
    const [u, theta_d] = typed[attempt.student] ?? [];
    const interactions = u === undefined ? attempt.interactions : attempt.interactions.map((i) => (i.n === 0 ? { ...i, response: u } : i.n === 1 ? { ...i, response: theta_d } : i));
    rows.push(attempt_row(await replay({ ...attempt, interactions }, report.columns, start)));
  }
  const by_name = new Map(class_rows(rows).map((row) => [row.student, row]));
  assert.equal(by_name.get("Michał Świątek").readings.U, "32 kV", "the program took it");
  const group = (name) => by_name.get(name).group;
  assert.ok(group("Michał Świątek") !== "" && group("Michał Świątek") === group("Agnieszka Ściborska"), "32 kV is 32");
  assert.ok(group("Łucja Żółkiewska") !== "" && group("Łucja Żółkiewska") === group("Zofia Wąsowicz"), "35kV is 35");
  const by_u = sorted_rows([...by_name.values()], "U", "ascending").map((row) => typed_number(row.readings.U));
  assert.deepEqual(by_u, [...by_u].sort((a, b) => a - b));
  assert.deepEqual(["32 kV", "35kV", "+3.5e1 x", "-0.5", ".5", "kV 32", ""].map(typed_number), [32, 35, 35, -0.5, 0.5, NaN, NaN]);
  assert.deepEqual(["  35", ".55", "1e-3", "2.5e10 pm", "7.E2", "3e", "3e+"].map(typed_number), [35, 0.55, 0.001, 2.5e10, 700, 3, 3]);
});

test("an entry Moodle stored twice or more is typed once, a reading, a right or a wrong result, with ids or without", async () => {
  for (const file of ["interactions-all.txt", "interactions-default.txt"]) {
    const { report } = await class_of(file);
    const attempt = report.attempts.find((a) => a.student === "Zofia Wąsowicz");
    const once = attempt_row(await replay(attempt, report.columns, start));
    // U accepted, Lambda_min right, d wrong: each saved again under the next number.
    for (const [twice, copies] of [[0, 2], [4, 2], [5, 2], [5, 3]]) {
      const interactions = attempt.interactions.flatMap((i, index) => (index === twice ? Array.from({ length: copies }, () => ({ ...i })) : [i])).map((i, index) => ({ ...i, n: index }));
      const replayed = await replay({ ...attempt, interactions }, report.columns, start);
      const row = attempt_row(replayed);
      const where = `${file}, ${attempt.interactions[twice].response} ${copies} times`;
      assert.deepEqual(replayed.steps.map((s) => s.verdict).filter((v) => v === "repeat"), Array(copies - 1).fill("repeat"), where);
      assert.deepEqual([row.problem, row.finished, row.tries, row.wrong], [once.problem, once.finished, once.tries, once.wrong], where);
    }
  }
});

test("the same number typed again for the next question, under its id, is no copy", async () => {
  const { report } = await class_of("interactions-all.txt");
  const attempt = report.attempts.find((a) => a.student === "Zofia Wąsowicz");
  const once = attempt_row(await replay(attempt, report.columns, start));
  // Lambda_min right at 35.4286, then the same typed for d.
  const again = attempt.interactions.flatMap((i) => (i.n === 4 ? [i, { ...i, id: "d", right: "", result: "wrong" }] : [i])).map((i, n) => ({ ...i, n }));
  const replayed = await replay({ ...attempt, interactions: again }, report.columns, start);
  const row = attempt_row(replayed);
  assert.deepEqual(replayed.disagreements, []);
  assert.deepEqual([row.tries.d, row.wrong[0].entry, row.finished], [once.tries.d + 1, "35.4286", true]);
});

test("an entry the program reads in several pieces is one entry; an unreadable one typed twice, twice", async () => {
  const { report } = await class_of("interactions-default.txt");
  const attempt = report.attempts.find((a) => a.student === "Zofia Wąsowicz");
  const once = attempt_row(await replay(attempt, report.columns, start));
  const long = attempt.interactions.map((i) => (i.n === 0 ? { ...i, response: `${i.response} ${"kV".repeat(5000)}` } : i));
  const row = attempt_row(await replay({ ...attempt, interactions: long }, report.columns, start));
  assert.deepEqual([row.problem, row.finished, row.tries, row.wrong], [once.problem, once.finished, once.tries, once.wrong], "10,000 characters after U");
  // Without ids, what the program refused is no copy of anything: the student typed it again.
  const twice = attempt.interactions.flatMap((i) => (i.n === 1 ? [{ ...i, response: "3,62" }, { ...i, response: "3,62" }, i] : [i])).map((i, n) => ({ ...i, n }));
  const replayed = await replay({ ...attempt, interactions: twice }, report.columns, start);
  assert.deepEqual(replayed.steps.slice(0, 4).map((s) => s.verdict), ["accepted", "refused", "refused", "accepted"]);
  assert.deepEqual([attempt_row(replayed).problem, attempt_row(replayed).tries], ["1: 3,62", once.tries]);
});

test("the rows are in Polish order by surname, the best attempt marked once per student", async () => {
  const { rows } = await class_of("interactions-default.txt");
  assert.deepEqual(rows.map((r) => `${r.student.split(" ").at(-1)} ${r.attempt}${r.best ? "*" : ""}`), [
    "Ćwikliński 1*", "Dąbrowska 1*", "Grzegórzewski 1*", "Kędzierski 1*", "Kołodziejczyk 1*",
    "Łukasiewicz 1*", "Łukasiewicz 2", "Pietrzyk-Żak 1*", "Ściborska 1*", "Świątek 1*", "Wąsowicz 1*", "Żółkiewska 1*",
  ]);
});

test("an unfinished attempt shows where it stopped, and the best of two is the finished one", async () => {
  const { report } = await class_of("interactions-all.txt");
  const stopped = report.attempts.find((a) => a.student === "Małgorzata Dąbrowska");
  const cut = { ...stopped, identity: stopped.identity, attempt: 2, score: "0", interactions: stopped.interactions.slice(0, 5) };
  const rows = class_rows([
    attempt_row(await replay(cut, report.columns, start)),
    attempt_row(await replay({ ...stopped, interactions: [...stopped.interactions, { n: 99, id: "E_alfa", response: "17406.4", right: "", result: "correct" }, { n: 100, id: "E_beta", response: "19699.1", right: "", result: "correct" }, { n: 101, id: "Z", response: "42", right: "", result: "correct" }], score: "100" }, report.columns, start)),
  ]);
  assert.deepEqual(rows.map((r) => [r.attempt, r.finished, r.progress, r.asked_last, r.best]), [[1, true, 13, "", true], [2, false, 5, "d", false]]);
});

/**
 * An attempt as replayed, made by hand: its entries as [quantity, verdict, response, diagnosis].
 * @param {{student?: string, identity?: string, attempt?: number, score?: string, completed?: boolean, asked_last?: string}} attempt
 * @param {[string, string, string, string?][]} entries
 */
const made = ({ student = "Jan Kowalski", identity = student, attempt = 1, score = "100", completed = true, asked_last = "" }, entries) =>
  /** @type {any} */ ({
    attempt: { student, identity, attempt, score, minutes: 20, source: "made.txt", line: 2 },
    steps: entries.map(([quantity, verdict, response, diagnosis = ""], n) => ({ interaction: { n, id: "", response, right: "", result: "" }, quantity, verdict, diagnosis, expected: "" })),
    completed, asked_last, disagreements: [],
  });
/** The four readings accepted, as typed. */
const read = (u = "34", theta_d = "3.66", theta_alfa = "7.24", theta_beta = "6.40") =>
  /** @type {[string, string, string][]} */ ([["U", "accepted", u], ["Theta_d", "accepted", theta_d], ["Theta_alfa", "accepted", theta_alfa], ["Theta_beta", "accepted", theta_beta]]);
/** The first `count` quantities accepted or right at once: `progress` of 13. */
const reached = (count) => [...read(), ...results.map((q) => /** @type {[string, string, string]} */ ([q, "correct", "1"]))].slice(0, count);

describe("the class's table from attempts made by hand", () => {
  test("a row: tries and first tries per result, the diagnoses, what was accepted, the first entry not taken", () => {
    const row = attempt_row(made({ completed: false, asked_last: "Lambda_alfa" }, [
      ["U", "accepted", "34"], ["Theta_d", "refused", "3,66"], ["Theta_d", "accepted", "3.66"], ["Theta_alfa", "accepted", "7.24"], ["Theta_beta", "accepted", "6.40"],
      ["Lambda_min", "wrong", "36.5", "rad"], ["Lambda_min", "repeat", "36.5"], ["Lambda_min", "wrong", "3.65", "grad"], ["Lambda_min", "correct", "36.46"],
      ["d", "correct", "280.5"], ["Lambda_alfa", "wrong", "7.1", "rad"], ["Lambda_alfa", "wrong", "7.2"],
    ]));
    const never = (value) => Object.fromEntries(results.map((q) => [q, value]));
    assert.deepEqual(row.tries, { ...never(0), Lambda_min: 3, d: 1, Lambda_alfa: 2 }, "only results are tried, a repeat not counted");
    assert.deepEqual(row.first_try, { ...never(null), Lambda_min: false, d: true, Lambda_alfa: false });
    assert.deepEqual([row.rad, row.grad], [2, 1]);
    assert.deepEqual(row.wrong.map((w) => `${w.quantity} ${w.entry} ${w.diagnosis}`), ["Lambda_min 36.5 rad", "Lambda_min 3.65 grad", "Lambda_alfa 7.1 rad", "Lambda_alfa 7.2 "]);
    assert.deepEqual(row.accepted, { U: "34", Theta_d: "3.66", Theta_alfa: "7.24", Theta_beta: "6.40", Lambda_min: "36.46", d: "280.5" }, "a result answered only wrong is not accepted");
    assert.deepEqual([row.progress, row.finished, row.asked_last, row.problem], [6, false, "Lambda_alfa", "1: 3,66"]);
    assert.equal(csv_text([row]).split("\r\n")[1], "Jan Kowalski,1,no,100,34,3.66,7.24,6.40,3,1,2,0,0,0,0,0,0,2,1,,20");
    const early = attempt_row(made({ completed: false, asked_last: "Theta_d" }, [["U", "accepted", "35"]]));
    assert.deepEqual(early.readings, { U: "35", Theta_d: "", Theta_alfa: "", Theta_beta: "" }, "a reading not reached is empty");
  });

  test("the best attempt: the highest score, then a finished one, then the furthest, then the earlier", () => {
    /** @type {[string, {score: string, completed: boolean, progress: number}[], number][]} */
    const cases = [
      ["a higher score later", [{ score: "50", completed: true, progress: 13 }, { score: "100", completed: true, progress: 13 }], 2],
      ["a higher score, unfinished", [{ score: "40", completed: true, progress: 13 }, { score: "60", completed: false, progress: 12 }], 2],
      ["a lower score later", [{ score: "100", completed: true, progress: 13 }, { score: "50", completed: true, progress: 13 }], 1],
      ["the same score, finished later", [{ score: "0", completed: false, progress: 13 }, { score: "0", completed: true, progress: 13 }], 2],
      ["the same score, neither finished, further later", [{ score: "0", completed: false, progress: 4 }, { score: "0", completed: false, progress: 6 }], 2],
      ["a score not known is 0", [{ score: "", completed: false, progress: 6 }, { score: "0", completed: false, progress: 4 }], 1],
      ["all the same", [{ score: "100", completed: true, progress: 13 }, { score: "100", completed: true, progress: 13 }], 1],
    ];
    for (const [name, attempts, best] of cases) {
      const rows = class_rows(attempts.map(({ score, completed, progress }, i) => attempt_row(made({ attempt: i + 1, score, completed }, reached(progress)))));
      assert.deepEqual(rows.filter((r) => r.best).map((r) => r.attempt), [best], name);
    }
  });

  test("lab groups: different students with the same four numbers", () => {
    /** @type {[string, [string, [string, string, string, string] | [string]][], string[]][]} */
    const cases = [
      ["the same numbers, typed alike or not", [["Anna Adamska", ["34", "3.66", "7.24", "6.40"]], ["Jan Bąk", ["34.0 kV", "3.660", "7.24", "6.4"]], ["Ewa Cis", ["35", "3.66", "7.24", "6.40"]]], ["G1", "G1", ""]],
      ["two groups, in the table's order", [["Anna Adamska", ["35", "1", "2", "3"]], ["Jan Bąk", ["34", "1", "2", "3"]], ["Ewa Cis", ["35", "1", "2", "3"]], ["Ola Dąb", ["34", "1", "2", "3"]]], ["G1", "G2", "G1", "G2"]],
      ["nobody shares", [["Anna Adamska", ["34", "1", "2", "3"]], ["Jan Bąk", ["34", "1", "2", "4"]]], ["", ""]],
      ["one student's two attempts", [["Anna Adamska", ["34", "1", "2", "3"]], ["Anna Adamska", ["34", "1", "2", "3"]]], ["", ""]],
      ["both stopped after the same U", [["Anna Adamska", ["34"]], ["Jan Bąk", ["34"]]], ["", ""]],
      ["numbers that only run together alike", [["Anna Adamska", ["34", "5", "7", "6.4"]], ["Jan Bąk", ["3", "45", "7", "6.4"]]], ["", ""]],
    ];
    for (const [name, students, groups] of cases) {
      const rows = class_rows(students.map(([student, typed], i) =>
        attempt_row(made({ student, attempt: i + 1, completed: false }, read(...typed).slice(0, typed.length)))));
      assert.deepEqual(rows.map((r) => r.group), groups, name);
    }
  });

  test("Polish order by surname (Ł after L, Ż last), then the rest of the name and identity, then attempt", () => {
    /** @type {[string, string, number][]} */
    const students = [["Anna Żak", "a", 1], ["Ewa Łoś", "a", 1], ["Jan Lis", "s10", 1], ["Olga Mazur", "a", 1], ["Piotr Źródło", "a", 1], ["Jan Lis", "s9", 2],
      ["Adam Zieliński ", "a", 1], ["Jan Lis", "s9", 1], ["Zofia Adamska", "a", 1], ["Jan Maria Nowak", "a", 1], ["Jan Nowak", "b", 1], ["Ola Luty", "a", 1]];
    const rows = class_rows(students.map(([student, identity, attempt]) => attempt_row(made({ student, identity: `${student} ${identity}`, attempt }, read()))));
    assert.deepEqual(rows.map((r) => `${r.student.trim()} ${r.identity.split(" ").at(-1)} ${r.attempt}`), [
      "Zofia Adamska a 1", "Jan Lis s9 1", "Jan Lis s9 2", "Jan Lis s10 1", "Ola Luty a 1", "Ewa Łoś a 1", "Olga Mazur a 1",
      "Jan Nowak b 1", "Jan Maria Nowak a 1", "Adam Zieliński a 1", "Piotr Źródło a 1", "Anna Żak a 1",
    ]);
    /** @type {[string, string][]} */
    const names = [["Weronika Pietrzyk-Żak", "Pietrzyk-Żak Weronika"], [" Jan  Maria\tNowak ", "Nowak Jan Maria"], ["Nowak", "Nowak"], ["", ""]];
    for (const [name, sorted_as] of names) assert.equal(surname_first(name), sorted_as, JSON.stringify(name));
  });

  test("the median of tries: the middle one, or the mean of the middle two", () => {
    /** @type {[number[], number | null, number | null][]} */
    const cases = [[[], null, null], [[2], 2, 0], [[2, 1], 1.5, 1 / 2], [[3, 1, 2], 2, 1 / 3], [[4, 1, 3, 1], 2, 2 / 4], [[1, 1, 2, 5], 1.5, 2 / 4]];
    for (const [tries, median, first] of cases) {
      const rows = tries.map((count, i) => attempt_row(made({ student: `Student ${i}` }, [
        ...Array.from({ length: count - 1 }, () => /** @type {[string, string, string]} */ (["Z", "wrong", "41"])), ["Z", "correct", "42"]])));
      const z = result_summary(rows).find((s) => s.quantity === "Z");
      assert.deepEqual([z.asked, z.median_tries, z.first_try_share], [tries.length, median, first], `tries ${tries}`);
    }
  });
});

describe("what the report says otherwise than the program is shown, not hidden", () => {
  test("a result the program judges otherwise, an id of another question, another right answer", async () => {
    const { report } = await class_of("interactions-all.txt");
    const attempt = report.attempts.find((a) => a.student === "Zofia Wąsowicz");
    const changed = attempt.interactions.map((i) =>
      i.n === 5 ? { ...i, result: "correct" } : i.n === 6 ? { ...i, id: "Lambda_alfa" } : i.n === 7 ? { ...i, right: "70.81" } : i);
    const { disagreements } = await replay({ ...attempt, interactions: changed }, report.columns, start);
    assert.deepEqual(disagreements, [
      { n: 5, what: "result", report: "correct", program: "wrong" },
      { n: 6, what: "question", report: "Lambda_alfa", program: "d" },
      { n: 7, what: "right", report: "70.81", program: "70.812996" },
    ]);
  });
  test("entries the program cannot take are named, with the attempt", async () => {
    const { report } = await class_of("interactions-default.txt");
    const attempt = report.attempts.find((a) => a.student === "Zofia Wąsowicz");
    const broken = attempt.interactions.map((i) => (i.n === 1 ? { ...i, response: "3,62" } : i));
    const row = attempt_row(await replay({ ...attempt, interactions: broken }, report.columns, start));
    assert.equal(row.problem, "1: 3,62");
    const extra = [...attempt.interactions, { n: 40, id: "", response: "42", right: "", result: "" }];
    assert.deepEqual(attempt_row(await replay({ ...attempt, interactions: extra }, report.columns, start)).problem, "40: 42");
  });
  test("an entry left after the exercise was complete was asked for nothing and judged nothing", async () => {
    const { report } = await class_of("interactions-all.txt");
    const attempt = report.attempts.find((a) => a.student === "Zofia Wąsowicz");
    const extra = [...attempt.interactions, { n: 40, id: "Z", response: "42", right: "42", result: "correct" }];
    const replayed = await replay({ ...attempt, interactions: extra }, report.columns, start);
    assert.deepEqual(replayed.steps.at(-1), { interaction: extra.at(-1), quantity: "", verdict: "unasked", diagnosis: "", expected: "" });
    assert.deepEqual(replayed.disagreements, [{ n: 40, what: "question", report: "Z", program: "" }, { n: 40, what: "result", report: "correct", program: "unasked" }]);
  });
});

describe("the per-result summary", () => {
  test("of the sample class", async () => {
    const { rows } = await class_of("interactions-all.txt");
    const summary = Object.fromEntries(result_summary(rows).map((s) => [s.quantity, s]));
    assert.deepEqual(summary.d, { quantity: "d", asked: 12, first_try_share: 10 / 12, median_tries: 1, rad: 1, grad: 0, other: 2,
      common_wrong: [{ entry: "-38.4787", count: 1 }, { entry: "218.5200", count: 1 }, { entry: "563.0399", count: 1 }] });
    assert.deepEqual([summary.Lambda_alfa.grad, summary.Lambda_beta.rad, summary.Lambda_beta.other], [1, 1, 2]);
    // Małgorzata Dąbrowska stopped at E_alfa: asked for it, with no answer to count.
    assert.deepEqual([summary.E_alfa.asked, summary.E_alfa.first_try_share, summary.Z.asked, summary.Z.first_try_share], [12, 1, 11, 10 / 11]);
  });
  test("counts an attempt asked for a result once its replay reached it, answered or not", async () => {
    const { report } = await class_of("interactions-all.txt");
    const stopped = report.attempts.find((a) => a.student === "Małgorzata Dąbrowska");
    // The readings and Lambda_min accepted, then d asked for and never answered.
    const cut = attempt_row(await replay({ ...stopped, interactions: stopped.interactions.slice(0, 5) }, report.columns, start));
    const summary = Object.fromEntries(result_summary([cut]).map((s) => [s.quantity, s]));
    assert.deepEqual(["Lambda_min", "d", "Lambda_alfa"].map((q) => [q, summary[q].asked, summary[q].first_try_share, summary[q].median_tries]),
      [["Lambda_min", 1, 1, 1], ["d", 1, null, null], ["Lambda_alfa", 0, null, null]]);
  });
  test("the most common wrong answers, most first, at most three, the same number as one", () => {
    const row = (wrong) => /** @type {any} */ ({ first_try: Object.fromEntries(results.map((q) => [q, false])), tries: Object.fromEntries(results.map((q) => [q, wrong.length + 1])), wrong: wrong.map((entry) => ({ quantity: "Z", entry, diagnosis: "" })) });
    const summary = result_summary([row(["41", "43"]), row(["41.0", "40"]), row(["43", "41", "44"]), row(["45 x", "46 x"])]).find((s) => s.quantity === "Z");
    assert.deepEqual(summary.common_wrong, [{ entry: "41", count: 3 }, { entry: "43", count: 2 }, { entry: "40", count: 1 }]);
    assert.equal(summary.median_tries, 3);
    const units = result_summary([row(["41 pm", "41.0pm", "40 pm"])]).find((s) => s.quantity === "Z").common_wrong;
    assert.deepEqual(units, [{ entry: "41 pm", count: 2 }, { entry: "40 pm", count: 1 }], "a wrong answer with a unit counted by its number");
  });
});

describe("the CSV file", () => {
  test("has the columns in order and a row per attempt, as a spreadsheet reads it", async () => {
    const { rows } = await class_of("interactions-all.txt");
    const text = csv_text(rows);
    assert.ok(text.startsWith("\uFEFFstudent,attempt,finished,score,U,Theta_d,Theta_alfa,Theta_beta,tries_Lambda_min,tries_d,tries_Lambda_alfa,"
      + "tries_Lambda_beta,tries_EJ_alfa,tries_EJ_beta,tries_E_alfa,tries_E_beta,tries_Z,rad,grad,group,minutes\r\n"), text.slice(0, 300));
    const lines = text.slice(1).split("\r\n");
    assert.equal(lines[0], csv_columns.join(","));
    assert.equal(lines[0].split(",").at(-1), "minutes");
    assert.deepEqual(lines.slice(1, -1).find((l) => l.startsWith("Joanna")).split(","),
      ["Joanna Kołodziejczyk", "1", "yes", "100", "34.5", "3.66", "7.24", "6.40", "1", "3", "1", "1", "1", "2", "1", "1", "1", "0", "0", "", "0"]);
    assert.deepEqual(lines.slice(1, -1).find((l) => l.startsWith("Małgorzata")).split(",").slice(2, 4), ["no", "0"]);
    assert.equal(lines.length, rows.length + 2, "a header, a line per attempt, a last line end");
  });
  test("writes no field a spreadsheet would take for a formula, and a negative number as a number", async () => {
    // The program takes an entry's leading number and drops the rest of the line.
    const { report } = await class_of("interactions-default.txt");
    const attempt = report.attempts.find((a) => a.student === "Zofia Wąsowicz");
    const typed = attempt.interactions.map((i) => (i.n === 0 ? { ...i, response: "+35+cmd|' /C calc'!A0" } : i.n === 1 ? { ...i, response: "3.62 @SUM(1)" } : i));
    const row = attempt_row(await replay({ ...attempt, interactions: typed, score: "=1+1", student: "@Zofia" }, report.columns, start));
    assert.equal(row.readings.U, "+35+cmd|' /C calc'!A0", "the program took the entry");
    const line = csv_text([{ ...row, minutes: -3 }]).split("\r\n")[1];
    assert.deepEqual(line.split(",").slice(0, 6), ["'@Zofia", "1", "yes", "'=1+1", "'+35+cmd|' /C calc'!A0", "3.62 @SUM(1)"]);
    assert.equal(line.split(",").at(-1), "-3");
    /** @type {[string, string][]} */
    const cases = [["-0.5", "-0.5"], ["+34", "+34"], ["-1e-3", "-1e-3"], ["-", "'-"], ["-1+1", "'-1+1"], ["\t=1", "'\t=1"],
      ["\r=1", "'\r=1"], ["@A1", "'@A1"], ["+ 1", "'+ 1"], ["34", "34"], ["Jan -Kos", "Jan -Kos"], ["-12.5", "-12.5"], ["-.55", "-.55"],
      ["-.", "'-."], ["+1e3", "+1e3"], ["-2.5E+12", "-2.5E+12"], ["-1e", "'-1e"], ["=34", "'=34"]];
    for (const [field, written] of cases) assert.equal(csv_safe(field), written, JSON.stringify(field));
  });
  test("quotes what must be quoted and keeps a formula a name", () => {
    const row = /** @type {any} */ ({ student: '=HYPERLINK("x"), Kowalski', attempt: 1, finished: true, score: "100", readings: { U: "1", Theta_d: "2", Theta_alfa: "3", Theta_beta: "4" }, tries: Object.fromEntries(results.map((q) => [q, 1])), rad: 0, grad: 0, group: "G1", minutes: null });
    assert.equal(csv_text([row]).split("\r\n")[1], `"'=HYPERLINK(""x""), Kowalski",1,yes,100,1,2,3,4,1,1,1,1,1,1,1,1,1,0,0,G1,`);
  });
});
