// The class view in WebKit (WebKitGTK's MiniBrowser through WebDriver): a report dropped on
// the page, the table as the program replays it, the language switch, and not one
// violation of the page's policy. Run under a virtual display:
//   xvfb-run -a node --test tests/webkit/
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import { join } from "node:path";
import { after, before, test } from "node:test";
import { root } from "../web/browser.mjs";
import { listen } from "../web/loopback.mjs";
import { start_webkit } from "./webdriver.mjs";

const page_html = readFileSync(process.env.C2_CLASS_PAGE ?? join(root, "build/web/c2_grupa.html"));
const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">/.exec(page_html.toString("utf8"))?.[1];
const report = readFileSync(join(root, "tests/web/classview/interactions-all.ods")).toString("base64");

// The page again with its policy as a report-only header: each violation is counted here.
const reported = [];
let server;
let origin;
let webkit;
before(async () => {
  server = createServer((request, response) => {
    if (request.url?.startsWith("/c2_grupa.html")) {
      response.writeHead(200, { "content-type": "text/html; charset=utf-8", "content-security-policy-report-only": `${policy}; report-uri /violation` });
      response.end(page_html);
    } else if (request.url === "/violation") {
      let body = "";
      request.on("data", (chunk) => (body += chunk));
      request.on("end", () => {
        if (!JSON.parse(body)["csp-report"]?.["blocked-uri"]?.endsWith("/favicon.ico")) reported.push(body);
      });
      response.writeHead(204).end();
    } else {
      response.writeHead(404).end();
    }
  });
  origin = await listen(server);
  webkit = await start_webkit();
});
after(async () => {
  await webkit?.close();
  server?.close();
});

test("a report dropped on the class view in WebKit: its table, in both languages, within the policy", async () => {
  await webkit.go(`${origin}/c2_grupa.html?lang=en`);
  const shown = await webkit.run(async (base64) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const dropped = new DataTransfer();
    dropped.items.add(new File([bytes], "interactions-all.ods"));
    document.getElementById("drop")?.dispatchEvent(new DragEvent("drop", { dataTransfer: dropped, bubbles: true, cancelable: true }));
    const messages = /** @type {HTMLElement} */ (document.getElementById("messages"));
    for (let waited = 0; waited < 20000 && messages.dataset.done !== "1"; waited += 50) await new Promise((resolve) => setTimeout(resolve, 50));
    const names = [...document.querySelectorAll("#attempts tbody th")].map((th) => th.textContent);
    const heading = document.querySelector('#attempts button[data-sort="finished"]')?.textContent;
    document.getElementById("lang-pl")?.click();
    return { names, heading, after_switch: document.querySelector('#attempts button[data-sort="finished"]')?.textContent, link: document.getElementById("csv")?.getAttribute("download") };
  }, report);
  assert.equal(shown.names.length, 12);
  assert.deepEqual([shown.names[0], shown.names.at(-1)], ["Grzegorz Ćwikliński", "Łucja Żółkiewska"]);
  assert.deepEqual([shown.heading, shown.after_switch], ["Finished", "Ukończone"]);
  assert.match(shown.link, /\.csv$/);
  await new Promise((resolve) => setTimeout(resolve, 300));
  assert.deepEqual(reported, [], "no violation of the page's policy");
});
