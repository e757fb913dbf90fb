// A downloaded report as rows of text cells, whatever form Moodle gave it: its "text
// format" (tab-separated .txt), Excel (.xlsx) or OpenDocument (.ods). The two spreadsheet
// forms are zip archives of XML; only the first sheet is read. What is not a report in one
// of these forms throws a SheetError whose `key` names the complaint (see words.js).
// A made-up or damaged file cannot make the page hold more than `limits` allow.
// The libraries are handed in: bundled into the page, imported under Node.
/** @typedef {{papa: typeof import("papaparse"), fflate: typeof import("fflate")}} Libraries */

export class SheetError extends Error {
  /** @param {"not_a_table" | "damaged_archive" | "empty" | "too_large"} key */
  constructor(key) {
    super(key);
    this.key = key;
  }
}

/** @typedef {{form: "text" | "xlsx" | "ods", rows: string[][]}} Sheet */

const zip_signature = [0x50, 0x4b, 0x03, 0x04];

// The report of a large class (1000 attempts, every column) is about 10 MB as .ods, less
// in the other forms; a sheet has at most as many columns as Excel's.
export const limits = { megabytes: 128, rows: 10000, columns: 16384 };
export const most_bytes = limits.megabytes * 2 ** 20;
const too_large = () => new SheetError("too_large");

/**
 * @param {Uint8Array} bytes
 * @param {Libraries} libraries
 * @returns {Sheet}
 */
export function read_sheet(bytes, libraries) {
  if (bytes.length > most_bytes) throw too_large();
  if (zip_signature.every((byte, i) => bytes[i] === byte)) return read_archive(bytes, libraries.fflate);
  return { form: "text", rows: text_rows(bytes, libraries.papa) };
}

/**
 * Moodle's text format: tab-separated, a field quoted where it holds a blank. A copy saved
 * again by a spreadsheet may use commas or semicolons: the separator is found.
 * @param {Uint8Array} bytes
 * @param {typeof import("papaparse")} papa
 */
function text_rows(bytes, papa) {
  let text;
  // Excel's "Unicode text" is UTF-16, little-endian, with its byte order mark.
  const utf16 = bytes[0] === 0xff && bytes[1] === 0xfe ? "utf-16le" : bytes[0] === 0xfe && bytes[1] === 0xff ? "utf-16be" : null;
  try {
    text = new TextDecoder(utf16 ?? "utf-8", { fatal: true }).decode(bytes);
  } catch {
    // Not UTF-8: a spreadsheet's copy in the system's code page, read as Windows-1250.
    text = new TextDecoder("windows-1250").decode(bytes);
  }
  if (text.includes("\u0000")) throw new SheetError("not_a_table");
  text = text.replace(/^\uFEFF/, "");
  if (text.trim() === "") throw new SheetError("empty");
  const parsed = papa.parse(text, { delimitersToGuess: ["\t", ",", ";"], skipEmptyLines: "greedy", preview: limits.rows + 1 });
  const rows = /** @type {string[][]} */ (parsed.data);
  if (rows.length === 0 || rows[0].length < 2) throw new SheetError("not_a_table");
  if (rows.length > limits.rows || rows.some((row) => row.length > limits.columns)) throw too_large();
  return rows;
}

/**
 * @param {Uint8Array} bytes
 * @param {typeof import("fflate")} fflate
 */
function read_archive(bytes, fflate) {
  /** @type {Record<string, Uint8Array>} */
  let files;
  const wanted = /^(content\.xml|xl\/.*\.(xml|rels))$/;
  // The sizes an archive declares are what its files are unpacked into: counted first.
  let unpacked = 0;
  /** @param {import("fflate").UnzipFileInfo} file */
  const filter = (file) => {
    if (!wanted.test(file.name)) return false;
    unpacked += file.originalSize;
    if (unpacked > most_bytes) throw too_large();
    return true;
  };
  try {
    files = fflate.unzipSync(bytes, { filter });
  } catch (error) {
    if (error instanceof SheetError) throw error;
    throw new SheetError("damaged_archive");
  }
  const text = (/** @type {string} */ name) => {
    const found = Object.hasOwn(files, name) ? files[name] : undefined;
    return found === undefined ? null : new TextDecoder("utf-8").decode(found);
  };
  const content = text("content.xml");
  if (content !== null) return { form: /** @type {const} */ ("ods"), rows: trimmed(ods_rows(content)) };
  const sheet = first_xlsx_sheet(text);
  if (sheet === null) throw new SheetError("not_a_table");
  return { form: /** @type {const} */ ("xlsx"), rows: trimmed(xlsx_rows(sheet, text("xl/sharedStrings.xml") ?? "")) };
}

// Rows with no text at all are left out; every row as long as the longest.
/** @param {string[][]} rows */
function trimmed(rows) {
  const kept = rows.filter((row) => row.some((cell) => cell.trim() !== ""));
  if (kept.length === 0) throw new SheetError("empty");
  const width = Math.max(...kept.map((row) => row.length));
  return kept.map((row) => [...row, ...Array(width - row.length).fill("")]);
}

const entities = /** @type {Record<string, string>} */ ({ amp: "&", lt: "<", gt: ">", quot: '"', apos: "'" });
// A reference to no character (a damaged or made-up file) reads as the replacement character.
/** @param {number} code */
const character = (code) => (code <= 0x10ffff ? String.fromCodePoint(code) : "\ufffd");
/** @param {string} text */
export const xml_text = (text) =>
  text.replace(/&(#x[0-9a-fA-F]+|#\d+|\w+);/g, (whole, name) => {
    if (name.startsWith("#x")) return character(parseInt(name.slice(2), 16));
    if (name.startsWith("#")) return character(Number(name.slice(1)));
    return entities[name] ?? whole;
  });

