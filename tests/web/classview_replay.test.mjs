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
import { attempt_row, class_rows, csv_columns, csv_safe, csv_text, readings, result_summary, results, typed_number } from "../../web/classview/class_table.js";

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
});

test("an entry Moodle stored twice is typed once, a reading, a right or a wrong result, with ids or without", async () => {
  for (const file of ["interactions-all.txt", "interactions-default.txt"]) {
    const { report } = await class_of(file);
    const attempt = report.attempts.find((a) => a.student === "Zofia Wąsowicz");
    const once = attempt_row(await replay(attempt, report.columns, start));
    // U accepted, Lambda_min right, d wrong: each saved again under the next number.
    for (const twice of [0, 4, 5]) {
      const interactions = attempt.interactions.flatMap((i, index) => (index === twice ? [i, { ...i }] : [i])).map((i, index) => ({ ...i, n: index }));
      const replayed = await replay({ ...attempt, interactions }, report.columns, start);
      const row = attempt_row(replayed);
      const where = `${file}, ${attempt.interactions[twice].response} twice`;
      assert.deepEqual(replayed.steps.map((s) => s.verdict).filter((v) => v === "repeat"), ["repeat"], where);
      assert.deepEqual([row.problem, row.finished, row.tries, row.wrong], [once.problem, once.finished, once.tries, once.wrong], where);
    }
  }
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
    assert.ok(text.startsWith("\uFEFFstudent,attempt,finished,score,U,Theta_d,Theta_alfa,Theta_beta,tries_Lambda_min,tries_d,"));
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
      ["\r=1", "'\r=1"], ["@A1", "'@A1"], ["+ 1", "'+ 1"], ["34", "34"], ["Jan -Kos", "Jan -Kos"]];
    for (const [field, written] of cases) assert.equal(csv_safe(field), written, JSON.stringify(field));
  });
  test("quotes what must be quoted and keeps a formula a name", () => {
    const row = /** @type {any} */ ({ student: '=HYPERLINK("x"), Kowalski', attempt: 1, finished: true, score: "100", readings: { U: "1", Theta_d: "2", Theta_alfa: "3", Theta_beta: "4" }, tries: Object.fromEntries(results.map((q) => [q, 1])), rad: 0, grad: 0, group: "G1", minutes: null });
    assert.equal(csv_text([row]).split("\r\n")[1], `"'=HYPERLINK(""x""), Kowalski",1,yes,100,1,2,3,4,1,1,1,1,1,1,1,1,1,0,0,G1,`);
  });
});
