// The built page and the course-platform package in WebKit (WebKitGTK's MiniBrowser, driven
// through WebDriver), the engine of nearly every browser on an iPhone or iPad: every golden
// transcript typed key by key, a reload, the language switch, the figures, the package under
// scorm-again, and the page's policy. Run under a virtual display:
//   xvfb-run -a node --test tests/webkit/
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { built_page, root, transcript } from "../web/browser.mjs";
import { listen } from "../web/loopback.mjs";
import { plant_foreign_code } from "../web/planted.mjs";
import { recorded_interactions, serve_scorm_host } from "../web/scorm_host.mjs";
import { read_zip } from "../web/zip.mjs";
import { enter_key, start_webkit } from "./webdriver.mjs";

const page_html = readFileSync(built_page);
const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(page_html.toString("utf8"))?.[1];
const files = read_zip(process.env.C2_SCORM_ZIP ?? join(root, "build/web/c2_obliczenia-scorm12.zip"));

// The page is served with its own policy again as a report-only header that reports to
// /violation: a violation of the policy in the page is then counted here, from the page's
// first line on, whatever the engine says in its console. Requests for /stolen and below
// count what planted code manages to send.
const reported = [];
let stolen = 0;
function serve_page(request, path, response) {
  if (path === "/page.html") {
    response.writeHead(200, {
      "content-type": "text/html; charset=utf-8",
      "content-security-policy-report-only": `${policy}; report-uri /violation`,
    });
    response.end(page_html);
    return true;
  }
  if (path === "/violation") {
    let body = "";
    request.on("data", (chunk) => (body += chunk));
    // The browser asks for the site's icon on its own, and the page's policy refuses it:
    // that is the browser's request, not the page's.
    request.on("end", () => {
      if (JSON.parse(body)["csp-report"]?.["blocked-uri"]?.endsWith("/favicon.ico")) return;
      reported.push(body);
    });
    response.writeHead(204).end();
    return true;
  }
  if (path.startsWith("/stolen")) {
    ++stolen;
    response.writeHead(200, { "access-control-allow-origin": "*" }).end();
    return true;
  }
  return false;
}

let server;
let origin;
let webkit;
before(async () => {
  server = createServer(serve_scorm_host(files, serve_page));
  origin = await listen(server);
  webkit = await start_webkit();
});
after(async () => {
  await webkit?.close();
  server?.close();
});

// Waits in the page for the program's state ("entry", "key", "ended").
async function wait_for_state(state) {
  const came = await webkit.run(
    async (wanted) => {
      const screen = () => document.getElementById("screen");
      for (let waited = 0; waited < 10000; waited += 20) {
        if (screen()?.dataset.state === wanted) return wanted;
        await new Promise((resolve) => setTimeout(resolve, 20));
      }
      return `${screen()?.dataset.state}; the transcript ends:\n${log().slice(-300)}`;
      function log() {
        return document.querySelector('[role="log"]')?.textContent ?? "";
      }
    },
    state
  );
  assert.equal(came, state, `expected the program in state "${state}"`);
}

const log_text = () => webkit.run(() => document.querySelector('[role="log"]').textContent);

async function type_lines(lines) {
  for (const line of lines) {
    await wait_for_state("entry");
    await webkit.type("#entry", line + enter_key);
  }
}

// Opens the page afresh: nothing kept from an earlier test in the tab.
async function open_page(query = "") {
  await webkit.go(`${origin}/page.html${query}`);
  await webkit.run(() => sessionStorage.clear());
  await webkit.refresh();
  await wait_for_state("entry");
}

// The key that ends the program at the closing prompt, pressed as a keyboard does.
async function press_closing_key() {
  await webkit.send("POST", "/actions", {
    actions: [{ type: "key", id: "keyboard", actions: [{ type: "keyDown", value: "x" }, { type: "keyUp", value: "x" }] }],
  });
  await wait_for_state("ended");
}

