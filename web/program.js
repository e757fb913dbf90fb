// Starts the compiled program (c2_program, and its WebAssembly as c2_wasm_deflated: raw
// DEFLATE in base64, are inlined in the page before this) with `page` as its Module.c2_page;
// the promise gives the exit status. `failed(error)` hears of a program that could not start
// or stopped on an error.
import { inflate_raw } from "./inflate.js";

// Base64 decoded with a plain loop: a callback per character is far slower.
/** @param {string} base64 */
function decoded(base64) {
  if (typeof Uint8Array.fromBase64 === "function") return Uint8Array.fromBase64(base64);
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  return bytes;
}
const wasm_bytes = () => inflate_raw(decoded(c2_wasm_deflated));

// Compiled once for every run; synchronously where the browser allows it on the page's
// thread, so the first question is not held up by a task queue.
/** @type {Promise<WebAssembly.Module> | null} */
let compiled = null;
export function compiled_module() {
  if (compiled === null) {
    const bytes = wasm_bytes();
    try {
      compiled = Promise.resolve(new WebAssembly.Module(bytes));
    } catch {
      compiled = WebAssembly.compile(bytes);
    }
  }
  return compiled;
}

/**
 * @param {import("./run.js").Run} page
 * @param {(error: unknown) => void} failed
 * @returns {Promise<number>}
 */
export function run_program(page, failed) {
  return compiled_module()
    .then((module) =>
      c2_program({
        c2_page: page,
        instantiateWasm(imports, receive) {
          try {
            const instance = new WebAssembly.Instance(module, imports);
            receive(instance, module);
            return instance.exports;
          } catch (error) {
            failed(error);
            throw error;
          }
        },
        onAbort: (reason) => failed(reason),
      })
    )
    .then((program) => program.ccall("main", "number", [], [], { async: true }));
}
