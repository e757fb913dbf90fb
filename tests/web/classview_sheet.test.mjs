// The class view's reading of a sheet (web/classview/sheet.js) on small hand-made files:
// the cells of each form as a spreadsheet shows them, the parts of an archive it reads and
// those it leaves alone, and its limits at their very edge.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import * as fflate from "fflate";
import { libraries } from "./classview_fixtures.mjs";
import { limits, most_bytes, read_sheet, SheetError } from "../../web/classview/sheet.js";

const encoder = new TextEncoder();

/** @param {Record<string, string>} parts each part's text by its name; stored, not packed */
const zip = (parts) => fflate.zipSync(Object.fromEntries(Object.entries(parts).map(([name, text]) => [name, encoder.encode(text)])), { level: 0 });
/** @param {string} rows a worksheet's rows, as XML */
const xlsx = (rows, parts = {}) => zip({ "xl/worksheets/sheet1.xml": `<worksheet><sheetData>${rows}</sheetData></worksheet>`, ...parts });
/** @param {string} table an .ods table's rows, as XML */
const ods = (table) => zip({
  mimetype: "application/vnd.oasis.opendocument.spreadsheet",
  "content.xml": `<office:document-content><office:body><office:spreadsheet><table:table table:name="Report">${table}</table:table></office:spreadsheet></office:body></office:document-content>`,
});
const inline = (reference, text) => `<c${reference === null ? "" : ` r="${reference}"`} t="inlineStr"><is><t xml:space="preserve">${text}</t></is></c>`;
const ods_cell = (inside, attributes = "") => `<table:table-cell${attributes}>${inside}</table:table-cell>`;
const ods_row = (cells, attributes = "") => `<table:table-row${attributes}>${cells}</table:table-row>`;

/**
 * The rows read, each without the empty cells at its end (a spreadsheet shows none), or the
 * key of the complaint.
 * @param {Uint8Array} bytes
 * @returns {string[][] | string}
 */
function outcome(bytes) {
  try {
    return read_sheet(bytes, libraries).rows.map((row) => row.slice(0, row.findLastIndex((cell) => cell !== "") + 1));
  } catch (error) {
    if (error instanceof SheetError) return error.key;
    throw error;
  }
}

/** @param {[string, () => Uint8Array, string[][] | string][]} cases */
function table_of(cases) {
  for (const [about, bytes, expected] of cases) test(about, () => assert.deepEqual(outcome(bytes()), expected));
}

// Windows-1250 for the text below: ASCII, and the two characters whose bytes begin a byte order mark.
const code_page = (/** @type {string} */ text) => Uint8Array.from(text, (char) => ({ "ţ": 0xfe, "˙": 0xff })[char] ?? char.charCodeAt(0));
const wide_text_row = Array(limits.columns).fill("x");

describe("the text format", () => table_of([
  ["a leading byte order mark is dropped", () => encoder.encode("\uFEFFa\tb\n"), [["a", "b"]]],
  ["and one written twice", () => encoder.encode("\uFEFF\uFEFFa\tb\n"), [["a", "b"]]],
  ["the same character within a cell stays", () => encoder.encode("a\tb\uFEFFc\n"), [["a", "b\uFEFFc"]]],
  ["blank lines and lines of blanks between rows are left out", () => encoder.encode("a\tb\n\n\t\n  \r\nc\td\n"), [["a", "b"], ["c", "d"]]],
  ["a file of blanks is empty", () => encoder.encode(" \r\n\t\n"), "empty"],
  ["a first word beginning with P is text, not an archive", () => encoder.encode("Punkty\tb\n"), [["Punkty", "b"]]],
  // A copy in the code page may begin with a byte of a UTF-16 byte order mark, never both.
  ["the code page's ţ first", () => code_page("ţa\tbc\n"), [["ţa", "bc"]]],
  ["the code page's ˙ first", () => code_page("˙a\tbc\n"), [["˙a", "bc"]]],
  ["the code page's ţ second", () => code_page("aţ\tbc\n"), [["aţ", "bc"]]],
  ["the code page's ˙ second", () => code_page("a˙\tbc\n"), [["a˙", "bc"]]],
  ["UTF-16 without its byte order mark is no table of NULs", () => new Uint8Array(Buffer.from("Name\tEmail\nJan\tj@example.com", "utf16le")), "not_a_table"],
  ["fields all quoted and empty are no table", () => encoder.encode('"",""\r\n'), "not_a_table"],
  ["a picture is no table", () => new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0, 0x0d]), "not_a_table"],
  ["as many rows as a class may have", () => encoder.encode("a\tb\n".repeat(limits.rows)), Array(limits.rows).fill(["a", "b"])],
  ["a row as wide as a sheet may be", () => encoder.encode(`a\tb\n${wide_text_row.join("\t")}\n`), [["a", "b"], wide_text_row]],
  ["one row a column wider", () => encoder.encode(`a\tb\n${wide_text_row.join("\t")}\tx\nc\td\n`), "too_large"],
]));

