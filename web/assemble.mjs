// Puts the browser edition together as one self-contained file: the page's HTML with its
// style, the compiled program (its JavaScript, and its WebAssembly as base64) and the page's
// modules inlined, so it opens from a folder, with no network, as it does from a server.
// The program's opening, up to its first question, is run here under Node in each language
// and written into the HTML, so that it shows before the program has even started.
//   node assemble.mjs PAGE_DIR PROGRAM.js PROGRAM.wasm OUTPUT.html [PLATFORM.js]
//     [--depfile=FILE [--depfile-target=PATH]]
// PLATFORM.js is the module whose platform() keeps the student's work and hears the run:
// tab_platform.js (the default: the browser tab) or scorm.js (the course platform).
// --depfile writes, in make's syntax, every file this run read, as what PATH (the
// output by default) depends on: the build knows the page's modules without a list.
import { createRequire } from "node:module";
import { basename, join, resolve } from "node:path";
import { deflateRawSync } from "node:zlib";
import { attribute_text, bundle, command_line, fill, html_text, inline_script, reader, write_depfile, write_with_policy } from "./assembly.mjs";
import { languages } from "./languages.js";
import { words } from "./words.js";

const { args, options } = command_line();
const [page_dir, program_js, program_wasm, output, platform_module = "tab_platform.js"] = args;
const read = reader([import.meta.url, ...["./languages.js", "./words.js"].map((name) => new URL(name, import.meta.url).href)]);

const platform = basename(platform_module);
const page = bundle(read.text, page_dir, ["page.js", platform], `modules["page.js"].run_page(modules[${JSON.stringify(platform)}].platform);`);

const wasm_binary = read.bytes(program_wasm);

// Everything the program writes before it first reads, in `language`. Its read never
// resolves: the program is left waiting there, and the process ends without it.
/**
 * @param {string} language
 * @returns {Promise<string>}
 */
async function opening(language) {
  /** @type {typeof globalThis.c2_program} */
  const c2_program = createRequire(import.meta.url)(resolve(program_js));
  const decoder = new TextDecoder("utf-8");
  let written = "";
  /** @type {(text: string) => void} */
  let first_read = () => {};
  /** @type {Promise<string>} */
  const asked = new Promise((resolve) => (first_read = resolve));
  /** @type {C2Page} */
  const page = {
    options: [`--lang=${language}`],
    /** @param {Uint8Array} bytes */
    write: (bytes) => (written += decoder.decode(bytes, { stream: true })),
    read: () => {
      first_read(written);
      return new Promise(() => {});
    },
    wait_for_key: () => new Promise(() => {}),
  };
  const program = await c2_program({ c2_page: page, wasmBinary: wasm_binary });
  program.ccall("main", "number", [], [], { async: true });
  return asked;
}
// The default language's opening is in the log; each other one waits in a <template>.
const [first_language, ...other_languages] = languages;
const openings = [];
for (const language of other_languages) openings.push(`<template id="opening-${language}">${html_text(await opening(language))}</template>`);
const buttons = languages.map((language) =>
  `<button type="button" id="lang-${language}" lang="${language}" aria-pressed="${language === first_language}">${html_text(words[language].name)}</button>`);

// Compressed, the WebAssembly is half the bytes: the browser reads the whole file before it
// shows the opening, so every byte saved shows it sooner. The page inflates it (inflate.js).
const wasm = deflateRawSync(wasm_binary, { level: 9 }).toString("base64");
/** @type {Record<string, import("./assembly.mjs").Part>} */
const parts = {
  language: { text: first_language, as: "html" },
  // Each language's own word for "language": the buttons' group is named in all of them.
  language_group: { text: attribute_text(languages.map((language) => words[language].language).join(" / ")), as: "html" },
  languages: { text: buttons.join(""), as: "html" },
  opening: { text: html_text(await opening(first_language)), as: "html" },
  openings: { text: openings.join("\n"), as: "html" },
  style: { text: read.text(join(page_dir, "page.css")), as: "style" },
  program: { text: inline_script(`var c2_wasm_deflated = "${wasm}";\n${read.text(program_js)}`), as: "script" },
  page: { text: inline_script(page), as: "script" },
};
// The page's own words in the HTML, {{key}}, are those of words.js in the default language.
const first_words = /** @type {Record<string, string>} */ (words[first_language]);
const html = fill("page.html", read.text(join(page_dir, "page.html")), first_words, parts);
write_with_policy("page.html", html, output);
write_depfile(options, read.files, options.get("--depfile-target") ?? output);
