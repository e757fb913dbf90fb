// The report's dates, as Moodle writes them in the site's language and the teacher's time
// zone, to the minute: "Sunday, 13 December 2026, 7:17 PM", "13 December 2026, 7:17 PM",
// "niedziela, 13 grudnia 2026, 19:17", or numeric ("13.12.2026 19:17", "2026-12-13 19:17").
// They are the wall clock of the teacher's zone, which the report does not name: the
// browser's is taken for it, so that a time across a change of the clocks comes out right
// (where the two zones differ, only such a time can be off, by the change).

// Months by the first three letters of their names, English and Polish (in any case form).
const months = new Map([
  ["jan", 1], ["feb", 2], ["mar", 3], ["apr", 4], ["may", 5], ["jun", 6],
  ["jul", 7], ["aug", 8], ["sep", 9], ["oct", 10], ["nov", 11], ["dec", 12],
  ["sty", 1], ["lut", 2], ["kwi", 4], ["maj", 5], ["cze", 6],
  ["lip", 7], ["sie", 8], ["wrz", 9], ["pa\u017a", 10], ["lis", 11], ["gru", 12],
]);

/**
 * Minutes since 1970, the date read as the browser's local time, or null for a date not
 * understood. In the hour the clocks go back, the earlier of the two.
 * @param {string} text
 * @returns {number | null}
 */
export function report_minutes(text) {
  const time = /(\d{1,2})[:.](\d{2})(?:[:.]\d{2})?\s*([AaPp]\.?[Mm]\.?)?\s*$/.exec(text.trim());
  const date = named_date(text) ?? numeric_date(text);
  if (time === null || date === null) return null;
  let hour = Number(time[1]);
  const half_day = time[3]?.[0].toLowerCase();
  if (half_day !== undefined && hour > 12) return null;
  if (half_day === "a" && hour === 12) hour = 0;
  if (half_day === "p" && hour < 12) hour += 12;
  const minute = Number(time[2]);
  if (hour > 23 || minute > 59) return null;
  return new Date(date.year, date.month - 1, date.day, hour, minute).getTime() / 60000;
}

/** @typedef {{year: number, month: number, day: number}} Day */

/**
 * @param {string} text
 * @returns {Day | null}
 */
function named_date(text) {
  const found = /(\d{1,2})\.?\s+(\p{L}+)\.?\s+(\d{4})/u.exec(text) ?? /(\p{L}+)\s+(\d{1,2}),?\s+(\d{4})/u.exec(text);
  if (found === null) return null;
  const [day_text, name] = /^\d/.test(found[1]) ? [found[1], found[2]] : [found[2], found[1]];
  const month = months.get(name.slice(0, 3).toLowerCase());
  return month === undefined ? null : checked({ year: Number(found[3]), month, day: Number(day_text) });
}

/**
 * @param {string} text
 * @returns {Day | null}
 */
function numeric_date(text) {
  const iso = /(\d{4})-(\d{1,2})-(\d{1,2})/.exec(text);
  if (iso !== null) return checked({ year: Number(iso[1]), month: Number(iso[2]), day: Number(iso[3]) });
  const day_first = /(\d{1,2})[./](\d{1,2})[./](\d{4})/.exec(text);
  if (day_first !== null) return checked({ year: Number(day_first[3]), month: Number(day_first[2]), day: Number(day_first[1]) });
  return null;
}

/**
 * @param {Day} day
 * @returns {Day | null}
 */
const checked = (day) => (day.month >= 1 && day.month <= 12 && day.day >= 1 && day.day <= 31 ? day : null);

/**
 * Whole minutes from `start` to `end`, or null where either is not understood.
 * @param {string} start
 * @param {string} end
 */
export function minutes_between(start, end) {
  const from = report_minutes(start);
  const to = report_minutes(end);
  return from === null || to === null ? null : to - from;
}