const last_column = ["1", ...Array(limits.columns - 2).fill(""), "2"];

describe("an .xlsx's cells", () => table_of([
  ["rows and cells with no reference follow the one before", () => xlsx(`<row r="2">${inline("B2", "a")}</row><row>${inline(null, "b")}<c><v>1</v></c></row>`), [["", "a"], ["b", "1"]]],
  ["a column left out in a row past the ninth", () => xlsx('<row r="12"><c r="A12"><v>1</v></c><c r="C12"><v>3</v></c></row>'), [["1", "", "3"]]],
  ["a formula's text result with a blank in it", () => xlsx('<row r="1"><c r="A1" t="str"><f>B1&amp;" "&amp;C1</f><v>Jan Kowalski</v></c><c r="B1"><v>2</v></c></row>'), [["Jan Kowalski", "2"]]],
  ["a shared string past the table's end, or with no index, is empty", () => xlsx('<row r="1"><c r="A1" t="s"><v>5</v></c><c r="B1" t="s"/><c r="C1" t="s"><v>0</v></c></row>', { "xl/sharedStrings.xml": "<sst><si><t>x</t></si></sst>" }), [["", "", "x"]]],
  ["the named characters, each decoded once, and one not named kept", () => xlsx(`<row r="1">${inline("A1", "&lt;b&gt; &quot;q&quot; &apos;s&apos; &amp;amp; &nbsp;")}<c r="B1"><v>1</v></c></row>`), [['<b> "q" \'s\' &amp; &nbsp;', "1"]]],
  ["the last character Unicode has", () => xlsx(`<row r="1">${inline("A1", "&#x10FFFF;&#1114111;")}<c r="B1"><v>1</v></c></row>`), [["\u{10FFFF}\u{10FFFF}", "1"]]],
  ["rows of blanks or of cells holding nothing are left out", () => xlsx(`<row r="1">${inline("A1", " ")}</row><row r="2"><c r="A2"/><c r="B2"><v></v></c></row><row r="3"><c r="A3"><v>1</v></c>${inline("B3", " ")}</row>`), [["1", " "]]],
  ["a sheet of cells holding nothing is empty", () => xlsx('<row r="1"><c r="A1"/><c r="B1" t="s"/></row>'), "empty"],
  ["the last column, XFD", () => xlsx('<row r="1"><c r="A1"><v>1</v></c><c r="XFD1"><v>2</v></c></row>'), [last_column]],
  ["one column past it", () => xlsx('<row r="1"><c r="A1"><v>1</v></c><c r="XFE1"><v>2</v></c></row>'), "too_large"],
  ["the last row a class may have", () => xlsx(`<row r="${limits.rows}"><c><v>1</v></c></row>`), [["1"]]],
  ["the last row reached by a row with no number", () => xlsx(`<row r="${limits.rows - 1}"><c><v>1</v></c></row><row><c><v>2</v></c></row>`), [["1"], ["2"]]],
  ["one past it, by a row with no number", () => xlsx(`<row r="${limits.rows}"><c><v>1</v></c></row><row><c><v>2</v></c></row>`), "too_large"],
  ["one past it, in rows none of which has a number", () => xlsx("<row><c><v>1</v></c></row>".repeat(limits.rows + 1)), "too_large"],
]));

