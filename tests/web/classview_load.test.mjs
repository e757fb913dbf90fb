// The class view's pieces under Node: several files into one class, the spreadsheet forms'
// less common cells, and the page's words in both languages.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import * as fflate from "fflate";
import { root } from "./browser.mjs";
import { fixture, libraries, quantity_ids } from "./classview_fixtures.mjs";
import { start } from "./classview_replayed.mjs";
import { load_class } from "../../web/classview/load.js";
import { read_sheet } from "../../web/classview/sheet.js";
import { languages } from "../../web/languages.js";
import { say, words } from "../../web/classview/words.js";

const encoder = new TextEncoder();

test("several files make one class: each attempt once, the absent apart, each bad file named", async () => {
  const heard = { progress: [], pauses: 0 };
  const header = "Name\tEmail address\tAttempt\tStarted on\tLast accessed on\tScore\tPackage\tResponse 0\n";
  const other_group = header + '"Anna Nowak"\tanowak@example.com\t1\t-\t-\t0\tIncomplete\t34\n"Jan Kos"\tjkos@example.com\t-\t-\t-\t-\t"Not attempted"\t\n';
  const loaded = await load_class([
    { name: "a.txt", bytes: fixture("interactions-all.txt") },
    { name: "b.xlsx", bytes: fixture("interactions-all.xlsx") },
    { name: "broken.xlsx", bytes: fixture("interactions-all.xlsx").slice(0, 2000) },
    { name: "other.txt", bytes: encoder.encode(other_group) },
    { name: "gone.ods", bytes: null },
  ], {
    libraries,
    start,
    quantity_ids,
    progress: (done, total) => heard.progress.push([done, total]),
    pause: async () => void ++heard.pauses,
  });
  assert.equal(loaded.rows.length, 13, "12 attempts found twice, and Anna Nowak's");
  assert.deepEqual(loaded.rows.filter((row) => row.source === "b.xlsx"), [], "an attempt found twice is kept as first found");
  const anna = loaded.rows.find((row) => row.student === "Anna Nowak");
  assert.deepEqual([anna.finished, anna.progress, anna.asked_last], [false, 1, "Theta_d"]);
  assert.deepEqual(loaded.absent.map((a) => a.student), ["Krzysztof Bączkowski", "Jan Kos"]);
  assert.deepEqual(loaded.file_errors, [{ file: "broken.xlsx", key: "damaged_archive" }, { file: "gone.ods", key: "unreadable" }]);
  assert.deepEqual(loaded.files_read, ["a.txt", "b.xlsx", "other.txt"]);
  assert.deepEqual(heard.progress.at(-1), [25, 25], "the progress ends at every attempt replayed");
  assert.equal(loaded.summary.length, 9);
});

test("another activity's report without question ids is named, and the other files go on", async () => {
  const header = "Name\tEmail address\tAttempt\tStarted on\tLast accessed on\tScore\tQuiz\tResponse 0\tResponse 1\n";
  const quiz = header + '"Anna Nowak"\tanowak@example.com\t1\t-\t-\t50\t50\ttrue\tb\n"Jan Kos"\tjkos@example.com\t1\t-\t-\t0\t0\tfalse\t\n"Ewa Bąk"\tebak@example.com\t-\t-\t-\t-\t"Not attempted"\t\t\n';
  const loaded = await load_class([{ name: "quiz.txt", bytes: encoder.encode(quiz) }, { name: "ours.txt", bytes: fixture("interactions-default.txt") }],
    { libraries, start, quantity_ids, progress: () => {}, pause: async () => {} });
  assert.deepEqual(loaded.file_errors, [{ file: "quiz.txt", key: "other_activity" }]);
  assert.deepEqual(loaded.files_read, ["ours.txt"]);
  assert.equal(loaded.rows.length, 12);
  assert.deepEqual(loaded.absent.map((a) => a.student), ["Krzysztof Bączkowski"]);
});

test("pauses once 30 ms have passed since the last, and says how far it got at each", async () => {
  let clock = 0;
  const heard = [];
  // Each look at the clock 15 ms later: 45 ms from one pause to the third attempt after it.
  await load_class([{ name: "a.txt", bytes: fixture("interactions-all.txt") }], {
    libraries, start, quantity_ids, now: () => (clock += 15),
    progress: (done, total) => heard.push(`${done}/${total}`),
    pause: async () => void heard.push("pause"),
  });
  assert.deepEqual(heard, ["pause", "3/12", "pause", "6/12", "pause", "9/12", "pause", "12/12", "pause", "12/12"], "a pause after reading, then one every three attempts");
});

test("an error of the page's own is not taken for a bad file", async () => {
  const broken = { ...libraries, papa: { ...libraries.papa, parse: () => { throw new TypeError("broken"); } } };
  await assert.rejects(load_class([{ name: "a.txt", bytes: fixture("interactions-default.txt") }],
    { libraries: /** @type {any} */ (broken), start, quantity_ids, progress: () => {}, pause: async () => {} }), TypeError);
});

