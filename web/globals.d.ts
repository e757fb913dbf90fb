// What the page's script finds in the page around it: the compiled program's factory and
// its WebAssembly, inlined by assemble.mjs in the script after the page's own.

/** The page the program talks to, its Module.c2_page (see console/terminal_web.cpp). */
interface C2Page {
  write(bytes: Uint8Array): void;
  read(capacity: number): Promise<Uint8Array>;
  wait_for_key(): Promise<void>;
  options?: string[];
  event?(record: import("./run.js").ProgramEvent): void;
}

/** What the program's glue is given: its page, and how it starts. */
interface C2ProgramSettings {
  c2_page: C2Page;
  wasmBinary?: Uint8Array;
  instantiateWasm?(imports: WebAssembly.Imports, receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void): WebAssembly.Exports;
  onAbort?(reason: unknown): void;
}

interface C2Program {
  ccall(name: "main", returns: "number", types: [], args: [], options: { async: true }): Promise<number>;
}

declare function c2_program(settings: C2ProgramSettings): Promise<C2Program>;
declare var c2_wasm_deflated: string;

// Newer than the language level the page is checked at; used where the browser has it.
interface Uint8ArrayConstructor {
  fromBase64?(text: string): Uint8Array<ArrayBuffer>;
}

// A SCORM 1.2 platform's API, found as `API` on a frame above the page (scorm.js).
interface ScormApi {
  LMSInitialize(empty: ""): unknown;
  LMSFinish(empty: ""): unknown;
  LMSGetValue(element: string): unknown;
  LMSSetValue(element: string, value: string): unknown;
  LMSCommit(empty: ""): unknown;
  LMSGetLastError(): unknown;
  [name: string]: (...args: string[]) => unknown;
}

interface Window {
  API?: ScormApi;
}
