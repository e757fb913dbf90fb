// The page side of the browser edition: shows what the program writes, hands it the
// student's typed lines, and ends the run at a key press after the closing prompt.
// The program itself (c2_program, above) calls the three functions of `page`. Events on
// the document, for the course-platform reporting: "c2-output" after each piece of output,
// "c2-ended" (with the exit status) when the program has ended.
"use strict";

(function () {
  const log = document.getElementById("log");
  const entry = document.getElementById("entry");
  const status = document.getElementById("status");
  const screen = document.getElementById("screen");
  const decoder = new TextDecoder("utf-8");
  const encoder = new TextEncoder();

  let typed = new Uint8Array(0); // submitted lines the program has not read yet
  let pending_read = null; // the program waiting for an entry: { capacity, resolve }
  let pending_key = null; // the program waiting for the closing key: { since, resolve }

  // What the program is doing, on the page element as data-state: "running", "entry"
  // (waiting for a typed line), "key" (waiting for the closing key) or "ended".
  function set_state(state) {
    screen.dataset.state = state;
  }

  function append(text) {
    log.append(text);
    entry.scrollIntoView({ block: "nearest" });
  }

  function deliver() {
    if (pending_read === null || typed.length === 0) return;
    const { capacity, resolve } = pending_read;
    pending_read = null;
    set_state("running");
    resolve(typed.slice(0, capacity));
    typed = typed.slice(capacity);
  }

  const page = {
    write(bytes) {
      append(decoder.decode(bytes, { stream: true }));
      document.dispatchEvent(new CustomEvent("c2-output"));
    },
    read(capacity) {
      return new Promise((resolve) => {
        pending_read = { capacity, resolve };
        set_state("entry");
        deliver();
      });
    },
    wait_for_key() {
      entry.value = "";
      return new Promise((resolve) => {
        pending_key = { since: performance.now(), resolve };
        set_state("key");
      });
    },
  };

  // Enter hands the line to the program and leaves it in the transcript, as a terminal
  // echoes it; several numbers on one line answer several questions.
  entry.addEventListener("keydown", (event) => {
    if (pending_key !== null || event.key !== "Enter" || event.isComposing) return;
    event.preventDefault();
    event.stopPropagation();
    const line = entry.value + "\n";
    entry.value = "";
    append(line);
    const bytes = encoder.encode(line);
    const joined = new Uint8Array(typed.length + bytes.length);
    joined.set(typed);
    joined.set(bytes, typed.length);
    typed = joined;
    deliver();
  });

  // The closing key: any key but a lone modifier, or a tap or click. Keys pressed before
  // the prompt was shown do not count.
  const modifiers = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "Fn"]);
  function closing_key(event) {
    if (pending_key === null || event.timeStamp < pending_key.since) return;
    if (event.type === "keydown" && (event.repeat || modifiers.has(event.key))) return;
    event.preventDefault();
    const { resolve } = pending_key;
    pending_key = null;
    set_state("running");
    resolve();
  }
  document.addEventListener("keydown", closing_key);
  document.addEventListener("pointerdown", closing_key);

  // A click anywhere on the page brings the focus back to the entry field.
  document.addEventListener("click", () => {
    if (!entry.disabled) entry.focus();
  });

  function ended(exit_status) {
    entry.disabled = true;
    entry.setAttribute("aria-hidden", "true");
    set_state("ended");
    status.textContent =
      exit_status === 0
        ? "Program zakończył pracę. Aby sprawdzić obliczenia jeszcze raz, odśwież stronę."
        : "Program zakończył pracę z błędem. Odśwież stronę, aby zacząć od nowa.";
    document.dispatchEvent(new CustomEvent("c2-ended", { detail: exit_status }));
  }

  const wasm = Uint8Array.from(atob(c2_wasm_base64), (c) => c.charCodeAt(0));
  c2_program({ c2_page: page, wasmBinary: wasm })
    .then((program) => program.ccall("main", "number", [], [], { async: true }))
    .then(ended);
  entry.focus();
})();
