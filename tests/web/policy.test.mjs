// The page's own Content-Security-Policy: what it says, a whole run under it without a
// single violation, and what it refuses when something foreign is planted in the page.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { after, before, describe, test } from "node:test";
import { built_page, launch, page_url, transcript, type_lines, wait_for_state, watched_page } from "./browser.mjs";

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
  await new Promise((resolve) => thief.listen(0, "127.0.0.1", resolve));
  thief_url = `http://127.0.0.1:${thief.address().port}`;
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
    const outcome = await page.evaluate(async (to) => {
      const said = {};
      said.fetch = await fetch(`${to}/stolen`).then(() => "sent", () => "refused");
      // In a task of the page's own: code evaluated by the test driver itself may eval.
      said.eval = await new Promise((resolve) =>
        setTimeout(() => {
          try {
            resolve(eval("'ran'"));
          } catch {
            resolve("refused");
          }
        })
      );
      const script = document.createElement("script");
      script.textContent = "window.c2_planted = 'ran';";
      document.body.append(script);
      const handler = document.createElement("div");
      handler.setAttribute("onclick", "window.c2_handler = 'ran';");
      document.body.append(handler);
      handler.click();
      const image = new Image();
      said.image = await new Promise((resolve) => {
        image.onload = () => resolve("loaded");
        image.onerror = () => resolve("refused");
        image.src = `${to}/pixel.png`;
      });
      await new Promise((resolve) => setTimeout(resolve, 100));
      said.script = window.c2_planted ?? "refused";
      said.handler = window.c2_handler ?? "refused";
      return said;
    }, thief_url);
    assert.deepEqual(outcome, { fetch: "refused", eval: "refused", image: "refused", script: "refused", handler: "refused" });
    const seen_violations = await violations();
    for (const directive of ["connect-src", "img-src", "script-src"]) {
      assert.ok(seen_violations.some((v) => v.startsWith(directive)), `${directive} in ${seen_violations.join(", ")}`);
    }
    assert.equal(stolen, 0, "requests that reached the loopback server");
    await page.close();
  });
});
