// What the pages' assemblers share (assemble.mjs for the student's page, classview/assemble.mjs
// for the class view): reading the files, with a note of each for the depfile; the modules
// bundled into one script; a template filled in ASCII alone; the page's own policy; the
// depfile.
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { join, posix, resolve } from "node:path";
import { fileURLToPath } from "node:url";

/** @param {string} text */
export const html_text = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
/** @param {string} text */
export const attribute_text = (text) => html_text(text).replace(/"/g, "&quot;");
// Inside a <script> element, "</script" would end it early.
/** @param {string} code */
export const inline_script = (code) => code.replace(/<\/(script)/gi, "<\\/$1");

// The command line: the arguments in order, and the --name=value options.
export function command_line() {
  const args = process.argv.slice(2);
  const options = new Map(args.filter((arg) => arg.startsWith("--")).map((arg) => /** @type {[string, string]} */ (arg.split(/=(.*)/s, 2))));
  return { args: args.filter((arg) => !arg.startsWith("--")), options };
}

// Every file read, for the depfile: the assembler and the modules it imports (`scripts`,
// as URLs), then what it reads.
/** @param {string[]} scripts */
export function reader(scripts) {
  const files = new Set([import.meta.url, ...scripts].map((url) => fileURLToPath(url)));
  /** @param {string} path */
  const bytes = (path) => (files.add(resolve(path)), readFileSync(path));
  return {
    files,
    bytes,
    /** @param {string} path */
    text: (path) => bytes(path).toString("utf8"),
  };
}

// The pages' modules, each in a function of its own, in an order where every module comes
// after those it imports. Only the forms the pages use are understood, and anything else
// is refused: `import { a, b } from "./file.js";` (or "./dir/file.js", "../file.js") and
// `export function|class|const name`. A module is known by its path in the pages' folder.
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
// string over several lines could hold such a line: the pages have none, and one is refused.
const comment_lines = /^[ \t]*\/\/.*\n/gm;
/**
 * @param {string} name
 * @param {string} code
 */
function without_comments(name, code) {
  if (code.split("\n").some((line) => (line.match(/`/g)?.length ?? 0) % 2 === 1 || line.endsWith("\\"))) throw new Error(`${name}: a template literal or a string over several lines`);
  return code.replace(jsdoc_lines, "").replace(jsdoc, "").replace(comment_lines, "");
}

// One script of the modules `entries` and all they import, from `dir`, each module's exports
// in `modules[its path]`; `then` runs after them, with `modules` in reach.
/**
 * @param {(path: string) => string} read
 * @param {string} dir
 * @param {string[]} entries
 * @param {string} then
 */
export function bundle(read, dir, entries, then) {
  /** @type {Map<string, string>} in order: each after the modules it imports */
  const sources = new Map();
  const visiting = new Set();
  /** @param {string} name */
  function visit(name) {
    if (sources.has(name)) return;
    if (visiting.has(name)) throw new Error(`modules import each other: ${name}`);
    visiting.add(name);
    const code = without_comments(name, read(join(dir, name)));
    for (const [, , from] of code.matchAll(import_line)) visit(module_path(name, from));
    sources.set(name, code);
  }
  entries.forEach(visit);
  const modules = [...sources].map(([name, code]) => {
    const names = [...code.matchAll(exported_name)].map((match) => match[1]);
    const body = code
      .replace(import_line, (_, /** @type {string} */ list, /** @type {string} */ from) =>
        `const {${list.replace(/ as /g, ": ")}} = modules[${JSON.stringify(module_path(name, from))}];`)
      .replace(export_word, "");
    if (/^\s*(import|export)\b/m.test(body)) throw new Error(`${name}: an import or export of a form not understood`);
    return `modules[${JSON.stringify(name)}] = (() => {\n${body}\nreturn { ${names.join(", ")} };\n})();`;
  });
  return `"use strict";\n{\nconst modules = {};\n${modules.join("\n")}\n${then}\n}\n`;
}

// A page is written in ASCII alone, every other character as its escape: a character
// reference in the HTML, \u in a script, \HEX in the style. A browser decodes a file with
// no other character on its fast path (a Polish letter early in the file costs each later
// character the slow one), and a server that names the wrong character set cannot spoil
// a letter. The page's text is the same, character for character.
const other_than_ascii = /[^\x00-\x7f]/gu;
/** @param {string} char */
const code_point = (char) => /** @type {number} */ (char.codePointAt(0)).toString(16);
/** @param {string} char */
const utf16_escapes = (char) => [...Array(char.length).keys()].map((i) => `\\u${char.charCodeAt(i).toString(16).padStart(4, "0")}`).join("");
export const in_ascii = {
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

/** @typedef {{text: string, as: keyof typeof in_ascii}} Part a text for a marker, and how it is escaped */

// The template in one pass, so a marker inside an inlined part is left alone: {{key}} is the
// word `key` of `words`, /*name*/ the part `name`, each in ASCII alone. Every part's marker
// must be there.
/**
 * @param {string} name the template's, for the errors
 * @param {string} template
 * @param {Record<string, string>} words
 * @param {Record<string, Part>} parts
 */
export function fill(name, template, words, parts) {
  const found = new Set();
  const names = Object.keys(parts);
  const html = in_ascii
    .html(template)
    .replace(/\{\{(\w+)\}\}/g, (marker, key) => {
      if (!Object.hasOwn(words, key)) throw new Error(`${name} names a word the words lack: ${marker}`);
      return in_ascii.html(attribute_text(words[key]));
    })
    .replace(new RegExp(`/\\*(${names.join("|")})\\*/`, "g"), (marker, part) => {
      found.add(part);
      return in_ascii[parts[part].as](parts[part].text);
    });
  if (found.size !== names.length) throw new Error(`${name} lacks one of ${names.map((part) => `/*${part}*/`).join(", ")}`);
  return html;
}

// The page's own policy: nothing but its own inline scripts and style, each allowed by its
// hash, and the compiling of its WebAssembly. No request of any kind, no other script, no
// handler in an attribute, no eval. Inline SVG (the figures) needs no image source.
/**
 * @param {string} name the template's, for the errors
 * @param {string} html
 * @param {string} output
 */
export function write_with_policy(name, html, output) {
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
  if (!html.includes(marker)) throw new Error(`${name} lacks ${marker}`);
  if (/[^\x00-\x7f]/u.test(html)) throw new Error("the page is not in ASCII alone");
  writeFileSync(output, html.replace(marker, `<meta http-equiv="Content-Security-Policy" content="${policy}">`));
}

// --depfile=FILE writes, in make's syntax, every file this run read, as what `target`
// depends on: the build knows the page's modules without a list.
/**
 * @param {Map<string, string>} options
 * @param {Set<string>} files
 * @param {string} target
 */
export function write_depfile(options, files, target) {
  const depfile = options.get("--depfile");
  if (!depfile) return;
  /** @param {string} path */
  const make_path = (path) => path.replace(/([ #\\])/g, "\\$1").replace(/\$/g, "$$$$");
  writeFileSync(depfile, `${make_path(resolve(target))}: ${[...files].map(make_path).join(" \\\n  ")}\n`);
}
