// JavaScript mutants in the page's modules with logic, against the fast Node tests:
// scripts/mutate-js.sh runs it and judges the report (docs/testing.md, "Mutation testing").
export default {
  testRunner: "tap",
  plugins: ["@stryker-mutator/tap-runner"],
  mutate: [
    "web/attempt.js",
    "web/attempt/*.js",
    "web/kept.js",
    "web/run.js",
    "web/inflate.js",
    "web/pasted.js",
    "web/typed_bytes.js",
    "web/page_model.js",
    "web/transcript.js",
    "web/status_line.js",
    "web/early_lines.js",
    "web/restore.js",
    "web/keeping.js",
    "web/language_switch.js",
    "web/closing_key.js",
    "web/current_run.js",
    "web/languages.js",
    // The class view's modules with logic; its page binding, tables and figures are the
    // browser tests'.
    "web/classview/sheet.js",
    "web/classview/report.js",
    "web/classview/dates.js",
    "web/classview/replay.js",
    "web/classview/class_table.js",
    "web/classview/load.js",
    "web/classview/columns.js",
    "web/classview/words.js",
  ],
  tap: {
    testFiles: [
      "tests/web/attempt_core.test.mjs",
      "tests/web/attempt/*.test.mjs",
      "tests/web/attempt.test.mjs",
      "tests/web/modules.test.mjs",
      "tests/web/run.test.mjs",
      "tests/web/inflate.test.mjs",
      "tests/web/page_model.test.mjs",
      "tests/web/page_parts.test.mjs",
      "tests/web/words.test.mjs",
      "tests/web/classview_report.test.mjs",
      "tests/web/classview_sheet.test.mjs",
      "tests/web/classview_replay.test.mjs",
      "tests/web/classview_load.test.mjs",
      "tests/web/classview_columns.test.mjs",
    ],
    // A failing test ends its file at once: most mutants are caught in the first cases.
    forceBail: true,
  },
  coverageAnalysis: "perTest",
  ignoreStatic: false,
  concurrency: 2,
  // Beyond the test run measured without mutants: a mutant that loops is given up on soon.
  timeoutMS: 5000,
  reporters: ["json", "progress"],
  jsonReporter: { fileName: "build/mutation-js/mutation.json" },
  tempDirName: "build/stryker-tmp",
  ignorePatterns: ["build", "fuzz", "bench", "docs"],
  cleanTempDir: true,
  // Stryker rewrites a tsconfig.json it finds with the TypeScript API, which the pinned
  // TypeScript (a native compiler) does not have; the mutants need no type check.
  tsconfigFile: "no-tsconfig.json",
};