describe("an .xlsx's first sheet is the one its workbook names first", () => {
  const workbook = (sheets) => `<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>${sheets}</sheets></workbook>`;
  const relations = (...targets) => `<Relationships>${targets.map(([id, target]) => `<Relationship Id="${id}" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"${target === null ? "" : ` Target="${target}"`}/>`).join("")}</Relationships>`;
  const report_first = workbook('<sheet name="Report" sheetId="1" r:id="rId3"/><sheet name="Notes" sheetId="2" r:id="rId1"/>');
  const sheet = (text) => `<worksheet><sheetData><row r="1">${inline("A1", text)}${inline("B1", "x")}</row></sheetData></worksheet>`;
  /** @param {Record<string, string>} parts */
  const archive = (parts) => () => zip({ "xl/worksheets/sheet1.xml": sheet("notes"), "xl/worksheets/sheet2.xml": sheet("report"), ...parts });
  const notes = [["notes", "x"]];
  const report = [["report", "x"]];
  table_of([
    ["found by its relation", archive({ "xl/workbook.xml": report_first, "xl/_rels/workbook.xml.rels": relations(["rId1", "worksheets/sheet1.xml"], ["rId2", "styles.xml"], ["rId3", "worksheets/sheet2.xml"]) }), report],
    ["found by a relation from the archive's root", archive({ "xl/workbook.xml": report_first, "xl/_rels/workbook.xml.rels": relations(["rId3", "/xl/worksheets/sheet2.xml"], ["rId1", "/xl/worksheets/sheet1.xml"]) }), report],
    // Otherwise the first worksheet, as Excel numbers its parts.
    ["with neither workbook nor relations", archive({}), notes],
    ["with a workbook but no relations", archive({ "xl/workbook.xml": report_first }), notes],
    ["with a workbook naming no sheet", archive({ "xl/workbook.xml": workbook(""), "xl/_rels/workbook.xml.rels": relations(["rId3", "worksheets/sheet2.xml"]) }), notes],
    ["with no relation of the sheet's", archive({ "xl/workbook.xml": report_first, "xl/_rels/workbook.xml.rels": relations(["rId1", "worksheets/sheet1.xml"]) }), notes],
    ["with a relation that has no target", archive({ "xl/workbook.xml": report_first, "xl/_rels/workbook.xml.rels": relations(["rId3", null]) }), notes],
    ["with a relation to a part not in the archive", archive({ "xl/workbook.xml": report_first, "xl/_rels/workbook.xml.rels": relations(["rId3", "worksheets/sheet9.xml"]) }), notes],
    ["with no worksheet at all, no table", () => zip({ "xl/workbook.xml": report_first }), "not_a_table"],
  ]);
});

const paragraph = (inside) => ods_row(ods_cell(`<text:p text:style-name="P1">${inside}</text:p>`) + ods_cell("<text:p>x</text:p>"));
const blank_rows = ods_row(ods_cell("", ' table:number-columns-repeated="3"'), ` table:number-rows-repeated="${limits.rows}"`);
const text_row = ods_row(ods_cell("<text:p>a</text:p>"));

