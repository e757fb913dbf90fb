// The class view's reading of Moodle's downloads: each form of the report into the same
// attempts, against what Moodle stored (classview/truth.json), and the complaints about
// what is no such report.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, test } from "node:test";
import * as fflate from "fflate";
import Papa from "papaparse";
import { read_sheet, SheetError } from "../../web/classview/sheet.js";
import { read_report, ReportError } from "../../web/classview/report.js";
import { minutes_between, report_minutes } from "../../web/classview/dates.js";
import { fixture, fixtures, libraries, quantity_ids, report_of, truth } from "./classview_fixtures.mjs";

// What Moodle stored for each attempt, by the student's name and the attempt's number.
const stored = new Map(truth.students.flatMap((student) =>
  student.attempts.map((attempt) => [`${student.fullname} ${attempt.attempt}`, { student, attempt }])));

const forms = [
  { file: "interactions-all.txt", form: "text", ids: true },
  { file: "interactions-all.xlsx", form: "xlsx", ids: true },
  { file: "interactions-all.ods", form: "ods", ids: true },
  { file: "interactions-default.txt", form: "text", ids: false },
  { file: "interactions-default.xlsx", form: "xlsx", ids: false },
];

// An .xlsx keeps numbers as numbers: 283.3410 comes back as 283.341.
const same_number = (a, b) => a === b || (Number(a) === Number(b) && /^-?[\d.]+$/.test(a));

describe("every form of the report reads into the attempts Moodle stored", () => {
  for (const { file, form, ids } of forms) {
    test(file, () => {
      assert.equal(read_sheet(fixture(file), libraries).form, form);
      const report = report_of(file);
      assert.deepEqual(report.columns, { has_ids: ids, has_results: ids, has_right: ids });
      assert.deepEqual(report.attempts.map((a) => `${a.student} ${a.attempt}`).sort(), [...stored.keys()].sort());
      for (const attempt of report.attempts) {
        const { student, attempt: truth_attempt } = stored.get(`${attempt.student} ${attempt.attempt}`);
        const where = `${attempt.student}, attempt ${attempt.attempt}`;
        const want = truth_attempt.moodle.interactions.filter((i) => i.student_response !== "");
        assert.deepEqual(attempt.interactions.map((i) => i.n), want.map((i) => i.n), `${where}: the interactions' numbers`);
        attempt.interactions.forEach((got, i) => {
          assert.ok(same_number(got.response, want[i].student_response), `${where}, n ${got.n}: response ${got.response}, Moodle has ${want[i].student_response}`);
          assert.equal(got.id, ids ? want[i].id : "", `${where}, n ${got.n}: id`);
          assert.equal(got.result, ids ? want[i].result : "", `${where}, n ${got.n}: result`);
        });
        assert.equal(attempt.score, truth_attempt.download.score, `${where}: score`);
        assert.equal(attempt.identity.split("\u0001")[1], student.email, `${where}: identity`);
        assert.equal(attempt.line, truth_attempt.download.line, `${where}: line`);
      }
      assert.deepEqual(report.absent.map((a) => a.student), ["Krzysztof Bączkowski"]);
    });
  }
});

test("an attempt's time runs from its start to its last access, in any form", () => {
  const minutes = (file) => Object.fromEntries(report_of(file).attempts.map((a) => [`${a.student} ${a.attempt}`, a.minutes]));
  const from_text = minutes("interactions-all.txt");
  assert.equal(from_text["Bartłomiej Kędzierski 1"], 8, "left midway and came back later");
  assert.equal(from_text["Zofia Wąsowicz 1"], 1);
  assert.deepEqual(minutes("interactions-all.xlsx"), from_text);
  assert.deepEqual(minutes("interactions-all.ods"), from_text);
});

