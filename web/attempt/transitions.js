// The attempt's phases, and for each the events it takes and the phase that follows.
//
// Phases:
//   passive    Preview or Review: nothing is recorded but the preview's mark.
//   stale      The launch is an old copy of an attempt the tab saw finished (the player's page
//              shown again after Back): the finished run is shown, nothing written.
//   claiming   Launched; writes wait until the shell knows that no other tab records.
//   recording  Writes go to the platform as the network allows.
//   completing The completion waits to be committed; the tab's copy keeps the finished run.
//   observer   Another tab records this attempt: this one writes nothing.
//   done       The completion is committed (sent, or stored by a local player) and the
//              session finished.
//   left       The page has gone.
//
// Events:
//   alone      the shell knows that no other tab records the attempt
//   other_tab  another tab records it
//   keep       a line kept, the lines cleared by start over, or the language chosen
//   judge      a judgement to be written as an interaction
//   completed  the congratulation: the completion to be written
//   send       what waits may go to the platform
//   committed  the completion's commit accepted
//   left       the page goes for good

/** @typedef {"passive" | "stale" | "claiming" | "recording" | "completing" | "observer" | "done" | "left"} Phase */
/** @typedef {"alone" | "other_tab" | "keep" | "judge" | "completed" | "send" | "committed" | "left"} Event */

/** @type {Readonly<Record<Phase, Readonly<Partial<Record<Event, Phase>>>>>} */
export const transitions = {
  passive: { send: "passive", left: "left" },
  stale: {},
  claiming: { alone: "recording", other_tab: "observer", keep: "claiming", judge: "claiming", completed: "claiming", left: "left" },
  recording: { other_tab: "observer", keep: "recording", judge: "recording", completed: "completing", send: "recording", left: "left" },
  // The completion waits: nothing more is kept or judged until it is committed.
  completing: { other_tab: "observer", send: "completing", committed: "done", left: "left" },
  observer: {},
  done: {},
  left: {},
};

/** @type {Phase[]} */
export const phases = /** @type {Phase[]} */ (Object.keys(transitions));

// The phase that follows `event` in `phase`, or null where the phase does not take it.
/**
 * @param {Phase} phase
 * @param {Event} event
 * @returns {Phase | null}
 */
export const follow = (phase, event) => transitions[phase][event] ?? null;

// The phases of the page that records the attempt, and of one that only looks on.
/** @type {ReadonlySet<string>} */
export const recorder_phases = new Set(["claiming", "recording", "completing"]);
/** @type {ReadonlySet<string>} */
export const bystander_phases = new Set(["passive", "stale", "observer"]);
