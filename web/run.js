// One run of the program on the page, without the page itself: what the program writes,
// the lines it is handed (typed by the student, or typed again from kept ones), its events
// and the closing key. The page sees it through `view`:
//   view.output(text)              the program wrote this (or a line was echoed);
//   view.running()                 the program works on a line;
//   view.waiting_for_line(resumed) it waits for the student; `resumed` once the kept lines
//                                  have all been typed again;
//   view.waiting_for_key()         it waits for the closing key;
//   view.event(record, replaying)  what it reported (see console/terminal_web.cpp).
// An object of this class is the program's Module.c2_page.
import { TypedBytes } from "./typed_bytes.js";

const encoder = new TextEncoder();

export class Run {
  lines = []; // every line handed to the program, in order
  accepted = new Map(); // each quantity's accepted entry, as typed
  #typed = new TypedBytes();
  #pending_read = null;
  #key = null;
  #decoder = new TextDecoder("utf-8");
  #replay;
  #view;
  #active = true;

  constructor({ lines = [], language, view }) {
    this.#replay = [...lines];
    this.replaying = lines.length > 0;
    this.options = [`--lang=${language}`];
    this.#view = view;
  }

  // A newer run takes over the page: this one's program is left waiting for good.
  stop() {
    this.#active = false;
  }

  get waiting_for_key() {
    return this.#key !== null;
  }

  // A line typed, or typed again from the kept ones: echoed as a terminal echoes it.
  submit(line) {
    this.lines.push(line);
    this.#view.output(line + "\n");
    this.#typed.push(encoder.encode(line + "\n"));
    this.#deliver();
  }

  press_key() {
    const resolve = this.#key;
    this.#key = null;
    resolve?.();
  }

  // --- The program's side ---

  write(bytes) {
    if (this.#active) this.#view.output(this.#decoder.decode(bytes, { stream: true }));
  }

  read(capacity) {
    return new Promise((resolve) => {
      if (!this.#active) return;
      this.#pending_read = { capacity, resolve };
      if (this.#typed.length > 0) this.#deliver();
      else this.#waiting_for_line();
    });
  }

  wait_for_key() {
    return new Promise((resolve) => {
      if (!this.#active) return;
      this.#replay = [];
      this.replaying = false;
      this.#key = resolve;
      this.#view.waiting_for_key();
    });
  }

  event(record) {
    if (!this.#active) return;
    if (record.kind === "judged" && record.verdict !== "wrong") this.accepted.set(record.quantity, record.entry);
    this.#view.event(record, this.replaying);
  }

  #deliver() {
    if (this.#pending_read === null || this.#typed.length === 0) return;
    const { capacity, resolve } = this.#pending_read;
    this.#pending_read = null;
    this.#view.running();
    resolve(this.#typed.take(capacity));
  }

  // The program waits for a line with none left: the next kept one, or the student's.
  #waiting_for_line() {
    if (this.#replay.length > 0) {
      this.submit(this.#replay.shift());
      return;
    }
    const resumed = this.replaying;
    this.replaying = false;
    this.#view.waiting_for_line(resumed);
  }
}
