// Puts the instructor's class view together as one self-contained file, c2_grupa.html: its
// HTML and style, the two libraries it reads downloads with (papaparse, fflate: their
// browser builds, as published), its modules, and the compiled program (its JavaScript, and
// its WebAssembly compressed, as the student's page carries it). It opens from a folder
// with no network, and its policy allows no request of any kind.
//   node assemble.mjs WEB_DIR PROGRAM.js PROGRAM.wasm NODE_MODULES_DIR OUTPUT.html [--depfile=FILE]
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { dirname, join, normalize, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { deflateRawSync } from "node:zlib";
import { languages, words } from "./words.js";

const options = new Map(process.argv.slice(2).filter((arg) => arg.startsWith("--")).map((arg) => /** @type {[string, string]} */ (arg.split(/=(.*)/s, 2))));
const [web_dir, program_js, program_wasm, node_modules, output] = process.argv.slice(2).filter((arg) => !arg.startsWith("--"));

const read_files = new Set([fileURLToPath(import.meta.url), fileURLToPath(new URL("./words.js", import.meta.url))]);
/** @param {string} path */
const read_bytes = (path) => (read_files.add(resolve(path)), readFileSync(path));
/** @param {string} path */
const read = (path) => read_bytes(path).toString("utf8");

/** @param {string} code */
const inline_script = (code) => code.replace(/<\/(script)/gi, "<\\/$1");

// The modules, each in a function of its own, after those it imports; named by their path
// under WEB_DIR. Only `import { a, b } from "./file.js";` (or "../file.js") and
// `export function|class|const name` are understood, and anything else is refused.
const import_line = /^import \{([^}]*)\} from "(\.\.?\/[\w./]+\.js)";$/gm;
const export_word = /^export (?=(?:async )?(?:function|class|const|let) )/gm;
const exported_name = /^export (?:async )?(?:function|class|const|let) ([A-Za-z_$][\w$]*)/gm;
// A comment never runs past its own end: a cast at a line's start is not a comment line.
const jsdoc_lines = /^[ \t]*\/\*\*(?:[^*]|\*(?!\/))*\*\/[ \t]*\n/gm;
const jsdoc = /\/\*\*(?:[^*]|\*(?!\/))*\*\/ ?/g;
const comment_lines = /^[ \t]*\/\/.*\n/gm;

/**
 * @param {string} name
 * @param {string} code
 */
function without_comments(name, code) {
  if (code.split("\n").some((line) => (line.match(/`/g)?.length ?? 0) % 2 === 1 || line.endsWith("\\"))) throw new Error(`${name}: a template literal or a string over several lines`);
  return code.replace(jsdoc_lines, "").replace(jsdoc, "").replace(comment_lines, "");
}

/**
 * @param {string} from the importing module's name
 * @param {string} path as imported
 */
const module_name = (from, path) => normalize(join(dirname(from), path)).replace(/\\/g, "/");

/** @param {string} entry */
function bundle(entry) {
  /** @type {Map<string, string>} */
  const sources = new Map();
  const visiting = new Set();
  /** @param {string} name */
  function visit(name) {
    if (sources.has(name)) return;
    if (visiting.has(name)) throw new Error(`modules import each other: ${name}`);
    visiting.add(name);
    const code = without_comments(name, read(join(web_dir, name)));
    for (const [, , from] of code.matchAll(import_line)) visit(module_name(name, from));
    sources.set(name, code);
  }
  visit(entry);
  return [...sources]
    .map(([name, code]) => {
      const names = [...code.matchAll(exported_name)].map((match) => match[1]);
      const body = code
        .replace(import_line, (_, /** @type {string} */ list, /** @type {string} */ from) =>
          `const {${list.replace(/ as /g, ": ")}} = modules[${JSON.stringify(module_name(name, from))}];`)
        .replace(export_word, "");
      if (/^\s*(import|export)\b/m.test(body)) throw new Error(`${name}: an import or export of a form not understood`);
      return `modules[${JSON.stringify(name)}] = (() => {\n${body}\nreturn { ${names.join(", ")} };\n})();`;
    })
    .join("\n");
}

const entry = "classview/main.js";
const page = `"use strict";\n{\nconst modules = {};\n${bundle(entry)}\nmodules[${JSON.stringify(entry)}].main();\n}\n`;

// The libraries' own browser builds, as published: each sets its global (Papa, fflate).
const libraries = [
  read(join(node_modules, "papaparse/papaparse.min.js")),
  `/* fflate ${JSON.parse(read(join(node_modules, "fflate/package.json"))).version}, MIT License, (c) Arjun Barrett */\n` +
    read(join(node_modules, "fflate/umd/index.js")),
].join(";\n");

/** @param {string} text */
const html_text = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const [first_language] = languages;
const buttons = languages.map((language) =>
  `<button type="button" id="lang-${language}" lang="${language}" aria-pressed="${language === first_language}">${html_text(words[language].name)}</button>`);

const wasm = deflateRawSync(read_bytes(program_wasm), { level: 9 }).toString("base64");
const parts = {
  languages: buttons.join(""),
  style: read(join(web_dir, "classview/classview.css")),
  libraries: inline_script(libraries),
  page: inline_script(page),
  program: inline_script(`var c2_wasm_deflated = "${wasm}";\n${read(program_js)}`),
};

// In ASCII alone, as the student's page: every other character as its escape.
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
    if (/\\[^\x00-\x7f]|[\u2028\u2029]/u.test(code)) throw new Error("a script with a character outside ASCII that its escape would change");
    return code.replace(other_than_ascii, utf16_escapes);
  },
  /** @param {string} css */
  style: (css) => css.replace(other_than_ascii, (char) => `\\${code_point(char)} `),
};
/** @type {Record<keyof typeof parts, (text: string) => string>} */
const escaped_as = { languages: in_ascii.html, style: in_ascii.style, libraries: in_ascii.script, page: in_ascii.script, program: in_ascii.script };

const template = read(join(web_dir, "c2_grupa.html"));
const found = new Set();
const first_words = /** @type {Record<string, string>} */ (words[first_language]);
const html = in_ascii
  .html(template)
  .replace(/\{\{(\w+)\}\}/g, (marker, key) => {
    if (!Object.hasOwn(first_words, key)) throw new Error(`c2_grupa.html names a word words.js lacks: ${marker}`);
    return in_ascii.html(html_text(first_words[key]).replace(/"/g, "&quot;"));
  })
  .replace(/\/\*(languages|style|libraries|page|program)\*\//g, (marker, name) => {
    const part = /** @type {keyof typeof parts} */ (name);
    found.add(part);
    return escaped_as[part](parts[part]);
  });
if (found.size !== Object.keys(parts).length) throw new Error(`c2_grupa.html lacks one of ${Object.keys(parts).map((name) => `/*${name}*/`).join(", ")}`);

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
if (!html.includes(marker)) throw new Error(`c2_grupa.html lacks ${marker}`);
if (/[^\x00-\x7f]/u.test(html)) throw new Error("the page is not in ASCII alone");
writeFileSync(output, html.replace(marker, `<meta http-equiv="Content-Security-Policy" content="${policy}">`));

const depfile = options.get("--depfile");
if (depfile) {
  /** @param {string} path */
  const make_path = (path) => path.replace(/([ #\\])/g, "\\$1").replace(/\$/g, "$$$$");
  writeFileSync(depfile, `${make_path(resolve(output))}: ${[...read_files].map(make_path).join(" \\\n  ")}\n`);
}