describe("an .ods's cells", () => table_of([
  ["spaces written as a count, or one at a time", () => ods(paragraph('a<text:s text:c="12"/>b<text:s/>c<text:s />d<text:s text:c="2" text:style-name="T1"/>e')), [[`a${" ".repeat(12)}b c d  e`, "x"]]],
  ["tabs", () => ods(paragraph("a<text:tab/>b<text:tab />c")), [["a\tb\tc", "x"]]],
  ["styled runs and links give their text", () => ods(paragraph('a<text:span text:style-name="T1">b</text:span><text:a xlink:href="https://example.com">c</text:a>')), [["abc", "x"]]],
  ["paragraphs, one of them empty, a line each", () => ods(ods_row(ods_cell("<text:p>a</text:p><text:p/><text:p>b</text:p>") + ods_cell("<text:p/>") + ods_cell("<text:p>x</text:p>"))), [["a\n\nb", "", "x"]]],
  ["a merged cell and the cell it covers", () => ods(ods_row(ods_cell("<text:p>a</text:p>", ' table:number-columns-spanned="2"') + "<table:covered-table-cell/>" + ods_cell("<text:p>b</text:p>"))), [["a", "", "b"]]],
  ["empty cells repeated to a sheet's width and beyond hold nothing", () => ods(ods_row(ods_cell("<text:p>a</text:p>") + ods_cell("", ' table:number-columns-repeated="16384"'))), [["a"]]],
  ["a cell repeated to a sheet's width", () => ods(ods_row(ods_cell("<text:p>x</text:p>", ` table:number-columns-repeated="${limits.columns}"`))), [wide_text_row]],
  ["blank rows repeated between rows, however many, hold nothing", () => ods((text_row + blank_rows).repeat(11)), Array(11).fill(["a"])],
  ["as many rows as a class may have", () => ods(ods_row(ods_cell("<text:p>a</text:p>"), ' table:number-rows-repeated="1000"').repeat(limits.rows / 1000)), Array(limits.rows).fill(["a"])],
  ["a document with no table", () => zip({ "content.xml": "<office:document-content><office:body/></office:document-content>" }), "not_a_table"],
]));

/**
 * An archive whose named parts declare another unpacked size or method than they have, in
 * their local and their central headers.
 * @param {Record<string, string>} parts
 * @param {Record<string, {size?: number, method?: number}>} changes
 */
function declaring(parts, changes) {
  const bytes = zip(parts);
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const headers = [{ signature: 0x04034b50, method: 8, size: 22, name_length: 26, name: 30 }, { signature: 0x02014b50, method: 10, size: 24, name_length: 28, name: 46 }];
  for (const at of headers) {
    for (let i = 0; i + at.name <= bytes.length; ++i) {
      if (view.getUint32(i, true) !== at.signature) continue;
      const name = new TextDecoder().decode(bytes.subarray(i + at.name, i + at.name + view.getUint16(i + at.name_length, true)));
      const change = changes[name] ?? {};
      if (change.size !== undefined) view.setUint32(i + at.size, change.size, true);
      if (change.method !== undefined) view.setUint16(i + at.method, change.method, true);
    }
  }
  return bytes;
}

describe("an archive's parts the page does not read are neither unpacked nor counted", () => {
  const sheet = { "xl/worksheets/sheet1.xml": `<worksheet><sheetData><row r="1">${inline("A1", "a")}${inline("B1", "b")}</row></sheetData></worksheet>` };
  const beside = (name, change) => () => declaring({ ...sheet, [name]: "..." }, { [name]: change });
  const huge = { size: 0xfffffff0 };
  table_of([
    ["a picture of 4 GB", beside("xl/media/image1.png", huge), [["a", "b"]]],
    ["a document's content of 4 GB in a folder", beside("old/content.xml", huge), [["a", "b"]]],
    ["a document's content of 4 GB under another name", beside("content.xml.bak", huge), [["a", "b"]]],
    ["a picture packed in a way the page cannot unpack", beside("xl/media/image1.emf", { method: 99 }), [["a", "b"]]],
    ["the parts read, unpacking to the most allowed", () => declaring({ ...sheet, "xl/styles.xml": "<styleSheet/>" }, { "xl/worksheets/sheet1.xml": { size: most_bytes / 2 }, "xl/styles.xml": { size: most_bytes / 2 } }), [["a", "b"]]],
  ]);
});

test("a file of the most bytes allowed is read: an archive that size, damaged, is called so", () => {
  const bytes = new Uint8Array(most_bytes);
  bytes.set([0x50, 0x4b, 0x03, 0x04]);
  assert.equal(outcome(bytes), "damaged_archive");
});
