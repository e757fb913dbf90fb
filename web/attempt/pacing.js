// When what waits goes: at once where the platform is quick, spaced where it is slow, and
// retried while it fails; one wake at a time.
import { wake } from "./effects.js";
import { timing } from "./timing.js";

/** @typedef {import("./effects.js").Effect} Effect */

export class Pacing {
  online;
  local; // the player stores on the device whatever the network
  /** @type {boolean} */
  #failing; // the last commit (or LMSInitialize) failed, or the network went with something waiting
  /** @type {boolean} */
  doubted; // it has been failing since the launch
  painted = false; // the first question is on the page: writes may go
  /** @type {number | null} */
  #wake_at = null;
  #last_commit_at = -Infinity;
  /** @type {number | null} */
  #last_commit_took = null;

  /** @param {{online: boolean, local: boolean, failing: boolean}} how */
  constructor({ online, local, failing }) {
    this.online = online;
    this.local = local;
    this.#failing = failing;
    this.doubted = failing;
  }

  get failing() {
    return this.#failing;
  }

  set failing(failing) {
    this.#failing = failing;
    if (failing) this.doubted = true;
  }

  get can_send() {
    return this.local || this.online;
  }

  // How long until what waits may go, or null for now: a failing platform after the retry,
  // a quick one at once, a slow one not sooner than the spacing allows.
  /**
   * @param {number} now
   * @returns {number | null}
   */
  delay(now) {
    if (this.failing) return timing.retry_ms;
    const took = this.#last_commit_took ?? 0;
    const due = this.#last_commit_at + timing.spacing_factor * took;
    return took < timing.quick_commit_ms || now >= due ? null : due - now;
  }

  // A wake after `milliseconds`, unless one comes sooner already.
  /**
   * @param {number} now
   * @param {number} milliseconds
   * @returns {Effect[]}
   */
  plan(now, milliseconds) {
    const at = now + Math.max(0, milliseconds);
    if (this.#wake_at !== null && this.#wake_at <= at) return [];
    this.#wake_at = at;
    return [wake(at - now)];
  }

  /** @param {number} now */
  retry(now) {
    return this.plan(now, timing.retry_ms);
  }

  // The rest, after the spacing the last commit asks.
  /** @param {number} now */
  spaced(now) {
    return this.plan(now, timing.spacing_factor * (this.#last_commit_took ?? 0));
  }

  woke() {
    this.#wake_at = null;
  }

  // A commit answered at `now`, after `took` ms, the browser `online` after it.
  /**
   * @param {number} now
   * @param {number} took
   * @param {boolean} online
   */
  answered(now, took, online) {
    this.online = online;
    this.#last_commit_at = now;
    this.#last_commit_took = took;
  }
}
