// The few W3C WebDriver commands the WebKit tests need, spoken to WebKitGTK's own driver
// (WebKitWebDriver, Debian's webkit2gtk-driver) over HTTP. The tests run under xvfb-run:
// MiniBrowser opens a window on the virtual display.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { createServer } from "node:net";

const driver_binary = process.env.C2_WEBKIT_DRIVER ?? "/usr/bin/WebKitWebDriver";
const minibrowser = process.env.C2_MINIBROWSER ?? find_minibrowser();
const element_key = "element-6066-11e4-a52e-4f735466cecf";
export const enter_key = "\uE007";

function find_minibrowser() {
  for (const triplet of ["x86_64-linux-gnu", "aarch64-linux-gnu"]) {
    for (const api of ["4.1", "4.0", "6.0"]) {
      const path = `/usr/lib/${triplet}/webkit2gtk-${api}/MiniBrowser`;
      if (existsSync(path)) return path;
    }
  }
  return "MiniBrowser";
}

async function free_port() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(undefined)));
  const { port } = /** @type {import("node:net").AddressInfo} */ (server.address());
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// Starts the driver and one browser session; close() ends both.
export async function start_webkit() {
  const port = await free_port();
  const driver = spawn(driver_binary, [`--port=${port}`], { stdio: ["ignore", "ignore", "pipe"] });
  let driver_said = "";
  driver.stderr.on("data", (chunk) => (driver_said += chunk));
  const base = `http://127.0.0.1:${port}`;
  for (let tries = 0; ; ++tries) {
    const ready = await fetch(`${base}/status`).then((r) => r.json(), () => null);
    if (ready?.value?.ready) break;
    if (tries > 100 || driver.exitCode !== null) {
      driver.kill();
      throw new Error(`WebKitWebDriver did not start on port ${port}: ${driver_said}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  const created = await command(base, "POST", "/session", {
    capabilities: {
      alwaysMatch: {
        browserName: "MiniBrowser",
        "webkitgtk:browserOptions": { binary: minibrowser, args: ["--automation"] },
      },
    },
  });
  return new Session(base, created.sessionId, driver);
}

async function command(base, method, path, body) {
  const response = await fetch(`${base}${path}`, {
    method,
    headers: { "content-type": "application/json; charset=utf-8" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (!response.ok) {
    throw new Error(`WebDriver ${method} ${path}: expected success, came ${answer.value?.error}: ${answer.value?.message}`);
  }
  return answer.value;
}

class Session {
  constructor(base, id, driver) {
    this.base = base;
    this.id = id;
    this.driver = driver;
  }

  send(method, path, body) {
    return command(this.base, method, `/session/${this.id}${path}`, body);
  }

  go(url) {
    return this.send("POST", "/url", { url });
  }

  refresh() {
    return this.send("POST", "/refresh", {});
  }

  // Runs `body` (a function's source, taking `args`) in the page and gives back its result;
  // a promise it returns is awaited.
  run(body, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve((${body})(...Array.from(arguments).slice(0, -1))).then(done, (error) => done({ c2_error: String(error) }));`;
    return this.send("POST", "/execute/async", { script, args }).then((value) => {
      if (value?.c2_error) throw new Error(`in the page: ${value.c2_error}`);
      return value;
    });
  }

  async find(selector) {
    const found = await this.send("POST", "/element", { using: "css selector", value: selector });
    return found[element_key];
  }

  // Types into the element as a keyboard does, key by key.
  async type(selector, text) {
    const element = await this.find(selector);
    await this.send("POST", `/element/${element}/value`, { text });
  }

  async click(selector) {
    const element = await this.find(selector);
    await this.send("POST", `/element/${element}/click`, {});
  }

  // Commands after this one go to the document in the frame `selector` finds (or, with
  // null, back to the top-level document).
  async enter_frame(selector) {
    const id = selector === null ? null : { [element_key]: await this.find(selector) };
    await this.send("POST", "/frame", { id });
  }

  async close() {
    await this.send("DELETE", "", undefined).catch(() => {});
    this.driver.kill();
  }
}
