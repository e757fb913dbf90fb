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
  const tabbed = (/** @type {string[][]} */ rows) => rows.map((row) => row.join("\t")).join("\n") + "\n";
  const polish_basic = (/** @type {string} */ attempt) => tabbed([["Imię i nazwisko", "Adres e-mail", attempt, "Rozpoczęto", "Ostatni dostęp", "Wynik"],
    ["Jan Kowalski", "j@example.com", "1", "-", "-", "100"]]);
  /** @type {{about: string, text: string, kind: typeof SheetError | typeof ReportError, key: string}[]} */
  const text_cases = [
    { about: "the Basic report", text: readFileSync(new URL("basic.txt", fixtures), "utf8"), kind: ReportError, key: "basic_report" },
    { about: "a quiz's grades", text: "Surname,First name,Email,Grade\nKowalski,Jan,j@example.com,5\n", kind: ReportError, key: "not_interactions" },
    { about: "another activity's report", text: [[...header, "Question 0", "Response 0"], ["Jan Kowalski", "j@example.com", "1", "-", "-", "100", "100", "q1", "true"]].map((r) => r.join("\t")).join("\n"), kind: ReportError, key: "other_activity" },
    { about: "an empty report", text: [...header, "Response 0"].join("\t") + "\n", kind: ReportError, key: "empty" },
    { about: "the Basic report in Polish", text: polish_basic("Podejście"), kind: ReportError, key: "basic_report" },
    { about: "the Basic report in Polish, its attempts titled otherwise", text: polish_basic("Próba"), kind: ReportError, key: "basic_report" },
    { about: "the Basic report saved again with blanks around its headings", text: tabbed([header.slice(0, 6).map((text) => ` ${text} `), ["Jan Kowalski", "j@example.com", "1", "-", "-", "100"]]), kind: ReportError, key: "basic_report" },
    { about: "a table too narrow for a report, its third column titled Attempt", text: tabbed([["Name", "Email address", "Attempt", "Score"], ["Jan Kowalski", "j@example.com", "1", "100"]]), kind: ReportError, key: "not_interactions" },
    { about: "a quiz's grades, wide as a report", text: tabbed([["Surname", "First name", "Email address", "Grade", "Group", "Last downloaded"], ["Kowalski", "Jan", "j@example.com", "5", "A", "-"]]), kind: ReportError, key: "not_interactions" },
    { about: "numbered columns with no room for a report's before them", text: tabbed([["Name", "Attempt", "Response 0", "Response 1"], ["Jan Kowalski", "1", "34", "3.69"]]), kind: ReportError, key: "not_interactions" },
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

describe("small reports made by hand, one trait of Moodle's report each", () => {
  const title = "Sprawdzian oblicze\u0144 do \u0107wiczenia nr 2 - Rentgenografia";
  const times = ["13.12.2026 19:17", "13.12.2026 19:29"];
  /**
   * A report of `count` interactions with the columns `words` ticked, in Moodle's order.
   * @param {string[]} words
   * @param {number} count
   * @param {{identity?: string[], package_title?: string}} [shape]
   */
  const header_of = (words, count, { identity = ["Email address"], package_title = title } = {}) =>
    ["Name", ...identity, "Attempt", "Started on", "Last accessed on", "Score", package_title,
      ...[...Array(count).keys()].flatMap((n) => words.map((word) => `${word} ${n}`))];
  /** An attempt's row: each interaction's cells in the order of the ticked columns. */
  const attempt_row = (/** @type {string[][]} */ interactions, name = "Jan Kowalski") =>
    [name, "jkowalski@example.com", "1", ...times, "100", "100", ...interactions.flat()];
  /** The row of a student who never opened the activity. */
  const absent_row = (/** @type {number} */ cells) =>
    ["Krzysztof B\u0105czkowski", "kbaczkowski@example.com", "-", "-", "-", "-", "Not attempted", ...Array(cells).fill("")];
  const read = (/** @type {string[][]} */ rows) => read_report(rows, "small.txt", quantity_ids);
  /** Each attempt's interactions, one line each: "n id|response|right|result". */
  const seen = (report) => report.attempts.map((a) => a.interactions.map((i) => `${i.n} ${i.id}|${i.response}|${i.right}|${i.result}`));
  const all_columns = { has_ids: true, has_results: true, has_right: true };

  describe("the columns are known by their headings' words, before anyone typed anything", () => {
    /** @type {[string[], {has_ids: boolean, has_results: boolean, has_right: boolean}][]} */
    const cases = [
      [["Question", "Response", "Right answer", "Result"], all_columns],
      [["Pytanie", "Odpowied\u017a", "Prawid\u0142owa odpowied\u017a", "Wynik"], all_columns],
      [["Question", "Response", "Correct answer", "Rezultat"], all_columns],
      [["Pytanie", "Odpowiedz"], { has_ids: true, has_results: false, has_right: false }],
      [["Response", "Result"], { has_ids: false, has_results: true, has_right: false }],
      [["Response"], { has_ids: false, has_results: false, has_right: false }],
      // Words this reader does not know: the empty column is taken for the responses.
      [["Antwort"], { has_ids: false, has_results: false, has_right: false }],
    ];
    for (const [words, columns] of cases) {
      test(words.join(", "), () => {
        const report = read([header_of(words, 2), attempt_row([words.map(() => ""), words.map(() => "")]), absent_row(2 * words.length)]);
        assert.deepEqual(report.columns, columns);
        assert.deepEqual(seen(report), [[]]);
        assert.deepEqual(report.absent.map((a) => a.student), ["Krzysztof B\u0105czkowski"]);
      });
    }
  });

  describe("a report without the responses' columns is refused, whatever else it holds", () => {
    const cell_of = { Question: "Lambda_min", Pytanie: "Lambda_min", Result: "correct", Wynik: "correct" };
    const cases = [["Right answer"], ["Correct answer"], ["Prawid\u0142owa odpowied\u017a"], ["Poprawna odpowied\u017a"],
      ["Question"], ["Question", "Right answer", "Result"], ["Pytanie", "Wynik"]];
    for (const words of cases) {
      test(words.join(", "), () => {
        const rows = [header_of(words, 1), attempt_row([words.map((word) => cell_of[word] ?? "36.47059")])];
        assert.throws(() => read(rows), (error) => error instanceof ReportError && error.key === "not_interactions");
      });
    }
  });

  describe("whose report it is: one of this package, or another activity's", () => {
    /** @type {{about: string, words: string[], interactions: string[][], key: string | null}[]} */
    const cases = [
      { about: "another activity's, in Polish", words: ["Pytanie", "Odpowied\u017a"], interactions: [["q1", "prawda"]], key: "other_activity" },
      { about: "another activity's, in Polish without its accents", words: ["Pytanie", "Odpowiedz"], interactions: [["q1", "prawda"]], key: "other_activity" },
      { about: "another activity's, in words this reader does not know", words: ["Frage", "Antwort"], interactions: [["q1", "5"], ["2b", "neutral"]], key: "other_activity" },
      { about: "this package's, with a quantity this version does not know", words: ["Question", "Response"], interactions: [["U", "34"], ["Theta_gamma", "3.5"]], key: null },
      { about: "this package's, its questions' cells left empty", words: ["Question", "Response"], interactions: [["", "34"]], key: null },
    ];
    for (const { about, words, interactions, key } of cases) {
      test(about, () => {
        const rows = [header_of(words, interactions.length), attempt_row(interactions)];
        if (key === null) assert.deepEqual(read(rows).attempts.map((a) => a.interactions.map((i) => i.response)), [interactions.map((i) => i[1])]);
        else assert.throws(() => read(rows), (error) => error instanceof ReportError && error.key === key, `wanted ${key}`);
      });
    }
  });

  describe("the fixed columns are those just before the first interaction's", () => {
    /** @type {{about: string, identity: string[], package_title?: string}[]} */
    const cases = [
      { about: "no identity fields", identity: [] },
      { about: "three identity fields", identity: ["ID number", "Email address", "Department"] },
      { about: "identity fields with numbers in their names", identity: ["Telefon 1 (dom)", "Telefon 2 (praca)"] },
      { about: "the package titled with a number at its end", identity: ["Email address"], package_title: "Rentgenografia \u2013 \u0107wiczenie 2" },
    ];
    for (const { about, identity, package_title } of cases) {
      test(about, () => {
        const cells = identity.map((_, i) => `field ${i}`);
        const row = ["Jan Kowalski", ...cells, "2", ...times, "0", "Incomplete", "34", "3.69"];
        const [attempt] = read([header_of(["Response"], 2, { identity, package_title }), row]).attempts;
        assert.deepEqual({ ...attempt, interactions: seen({ attempts: [attempt] })[0] }, {
          student: "Jan Kowalski", identity: ["Jan Kowalski", ...cells].join("\u0001"), attempt: 2, started: times[0], last_access: times[1],
          minutes: 12, score: "0", status: "Incomplete", interactions: ["0 |34||", "1 |3.69||"], source: "small.txt", line: 2,
        });
      });
    }
    test("responses from 1 on, the first cut away in a spreadsheet: interaction 0 has none", () => {
      const header = header_of(["Question", "Response"], 3).filter((text) => text !== "Response 0");
      const row = attempt_row([["U"], ["Theta_d", "3.69"], ["Theta_alfa", "7.23"]]);
      assert.deepEqual(seen(read([header, row])), [["1 Theta_d|3.69||", "2 Theta_alfa|7.23||"]]);
    });
    test("interaction columns out of their numbers' order come back in it", () => {
      const header = [...header_of([], 0), "Question 1", "Response 1", "Question 0", "Response 0"];
      assert.deepEqual(seen(read([header, attempt_row([["Theta_d", "3.69"], ["U", "34"]])])), [["0 U|34||", "1 Theta_d|3.69||"]]);
    });
  });

  describe("the attempt's column: a number, or a student who never opened the activity", () => {
    /** @type {[string, string][]} */
    const cases = [["-", "absent"], ["", "absent"], ["12", "attempt 12"], ["1a", "not_interactions"], ["a1", "not_interactions"], ["-1", "not_interactions"]];
    for (const [number, want] of cases) {
      test(JSON.stringify(number), () => {
        const row = attempt_row([["34"]]);
        row[2] = number;
        let got;
        try {
          const report = read([header_of(["Response"], 1), row]);
          got = report.absent.length > 0 ? "absent" : `attempt ${report.attempts[0].attempt}`;
        } catch (error) {
          got = error instanceof ReportError ? error.key : String(error);
        }
        assert.equal(got, want);
      });
    }
    test("a row without a name, as a teacher's note below the table, is no student's", () => {
      const note = ["", "", "", "", "", "", "", "uwagi: grupa A"];
      const report = read([header_of(["Response"], 1), attempt_row([["34"]]), note]);
      assert.deepEqual([report.attempts.map((a) => a.student), report.absent], [["Jan Kowalski"], []]);
    });
  });

  describe("score and status: a number's zero decimals and decimal comma dropped", () => {
    /** @type {[string, string, string, string][]} */
    const cases = [
      ["100", "100", "100", "100"],
      ["100.0", "100.0", "100", "100"],
      ["100,00", "100.00", "100", "100"],
      ["87.05", "87.05", "87.05", "87.05"],
      ["0", "Incomplete", "0", "Incomplete"],
    ];
    for (const [score, status, want_score, want_status] of cases) {
      test(`${score}, ${status}`, () => {
        const row = attempt_row([["34"]]);
        row.splice(5, 2, score, status);
        const [attempt] = read([header_of(["Response"], 1), row]).attempts;
        assert.deepEqual([attempt.score, attempt.status], [want_score, want_status]);
      });
    }
  });

  test("only a number with one decimal comma gets a point, in responses and right answers", () => {
    const pairs = [["283,3410", "283,341"], ["-0,5", "-0,25"], ["+2,5", "2,5"], ["17,387.0", "17387"], ["1,2,3", "x1,5"]];
    const report = read([header_of(["Response", "Right answer"], pairs.length), attempt_row(pairs)]);
    assert.deepEqual(seen(report), [["0 |283.3410|283.341|", "1 |-0.5|-0.25|", "2 |+2.5|2.5|", "3 |17,387.0|17387|", "4 |1,2,3|x1,5|"]]);
  });

  test("headings in words this reader does not know, the report saved again with decimal commas", () => {
    const words = ["Frage", "Antwort", "Richtige Antwort", "Ergebnis"];
    const interactions = [["U", "34", "", "neutral"], ["Lambda_min", "36,4706", "36,47059", "correct"],
      ["d", "283,3410", "283,341", "wrong"], ["EJ_alfa", "1,5", "2,7853503", "unanticipated"]];
    const report = read([header_of(words, 4), attempt_row(interactions)]);
    assert.deepEqual(report.columns, all_columns);
    assert.deepEqual(seen(report), [["0 U|34||neutral", "1 Lambda_min|36.4706|36.47059|correct",
      "2 d|283.3410|283.341|wrong", "3 EJ_alfa|1.5|2.7853503|unanticipated"]]);
  });

  test("one kind's heading in words this reader does not know, the others known", () => {
    const report = read([header_of(["Question", "Response", "Correct response", "Result"], 1), attempt_row([["Lambda_min", "36.4706", "36.47059", "correct"]])]);
    assert.deepEqual([report.columns, seen(report)], [all_columns, [["0 Lambda_min|36.4706|36.47059|correct"]]]);
  });

  test("cells and headings with blanks around them, and a row cut short after its last answer", () => {
    const header = header_of(["Frage", "Antwort", "Ergebnis"], 2).map((text) => ` ${text} `);
    const padded = attempt_row([["U", "34", "neutral"], ["Theta_d", "3.69", "neutral"]]).map((text) => ` ${text} `);
    const short = attempt_row([["U", "35", "neutral"], ["Theta_d", "3.7"]], "Anna Nowak");
    const report = read([header, padded, short]);
    assert.deepEqual(report.columns, { has_ids: true, has_results: true, has_right: false });
    assert.deepEqual(report.attempts.map((a) => [a.student, a.identity, a.attempt, a.score]),
      [["Jan Kowalski", "Jan Kowalski\u0001jkowalski@example.com", 1, "100"], ["Anna Nowak", "Anna Nowak\u0001jkowalski@example.com", 1, "100"]]);
    assert.deepEqual(seen(report), [["0 U|34||neutral", "1 Theta_d|3.69||neutral"], ["0 U|35||neutral", "1 Theta_d|3.7||"]]);
    const cut = read([header, attempt_row([["U", "34", "neutral"]])]);
    assert.deepEqual(seen(cut), [["0 U|34||neutral"]], "a row ending before an interaction's columns");
  });
});