/** @param {string} xml an element's inside: the text of its <t> elements, joined */
const runs_text = (xml) => [...xml.matchAll(/<t(?:\s[^>]*)?>([\s\S]*?)<\/t>/g)].map((match) => xml_text(match[1])).join("");

/** @param {(name: string) => string | null} text */
function first_xlsx_sheet(text) {
  const workbook = text("xl/workbook.xml");
  const relations = text("xl/_rels/workbook.xml.rels");
  if (workbook !== null && relations !== null) {
    const id = /<sheet\b[^>]*\br:id="([^"]+)"/.exec(workbook)?.[1];
    const target = [...relations.matchAll(/<Relationship\b[^>]*>/g)]
      .map((match) => match[0])
      .find((element) => element.includes(`Id="${id}"`))
      ?.match(/Target="([^"]+)"/)?.[1];
    if (target !== undefined) {
      const path = target.startsWith("/") ? target.slice(1) : `xl/${target}`;
      const sheet = text(path);
      if (sheet !== null) return sheet;
    }
  }
  return text("xl/worksheets/sheet1.xml");
}

/** @param {string} reference such as "BA12": its column from 0 */
function column_of(reference) {
  let column = 0;
  for (const letter of reference.replace(/\d+$/, "")) column = column * 26 + letter.charCodeAt(0) - 64;
  return column - 1;
}

/**
 * @param {string} sheet
 * @param {string} shared_xml
 */
function xlsx_rows(sheet, shared_xml) {
  const shared = [...shared_xml.matchAll(/<si>([\s\S]*?)<\/si>/g)].map((match) => runs_text(match[1]));
  /** @type {string[][]} */
  const rows = [];
  for (const [, row_attributes, row_xml] of sheet.matchAll(/<row\b([^>]*?)(?:\/>|>([\s\S]*?)<\/row>)/g)) {
    const row_number = Number(/\br="(\d+)"/.exec(row_attributes)?.[1] ?? rows.length + 1);
    if (row_number > limits.rows) throw too_large();
    while (rows.length < row_number - 1) rows.push([]);
    /** @type {string[]} */
    const cells = [];
    for (const [, attributes, inside = ""] of (row_xml ?? "").matchAll(/<c\b([^>]*?)(?:\/>|>([\s\S]*?)<\/c>)/g)) {
      const reference = /\br="([A-Z]+\d*)"/.exec(attributes)?.[1];
      const column = reference === undefined ? cells.length : column_of(reference);
      if (column >= limits.columns) throw too_large();
      const type = /\bt="(\w+)"/.exec(attributes)?.[1] ?? "n";
      const value = /<v>([\s\S]*?)<\/v>/.exec(inside)?.[1];
      let cell = "";
      if (type === "inlineStr") cell = runs_text(inside);
      else if (type === "s") cell = shared[Number(value)] ?? "";
      else if (value !== undefined) cell = xml_text(value);
      while (cells.length < column) cells.push("");
      cells[column] = cell;
    }
    rows.push(cells);
  }
  return rows;
}

/** @param {string} content an .ods's content.xml: its first table */
function ods_rows(content) {
  const table = /<table:table\b[\s\S]*?<\/table:table>/.exec(content)?.[0];
  if (table === undefined) throw new SheetError("not_a_table");
  /** @type {string[][]} */
  const rows = [];
  const row_pattern = /<table:table-row\b([^>]*?)(?:\/>|>([\s\S]*?)<\/table:table-row>)/g;
  for (const [, row_attributes, row_xml = ""] of table.matchAll(row_pattern)) {
    /** @type {string[]} */
    const cells = [];
    const cell_pattern = /<table:(?:covered-)?table-cell\b([^>]*?)(?:\/>|>([\s\S]*?)<\/table:(?:covered-)?table-cell>)/g;
    for (const [, attributes, inside = ""] of row_xml.matchAll(cell_pattern)) {
      const repeated = Number(/table:number-columns-repeated="(\d+)"/.exec(attributes)?.[1] ?? 1);
      const text = paragraphs_text(inside);
      // A repeat of empty cells fills out a row to the sheet's width: it holds nothing.
      const count = text === "" ? Math.min(repeated, 1024) : repeated;
      if (cells.length + count > limits.columns) throw too_large();
      for (let i = 0; i < count; ++i) cells.push(text);
    }
    const repeated_rows = Number(/table:number-rows-repeated="(\d+)"/.exec(row_attributes)?.[1] ?? 1);
    if (cells.every((cell) => cell === "")) continue;
    for (let i = 0; i < Math.min(repeated_rows, 1024); ++i) rows.push(cells);
    if (rows.length > limits.rows) throw too_large();
  }
  return rows;
}

/** @param {string} xml a cell's inside: its paragraphs' text, spaces and tabs as written */
function paragraphs_text(xml) {
  return [...xml.matchAll(/<text:p\b[^>]*?(?:\/>|>([\s\S]*?)<\/text:p>)/g)]
    .map(([, paragraph = ""]) =>
      xml_text(
        paragraph
          .replace(/<text:s\b[^>]*?c="(\d+)"[^>]*\/>/g, (_, count) => " ".repeat(Number(count)))
          .replace(/<text:s\b[^>]*\/>/g, " ")
          .replace(/<text:tab\b[^>]*\/>/g, "\t")
          .replace(/<[^>]+>/g, "")
      )
    )
    .join("\n");
}
