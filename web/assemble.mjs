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
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { basename, join, posix, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { deflateRawSync } from "node:zlib";
import { languages } from "./languages.js";
import { words } from "./words.js";

const options = new Map(process.argv.slice(2).filter((arg) => arg.startsWith("--")).map((arg) => /** @type {[string, string]} */ (arg.split(/=(.*)/s, 2))));
const [page_dir, program_js, program_wasm, output, platform_module = "tab_platform.js"] = process.argv.slice(2).filter((arg) => !arg.startsWith("--"));

// Every file read, for the depfile: this script and what it imports, then what it reads.
const read_files = new Set([import.meta.url, "./languages.js", "./words.js"].map((name) => fileURLToPath(new URL(name, import.meta.url))));
/** @param {string} path */
const read_bytes = (path) => (read_files.add(resolve(path)), readFileSync(path));
/** @param {string} path */
const read = (path) => (read_files.add(resolve(path)), readFileSync(path, "utf8"));

// Inside a <script> element, "</script" would end it early.
/** @param {string} code */
const inline_script = (code) => code.replace(/<\/(script)/gi, "<\\/$1");

// The page's modules, each in a function of its own, in an order where every module comes
// after those it imports. Only the forms the page uses are understood, and anything else
// is refused: `import { a, b } from "./file.js";` (or "./dir/file.js", "../file.js") and
// `export function|class|const name`. A module is known by its path in the page's folder.
const import_line = /^import \{([^}]*)\} from "(\.\.?\/[\w./]+\.js)";$/gm;
/** @type {(importer: string, from: string) => string} */
const module_path = (importer, from) => posix.join(posix.dirname(importer), from);
const export_word = /^export (?=(?:async )?(?:function|class|const|let) )/gm;
const exported_name = /^export (?:async )?(?:function|class|const|let) ([A-Za-z_$][\w$]*)/gm;
// The JSDoc types are for the checker, not the browser: left out of the page, they cost no
// bytes. A comment of its own lines goes with its lines.
const jsdoc_lines = /^[ \t]*\/\*\*[\s\S]*?\*\/[ \t]*\n/gm;
const jsdoc = /\/\*\*[\s\S]*?\*\/ ?/g;
// So are the comments of lines of their own, for the same reason. A template literal or a
// string over several lines could hold such a line: the page has none, and one is refused.
const comment_lines = /^[ \t]*\/\/.*\n/gm;
/**
 * @param {string} name
 * @param {string} code
 */