describe("dates in the site's language and format", () => {
  /** @type {[string, string, number][]} */
  const cases = [
    ["Sunday, 13 December 2026, 7:17 PM", "Sunday, 13 December 2026, 7:24 PM", 7],
    ["13 December 2026, 11:59 PM", "14 December 2026, 12:01 AM", 2],
    ["13 December 2026, 11:59 AM", "13 December 2026, 12:01 PM", 2],
    ["niedziela, 13 grudnia 2026, 19:17", "niedziela, 13 grudnia 2026, 20:02", 45],
    ["31 stycznia 2026, 23:50", "1 lutego 2026, 00:10", 20],
    ["30 pa\u017adziernika 2026, 08:00", "30 pa\u017adziernik 2026, 08:30", 30],
    ["December 13, 2026, 7:17 PM", "December 13, 2026, 7:18 PM", 1],
    ["13.12.2026 19:17", "2026-12-13 19:20", 3],
  ];
  for (const [start, end, minutes] of cases) {
    test(`${start} to ${end}`, () => assert.equal(minutes_between(start, end), minutes));
  }
  const english = ["January", "February", "March", "April", "May", "June", "July", "August", "September", "October", "November", "December"];
  const polish = ["stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia", "wrze\u015bnia", "pa\u017adziernika", "listopada", "grudnia"];
  test("every month's name, English and Polish, at its place in the year", () => {
    const minutes = (month, hour) => new Date(2026, month, 15, hour, 5).getTime() / 60000;
    assert.deepEqual(english.map((name) => report_minutes(`15 ${name} 2026, 10:05 AM`)), english.map((_, m) => minutes(m, 10)));
    assert.deepEqual(english.map((name) => report_minutes(`${name} 15, 2026, 10:05 PM`)), english.map((_, m) => minutes(m, 22)));
    assert.deepEqual(polish.map((name) => report_minutes(`15 ${name} 2026, 10:05`)), polish.map((_, m) => minutes(m, 10)));
  });
  /** @type {[string, string][]} */
  const same_minute = [
    ["13.12.2026 19:17:45", "13.12.2026 19:17"],
    ["2026-12-13 19:17:05", "13.12.2026 19:17"],
    ["13  December  2026,  7:17 PM", "13 December 2026, 7:17 PM"],
    ["December  13  2026, 7:17 PM", "13 December 2026, 7:17 PM"],
    ["13/12/2026 19:17", "13.12.2026 19:17"],
  ];
  for (const [text, plain] of same_minute) {
    test(`${JSON.stringify(text)} is ${plain}`, () => assert.equal(report_minutes(text), report_minutes(plain)));
  }
  const not_understood = ["-", "", "13 Smarch 2026, 7:17 PM", "13 December 2026", "13 December 2026, 13:10 PM",
    "13.12.2026 24:00", "13.12.2026 19:60", "32.12.2026 19:17", "0.12.2026 19:17", "13.13.2026 19:17", "13.0.2026 19:17", "2026-12-00 19:17", "13.12.2026 19:17x"];
  for (const text of not_understood) {
    test(`not understood: ${JSON.stringify(text)}`, () => assert.equal(report_minutes(text), null));
  }
  for (const [start, end] of [["-", "13.12.2026 19:17"], ["13.12.2026 19:17", ""]]) {
    test(`no time from ${JSON.stringify(start)} to ${JSON.stringify(end)}`, () => assert.equal(minutes_between(start, end), null));
  }
});

describe("a time across a change of the clocks, in the teacher's zone (here Warsaw's)", () => {
  const zone_before = process.env.TZ;
  before(() => (process.env.TZ = "Europe/Warsaw"));
  after(() => (zone_before === undefined ? delete process.env.TZ : (process.env.TZ = zone_before)));
  /** @type {[string, string, number][]} */
  const cases = [
    ["29 March 2026, 1:50 AM", "29 March 2026, 3:10 AM", 20],
    ["29.03.2026 01:50", "29.03.2026 03:10", 20],
    ["25 pa\u017adziernika 2026, 01:50", "25 pa\u017adziernika 2026, 03:10", 140],
    ["28 March 2026, 11:00 PM", "29 March 2026, 11:00 PM", 23 * 60],
  ];
  for (const [start, end, minutes] of cases) {
    test(`${start} to ${end}`, () => assert.equal(minutes_between(start, end), minutes));
  }
});

