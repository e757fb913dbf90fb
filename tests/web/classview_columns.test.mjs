// The attempts' table's columns: what each cell says and how each column sorts.
import assert from "node:assert/strict";
import { test } from "node:test";
import { class_of } from "./classview_replayed.mjs";
import { columns, sorted_rows } from "../../web/classview/columns.js";
import { csv_columns, csv_text, readings, results } from "../../web/classview/class_table.js";
import { say } from "../../web/classview/words.js";

const { rows } = await class_of("interactions-all.txt");
const surname = (row) => `${row.student.split(" ").at(-1)} ${row.attempt}`;
const column = (key) => columns.find((c) => c.key === key);

test("the table's columns come in the CSV file's order", () => {
  const keys = columns.map((c) => c.key);
  const in_both = csv_columns.filter((name) => keys.includes(name));
  assert.deepEqual(in_both, keys.filter((key) => csv_columns.includes(key)));
  assert.ok(["student", "attempt", "finished", "score", "U", "tries_d", "minutes", "group"].every((key) => keys.includes(key)));
});

test("sorts by a number, both ways, keeping the class's order between equals", () => {
  const by_d = sorted_rows(rows, "tries_d", "descending").map(surname);
  assert.deepEqual(by_d.slice(0, 3), ["Kołodziejczyk 1", "Wąsowicz 1", "Ćwikliński 1"]);
  const ascending = sorted_rows(rows, "tries_d", "ascending").map(surname);
  assert.deepEqual(ascending.slice(-2), ["Wąsowicz 1", "Kołodziejczyk 1"]);
  assert.equal(ascending[0], "Ćwikliński 1");
});

test("sorts unfinished attempts by how far they got, a missing group last", () => {
  assert.equal(surname(sorted_rows(rows, "finished", "ascending")[0]), "Dąbrowska 1");
  const groups = sorted_rows(rows, "group", "ascending").map((row) => row.group);
  assert.deepEqual(groups, [...groups].sort((a, b) => (a === "" ? 1 : b === "" ? -1 : a.localeCompare(b))));
});

test("by student: the class's order, or its reverse", () => {
  assert.deepEqual(sorted_rows(rows, "student", "ascending"), rows);
  assert.deepEqual(sorted_rows(rows, "student", "descending"), [...rows].reverse());
});

test("says the diagnoses by mode and quantity, and where an unfinished attempt stopped", () => {
  const text = (key, name, language = "en") => column(key).text(rows.find((row) => row.student.endsWith(name)), language);
  assert.equal(text("diagnoses", "Wąsowicz"), "RAD d");
  assert.equal(text("diagnoses", "Świątek"), "GRAD Lambda_alfa");
  assert.equal(text("diagnoses", "Ściborska"), "");
  assert.equal(text("finished", "Dąbrowska"), "no (10/13, stopped at E_alfa)");
  assert.equal(text("finished", "Dąbrowska", "pl"), "nie (10/13, przerwano na E_alfa)");
});

test("each column's heading, in both languages, and which are numbers", () => {
  for (const language of ["pl", "en"]) {
    const word = (key) => say(language, key);
    assert.deepEqual(columns.map((c) => c.heading(language)), [word("col_student"), word("col_attempt"), word("col_finished"), word("col_score"),
      ...readings, ...results.map((quantity) => say(language, "col_tries", { quantity })), word("col_diagnoses"), word("col_group"), word("col_minutes")]);
  }
  assert.deepEqual(columns.filter((c) => !c.numeric).map((c) => c.key), ["student", "diagnoses"]);
});

test("each cell says what the CSV file says", () => {
  const lines = csv_text(rows).slice(1).trimEnd().split("\r\n").slice(1).map((line) => line.split(","));
  const shared = columns.filter((c) => c.key !== "finished" && csv_columns.includes(c.key));
  assert.deepEqual(columns.filter((c) => !shared.includes(c)).map((c) => c.key), ["finished", "diagnoses"]);
  for (const [index, row] of rows.entries()) {
    assert.deepEqual(shared.map((c) => c.text(row, "en")), shared.map((c) => lines[index][csv_columns.indexOf(c.key)]), row.student);
  }
});

test("says an attempt's unknown things as such, and every diagnosis", () => {
  const [row] = rows;
  const odd = { ...row, finished: false, progress: 0, asked_last: "", minutes: null,
    wrong: [{ quantity: "d", entry: "1", diagnosis: "rad" }, { quantity: "Z", entry: "2", diagnosis: "" }, { quantity: "E_alfa", entry: "3", diagnosis: "grad" }] };
  assert.deepEqual(["finished", "minutes", "diagnoses", "finished"].map((key, i) => column(key).text(odd, i < 3 ? "en" : "pl")),
    ["no (0/13, stopped at ?)", "", "RAD d, GRAD E_alfa", "nie (0/13, przerwano na ?)"]);
  assert.equal(column("finished").text(rows.find((r) => r.finished), "en"), "yes");
});

// What each column sorts by, found apart from the column.
const sort_values = {
  attempt: (row) => row.attempt,
  finished: (row) => (row.finished ? 100 : row.progress),
  score: (row) => Number(row.score),
  ...Object.fromEntries(readings.map((q) => [q, (row) => Number(row.readings[q])])),
  ...Object.fromEntries(results.map((q) => [`tries_${q}`, (row) => row.tries[q]])),
  diagnoses: (row) => row.rad + row.grad,
  group: (row) => (row.group === "" ? Infinity : Number(row.group.slice(1))),
  minutes: (row) => row.minutes,
};
for (const [key, value] of Object.entries(sort_values)) {
  test(`sorts by ${key}, both ways, the class's order kept between equals`, () => {
    // Enough rows that the sort merges runs, and rows equal in every column.
    const many = Array.from({ length: 8 }, () => rows.map((row) => ({ ...row }))).flat();
    const place = new Map(many.map((row, index) => [row, index]));
    for (const direction of /** @type {const} */ (["ascending", "descending"])) {
      const sorted = sorted_rows(many, key, direction);
      const sign = direction === "ascending" ? 1 : -1;
      for (let i = 1; i < sorted.length; ++i) {
        const [a, b] = [sorted[i - 1], sorted[i]];
        const order = sign * (value(b) - value(a)) || place.get(b) - place.get(a);
        assert.ok(order > 0, `${direction} at ${i}: ${value(a)} (${surname(a)}, row ${place.get(a)}) then ${value(b)} (${surname(b)}, row ${place.get(b)})`);
      }
    }
  });
}

test("a score, a reading or a time not known sorts below every number", () => {
  const unknown = { ...rows[0], score: "-", readings: { ...rows[0].readings, U: "x" }, minutes: null };
  for (const key of ["score", "U", "minutes"]) {
    assert.equal(sorted_rows([...rows, unknown], key, "ascending")[0], unknown, key);
    assert.equal(sorted_rows([...rows, unknown], key, "descending").at(-1), unknown, key);
  }
});
