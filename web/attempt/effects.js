// What the attempt asks its shell to do, as a tagged union: each kind with its own fields.
//   send    set these values, then commit; what became of it goes back to the attempt
//   finish  LMSFinish
//   tab     keep this copy in the tab and on the device (kept.js's tab copy); null drops both
//   wake    wake the attempt after this long (one wake at a time)

/** @typedef {import("../kept.js").TabCopy} TabCopy */
/** @typedef {{element: string, value: string}} Value */
/** @typedef {{kind: "send", values: Value[]}} SendEffect */
/** @typedef {{kind: "finish"}} FinishEffect */
/** @typedef {{kind: "tab", copy: TabCopy | null}} TabEffect */
/** @typedef {{kind: "wake", ms: number}} WakeEffect */
/** @typedef {SendEffect | FinishEffect | TabEffect | WakeEffect} Effect */

/** @type {(values: Value[]) => SendEffect} */
export const send = (values) => ({ kind: "send", values });
/** @type {() => FinishEffect} */
export const finish = () => ({ kind: "finish" });
/** @type {(copy: TabCopy | null) => TabEffect} */
export const tab = (copy) => ({ kind: "tab", copy });
/** @type {(ms: number) => WakeEffect} */
export const wake = (ms) => ({ kind: "wake", ms });

/**
 * What carries out the effects: the platform's API and the browser for the shell, a
 * scripted player for the tests.
 * @typedef {object} Ports
 * @property {(values: Value[]) => Effect[]} send sets and commits, and gives the attempt's answer to what became of it
 * @property {() => void} finish
 * @property {(copy: TabCopy | null) => void} tab
 * @property {(ms: number) => void} wake
 */

// In order; the effects that answer a send are carried out before the next one.
/**
 * @param {Effect[]} effects
 * @param {Ports} ports
 */
export function carry_out(effects, ports) {
  for (const effect of effects) {
    switch (effect.kind) {
      case "send":
        carry_out(ports.send(effect.values), ports);
        break;
      case "finish":
        ports.finish();
        break;
      case "tab":
        ports.tab(effect.copy);
        break;
      case "wake":
        ports.wake(effect.ms);
        break;
      default: {
        /** @type {never} */
        const unknown = effect;
        throw new Error(`an effect of no known kind: ${JSON.stringify(unknown)}`);
      }
    }
  }
}