describe("what is no Interactions report of this package gets its complaint", () => {
  const encoder = new TextEncoder();
  const header = ["Name", "Email address", "Attempt", "Started on", "Last accessed on", "Score", "Package"];
  /** @type {{about: string, text: string, kind: typeof SheetError | typeof ReportError, key: string}[]} */
  const text_cases = [
    { about: "the Basic report", text: readFileSync(new URL("basic.txt", fixtures), "utf8"), kind: ReportError, key: "basic_report" },
    { about: "a quiz's grades", text: "Surname,First name,Email,Grade\nKowalski,Jan,j@example.com,5\n", kind: ReportError, key: "not_interactions" },
    { about: "another activity's report", text: [[...header, "Question 0", "Response 0"], ["Jan Kowalski", "j@example.com", "1", "-", "-", "100", "100", "q1", "true"]].map((r) => r.join("\t")).join("\n"), kind: ReportError, key: "other_activity" },
    { about: "an empty report", text: [...header, "Response 0"].join("\t") + "\n", kind: ReportError, key: "empty" },
    { about: "an empty file", text: "", kind: SheetError, key: "empty" },
    { about: "a single column of text", text: "hello\nworld\n", kind: SheetError, key: "not_a_table" },
  ];
  for (const { about, text, kind, key } of text_cases) {
    test(about, () => {
      assert.throws(() => read_report(read_sheet(encoder.encode(text), libraries).rows, "file", quantity_ids),
        (error) => error instanceof kind && error.key === key);
    });
  }
  test("a damaged .xlsx", () => {
    const bytes = fixture("interactions-all.xlsx").slice(0, 3000);
    assert.throws(() => read_sheet(bytes, libraries), (error) => error instanceof SheetError && error.key === "damaged_archive");
  });
  test("a zip of something else", () => {
    const bytes = fflate.zipSync({ "notes.txt": encoder.encode("hello") });
    assert.throws(() => read_sheet(bytes, libraries), (error) => error instanceof SheetError && error.key === "not_a_table");
  });
  describe("a file too large for a report, or made to unpack or spread into one, is not read", () => {
    const sheet = (rows) => `<worksheet><sheetData>${rows}</sheetData></worksheet>`;
    const ods = (table) => fflate.zipSync({ "content.xml": encoder.encode(`<table:table>${table}</table:table>`) });
    const declaring = (sizes) => {
      // Each file's unpacked size as its archive declares it, in the local and the central header.
      const files = Object.fromEntries(sizes.map((_, i) => [`xl/worksheets/sheet${i + 1}.xml`, encoder.encode(sheet("<row/>"))]));
      const bytes = fflate.zipSync(files);
      const view = new DataView(bytes.buffer);
      for (const [signature, at] of [[0x04034b50, 22], [0x02014b50, 24]]) {
        let entry = 0;
        for (let i = 0; i + 4 <= bytes.length; ++i) if (view.getUint32(i, true) === signature) view.setUint32(i + at, sizes[entry++], true);
      }
      return bytes;
    };
    const row = `<table:table-row table:number-rows-repeated="1024"><table:table-cell><text:p>x</text:p></table:table-cell></table:table-row>`;
    /** @type {[string, () => Uint8Array][]} */
    const cases = [
      ["a text file over the size", () => new Uint8Array(129 * 2 ** 20).fill(0x41)],
      ["a text report of more rows than a class has", () => encoder.encode("a\tb\n".repeat(10001))],
      ["an .xlsx whose sheet unpacks to 4 GB", () => declaring([0xfffffff0])],
      ["an .xlsx whose two parts unpack to 140 MB", () => declaring([70 * 2 ** 20, 70 * 2 ** 20])],
      ["an .xlsx's row three hundred million", () => fflate.zipSync({ "xl/worksheets/sheet1.xml": encoder.encode(sheet('<row r="1"><c r="A1"><v>1</v></c></row><row r="300000000"><c r="A300000000"><v>1</v></c></row>')) })],
      ["an .xlsx's column ZZZZZZ", () => fflate.zipSync({ "xl/worksheets/sheet1.xml": encoder.encode(sheet('<row r="1"><c r="A1"><v>1</v></c><c r="ZZZZZZ1"><v>1</v></c></row>')) })],
      ["an .ods's cell repeated three hundred million times", () => ods('<table:table-row><table:table-cell table:number-columns-repeated="300000000"><text:p>x</text:p></table:table-cell></table:table-row>')],
      ["an .ods's rows repeated past the limit", () => ods(row.repeat(10))],
    ];
    for (const [about, bytes] of cases) {
      test(about, () => assert.throws(() => read_sheet(bytes(), libraries), (error) => error instanceof SheetError && error.key === "too_large"));
    }
  });
  test("a binary file", () => {
    assert.throws(() => read_sheet(new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0, 0, 1, 2]), libraries), (error) => error instanceof SheetError);
  });
});

