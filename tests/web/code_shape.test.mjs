// The page's classes stay small enough to read at once: none longer than 300 lines or with
// more than 12 fields. A class that grows past either is split into parts with one job each.
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");

const most_lines = 300;
const most_fields = 12;

// Every class declared at the top of a module in web/: its name, lines and fields (a field is
// a member declared at the class's own indentation with no parameter list).
/** @returns {{where: string, lines: number, fields: string[]}[]} */
function classes() {
  const web = join(root, "web");
  const found = [];
  for (const file of readdirSync(web, { recursive: true, encoding: "utf8" }).filter((name) => name.endsWith(".js"))) {
    const lines = readFileSync(join(web, file), "utf8").split("\n");
    lines.forEach((line, start) => {
      const name = /^(?:export )?class (\w+)/.exec(line)?.[1];
      if (name === undefined) return;
      const end = lines.indexOf("}", start);
      const fields = lines.slice(start + 1, end).filter((member) => /^ {2}(?:static )?#?\w+(?: = .*|;.*)$/.test(member));
      found.push({ where: `web/${file}: ${name}`, lines: end - start + 1, fields: fields.map((field) => field.trim()) });
    });
  }
  return found;
}

test("no class in web/ is longer than 300 lines or has more than 12 fields", () => {
  const found = classes();
  assert.ok(found.some(({ where }) => where.endsWith(": Attempt")), "the search finds the attempt's class");
  const too_big = found.filter(({ lines, fields }) => lines > most_lines || fields.length > most_fields);
  assert.deepEqual(too_big.map(({ where, lines, fields }) => `${where}, ${lines} lines, ${fields.length} fields`), []);
});
