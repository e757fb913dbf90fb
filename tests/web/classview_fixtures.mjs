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