test("a report saved again by a spreadsheet, with commas, a BOM and CRLF, reads the same", () => {
  const rows = read_sheet(fixture("interactions-all.txt"), libraries).rows;
  const csv = "\uFEFF" + Papa.unparse(rows, { delimiter: ",", newline: "\r\n" });
  const again = read_report(read_sheet(new TextEncoder().encode(csv), libraries).rows, "again.csv", quantity_ids);
  assert.deepEqual(again.attempts.map(({ source, ...a }) => a), report_of("interactions-all.txt").attempts.map(({ source, ...a }) => a));
});

test("the .xlsx saved again as CSV by a spreadsheet in Polish, semicolons and decimal commas, reads the same", () => {
  const rows = read_sheet(fixture("interactions-all.xlsx"), libraries).rows;
  const polish = rows.map((row) => row.map((cell) => cell.replace(/^(-?\d+)\.(\d+)$/, "$1,$2")));
  assert.ok(polish.flat().includes("283,341"));
  const csv = Papa.unparse(polish, { delimiter: ";", newline: "\r\n" });
  const again = read_report(read_sheet(new TextEncoder().encode(csv), libraries).rows, "pl.csv", quantity_ids);
  assert.deepEqual(again.attempts.map(({ source, ...a }) => a), report_of("interactions-all.xlsx").attempts.map(({ source, ...a }) => a));
});

test("a copy saved by Excel as Unicode text (UTF-16 with its byte order mark) reads the same", () => {
  const text = "\uFEFF" + new TextDecoder().decode(fixture("interactions-all.txt")).replace(/\n/g, "\r\n");
  const little = new Uint8Array(Buffer.from(text, "utf16le"));
  const big = little.map((_, i) => little[i ^ 1]);
  for (const [about, bytes] of /** @type {[string, Uint8Array][]} */ ([["little-endian", little], ["big-endian", big]])) {
    const again = read_report(read_sheet(bytes, libraries).rows, "unicode.txt", quantity_ids);
    assert.deepEqual(again.attempts.map(({ source, ...a }) => a), report_of("interactions-all.txt").attempts.map(({ source, ...a }) => a), about);
  }
});

test("a copy saved by a spreadsheet in the Windows code page reads the same", () => {
  const text = new TextDecoder().decode(fixture("interactions-default.txt"));
  const code_page = new TextDecoder("windows-1250");
  // Each character as its one byte in Windows-1250, found by decoding every byte.
  const byte_of = new Map([...Array(256).keys()].map((byte) => [code_page.decode(new Uint8Array([byte])), byte]));
  const bytes = new Uint8Array([...text].map((char) => {
    const byte = byte_of.get(char);
    assert.ok(byte !== undefined, `${char} has a byte in Windows-1250`);
    return byte;
  }));
  const again = read_report(read_sheet(bytes, libraries).rows, "cp1250.txt", quantity_ids);
  assert.deepEqual(again.attempts.map(({ source, ...a }) => a), report_of("interactions-default.txt").attempts.map(({ source, ...a }) => a));
  assert.ok(again.attempts.some((a) => a.student === "Łucja Żółkiewska"));
});

test("headers in Polish are read by their place and content", () => {
  const rows = read_sheet(fixture("interactions-all.txt"), libraries).rows;
  const polish = { Question: "Pytanie", Response: "Odpowiedź", "Right answer": "Prawidłowa odpowiedź", Result: "Wynik" };
  const header = rows[0].map((text, i) => (i < 7 ? `Kolumna ${String.fromCharCode(65 + i)}` : text.replace(/^(\D+) (\d+)$/, (_, w, n) => `${polish[w]} ${n}`)));
  const again = read_report([header, ...rows.slice(1)], "pl.txt", quantity_ids);
  assert.deepEqual(again.attempts.map(({ source, ...a }) => a), report_of("interactions-all.txt").attempts.map(({ source, ...a }) => a));
  const unknown_words = rows[0].map((text) => text.replace(/^(\D+) (\d+)$/, (_, w, n) => `k${Object.keys(polish).indexOf(w)} ${n}`));
  const by_content = read_report([unknown_words, ...rows.slice(1)], "x.txt", quantity_ids);
  assert.deepEqual(by_content.attempts.map(({ source, ...a }) => a), report_of("interactions-all.txt").attempts.map(({ source, ...a }) => a));
});
