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

export function platform() {
  const forget = () => {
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
        return null;
      }
    },
    keep({ lines }) {
      try {
        sessionStorage.setItem(storage_key, format_kept(lines));
      } catch {
        // storage refused (private mode, quota): the run goes on unsaved
      }
    },
    report() {},
    forget,
    ended: forget,
  };
}