describe("in WebKit", () => {
  const names = readdirSync(join(root, "tests/transcripts"))
    .filter((file) => file.endsWith(".input"))
    .map((file) => file.replace(/\.input$/, ""));
  for (const name of names) {
    test(`the ${name} transcript, typed, shows as the terminal shows it`, async () => {
      const options = readFileSync(join(root, "tests/transcripts", `${name}.options`), "utf8").trim();
      const status = readFileSync(join(root, "tests/transcripts", `${name}.status`), "utf8").trim();
      const scenario = transcript(name);
      await open_page(options === "--lang=en" ? "?lang=en" : "");
      await type_lines(scenario.lines);
      if (status === "0") {
        await wait_for_state("key");
        assert.equal(await log_text(), scenario.echoed);
        await press_closing_key();
      } else {
        // Input that ends early: the page waits at the next question, where the console says
        // that the input has ended.
        await wait_for_state("entry");
        const shown = await log_text();
        assert.ok(scenario.echoed.startsWith(shown) && shown.endsWith(" = "), `the page shows:\n${shown.slice(-300)}`);
      }
    });
  }

  test("after the congratulation, both figures are drawn", async () => {
    await open_page();
    await type_lines(transcript("clean_run").lines);
    await wait_for_state("key");
    const figures = await webkit.run(() => {
      const shown = document.getElementById("figures");
      return {
        hidden: shown.hidden,
        drawn: [...shown.querySelectorAll("svg")].map((svg) => svg.getBoundingClientRect().width > 0),
      };
    });
    assert.deepEqual(figures, { hidden: false, drawn: [true, true] });
  });

  test("a reload midway brings the same transcript back, and the run goes on to the same end", async () => {
    const scenario = transcript("diagnoses");
    await open_page();
    await type_lines(scenario.lines.slice(0, 7));
    await wait_for_state("entry");
    const before_reload = await log_text();
    await webkit.refresh();
    await wait_for_state("entry");
    assert.equal(await log_text(), before_reload);
    await type_lines(scenario.lines.slice(7));
    await wait_for_state("key");
    assert.equal(await log_text(), scenario.echoed);
  });

  test("the language buttons switch midway, going on at the same question", async () => {
    const english = transcript("en_clean_run");
    await open_page();
    await type_lines(english.lines.slice(0, 6));
    await wait_for_state("entry");
    // The page scrolls the entry into view in the frame after the question is shown: a
    // click aimed before that lands where the button was.
    await webkit.run(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    await webkit.click("#lang-en");
    await wait_for_state("entry");
    assert.equal(await webkit.run(() => document.documentElement.lang), "en");
    await type_lines(english.lines.slice(6));
    await wait_for_state("key");
    assert.equal(await log_text(), english.echoed);
  });

  test("the package completes under scorm-again, recording every verdict", async () => {
    const scenario = transcript("diagnoses");
    await webkit.go(`${origin}/host.html`);
    await webkit.enter_frame("#activity");
    await webkit.run(() => sessionStorage.clear());
    await type_lines(scenario.lines);
    await wait_for_state("key");
    assert.equal(await log_text(), scenario.echoed);
    await webkit.enter_frame(null);
    const platform = await webkit.run(() => ({
      status: window.lms.cmi.core.lesson_status,
      score: window.lms.cmi.core.score.raw,
      calls: window.scorm_calls.map((call) => call.join(" ")),
    }));
    assert.equal(platform.status, "completed");
    assert.equal(platform.score, "100");
    assert.deepEqual(recorded_interactions(platform.calls), scenario.interactions);
    assert.ok(platform.calls.includes("LMSFinish  true"), `calls: ${platform.calls.slice(-6).join("; ")}`);
  });

  test("the policy: no violation in any run above, and planted code refused", async () => {
    assert.deepEqual(reported, [], "violations reported while the runs above were typed");
    await open_page();
    const outcome = await webkit.run(plant_foreign_code, origin);
    assert.deepEqual(outcome, { fetch: "refused", image: "refused", script: "refused", handler: "refused", eval: "refused" });
    assert.equal(stolen, 0, "requests that reached the loopback server");
    for (let waited = 0; reported.length === 0 && waited < 3000; waited += 100) {
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
    assert.ok(reported.length > 0, "the planted code was reported as violations");
  });
});
