// Progress through the thirteen quantities, and the two figures drawn from the student's
// own values after the congratulation.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { axe_violations, in_firefox, launch, play_to_closing_prompt, page_url, transcript, type_lines, wait_for_state, watched_page } from "./browser.mjs";

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const progress = (page) =>
  page.$$eval("#progress li", (items) => items.map((li) => `${li.dataset.quantity}:${li.dataset.state}${li.dataset.value ? `=${li.dataset.value}` : ""}`));

const finished = (name, viewport = { width: 1100, height: 800 }) => play_to_closing_prompt(browser, name, viewport);

// What the figures show: their titles, the spectrum's labels, where the Moseley point is
// against the Z axis's ticks, and the tables' cells; and any element of a drawing that is
// not an SVG element (one made as HTML is not drawn).
const figures = (page) =>
  page.evaluate(() => {
    const texts = (selector) => [...document.querySelectorAll(selector)].map((e) => e.textContent);
    const moseley = document.getElementById("moseley");
    const tick = (z) => [...moseley.querySelectorAll("text")].find((t) => t.textContent === String(z))?.getAttribute("x");
    return {
      titles: texts("#figures svg > title"),
      spectrum_labels: texts("#spectrum .label"),
      point_x: moseley.querySelector(".point").getAttribute("cx"),
      tick_42: tick(42),
      tables: [...document.querySelectorAll("#figures table")].map((t) => [...t.querySelectorAll("tbody td")].map((td) => td.textContent)),
      not_svg: [...document.querySelectorAll("#figures svg, #figures svg *")]
        .filter((e) => e.namespaceURI !== "http://www.w3.org/2000/svg")
        .map((e) => e.localName),
    };
  });

describe("progress and figures", () => {
  test("progress follows the accepted entries, ignores refusals and comes back after a reload", async () => {
    const { page } = await watched_page(browser);
    await page.goto(page_url);
    await wait_for_state(page.mainFrame(), "entry");
    let states = await progress(page);
    assert.equal(states[0], "U:current");
    assert.ok(states.slice(1).every((s) => s.endsWith(":waiting")), states.join(" "));
    await type_lines(page, page.mainFrame(), ["31", "9"]);
    await wait_for_state(page.mainFrame(), "entry");
    states = await progress(page);
    assert.deepEqual(states.slice(0, 3), ["U:accepted=31", "Theta_d:current", "Theta_alfa:waiting"], "a refused reading changes nothing");
    await page.reload();
    await wait_for_state(page.mainFrame(), "entry");
    assert.deepEqual(await progress(page), states, "restored after a reload");
    await type_lines(page, page.mainFrame(), transcript("clean_run").lines.slice(1));
    await wait_for_state(page.mainFrame(), "key");
    states = await progress(page);
    assert.ok(states.every((s) => s.includes(":accepted=")), states.join(" "));
    assert.equal(await page.$eval("#progress-count", (e) => e.textContent), "13 / 13");
    await page.close();
  });

  test("after the congratulation: the spectrum and Moseley's law from the student's own values", async () => {
    const { page, seen } = await finished("clean_run");
    const shown = await figures(page);
    assert.equal(shown.titles.length, 2);
    assert.deepEqual(shown.not_svg, [], "elements of the drawings that are not SVG");
    assert.ok(shown.titles.every((t) => t.length > 10), shown.titles.join(" | "));
    assert.deepEqual(shown.spectrum_labels, ["λmin = 40 pm", "Kβ 86.5204 pm", "Kα 93.1439 pm"]);
    assert.equal(shown.point_x, shown.tick_42, "the Moseley point stands at Z = 42");
    // The tables: the three wavelengths; the Bohr estimate 10.2 eV · (Z − 1)² beside the student's E_alfa.
    assert.deepEqual(shown.tables, [
      ["λmin [pm]", "40", "Kβ: Lambda_beta [pm]", "86.5204", "Kα: Lambda_alfa [pm]", "93.1439"],
      ["Z = 41", "16320", "–", "Z = 42", "17146", "13313", "Z = 43", "17993", "–"],
    ]);
    assert.deepEqual(seen.problems, []);
    await page.close();
  });

  test("opening a figure's table at the closing prompt does not end the run", async () => {
    const { page } = await finished("clean_run");
    await page.click("#figures summary");
    assert.equal(await page.$eval("#figures details", (e) => e.open), true);
    await new Promise((resolve) => setTimeout(resolve, 100));
    assert.equal(await page.$eval("#screen", (e) => e.dataset.state), "key");
    await page.close();
  });

  test("other readings move the figures: another voltage, another Lambda_min", async () => {
    const { page } = await finished("diagnoses");
    const shown = await figures(page);
    assert.equal(shown.spectrum_labels[0], "λmin = 41.3333333 pm");
    await page.close();
  });

  for (const viewport of [{ width: 360, height: 740, isMobile: true, hasTouch: true }, { width: 1100, height: 800 }]) {
    test(`axe-core finds no violation with the figures shown at ${viewport.width} px, and nothing scrolls sideways`, async () => {
      const { page } = await finished("clean_run", viewport);
      assert.deepEqual(await axe_violations(page), []);
      const sideways = await page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);
      assert.equal(sideways, 0);
      await page.close();
    });
  }

  test("the figures are printed dark on white in either scheme", { skip: in_firefox && "needs Chromium's emulation" }, async () => {
    for (const scheme of ["light", "dark"]) {
      const { page } = await finished("clean_run");
      await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: scheme }]);
      await page.emulateMediaType("print");
      const printed = await page.evaluate(() => ({
        shown: getComputedStyle(document.getElementById("figures")).display,
        text: getComputedStyle(document.querySelector("#spectrum text")).fill,
        curve: getComputedStyle(document.querySelector("#spectrum .curve")).stroke,
      }));
      assert.notEqual(printed.shown, "none", scheme);
      assert.deepEqual([printed.text, printed.curve], ["rgb(0, 0, 0)", "rgb(0, 0, 0)"], scheme);
      await page.close();
    }
  });
});
