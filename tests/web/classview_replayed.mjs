// A sample download's attempts replayed in the built program under Node, as the class
// view replays them.
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { root } from "./browser.mjs";
import { report_of } from "./classview_fixtures.mjs";
import { replay, starter } from "../../web/classview/replay.js";
import { attempt_row, class_rows } from "../../web/classview/class_table.js";

// Each instance of the program under Node adds listeners of its own to the process.
process.setMaxListeners(0);
// C2_PROGRAM_JS: the built program elsewhere, as for the mutants, whose copy of the tree has no build.
const program = process.env.C2_PROGRAM_JS ?? join(root, "build/web/c2_obliczenia.js");
export const start = starter(createRequire(import.meta.url)(program), new WebAssembly.Module(readFileSync(program.replace(/\.js$/, ".wasm"))));

/** @param {string} file */
export async function class_of(file) {
  const report = report_of(file);
  const replayed = [];
  for (const attempt of report.attempts) replayed.push(await replay(attempt, report.columns, start));
  return { report, replayed, rows: class_rows(replayed.map(attempt_row)) };
}
