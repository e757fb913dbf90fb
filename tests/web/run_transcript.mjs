// Runs the WebAssembly program under Node on SCENARIO.input and compares everything it
// writes, byte for byte, with SCENARIO.expected, and its exit status with the one the
// transcript implies (0 when it reaches the closing prompt, 1 when the input ends first).
//   node run_transcript.mjs PROGRAM.js SCENARIO
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { resolve } from "node:path";

const [program_js, scenario] = process.argv.slice(2);
const c2_program = createRequire(import.meta.url)(resolve(program_js));
const input = readFileSync(`${scenario}.input`);
const expected = readFileSync(`${scenario}.expected`);
const closing_prompt = Buffer.from("Naciśnij dowolny klawisz aby zamknąć program. ");
const expected_status = expected.subarray(-closing_prompt.length).equals(closing_prompt) ? 0 : 1;

const written = [];
let offset = 0;
const page = {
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
if (exit_status !== expected_status) {
  console.error(`Expected exit status ${expected_status}, came ${exit_status}`);
  failed = true;
}
process.exit(failed ? 1 : 0);