function without_comments(name, code) {
  if (code.split("\n").some((line) => (line.match(/`/g)?.length ?? 0) % 2 === 1 || line.endsWith("\\"))) throw new Error(`${name}: a template literal or a string over several lines`);
  return code.replace(jsdoc_lines, "").replace(jsdoc, "").replace(comment_lines, "");
}

/** @param {string[]} entries */
function bundle(entries) {
  /** @type {Map<string, string>} in order: each after the modules it imports */
  const sources = new Map();
  const visiting = new Set();
  /** @param {string} name */
  function visit(name) {
    if (sources.has(name)) return;
    if (visiting.has(name)) throw new Error(`modules import each other: ${name}`);
    visiting.add(name);
    const code = without_comments(name, read(join(page_dir, name)));
    for (const [, , from] of code.matchAll(import_line)) visit(module_path(name, from));
    sources.set(name, code);
  }
  entries.forEach(visit);
  return [...sources]
    .map(([name, code]) => {
      const names = [...code.matchAll(exported_name)].map((match) => match[1]);
      const body = code
        .replace(import_line, (_, /** @type {string} */ list, /** @type {string} */ from) =>
          `const {${list.replace(/ as /g, ": ")}} = modules[${JSON.stringify(module_path(name, from))}];`)
        .replace(export_word, "");
      if (/^\s*(import|export)\b/m.test(body)) throw new Error(`${name}: an import or export of a form not understood`);
      return `modules[${JSON.stringify(name)}] = (() => {\n${body}\nreturn { ${names.join(", ")} };\n})();`;
    })
    .join("\n");
}

const platform = basename(platform_module);
const page =
  `"use strict";\n{\nconst modules = {};\n${bundle(["page.js", platform])}\n` +
  `modules["page.js"].run_page(modules[${JSON.stringify(platform)}].platform);\n}\n`;

const wasm_binary = read_bytes(program_wasm);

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
/** @param {string} text */
const html_text = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");

// The default language's opening is in the log; each other one waits in a <template>.
const [first_language, ...other_languages] = languages;
const openings = [];
for (const language of other_languages) openings.push(`<template id="opening-${language}">${html_text(await opening(language))}</template>`);
const buttons = languages.map((language) =>
  `<button type="button" id="lang-${language}" lang="${language}" aria-pressed="${language === first_language}">${html_text(words[language].name)}</button>`);

// Compressed, the WebAssembly is half the bytes: the browser reads the whole file before it
// shows the opening, so every byte saved shows it sooner. The page inflates it (inflate.js).
const wasm = deflateRawSync(wasm_binary, { level: 9 }).toString("base64");
/** @param {string} text */
const attribute_text = (text) => html_text(text).replace(/"/g, "&quot;");
const parts = {
  language: first_language,
  // Each language's own word for "language": the buttons' group is named in all of them.
  language_group: attribute_text(languages.map((language) => words[language].language).join(" / ")),
  languages: buttons.join(""),
  opening: html_text(await opening(first_language)),
  openings: openings.join("\n"),
  style: read(join(page_dir, "page.css")),
  program: inline_script(`var c2_wasm_deflated = "${wasm}";\n${read(program_js)}`),
  page: inline_script(page),
};
// The page is written in ASCII alone, every other character as its escape: a character
// reference in the HTML, \u in a script, \HEX in the style. A browser decodes a file with
// no other character on its fast path (a Polish letter early in the file costs each later
// character the slow one), and a server that names the wrong character set cannot spoil
// a letter. The page's text is the same, character for character.
const other_than_ascii = /[^\x00-\x7f]/gu;
/** @param {string} char */
const code_point = (char) => /** @type {number} */ (char.codePointAt(0)).toString(16);
/** @param {string} char */
const utf16_escapes = (char) => [...Array(char.length).keys()].map((i) => `\\u${char.charCodeAt(i).toString(16).padStart(4, "0")}`).join("");
const in_ascii = {
  /** @param {string} text */
  html: (text) => text.replace(other_than_ascii, (char) => `&#x${code_point(char)};`),
  /** @param {string} code */
  script: (code) => {
    // Where an escape would not mean the character it replaces: after a backslash, and a
    // line or paragraph separator, which ends a comment.
    if (/\\[^\x00-\x7f]|[\u2028\u2029]/u.test(code)) throw new Error("a script with a character outside ASCII that its escape would change");
    return code.replace(other_than_ascii, utf16_escapes);
  },
  /** @param {string} css */
  style: (css) => css.replace(other_than_ascii, (char) => `\\${code_point(char)} `),
};
/** @type {Record<keyof typeof parts, (text: string) => string>} */
const escaped_as = { language: in_ascii.html, language_group: in_ascii.html, languages: in_ascii.html, opening: in_ascii.html, openings: in_ascii.html, style: in_ascii.style, program: in_ascii.script, page: in_ascii.script };

// One pass over the template, so a marker inside an inlined part is left alone.
const template = read(join(page_dir, "page.html"));
const found = new Set();
// The page's own words in the HTML, {{key}}, are those of words.js in the default language.
const first_words = /** @type {Record<string, string>} */ (words[first_language]);
const html = in_ascii
  .html(template)
  .replace(/\{\{(\w+)\}\}/g, (marker, key) => {
    if (!Object.hasOwn(first_words, key)) throw new Error(`page.html names a word words.js lacks: ${marker}`);
    return in_ascii.html(attribute_text(first_words[key]));
  })
  .replace(/\/\*(language|language_group|languages|opening|openings|style|program|page)\*\//g, (marker, name) => {
    const part = /** @type {keyof typeof parts} */ (name);
    found.add(part);
    return escaped_as[part](parts[part]);
  });
if (found.size !== Object.keys(parts).length) throw new Error(`page.html lacks one of ${Object.keys(parts).map((name) => `/*${name}*/`).join(", ")}`);

// The page's own policy: nothing but its own inline scripts and style, each allowed by its
// hash, and the compiling of its WebAssembly. No request of any kind, no other script, no
// handler in an attribute, no eval. Inline SVG (the figures) needs no image source.
/** @param {string} text */
const hash = (text) => `'sha256-${createHash("sha256").update(text, "utf8").digest("base64")}'`;
/** @param {string} tag */
const contents = (tag) => [...html.matchAll(new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, "g"))].map((match) => match[1]);
const policy = [
  "default-src 'none'",
  `script-src ${contents("script").map(hash).join(" ")} 'wasm-unsafe-eval'`,
  `style-src ${contents("style").map(hash).join(" ")}`,
  "base-uri 'none'",
  "form-action 'none'",
].join("; ");
const marker = '<meta http-equiv="Content-Security-Policy">';
if (!html.includes(marker)) throw new Error(`page.html lacks ${marker}`);
if (/[^\x00-\x7f]/u.test(html)) throw new Error("the page is not in ASCII alone");
writeFileSync(output, html.replace(marker, `<meta http-equiv="Content-Security-Policy" content="${policy}">`));

const depfile = options.get("--depfile");
if (depfile) {
  /** @param {string} path */
  const make_path = (path) => path.replace(/([ #\\])/g, "\\$1").replace(/\$/g, "$$$$");
  const target = options.get("--depfile-target") ?? output;
  writeFileSync(depfile, `${make_path(resolve(target))}: ${[...read_files].map(make_path).join(" \\\n  ")}\n`);
}
