// Where the plain page keeps the student's lines: in this browser tab only, so that a
// reload restores the work, while a new tab, or the next student at the same computer,
// starts afresh. A platform is made for the page by `platform(page)` and offers:
//   kept()                               the kept lines ({lines, shortened}) or null;
//   keep({lines, accepted, quantity})    after each submitted line;
//   report(record, replaying)            each event the program reports;
//   forget()                             the student starts over;
//   ended(exit_status)                   the program has ended.
// `page.notice(key)` shows a standing notice (a key of words.js), or none with null.
import { format_kept, parse_kept } from "./kept.js";

const storage_key = "c2_obliczenia.lines";

export function platform(page) {
  // Once the whole history is refused (a paste of megabytes, a full quota) it only grows:
  // from then on the accepted entries alone are kept, which replay the same run.
  let whole_fits = true;
  // The tab refuses to keep even those (private mode, no room at all): the student is told
  // once that a reload would lose the work, until the tab keeps it again.
  let said = false;
  const refused = (is_refused) => {
    if (is_refused === said) return;
    said = is_refused;
    page.notice(is_refused ? "not_kept" : null);
  };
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
