// Where the plain page keeps the student's lines: in this browser tab only, so that a
// reload restores the work, while a new tab, or the next student at the same computer,
// starts afresh. The page and a platform meet as page.js's Platform says.
import { format_kept, parse_kept } from "./kept.js";

const storage_key = "c2_obliczenia.lines";

// One key of the tab's sessionStorage (or, given `area`, of another storage, such as the
// device's localStorage). A browser may refuse it (private mode, a full quota, storage
// blocked): a refusal is an answer here, never an exception.
/**
 * @param {string} key
 * @param {() => Storage} [area]
 */
export function guarded_storage(key, area = () => sessionStorage) {
  return {
    /** @returns {string | null | undefined} the text kept, null where none, undefined where the tab refuses */
    read() {
      try {
        return area().getItem(key);
      } catch {
        return undefined;
      }
    },
    /**
     * @param {string} text
     * @returns {boolean} whether the tab kept it
     */
    write(text) {
      try {
        area().setItem(key, text);
        return true;
      } catch {
        return false;
      }
    },
    drop() {
      try {
        area().removeItem(key);
      } catch {
        // nothing kept anyway
      }
    },
  };
}

/** @type {import("./page_model.js").MakePlatform} */
export function platform(page) {
  const storage = guarded_storage(storage_key);
  // Once the whole history is refused (a paste of megabytes, a full quota) it only grows:
  // from then on the accepted entries alone are kept, which replay the same run.
  let whole_fits = true;
  // The tab refuses to keep even those (private mode, no room at all): the student is told
  // once that a reload would lose the work, until the tab keeps it again.
  let said = false;
  /** @param {boolean} is_refused */
  const refused = (is_refused) => {
    if (is_refused === said) return;
    said = is_refused;
    page.notice(is_refused ? "not_kept" : null);
  };
  const forget = () => {
    whole_fits = true;
    storage.drop();
  };
  return {
    kept() {
      const text = storage.read();
      if (text === undefined) refused(true); // the tab gives no storage at all
      return parse_kept(text);
    },
    keep({ lines, accepted }) {
      if (whole_fits) whole_fits = storage.write(format_kept(lines));
      refused(!whole_fits && !storage.write(format_kept(accepted, true)));
    },
    report() {},
    forget,
    ended: forget,
  };
}
