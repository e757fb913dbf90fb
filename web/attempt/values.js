// The values the record writes: an interaction's, of a judgement, and the completion's,
// with SCORM 1.2's times.

// The statuses of a finished attempt.
export const finished_statuses = new Set(["completed", "passed"]);

// SCORM 1.2 time span: HHHH:MM:SS.SS.
/** @param {number} milliseconds */
export function time_span(milliseconds) {
  const centiseconds = Math.max(0, Math.floor(milliseconds / 10));
  const seconds = Math.floor(centiseconds / 100);
  /** @type {(value: number, width: number) => string} */
  const pad = (value, width) => String(value).padStart(width, "0");
  return `${pad(Math.min(Math.floor(seconds / 3600), 9999), 4)}:${pad(Math.floor(seconds / 60) % 60, 2)}:` +
    `${pad(seconds % 60, 2)}.${pad(centiseconds % 100, 2)}`;
}

// SCORM 1.2 time of day, HH:MM:SS, in the student's time zone.
/** @param {number} milliseconds */
export function time_of_day(milliseconds) {
  const date = new Date(milliseconds);
  /** @param {number} value */
  const pad = (value) => String(value).padStart(2, "0");
  return `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}`;
}

// The values of interaction `number`: judged at `now`, asked at `asked_at`.
/**
 * @param {number} number
 * @param {import("../run.js").Judged} record
 * @param {number} now
 * @param {number} asked_at
 * @returns {[string, string][]}
 */
export function interaction_values(number, record, now, asked_at) {
  const n = `cmi.interactions.${number}`;
  return [
    [`${n}.id`, record.quantity],
    [`${n}.type`, "numeric"],
    [`${n}.student_response`, record.entry],
    [`${n}.result`, record.verdict === "accepted" ? "neutral" : record.verdict],
    ...(record.expected ? /** @type {[string, string][]} */ ([[`${n}.correct_responses.0.pattern`, record.expected]]) : []),
    [`${n}.time`, time_of_day(now)],
    [`${n}.latency`, time_span(now - asked_at)],
  ];
}

// The completion: status, full marks and the session's time.
/**
 * @param {number} session milliseconds since the launch
 * @returns {[string, string][]}
 */
export const completion_values = (session) => [
  ["cmi.core.lesson_status", "completed"],
  ["cmi.core.score.raw", "100"],
  ["cmi.core.score.min", "0"],
  ["cmi.core.score.max", "100"],
  ["cmi.core.exit", ""],
  ["cmi.suspend_data", ""],
  ["cmi.core.session_time", time_span(session)],
];
