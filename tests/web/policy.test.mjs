// The page's own Content-Security-Policy: what it says, a whole run under it without a
// single violation, and what it refuses when something foreign is planted in the page.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { after, before, describe, test } from "node:test";
import { built_page, launch, page_url, transcript, type_lines, wait_for_state, watched_page } from "./browser.mjs";
import { listen } from "./loopback.mjs";
import { plant_foreign_code } from "./planted.mjs";

// Where planted code would send what it stole: a loopback server that counts what reaches it.
let browser;
let thief;
let thief_url;
let stolen = 0;
before(async () => {
  browser = await launch();
  thief = createServer((request, response) => {
    ++stolen;
    response.writeHead(200, { "access-control-allow-origin": "*" }).end();
  });
  thief_url = await listen(thief);
});
after(async () => {
  await browser?.close();
  thief?.close();
});

// Every violation the page reports, from its first line on.
async function open_recording_violations() {
  const { page, seen } = await watched_page(browser);
  await page.evaluateOnNewDocument(() => {
    window.c2_violations = [];
    document.addEventListener("securitypolicyviolation", (event) =>
      window.c2_violations.push(`${event.effectiveDirective} ${event.blockedURI}`)
    );
  });
  await page.goto(page_url);
  await wait_for_state(page.mainFrame(), "entry");
  return { page, seen, violations: () => page.evaluate(() => window.c2_violations) };
}

describe("the page's policy", () => {
  test("allows nothing by default, its own scripts and style by hash, and no inline code or eval", () => {
    const html = readFileSync(built_page, "utf8");
    const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(html)?.[1];
    assert.ok(policy, "the page carries a policy");
    const directives = Object.fromEntries(policy.split("; ").map((d) => [d.split(" ")[0], d.split(" ").slice(1)]));
    assert.deepEqual(directives["default-src"], ["'none'"]);
    assert.deepEqual(directives["base-uri"], ["'none'"]);
    assert.deepEqual(directives["form-action"], ["'none'"]);
    assert.ok(directives["script-src"].includes("'wasm-unsafe-eval'"));
    for (const source of [...directives["script-src"], ...directives["style-src"]]) {
      assert.match(source, /^'sha256-[A-Za-z0-9+/=]+'$|^'wasm-unsafe-eval'$/);
    }
    assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|img-src|\*/);
  });

  test("a whole run, figures included, raises no violation", async () => {
    const { page, seen, violations } = await open_recording_violations();
    await type_lines(page, page.mainFrame(), transcript("clean_run").lines);
    await wait_for_state(page.mainFrame(), "key");
    await page.waitForSelector("#figures:not([hidden]) svg");
    await page.keyboard.press("x");
    await wait_for_state(page.mainFrame(), "ended");
    assert.deepEqual(await violations(), []);
    assert.deepEqual(seen.problems, []);
    assert.deepEqual(seen.requests, []);
    await page.close();
  });

  test("refuses a planted request, image, script, handler and eval", async () => {
    const { page, violations } = await open_recording_violations();
    const outcome = await page.evaluate(plant_foreign_code, thief_url);
    assert.deepEqual(outcome, { fetch: "refused", eval: "refused", image: "refused", script: "refused", handler: "refused" });
    const seen_violations = await violations();
    for (const directive of ["connect-src", "img-src", "script-src"]) {
      assert.ok(seen_violations.some((v) => v.startsWith(directive)), `${directive} in ${seen_violations.join(", ")}`);
    }
    assert.equal(stolen, 0, "requests that reached the loopback server");
    await page.close();
  });
});
