// The class view's sample downloads (classview/, as Moodle gave them) and what lies behind
// them (classview/truth.json), for its tests.
import * as fflate from "fflate";
import Papa from "papaparse";
import { readFileSync } from "node:fs";
import { read_sheet } from "../../web/classview/sheet.js";
import { read_report } from "../../web/classview/report.js";

export const fixtures = new URL("./classview/", import.meta.url);
export const truth = JSON.parse(readFileSync(new URL("truth.json", fixtures), "utf8"));
export const libraries = { papa: Papa, fflate };
export const quantity_ids = new Set(["U", "Theta_d", "Theta_alfa", "Theta_beta", "Lambda_min", "d", "Lambda_alfa",
  "Lambda_beta", "EJ_alfa", "EJ_beta", "E_alfa", "E_beta", "Z"]);

/** @param {string} name */
export const fixture = (name) => new Uint8Array(readFileSync(new URL(name, fixtures)));
/** @param {string} name */
export const report_of = (name) => read_report(read_sheet(fixture(name), libraries).rows, name, quantity_ids);

/**
 * A class of `students` students with two attempts each, in Moodle's text format with every
 * column: the sample class's attempts taken in turn, under new names.
 * @param {number} students
 */
export function large_class_report(students) {
  const [header, ...lines] = readFileSync(new URL("interactions-all.txt", fixtures), "utf8").trimEnd().split("\n");
  const attempts = lines.map((line) => line.split("\t")).filter((cells) => /^\d+$/.test(cells[2]));
  const rows = [];
  for (let student = 0; student < students; ++student) {
    for (const number of [1, 2]) {
      const cells = [...attempts[(student * 2 + number) % attempts.length]];
      cells[0] = `"Student${String(student).padStart(3, "0")} Nazwisko${String(student).padStart(3, "0")}"`;
      cells[1] = `s${student}@example.com`;
      cells[2] = String(number);
      rows.push(cells.join("\t"));
    }
  }
  return [header, ...rows].join("\n") + "\n";
}
