// The page's logic, with no DOM in it: what of the program's output is shown, and whether
// as news or quietly in place of the log (transcript.js); the lines typed before the
// program is ready; what is kept and when; the status line; the one sentence said after
// another language; where the focus goes; and when the closing key counts. The run
// (run.js) tells the model what the program does, page.js what the student does; page.js
// owns the elements and the listeners, and does what the model decides through a PageView.
import { Run } from "./run.js";
import { Transcript } from "./transcript.js";
import { words } from "./words.js";

/** @typedef {import("./run.js").ProgramEvent} ProgramEvent */
/** @typedef {import("./words.js").Language} Language */
/** @typedef {import("./words.js").Word} Word */

// The page and its platform meet here: the model hands the platform a page, and the
// platform answers with the methods below (tab_platform.js, scorm.js).
/**
 * What the page offers its platform.
 * @typedef {object} PlatformPage
 * @property {(key: Word | null) => void} notice a standing notice in the status line, or none
 */
/**
 * The run as the platform keeps it, after each submitted line.
 * @typedef {object} Snapshot
 * @property {string[]} lines every line handed to the program, in order
 * @property {string[]} accepted each quantity's accepted entry, in order: alone, they replay the same run
 * @property {string} quantity the quantity being asked, or ""
 */
/**
 * @typedef {object} Platform
 * @property {() => {lines: string[], shortened: boolean} | null} kept the lines to type again on opening
 * @property {(run: Snapshot) => void} keep
 * @property {(record: ProgramEvent, replaying: boolean) => void} report each event the program reports
 * @property {() => void} forget the student starts over
 * @property {(exit_status: number) => void} ended the program has ended
 */
/** @typedef {(page: PlatformPage) => Platform} MakePlatform */

/** @typedef {"running" | "entry" | "key" | "ended" | "failed"} ScreenState */

/**
 * What the page shows, as the model decides it (page.js).
 * @typedef {object} PageView
 * @property {(state: ScreenState) => void} show_state
 * @property {(key: Word | null, text: string) => void} show_status the status line: its message's key, and its whole text
 * @property {(text: string) => void} append added to the log, and heard
 * @property {(text: string) => void} replace a fresh log with this text takes the old one's place: not news
 * @property {() => void} clear the log emptied
 * @property {(sentence: string) => void} say the one sentence for a screen reader ("" for none)
 * @property {() => void} open_entry a new run: the entry empty, enabled and without a complaint; no figures
 * @property {() => void} clear_entry the entry emptied
 * @property {(hidden: boolean) => void} close_entry the entry disabled, and `hidden` from a screen reader
 * @property {() => void} focus_entry in the frame after the question is written
 * @property {(centred: boolean) => void} focus_status and, `centred`, scrolled to the middle
 * @property {(record: ProgramEvent) => void} event the entry's name and complaint, and the progress
 * @property {(accepted: Record<string, string>, language: Language) => void} figures after BRAWO!
 * @property {(language: Language) => void} language the page's own words, and its address, in another language
 */

/**
 * The status line: a message, and the platform's standing notice after it (once, where
 * the message is the notice).
 * @param {Word | null} key
 * @param {Word | null} notice
 * @param {Language} language
 */
export function status_text(key, notice, language) {
  const texts = words[language];
  const standing = notice && notice !== key ? texts[notice] : "";
  return [key ? texts[key] : "", standing].filter(Boolean).join(" ");
}

/**
 * @typedef {object} RunInProgress
 * @property {Run} run
 * @property {number} kept_count the lines handed to the platform to keep
 * @property {string | null} asked the quantity being asked
 * @property {number} key_since when the closing prompt was shown
 * @property {boolean} focus_when_asked
 * @property {Word | null} restored_notice
 * @property {boolean} switched the run was started in another language
 */

