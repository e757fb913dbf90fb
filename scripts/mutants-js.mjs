// Judges a Stryker report: per file, the mutants killed (a test failed or the run timed
// out), those that survived, those no test reached, and those docs/testing.md names as
// equivalent; then each survivor not so named, with its place. Exits 1 when fewer than
// FLOOR (0.9 unless given) of the mutants are killed or named equivalent.
//   node scripts/mutants-js.mjs REPORT.json [FLOOR]
import { readFileSync } from "node:fs";
import { pathToFileURL } from "node:url";

// The table under "JavaScript mutants that behave the same": | file | code | made | why |.
// `code` is the text the mutant replaces, `made` what replaces it (in backticks, a "|"
// inside them written "\|").
export function named_equivalents(markdown) {
  const section = markdown.split(/^#+ JavaScript mutants that behave the same\s*$/m)[1];
  if (section === undefined) throw new Error("docs/testing.md has no table of JavaScript equivalents");
  const rows = [];
  for (const line of section.split("\n").slice(1)) {
    if (line.startsWith("#")) break;
    if (!line.startsWith("|") || /^\|\s*(file|-)/.test(line)) continue;
    const cells = line.slice(1, -1).split(/(?<!\\)\|/).map((cell) => cell.trim().replace(/\\\|/g, "|"));
    const unquoted = (cell) => cell.replace(/^`+ ?|(?<! ) ?`+$/g, "");
    rows.push({ file: unquoted(cells[0]), code: unquoted(cells[1]), made: unquoted(cells[2]), why: cells[3], used: 0 });
  }
  return rows;
}

function replaced_text(source, { start, end }) {
  const lines = source.split("\n");
  const offset = (place) => lines.slice(0, place.line - 1).reduce((sum, line) => sum + line.length + 1, 0) + place.column - 1;
  return source.slice(offset(start), offset(end));
}

const judged = ["Killed", "Timeout", "Survived", "NoCoverage"];

// One file's counts; its survivors not named equivalent go to `missed`.
function tally_file(file, { source, mutants }, equivalents, missed) {
  const tally = { Killed: 0, Timeout: 0, Survived: 0, NoCoverage: 0, equivalent: 0 };
  for (const mutant of mutants.filter((m) => judged.includes(m.status))) {
    ++tally[mutant.status];
    if (mutant.status === "Killed" || mutant.status === "Timeout") continue;
    const code = replaced_text(source, mutant.location);
    const name = file.replace(/^web\//, "");
    const equivalent = equivalents.find((e) => e.file === name && e.code === code && e.made === mutant.replacement);
    if (equivalent) {
      ++equivalent.used;
      ++tally.equivalent;
      continue;
    }
    const { line, column } = mutant.location.start;
    missed.push(`${file}:${line}:${column} ${mutant.status}: \`${code.split("\n")[0]}\` made \`${mutant.replacement.split("\n")[0]}\` (${mutant.mutatorName})`);
  }
  return tally;
}

function judge(report_file, floor) {
  const report = JSON.parse(readFileSync(report_file, "utf8"));
  const equivalents = named_equivalents(readFileSync(new URL("../docs/testing.md", import.meta.url), "utf8"));
  const missed = [];
  let all = 0;
  let caught = 0;
  console.log("file                 mutants  killed  timeout  survived  no-test  equivalent");
  for (const [file, entry] of Object.entries(report.files)) {
    const t = tally_file(file, entry, equivalents, missed);
    const row = [t.Killed + t.Timeout + t.Survived + t.NoCoverage, t.Killed, t.Timeout, t.Survived, t.NoCoverage, t.equivalent];
    all += row[0];
    caught += t.Killed + t.Timeout + t.equivalent;
    console.log(file.padEnd(20), ...row.map((n, i) => String(n).padStart([7, 7, 8, 9, 8, 11][i])));
  }
  if (missed.length > 0) console.log(`\nNot caught and not named equivalent:\n  ${missed.join("\n  ")}`);
  const unused = equivalents.filter((e) => e.used === 0 && `web/${e.file}` in report.files);
  if (unused.length > 0) console.log(`\nNamed equivalent, yet not among the survivors:\n  ${unused.map((e) => `${e.file}: \`${e.code}\` made \`${e.made}\``).join("\n  ")}`);
  const share = all === 0 ? 1 : caught / all;
  console.log(`\n${caught} of ${all} mutants killed or named equivalent: ${(share * 100).toFixed(1)} % (at least ${floor * 100} % wanted)`);
  return share >= floor;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [report_file, floor = "0.9"] = process.argv.slice(2);
  process.exit(judge(report_file, Number(floor)) ? 0 : 1);
}
