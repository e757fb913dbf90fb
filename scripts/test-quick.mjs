// The quick tier's Node tests: every *.test.mjs under tests/web/ but the browser tests named
// below, with C2_TIER=quick (tests/web/tier.mjs), and 200 random histories of the course
// platform's record rather than 1000 (C2_RUNS, unless set). A new test file joins by itself;
// one that launches a browser and is not named here fails at its launch, saying so.
//   node scripts/test-quick.mjs   (npm run test:quick type-checks first)
import { spawnSync } from "node:child_process";
import { readdirSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "..");
const tests = join(root, "tests/web");
const browser_tests = new Set(
  ["access", "classview_load", "classview_page", "figures", "outage", "page", "platform", "policy", "scorm", "storage"].map((name) => `${name}.test.mjs`),
);

const quick_tests = readdirSync(tests, { recursive: true, encoding: "utf8" })
  .filter((file) => file.endsWith(".test.mjs") && !browser_tests.has(file))
  .sort()
  .map((file) => relative(root, join(tests, file)));
const { status, signal } = spawnSync(process.execPath, ["--test", ...quick_tests], {
  cwd: root,
  stdio: "inherit",
  env: { C2_RUNS: "200", ...process.env, C2_TIER: "quick" },
});
process.exit(signal === null ? status : 1);
