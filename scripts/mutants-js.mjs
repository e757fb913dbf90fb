// Judges a Stryker report: per file, the mutants killed (a test failed or the run timed
// out), those that survived, those no test reached, and those docs/testing.md names as
// equivalent; then each survivor not so named, with its place. Exits 1 when fewer than
// `floor` of the mutants are killed or named equivalent.
//   node scripts/mutants-js.mjs REPORT.json [FLOOR]
import { readFileSync } from "node:fs";

const [report_file, floor_text = "0.9"] = process.argv.slice(2);
const floor = Number(floor_text);
const report = JSON.parse(readFileSync(report_file, "utf8"));

// The table under "JavaScript mutants that behave the same": | file | code | made | why |.
// `code` is the text the mutant replaces, `made` what replaces it (backticks around both,
// a "|" inside them written "\|").
function named_equivalents(markdown) {
  const section = markdown.split(/^#+ JavaScript mutants that behave the same\s*$/m)[1];
  if (section === undefined) throw new Error("docs/testing.md has no table of JavaScript equivalents");
  const rows = [];
  for (const line of section.split("\n").slice(1)) {
    if (/^#/.test(line)) break;
    if (!line.startsWith("|") || /^\|\s*(file|-)/.test(line)) continue;
    const cells = line.slice(1, -1).split(/(?<!\\)\|/).map((cell) => cell.trim().replace(/\\\|/g, "|"));
    const unquoted = (cell) => cell.replace(/^`+ ?|(?<! ) ?`+$/g, "");
    rows.push({ file: unquoted(cells[0]), code: unquoted(cells[1]), made: unquoted(cells[2]), used: 0 });
  }
  return rows;
}

function replaced_text(source, { start, end }) {
  const lines = source.split("\n");
  const offset = (place) => lines.slice(0, place.line - 1).reduce((sum, line) => sum + line.length + 1, 0) + place.column - 1;
  return source.slice(offset(start), offset(end));
}

const equivalents = named_equivalents(readFileSync(new URL("../docs/testing.md", import.meta.url), "utf8"));
const counted = ["Killed", "Timeout", "Survived", "NoCoverage"];
let all = 0;
let caught = 0;
const missed = [];
console.log("file                 mutants  killed  timeout  survived  no-test  equivalent");
for (const [file, { source, mutants }] of Object.entries(report.files)) {
  const tally = { Killed: 0, Timeout: 0, Survived: 0, NoCoverage: 0, equivalent: 0 };
  for (const mutant of mutants.filter((m) => counted.includes(m.status))) {
    ++tally[mutant.status];
    if (mutant.status === "Killed" || mutant.status === "Timeout") continue;
    const code = replaced_text(source, mutant.location);
    const name = file.replace(/^web\//, "");
    const equivalent = equivalents.find((e) => e.file === name && e.code === code && e.made === mutant.replacement);
    if (equivalent) {
      ++equivalent.used;
      ++tally.equivalent;
    } else {
      missed.push(`${file}:${mutant.location.start.line}:${mutant.location.start.column} ${mutant.status}: \`${code.split("\n")[0]}\` made \`${mutant.replacement.split("\n")[0]}\` (${mutant.mutatorName})`);
    }
  }
  const total = tally.Killed + tally.Timeout + tally.Survived + tally.NoCoverage;
  all += total;
  caught += tally.Killed + tally.Timeout + tally.equivalent;
  const row = [total, tally.Killed, tally.Timeout, tally.Survived, tally.NoCoverage, tally.equivalent];
  console.log(file.padEnd(20), ...row.map((n, i) => String(n).padStart([7, 7, 8, 9, 8, 11][i])));
}
if (missed.length > 0) console.log(`\nNot caught and not named equivalent:\n  ${missed.join("\n  ")}`);
const unused = equivalents.filter((e) => e.used === 0 && Object.keys(report.files).includes(`web/${e.file}`));
if (unused.length > 0) console.log(`\nNamed equivalent but not among this run's survivors:\n  ${unused.map((e) => `${e.file}: \`${e.code}\` made \`${e.made}\``).join("\n  ")}`);
const share = all === 0 ? 1 : caught / all;
console.log(`\n${caught} of ${all} mutants killed or named equivalent: ${(share * 100).toFixed(1)} % (at least ${floor * 100} % wanted)`);
process.exit(share >= floor ? 0 : 1);
