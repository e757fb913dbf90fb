// The page's logic, with no DOM in it: what starts a new run (a restore, start over,
// another language), the screen's state, and where the focus goes, with a part for each
// of the rest: the run on the page (current_run.js); what of the program's output is
// shown, and whether as news or quietly in place of the log (transcript.js); the lines
// typed before the program is ready (early_lines.js); the kept lines typed again
// (restore.js); what is kept and when (keeping.js); the status line (status_line.js); the
// language and the one sentence said after another one (language_switch.js); when the
// closing key counts (closing_key.js). The run (run.js) tells the model what the program
// does, page.js what the student does; page.js owns the elements and the listeners, and
// does what the model decides through a PageView.
import { ClosingKey } from "./closing_key.js";
import { CurrentRun } from "./current_run.js";
import { EarlyLines } from "./early_lines.js";
import { Keeping } from "./keeping.js";
import { languages } from "./languages.js";
import { LanguageSwitch } from "./language_switch.js";
import { Restore } from "./restore.js";
import { Run } from "./run.js";
import { StatusLine } from "./status_line.js";
import { Transcript } from "./transcript.js";

/** @typedef {import("./run.js").ProgramEvent} ProgramEvent */
/** @typedef {import("./languages.js").Language} Language */
/** @typedef {import("./notices.js").Notice} Notice */
/** @typedef {import("./words.js").Word} Word */

