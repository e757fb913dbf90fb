// The attempts' table's columns: what each cell says and how each column sorts.
import assert from "node:assert/strict";
import { test } from "node:test";
import { class_of } from "./classview_replayed.mjs";
import { columns, sorted_rows } from "../../web/classview/columns.js";
import { csv_columns } from "../../web/classview/class_table.js";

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
