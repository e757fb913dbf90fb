// Puts the browser edition together as one self-contained file: the page's HTML with its
// style, the compiled program (its JavaScript, and its WebAssembly as base64) and the page
// script inlined, so it opens from a folder, with no network, as it does from a server.
//   node assemble.mjs PAGE_DIR PROGRAM.js PROGRAM.wasm OUTPUT.html [EXTRA_SCRIPT.js]
// The figures' script goes before the page script; an extra one (the course platform's
// reporting) after it.
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";

const [page_dir, program_js, program_wasm, output, extra] = process.argv.slice(2);
const read = (path) => readFileSync(path, "utf8");

// Inside a <script> element, "</script" would end it early.
const inline_script = (code) => code.replace(/<\/(script)/gi, "<\\/$1");

const wasm = readFileSync(program_wasm).toString("base64");
const program = `var c2_wasm_base64 = "${wasm}";\n${read(program_js)}`;
const scripts = [join(page_dir, "figures.js"), join(page_dir, "page.js"), ...(extra ? [extra] : [])];

const parts = {
  style: read(join(page_dir, "page.css")),
  program: inline_script(program),
  page: scripts.map((path) => inline_script(read(path))).join("\n</script>\n<script>\n"),
};
// One pass over the template, so a marker inside an inlined part is left alone.
const template = read(join(page_dir, "page.html"));
const found = new Set();
const html = template.replace(/\/\*(style|program|page)\*\//g, (marker, name) => {
  found.add(name);
  return parts[name];
});
if (found.size !== Object.keys(parts).length) throw new Error("page.html lacks one of /*style*/, /*program*/, /*page*/");
writeFileSync(output, html);
