// The standing notices a platform may show in the page's status line (PlatformPage.notice).
// Each has its words, under the same key, in every language of words.js.
export const notices = /** @type {const} */ ([
  "not_saved",
  "not_kept",
  "offline",
  "not_taken",
  "result_waiting",
  "result_not_taken",
  "result_sent",
  "result_sent_check",
  "unkept",
  "carried",
  "result_stored",
  "result_saved",
  "preview",
  "review",
  "from_history",
  "result_already_saved",
  "other_tab",
  "not_all_saved",
]);

/** @typedef {typeof notices[number]} Notice */
