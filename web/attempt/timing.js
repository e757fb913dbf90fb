// Every time the course-platform record keeps, in one place: the attempt's parts, its shell
// (scorm.js), the tests and the docs' test all take them from here.
export const timing = Object.freeze({
  // While something waits and could not be sent: the next try after this long.
  retry_ms: 3000,
  // A platform that commits faster than this is sent each line as it comes; one that takes
  // longer has its commits spaced by spacing_factor times what the last one took.
  quick_commit_ms: 50,
  spacing_factor: 4,
  // How long a launch waits to hear whether another tab records the attempt.
  claim_ms: 150,
  // How long the device's copy of an attempt stays, whoever it belongs to.
  device_copy_days: 30,
});

/** The device's copy's lifetime in milliseconds. */
export const device_copy_ms = timing.device_copy_days * 24 * 3600 * 1000;
