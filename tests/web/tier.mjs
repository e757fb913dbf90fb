// Which run of the tests this is. `npm run test:quick` (scripts/test-quick.mjs) sets
// C2_TIER=quick: no browser is launched, and a test that needs the WebAssembly build skips
// where the build is missing. In every other run a missing build fails the test that needs it.
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

export const quick = process.env.C2_TIER === "quick";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const built_web = join(root, "build/web");

// A test's options: skipped, with the reason, in the quick tier when `files` of the
// WebAssembly build are missing.
/** @param {string[]} files */
export function needs_build(...files) {
  const missing = files.filter((file) => !existsSync(join(built_web, file)));
  return { skip: quick && missing.length > 0 ? `no ${missing.join(", ")}: cmake --workflow --preset web builds it` : false };
}
