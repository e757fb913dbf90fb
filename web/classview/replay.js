// An attempt's entries typed again, in order, into the compiled program, and what the
// program made of each: every verdict and diagnosis is the program's own. The program is
// started by `start(page)`, which gives its exit status (the page's program.js in the
// browser, the built program under Node); the page it talks to is a ReplayPage.
//
// An entry the package sent again after a failed save (the same response again under the
// next number, with the same question id where the report has ids; without ids, right
// after the same entry, one the program took) is typed once. Typed again, a reading or a
// right result would answer the next question.
import { TypedBytes } from "../typed_bytes.js";

/** @typedef {import("./report.js").Attempt} Attempt */
/** @typedef {import("./report.js").Interaction} Interaction */
/** @typedef {import("../run.js").ProgramEvent} ProgramEvent */

/**
 * What became of one interaction. `verdict` is "refused" for an entry the program did not
 * take (not a number, out of range), "repeat" for one typed once already, "unasked" for one
 * left after the exercise was complete.
 * @typedef {object} Step
 * @property {Interaction} interaction
 * @property {string} quantity what was asked when it was typed ("" for unasked)
 * @property {"accepted" | "correct" | "wrong" | "refused" | "repeat" | "unasked"} verdict
 * @property {"rad" | "grad" | ""} diagnosis for a wrong result the program explained
 * @property {string} expected the value the program compared it with
 */
/**
 * @typedef {object} Replayed
 * @property {Attempt} attempt
 * @property {Step[]} steps
 * @property {boolean} completed the program reached BRAWO!
 * @property {string} asked_last the quantity asked when the entries ran out
 * @property {{n: number, what: "question" | "result" | "right", report: string, program: string}[]} disagreements
 *   where the report's ids, results or right answers say otherwise than the program
 */

/** @typedef {(page: C2Page) => Promise<number>} Start */

const encoder = new TextEncoder();
const result_of_verdict = /** @type {Record<string, string>} */ ({ accepted: "neutral", correct: "correct", wrong: "wrong" });

/** @implements {C2Page} */
export class ReplayPage {
  options = ["--lang=pl"];
  /** @type {Step[]} */
  steps = [];
  completed = false;
  asked = "";
  #typed = new TypedBytes();
  /** @type {Interaction[]} */
  #left;
  #has_ids;

  /**
   * @param {Interaction[]} interactions
   * @param {boolean} has_ids
   */
  constructor(interactions, has_ids) {
    this.#left = [...interactions];
    this.#has_ids = has_ids;
  }

  write() {}

  /** @param {number} capacity */
  read(capacity) {
    if (this.#typed.length === 0) this.#type_next();
    return Promise.resolve(this.#typed.take(capacity));
  }

  // The closing key: the run is over, whatever entries are left were never asked for.
  wait_for_key() {
    for (const interaction of this.#left.splice(0)) this.steps.push(step(interaction, "", "unasked"));
    return Promise.resolve();
  }

  /** @param {ProgramEvent} record */
  event(record) {
    const last = this.steps.at(-1);
    if (record.kind === "asked") this.asked = record.quantity;
    else if (record.kind === "completed") this.completed = true;
    else if (last === undefined) return;
    else if (record.kind === "judged") Object.assign(last, { verdict: record.verdict, expected: record.expected });
    else if (record.kind === "diagnosed") last.diagnosis = record.diagnosis;
  }

  // The next entry that is not a repeat, typed; none left: the input has ended.
  #type_next() {
    for (;;) {
      const interaction = this.#left.shift();
      if (interaction === undefined) return;
      if (this.#repeats(interaction)) {
        this.steps.push(step(interaction, this.asked, "repeat"));
        continue;
      }
      // Refused until the program judges it.
      this.steps.push(step(interaction, this.asked, "refused"));
      this.#typed.push(encoder.encode(interaction.response + "\n"));
      return;
    }
  }

  /** @param {Interaction} interaction */
  #repeats(interaction) {
    // After a repeat, the repeat: it has the response and the id of the entry it repeats,
    // and no verdict of "refused".
    const last = this.steps.at(-1);
    if (last === undefined || last.interaction.response !== interaction.response) return false;
    return this.#has_ids ? last.interaction.id === interaction.id : last.verdict !== "refused";
  }
}

/**
 * @param {Interaction} interaction
 * @param {string} quantity
 * @param {Step["verdict"]} verdict
 * @returns {Step}
 */
const step = (interaction, quantity, verdict) => ({ interaction, quantity, verdict, diagnosis: "", expected: "" });

/**
 * @param {Attempt} attempt
 * @param {{has_ids: boolean, has_results: boolean}} columns
 * @param {Start} start
 * @returns {Promise<Replayed>}
 */
export async function replay(attempt, columns, start) {
  const page = new ReplayPage(attempt.interactions, columns.has_ids);
  await start(page);
  /** @type {Replayed["disagreements"]} */
  const disagreements = [];
  for (const { interaction, quantity, verdict, expected } of page.steps) {
    if (verdict === "repeat") continue;
    if (interaction.right !== "" && expected !== "" && Number(interaction.right) !== Number(expected)) {
      disagreements.push({ n: interaction.n, what: "right", report: interaction.right, program: expected });
    }
    if (interaction.id !== "" && interaction.id !== quantity) {
      disagreements.push({ n: interaction.n, what: "question", report: interaction.id, program: quantity });
    }
    const result = result_of_verdict[verdict] ?? verdict;
    if (interaction.result !== "" && interaction.result !== result) {
      disagreements.push({ n: interaction.n, what: "result", report: interaction.result, program: result });
    }
  }
  return { attempt, steps: page.steps, completed: page.completed, asked_last: page.completed ? "" : page.asked, disagreements };
}

/**
 * Starts the built program under Node or in the browser from its factory and compiled
 * module, on `page`; the promise gives the exit status.
 * @param {typeof c2_program} factory
 * @param {WebAssembly.Module} module
 * @returns {Start}
 */
export const starter = (factory, module) => (page) =>
  factory({
    c2_page: page,
    instantiateWasm(imports, receive) {
      const instance = new WebAssembly.Instance(module, imports);
      receive(instance, module);
      return instance.exports;
    },
  }).then((program) => program.ccall("main", "number", [], [], { async: true }));
