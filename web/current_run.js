// The run on the page: a new one takes the last one's place, which is stopped, and only
// the run still on the page is heard to end or to fail.
/** @typedef {import("./run.js").Run} Run */
/** @typedef {(run: Run, failed: (error: unknown) => void) => Promise<number>} Launch */

export class CurrentRun {
  #launch;
  /** @type {Run | null} */
  #run = null;

  // `launch(run, failed)` starts the program on a run, its promise giving the exit status.
  /** @param {Launch} launch */
  constructor(launch) {
    this.#launch = launch;
  }

  get run() {
    return /** @type {Run} */ (this.#run);
  }

  /**
   * @param {Run} run
   * @param {{ended: (exit_status: number) => void, failed: (error: unknown) => void}} hear
   */
  start(run, { ended, failed }) {
    this.#run?.stop();
    this.#run = run;
    /** @param {unknown} error */
    const failed_here = (error) => this.#run === run && failed(error);
    this.#launch(run, failed_here).then((exit_status) => this.#run === run && ended(exit_status), failed_here);
  }
}
