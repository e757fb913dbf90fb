// Puts the instructor's class view together as one self-contained file, c2_grupa.html: its
// HTML and style, the two libraries it reads downloads with (papaparse, fflate: their
// browser builds, as published), its modules, and the compiled program (its JavaScript, and
// its WebAssembly compressed, as the student's page carries it). It opens from a folder
// with no network, and its policy allows no request of any kind.
//   node assemble.mjs WEB_DIR PROGRAM.js PROGRAM.wasm NODE_MODULES_DIR OUTPUT.html [--depfile=FILE]
import { join } from "node:path";
import { deflateRawSync } from "node:zlib";
import { bundle, command_line, fill, html_text, inline_script, reader, write_depfile, write_with_policy } from "../assembly.mjs";
import { languages } from "../languages.js";
import { words } from "./words.js";

const { args, options } = command_line();
const [web_dir, program_js, program_wasm, node_modules, output] = args;
const read = reader([import.meta.url, ...["../languages.js", "./words.js"].map((name) => new URL(name, import.meta.url).href)]);

const entry = "classview/main.js";
const page = bundle(read.text, web_dir, [entry], `modules[${JSON.stringify(entry)}].main();`);

// The libraries' own browser builds, as published: each sets its global (Papa, fflate).
const libraries = [
  read.text(join(node_modules, "papaparse/papaparse.min.js")),
  `/* fflate ${JSON.parse(read.text(join(node_modules, "fflate/package.json"))).version}, MIT License, (c) Arjun Barrett */\n` +
    read.text(join(node_modules, "fflate/umd/index.js")),
].join(";\n");

const [first_language] = languages;
const buttons = languages.map((language) =>
  `<button type="button" id="lang-${language}" lang="${language}" aria-pressed="${language === first_language}">${html_text(words[language].name)}</button>`);

const wasm = deflateRawSync(read.bytes(program_wasm), { level: 9 }).toString("base64");
/** @type {Record<string, import("../assembly.mjs").Part>} */
const parts = {
  languages: { text: buttons.join(""), as: "html" },
  style: { text: read.text(join(web_dir, "classview/classview.css")), as: "style" },
  libraries: { text: inline_script(libraries), as: "script" },
  page: { text: inline_script(page), as: "script" },
  program: { text: inline_script(`var c2_wasm_deflated = "${wasm}";\n${read.text(program_js)}`), as: "script" },
};
const first_words = /** @type {Record<string, string>} */ (words[first_language]);
const html = fill("c2_grupa.html", read.text(join(web_dir, "c2_grupa.html")), first_words, parts);
write_with_policy("c2_grupa.html", html, output);
write_depfile(options, read.files, output);