export class PageModel {
  /** @type {Language} */
  #language;
  /** @type {ScreenState} */
  #state = "running";
  #view;
  #platform;
  #launch;
  #now;
  /** @type {{message: Word | null, notice: Word | null}} the status line's message, and the platform's standing notice */
  #status = { message: null, notice: null };
  // What the page knows of the run in progress. A new run (start over, another language,
  // a restore) replaces it (see #start).
  /** @type {RunInProgress} set by open() */
  #current = /** @type {any} */ (null);
  #label; // the question's, as the entry is named
  // Lines typed before the program is ready are shown at once and handed to it, in order,
  // at its first questions.
  /** @type {string[] | null} */
  #early = null;
  #transcript = new Transcript();
  // What the run tells the page.
  /** @type {import("./run.js").RunView} */
  #run_view = {
    output: (text) => this.#transcript.output(text),
    running: () => this.#show_state("running"),
    waiting_for_line: (resumed) => this.#waiting_for_line(resumed),
    waiting_for_key: () => this.#waiting_for_key(),
    event: (record, replaying) => this.#event(record, replaying),
  };

  // `label`: the entry's name as the page opens; `launch(run, failed)` starts the program
  // on a run, its promise giving the exit status; `now()` in milliseconds, as events' time stamps.
  /**
   * @param {{language: Language, label: string, view: PageView, make_platform: MakePlatform,
   *   launch: (run: Run, failed: (error: unknown) => void) => Promise<number>, now?: () => number}} how
   */
  constructor({ language, label, view, make_platform, launch, now = () => performance.now() }) {
    this.#language = language;
    this.#label = label;
    this.#view = view;
    this.#launch = launch;
    this.#now = now;
    this.#platform = make_platform({ notice: (key) => this.#notice_changed(key) });
  }

  // The page opens with `opening` in the log: the kept lines are typed again, or the run
  // goes on from the opening shown.
  /** @param {string} opening */
  open(opening) {
    const kept = this.#platform.kept();
    if (kept && kept.lines.length > 0) this.#start(kept.lines, { restored: kept.shortened ? "shortened" : "restored" });
    else this.#start([], { opening });
  }

  // --- The student ---

  // Enter, with the line as the program is to receive it.
  /** @param {string} line */
  typed(line) {
    if (this.#state === "entry") {
      this.#view.clear_entry();
      this.#current.run.submit(line);
      this.#show_output();
    } else if (this.#early !== null) {
      // The program is not ready yet: the line follows the opening already shown.
      this.#view.clear_entry();
      this.#early.push(line);
      this.#transcript.shown_ahead(line + "\n");
      this.#view.append(line + "\n");
    }
    // Otherwise the program works on a line, or types the kept ones again: this one
    // waits in the field.
  }

  get waiting_for_key() {
    return this.#current.run.waiting_for_key;
  }

  // Keys pressed before the closing prompt was shown do not count.
  /** @param {number} time_stamp */
  takes_key(time_stamp) {
    return this.#current.run.waiting_for_key && time_stamp >= this.#current.key_since;
  }

  press_key() {
    this.#show_state("running");
    this.#current.run.press_key();
  }

  restart() {
    this.#platform.forget();
    this.#start([]);
  }

  // Another language: the same run is typed again in it and goes on at the same question.
  /** @param {Language} language */
  switch_language(language) {
    if (language === this.#language) return;
    this.#language = language;
    this.#view.language(language);
    if (this.#status.message) this.#say(this.#status.message);
    if (this.#state === "ended") this.#start([]);
    else this.#start([...this.#current.run.lines, ...(this.#early ?? [])], { in_language: true });
  }

  // --- The run ---

  /** @param {boolean} resumed */
  #waiting_for_line(resumed) {
    const early = this.#early?.shift();
    if (early !== undefined) {
      this.#current.run.submit(early);
      this.#show_output();
      return;
    }
    this.#early = null;
    if (resumed && this.#current.restored_notice) this.#say(this.#current.restored_notice);
    this.#show_output();
    // In another language: the one thing said is where the run goes on.
    if (this.#current.switched) {
      this.#current.switched = false;
      this.#view.say(words[this.#language].switched.replace("{question}", this.#label));
    }
    this.#show_state("entry");
    this.#keep();
    if (this.#current.focus_when_asked) {
      this.#current.focus_when_asked = false;
      this.#view.focus_entry();
    }
  }

  #waiting_for_key() {
    this.#keep();
    this.#show_output();
    this.#view.clear_entry();
    this.#current.key_since = this.#now();
    this.#show_state("key");
    this.#say("closing");
  }

  /**
   * @param {ProgramEvent} record
   * @param {boolean} replaying
   */
  #event(record, replaying) {
    if (record.kind === "asked") {
      this.#current.asked = record.quantity;
      this.#label = record.label;
    }
    this.#view.event(record);
    if (record.kind === "completed") this.#view.figures(Object.fromEntries(this.#current.run.accepted), this.#language);
    this.#platform.report(record, replaying);
  }

  // --- Inside ---

  // `restored`: the notice for kept lines typed again on opening; `in_language`: the run
  // is the same one, started again in another language; `opening`: the program's opening
  // as the page already shows it.
  /**
   * @param {string[]} lines
   * @param {{restored?: Word | null, in_language?: boolean, opening?: string}} [how]
   */
  #start(lines, { restored = null, in_language = false, opening = "" } = {}) {
    this.#current?.run.stop();
    const mine = new Run({ lines, language: this.#language, view: this.#run_view });
    // Focus lays the page out: only in the frame after the first question is written.
    this.#current = { run: mine, kept_count: lines.length, asked: null, key_since: 0, focus_when_asked: true, restored_notice: restored, switched: in_language };
    // The shown transcript stays until the one typed again replaces it.
    const quietly = in_language || lines.length > 0;
    this.#transcript.restart(opening, quietly);
    this.#view.say("");
    this.#early = opening === "" ? null : [];
    if (!quietly && opening === "") this.#view.clear();
    this.#view.open_entry();
    this.#say(null);
    this.#show_state("running");
    /** @param {unknown} error */
    const failed = (error) => {
      if (this.#current.run !== mine || this.#state === "failed") return;
      console.error(`The program stopped: ${error}`);
      this.#view.close_entry(false);
      this.#show_state("failed");
      this.#say("failed");
      this.#view.focus_status(false);
    };
    this.#launch(mine, failed).then((exit_status) => this.#current.run === mine && this.#ended(exit_status), failed);
  }

  /** @param {number} exit_status */
  #ended(exit_status) {
    this.#show_output();
    this.#view.close_entry(true);
    this.#show_state("ended");
    this.#platform.ended(exit_status);
    this.#say(exit_status === 0 ? "ended" : "ended_early");
    this.#view.focus_status(true);
  }

  #show_output() {
    const shown = this.#transcript.take();
    if (shown === null) return;
    if (shown.fresh) this.#view.replace(shown.text);
    else this.#view.append(shown.text);
  }

  #keep() {
    const current = this.#current;
    const run = current.run;
    if (run.replaying || run.lines.length === current.kept_count) return;
    current.kept_count = run.lines.length;
    // Each quantity is accepted once, in order: its entries alone replay the same run.
    this.#platform.keep({ lines: run.lines, accepted: [...run.accepted.values()], quantity: current.asked ?? "" });
  }

  /** @param {Word | null} key */
  #say(key) {
    this.#status.message = key;
    this.#view.show_status(key, status_text(key, this.#status.notice, this.#language));
  }

  /** @param {Word | null} key */
  #notice_changed(key) {
    if (this.#status.notice === key) return;
    this.#status.notice = key;
    this.#say(this.#status.message);
  }

  /** @param {ScreenState} state */
  #show_state(state) {
    this.#state = state;
    this.#view.show_state(state);
  }
}