// The page and its platform meet here: the model hands the platform a page, and the
// platform answers with the methods below (tab_platform.js, scorm.js).
/**
 * What the page offers its platform.
 * @typedef {object} PlatformPage
 * @property {(notice: Notice | null) => void} notice a standing notice in the status line, or none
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
 * @property {() => string} [language] the language the platform keeps as the student's, or ""
 * @property {(language: Language) => void} [choose_language] the student chose another language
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

export class PageModel {
  /** @type {ScreenState} */
  #state = "running";
  #view;
  #platform;
  #current;
  #language;
  #status;
  #early = new EarlyLines();
  #restore = new Restore();
  #keeping;
  #closing_key;
  #transcript = new Transcript();
  // Focus lays the page out: only in the frame after a new run's first question is written.
  #focus_when_asked = false;

  // `label`: the entry's name as the page opens; `launch(run, failed)` starts the program
  // on a run, its promise giving the exit status; `now()` in milliseconds, as events' time stamps.
  /**
   * @param {{language: Language, label: string, view: PageView, make_platform: MakePlatform,
   *   launch: import("./current_run.js").Launch, now?: () => number}} how
   */
  constructor({ language, label, view, make_platform, launch, now = () => performance.now() }) {
    this.#view = view;
    this.#current = new CurrentRun(launch);
    this.#language = new LanguageSwitch(language, label);
    this.#status = new StatusLine(language, (key, text) => view.show_status(key, text));
    this.#closing_key = new ClosingKey(now);
    this.#platform = make_platform({ notice: (notice) => this.#status.notice(notice) });
    this.#keeping = new Keeping((run) => this.#platform.keep(run));
  }

  // The page opens with `opening` in the log: the kept lines are typed again, or the run
  // goes on from the opening shown.
  /** @param {string} opening */
  open(opening) {
    this.#relaunched_in(this.#platform.language?.() ?? "");
    const kept = this.#restore.from(this.#platform.kept());
    if (kept.length > 0) this.#start(kept, { restoring: true });
    else this.#start([], { opening });
  }

  // --- The student ---

  // Enter, with the line as the program is to receive it.
  /** @param {string} line */
  typed(line) {
    if (this.#state === "entry") {
      this.#view.clear_entry();
      this.#run.submit(line);
      this.#show_output();
    } else if (this.#early.take(line)) {
      // The program is not ready yet: the line follows the opening already shown.
      this.#view.clear_entry();
      this.#transcript.shown_ahead(line + "\n");
      this.#view.append(line + "\n");
    }
    // Otherwise the program works on a line, or types the kept ones again: this one
    // waits in the field.
  }

  get waiting_for_key() {
    return this.#run.waiting_for_key;
  }

  // Keys pressed before the closing prompt was shown do not count.
  /** @param {number} time_stamp */
  takes_key(time_stamp) {
    return this.#run.waiting_for_key && this.#closing_key.counts(time_stamp);
  }

  press_key() {
    this.#show_state("running");
    this.#run.press_key();
  }

  restart() {
    this.#platform.forget();
    this.#start([]);
  }

  // Another language: the same run is typed again in it and goes on at the same question.
  /** @param {Language} language */
  switch_language(language) {
    if (!this.#language.to(language)) return;
    this.#platform.choose_language?.(language);
    this.#view.language(language);
    // The new run's start shows the status line again, in the new language.
    this.#status.relanguage(language);
    if (this.#state === "ended") this.#start([]);
    else this.#start([...this.#run.lines, ...this.#early.waiting], { in_language: true });
  }

  // --- The run ---

  get #run() {
    return this.#current.run;
  }

  // What the run tells the page.
  /** @returns {import("./run.js").RunView} */
  #run_view() {
    return {
      output: (text) => this.#transcript.output(text),
      running: () => this.#show_state("running"),
      waiting_for_line: (resumed) => this.#waiting_for_line(resumed),
      waiting_for_key: () => this.#waiting_for_key(),
      event: (record, replaying) => this.#event(record, replaying),
    };
  }

  /** @param {boolean} resumed */
  #waiting_for_line(resumed) {
    const early = this.#early.next();
    if (early !== undefined) {
      this.#run.submit(early);
      this.#show_output();
      return;
    }
    const restored = this.#restore.back(resumed);
    if (restored) this.#status.say(restored);
    this.#show_output();
    // In another language: the one thing said is where the run goes on.
    const sentence = this.#language.sentence();
    if (sentence !== null) this.#view.say(sentence);
    this.#show_state("entry");
    this.#keeping.waiting(this.#run);
    if (this.#focus_when_asked) {
      this.#focus_when_asked = false;
      this.#view.focus_entry();
    }
  }

  #waiting_for_key() {
    this.#keeping.waiting(this.#run);
    this.#show_output();
    this.#view.clear_entry();
    this.#closing_key.shown();
    this.#show_state("key");
    this.#status.say("closing");
  }

  /**
   * @param {ProgramEvent} record
   * @param {boolean} replaying
   */
  #event(record, replaying) {
    if (record.kind === "asked") {
      this.#keeping.asked(record.quantity);
      this.#language.asked(record.label);
    }
    this.#view.event(record);
    if (record.kind === "completed") this.#view.figures(Object.fromEntries(this.#run.accepted), this.#language.language);
    this.#platform.report(record, replaying);
  }

  // --- Inside ---

  // A launch where the platform keeps another of the page's languages as the student's: the
  // page opens in it, whatever its address says (a platform launches the same address each
  // time). The opening shown is the old language's: the run's own takes its place, quietly.
  /** @param {string} code */
  #relaunched_in(code) {
    const language = languages.find((known) => known === code);
    if (language === undefined || !this.#language.to(language)) return;
    this.#view.language(language);
    this.#status.relanguage(language);
  }

  // `restoring`: the lines are the kept ones, typed again on opening; `in_language`: the run
  // is the same one, started again in another language; `opening`: the program's opening
  // as the page already shows it.
  /**
   * @param {string[]} lines
   * @param {{restoring?: boolean, in_language?: boolean, opening?: string}} [how]
   */
  #start(lines, { restoring = false, in_language = false, opening = "" } = {}) {
    const run = new Run({ lines, language: this.#language.language, view: this.#run_view() });
    this.#keeping.start(lines.length);
    if (!restoring) this.#restore.none();
    this.#focus_when_asked = true;
    // The shown transcript stays until the one typed again replaces it.
    const quietly = in_language || lines.length > 0;
    this.#transcript.restart(opening, quietly);
    this.#language.started(in_language);
    this.#view.say("");
    this.#early.open(opening !== "");
    if (!quietly && opening === "") this.#view.clear();
    this.#view.open_entry();
    this.#status.say(null);
    this.#show_state("running");
    this.#current.start(run, { ended: (exit_status) => this.#ended(exit_status), failed: (error) => this.#failed(error) });
  }

  /** @param {number} exit_status */
  #ended(exit_status) {
    this.#show_output();
    this.#view.close_entry(true);
    this.#show_state("ended");
    this.#platform.ended(exit_status);
    this.#status.say(exit_status === 0 ? "ended" : "ended_early");
    this.#view.focus_status(true);
  }

  // Heard once, though a program may fail twice: as it aborts and as its promise is refused.
  /** @param {unknown} error */
  #failed(error) {
    if (this.#state === "failed") return;
    console.error(`The program stopped: ${error}`);
    this.#view.close_entry(false);
    this.#show_state("failed");
    this.#status.say("failed");
    this.#view.focus_status(false);
  }

  #show_output() {
    const shown = this.#transcript.take();
    if (shown === null) return;
    if (shown.fresh) this.#view.replace(shown.text);
    else this.#view.append(shown.text);
  }

  /** @param {ScreenState} state */
  #show_state(state) {
    this.#state = state;
    this.#view.show_state(state);
  }
}