describe("another activity's report is one none of whose attempts' entries the program takes", () => {
  const header = "Name\tEmail address\tAttempt\tStarted on\tLast accessed on\tScore\tPackage\tResponse 0\tResponse 1\n";
  const attempt = (name, ...responses) => `"${name}"\t${name.replace(" ", "")}@example.com\t1\t-\t-\t0\tIncomplete\t${responses.join("\t")}\n`;
  /** @type {[string, string, string[]][]} */
  const cases = [
    ["only students who never opened it", '"Jan Kos"\tjkos@example.com\t-\t-\t-\t-\t"Not attempted"\t\t\n', []],
    ["an attempt whose one save failed", attempt("Anna Nowak", "", ""), []],
    ["one attempt of another activity, one of ours", attempt("Anna Nowak", "true", "") + attempt("Jan Kos", "34", ""), []],
    ["an attempt with an entry taken, then one not", attempt("Anna Nowak", "34", "b"), []],
    ["attempts all of another activity", attempt("Anna Nowak", "true", "b") + attempt("Jan Kos", "b", ""), ["other_activity"]],
  ];
  for (const [what, lines, errors] of cases) {
    test(what, async () => {
      const loaded = await load_class([{ name: "r.txt", bytes: encoder.encode(header + lines) }],
        { libraries, start, quantity_ids, progress: () => {}, pause: async () => {} });
      assert.deepEqual(loaded.file_errors.map((e) => e.key), errors);
    });
  }
});

test("a student with an attempt in one file and none in another is not absent", async () => {
  const header = "Name\tEmail address\tAttempt\tStarted on\tLast accessed on\tScore\tPackage\tResponse 0\n";
  const files = [
    header + '"Jan Kos"\tjkos@example.com\t1\t-\t-\t0\tIncomplete\t34\n',
    header + '"Jan Kos"\tjkos@example.com\t-\t-\t-\t-\t"Not attempted"\t\n"Ewa Bąk"\tebak@example.com\t-\t-\t-\t-\t"Not attempted"\t\n',
  ];
  const loaded = await load_class(files.map((text, i) => ({ name: `${i}.txt`, bytes: encoder.encode(text) })),
    { libraries, start, quantity_ids, progress: () => {}, pause: async () => {} });
  assert.deepEqual(loaded.absent.map((a) => a.student), ["Ewa Bąk"]);
});

test("an .xlsx's inline and rich-text strings, and cells left out, read as Excel shows them", () => {
  const sheet = `<worksheet><sheetData>
    <row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c><c r="C1" t="s"><v>0</v></c></row>
    <row r="3"><c r="B3" t="inlineStr"><is><r><t>Ko</t></r><r><t xml:space="preserve">wal &amp; ski</t></r></is></c><c r="C3"><v>283.341</v></c></row>
  </sheetData></worksheet>`;
  const bytes = fflate.zipSync({
    "xl/worksheets/sheet1.xml": encoder.encode(sheet),
    "xl/sharedStrings.xml": encoder.encode("<sst><si><t>&#321;&#x105;</t></si></sst>"),
  });
  assert.deepEqual(read_sheet(bytes, libraries), { form: "xlsx", rows: [["Name", "", "Łą"], ["", "Kowal & ski", "283.341"]] });
});

test("a character reference to no character reads as the replacement character, not a failure", () => {
  const sheet = `<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>a&#99999999;b&#x110000;c&#x41;</t></is></c><c r="B1"><v>1</v></c></row></sheetData></worksheet>`;
  const bytes = fflate.zipSync({ "xl/worksheets/sheet1.xml": encoder.encode(sheet) });
  assert.deepEqual(read_sheet(bytes, libraries).rows, [["a\ufffdb\ufffdcA", "1"]]);
});

test("an .ods's repeated cells and rows, and its spaces, read as a spreadsheet shows them", () => {
  const content = `<office:document-content><office:body><office:spreadsheet><table:table table:name="Report">
    <table:table-row><table:table-cell table:number-columns-repeated="2"><text:p>x</text:p></table:table-cell><table:table-cell/><table:table-cell><text:p>a<text:s text:c="3"/>b</text:p></table:table-cell><table:table-cell table:number-columns-repeated="1000"/></table:table-row>
    <table:table-row table:number-rows-repeated="2"><table:table-cell><text:p>y</text:p></table:table-cell></table:table-row>
    <table:table-row table:number-rows-repeated="1048570"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>
  </table:table></office:spreadsheet></office:body></office:document-content>`;
  const bytes = fflate.zipSync({ mimetype: encoder.encode("application/vnd.oasis.opendocument.spreadsheet"), "content.xml": encoder.encode(content) });
  const { form, rows } = read_sheet(bytes, libraries);
  assert.equal(form, "ods");
  assert.deepEqual(rows.map((row) => row.slice(0, 4)), [["x", "x", "", "a   b"], ["y", "", "", ""], ["y", "", "", ""]]);
});

test("the page's words: the same keys in each language, and every word the page names", () => {
  const keys = languages.map((language) => Object.keys(words[language]).sort());
  for (const other of keys.slice(1)) assert.deepEqual(other, keys[0]);
  const html = readFileSync(join(root, "web/c2_grupa.html"), "utf8");
  const named = [...html.matchAll(/data-word(?:-label)?="(\w+)"|\{\{(\w+)\}\}/g)].map((match) => match[1] ?? match[2]);
  assert.deepEqual(named.filter((key) => !keys[0].includes(key)), []);
  for (const key of ["not_a_table", "damaged_archive", "empty", "too_large", "not_interactions", "basic_report", "other_activity"]) {
    assert.ok(keys[0].includes(`file_${key}`), `a sentence for ${key}`);
  }
  assert.equal(say("en", "done", { attempts: 3, students: 2, files: "a.txt" }), "Read 3 attempts of 2 students from: a.txt.");
  assert.equal(say("xx", "yes"), words.pl.yes, "an unknown language speaks Polish");
});
