// Runs the WebAssembly program under Node on SCENARIO.input, with the options in
// SCENARIO.options, and compares everything it writes, byte for byte, with
// SCENARIO.expected, its exit status with SCENARIO.status, and the verdicts it reports
// with SCENARIO.verdicts.
//   node run_transcript.mjs PROGRAM.js SCENARIO
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";

const [program_js, scenario] = process.argv.slice(2);
const c2_program = createRequire(import.meta.url)(resolve(program_js));
const input = readFileSync(`${scenario}.input`);
const expected = readFileSync(`${scenario}.expected`);
const expected_status = Number(readFileSync(`${scenario}.status`, "utf8"));
const expected_verdicts = readFileSync(`${scenario}.verdicts`, "utf8");
// Every file of the scenario must be there: a missing one is an error, never "nothing expected".
const options = readFileSync(`${scenario}.options`, "utf8").split(/\s+/).filter(Boolean);

let verdicts = "";
function event(record) {
  if (record.kind === "judged") {
    verdicts += [record.quantity, record.entry, record.verdict, record.expected].filter(Boolean).join(" ") + "\n";
  } else if (record.kind === "completed") {
    verdicts += "completed\n";
  }
}

const written = [];
let offset = 0;
const page = {
  options,
  event,
  write: (bytes) => written.push(Buffer.from(bytes)),
  // The entries arrive in pieces of a few bytes, so that numbers are split between reads.
  read: async (capacity) => {
    const piece = input.subarray(offset, offset + Math.min(capacity, 7));
    offset += piece.length;
    return new Uint8Array(piece);
  },
  wait_for_key: async () => {},
};

const program = await c2_program({ c2_page: page, wasmBinary: readFileSync(program_js.replace(/\.js$/, ".wasm")) });
const exit_status = await program.ccall("main", "number", [], [], { async: true });

const output = Buffer.concat(written);
let failed = false;
if (!output.equals(expected)) {
  let at = 0;
  while (at < output.length && output[at] === expected[at]) ++at;
  console.error(`The output differs from ${scenario}.expected from byte ${at} on.`);
  console.error(`Expected there:\n${expected.subarray(at, at + 200).toString()}`);
  console.error(`Came:\n${output.subarray(at, at + 200).toString()}`);
  failed = true;
}
if (verdicts !== expected_verdicts) {
  console.error(`The verdicts differ from ${scenario}.verdicts.\nExpected:\n${expected_verdicts}\nCame:\n${verdicts}`);
  failed = true;
}
if (exit_status !== expected_status) {
  console.error(`Expected exit status ${expected_status}, came ${exit_status}`);
  failed = true;
}
process.exit(failed ? 1 : 0);
