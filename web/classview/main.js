// The class view's entry: the libraries and the compiled program that the page carries,
// handed to the view.
import { compiled_module } from "../program.js";
import { starter } from "./replay.js";
import { run_class_view } from "./view.js";
import { readings, results } from "./class_table.js";

export function main() {
  const found = /** @type {{Papa: typeof import("papaparse"), fflate: typeof import("fflate")}} */ (/** @type {unknown} */ (globalThis));
  /** @type {import("./replay.js").Start | null} */
  let start = null;
  /** @type {Promise<WebAssembly.Module> | null} */
  let module = null;
  run_class_view({
    libraries: { papa: found.Papa, fflate: found.fflate },
    // Compiled when first needed, once: the program waits for the first file.
    starter: () => {
      module ??= compiled_module();
      start ??= (page) => /** @type {Promise<WebAssembly.Module>} */ (module).then((compiled) => starter(c2_program, compiled)(page));
      return start;
    },
    quantity_ids: new Set([...readings, ...results]),
  });
}
