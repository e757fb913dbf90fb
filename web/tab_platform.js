// Where the plain page keeps the student's lines: in this browser tab only, so that a
// reload restores the work, while a new tab, or the next student at the same computer,
// starts afresh. The page and a platform meet as page.js's Platform says.
import { format_kept, parse_kept } from "./kept.js";

const storage_key = "c2_obliczenia.lines";

/** @type {import("./page.js").MakePlatform} */
export function platform(page) {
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
  /** @param {string} text */
  const store = (text) => {
    try {
      sessionStorage.setItem(storage_key, text);
      return true;
    } catch {
      return false;
    }
  };
  const forget = () => {
    whole_fits = true;
    try {
      sessionStorage.removeItem(storage_key);
    } catch {
      // nothing kept anyway
    }
  };
  return {
    kept() {
      try {
        return parse_kept(sessionStorage.getItem(storage_key));
      } catch {
        refused(true); // the tab gives no storage at all
        return null;
      }
    },
    keep({ lines, accepted }) {
      if (whole_fits) whole_fits = store(format_kept(lines));
      refused(!whole_fits && !store(format_kept(accepted, true)));
    },
    report() {},
    forget,
    ended: forget,
  };
}
