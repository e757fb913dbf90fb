// The class's figures, drawn as inline SVG like the student page's: tries per result, the
// readings by lab group, and the class's K-alpha and K-beta energies against the known
// values for molybdenum. Each has a title, a description and a table of its values; texts
// are set as text, nothing is parsed.
import { readings, results, typed_number } from "./class_table.js";
import { say } from "./words.js";

/** @typedef {import("./load.js").LoadedClass} LoadedClass */
/** @typedef {import("./class_table.js").AttemptRow} AttemptRow */
/** @typedef {{value: number, label: string}} Point */
/** @typedef {{name: string, points: Point[], known?: number}} Strip */

// Molybdenum's K-alpha-1 and K-beta-1 lines [eV], as the tables of X-ray energies give them.
export const molybdenum_eV = { E_alfa: 17479.3, E_beta: 19608.3 };

const width = 600;
const margin = { left: 110, right: 20, top: 10 };
const strip_height = 56;

/**
 * @param {string} tag
 * @param {Record<string, string | number>} [attributes]
 * @param {...(Node | string)} children
 */
function svg(tag, attributes = {}, ...children) {
  const made = document.createElementNS("http://www.w3.org/2000/svg", tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
  made.append(...children);
  return made;
}

/**
 * @param {string} tag
 * @param {Record<string, string>} [attributes]
 * @param {...(Node | string)} children
 */
function html(tag, attributes = {}, ...children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  made.append(...children);
  return made;
}

let figure_count = 0;

/**
 * A figure: its SVG with a title and description, a caption, and its values as a table.
 * @param {string} title
 * @param {string} description
 * @param {SVGElement[]} drawing
 * @param {number} height
 * @param {string[][]} table its first row the headings
 * @param {string} language
 */
function figure(title, description, drawing, height, table, language) {
  const id = `class-figure-${++figure_count}`;
  const picture = svg("svg", { viewBox: `0 0 ${width} ${height}`, role: "img", "aria-labelledby": `${id}-title ${id}-desc` },
    svg("title", { id: `${id}-title` }, title), svg("desc", { id: `${id}-desc` }, description), ...drawing);
  const [head, ...body] = table;
  const values = html("table", {},
    html("thead", {}, html("tr", {}, ...head.map((text) => html("th", { scope: "col" }, text)))),
    html("tbody", {}, ...body.map(([first, ...rest]) => html("tr", {}, html("th", { scope: "row" }, first), ...rest.map((text) => html("td", {}, text))))));
  return html("figure", { "aria-labelledby": `${id}-caption` }, picture,
    html("figcaption", { id: `${id}-caption` }, title), html("details", {}, html("summary", {}, say(language, "figures_title") + ": " + title), values));
}

/**
 * Horizontal strips, each on its own scale from its lowest to its highest value (and its
 * known value), a dot for each point with its label above.
 * @param {Strip[]} strips
 * @param {string} known_label
 */
function strips_drawing(strips, known_label) {
  const plot_width = width - margin.left - margin.right;
  return strips.flatMap((strip, index) => {
    const y = margin.top + index * strip_height + strip_height / 2;
    const values = [...strip.points.map((p) => p.value), ...(strip.known === undefined ? [] : [strip.known])];
    const low = Math.min(...values);
    const high = Math.max(...values);
    const spread = high - low || Math.abs(high) * 0.01 || 1;
    const x = (/** @type {number} */ value) => margin.left + ((value - low + spread * 0.05) / (spread * 1.1)) * plot_width;
    const parts = [
      svg("text", { x: 4, y: y + 4 }, strip.name),
      svg("line", { class: "axis", x1: margin.left, x2: width - margin.right, y1: y + 12, y2: y + 12 }),
      svg("text", { x: margin.left, y: y + 26, "font-size": 11 }, format(low)),
      svg("text", { x: width - margin.right, y: y + 26, "text-anchor": "end", "font-size": 11 }, format(high)),
    ];
    if (strip.known !== undefined) {
      parts.push(svg("line", { class: "known", x1: x(strip.known), x2: x(strip.known), y1: y - 18, y2: y + 14 }),
        svg("text", { x: x(strip.known) + (x(strip.known) > width / 2 ? -4 : 4), y: y - 10, "font-size": 11, "text-anchor": x(strip.known) > width / 2 ? "end" : "start" }, known_label));
    }
    for (const point of strip.points) {
      parts.push(svg("circle", { class: "point", cx: x(point.value), cy: y + 4, r: 4 }));
      if (point.label !== "") parts.push(svg("text", { x: x(point.value), y: y - 4, "text-anchor": "middle", "font-size": 11 }, point.label));
    }
    return parts;
  });
}

/** @param {number} value */
const format = (value) => String(Number(value.toPrecision(6)));

/**
 * @param {LoadedClass} found
 * @param {string} language
 */
function tries_figure(found, language) {
  const height = 240;
  const bottom = height - 40;
  const plot_width = width - 60;
  const most = results.map((quantity) => Math.max(0, ...found.rows.filter((row) => row.first_try[quantity] !== null).map((row) => row.tries[quantity])));
  const top = Math.max(1, ...most);
  const step = plot_width / results.length;
  const y = (/** @type {number} */ tries) => bottom - (tries / top) * (bottom - 20);
  const drawing = [svg("line", { class: "axis", x1: 40, x2: width - 10, y1: bottom, y2: bottom }), svg("line", { class: "axis", x1: 40, x2: 40, y1: 20, y2: bottom })];
  for (let tick = 0; tick <= top; tick += Math.max(1, Math.ceil(top / 5))) drawing.push(svg("text", { x: 34, y: y(tick) + 4, "text-anchor": "end", "font-size": 11 }, String(tick)));
  found.summary.forEach((summary, index) => {
    const left = 44 + index * step;
    const median = summary.median_tries ?? 0;
    drawing.push(svg("rect", { class: "bar", x: left + step * 0.2, width: step * 0.5, y: y(median), height: bottom - y(median) }));
    drawing.push(svg("line", { class: "most", x1: left + step * 0.1, x2: left + step * 0.8, y1: y(most[index]), y2: y(most[index]) }));
    drawing.push(svg("text", { x: left + step * 0.45, y: bottom + 14, "text-anchor": "middle", "font-size": 10 }, summary.quantity.replace("Lambda_", "\u03bb_")));
  });
  const table = [[say(language, "col_quantity"), say(language, "median"), say(language, "most")],
    ...found.summary.map((summary, index) => [summary.quantity, summary.median_tries === null ? "" : String(summary.median_tries), String(most[index])])];
  return figure(say(language, "fig_tries_title"), say(language, "fig_tries_desc"), drawing, height, table, language);
}

/**
 * One point for each lab group and for each student who measured alone (their best
 * attempt), at its readings.
 * @param {LoadedClass} found
 * @param {string} language
 */
function readings_figure(found, language) {
  /** @type {Map<string, AttemptRow>} */
  const shown = new Map();
  for (const row of found.rows) {
    if (readings.some((quantity) => row.readings[quantity] === "")) continue;
    const key = row.group !== "" ? row.group : `${row.identity}`;
    if (!shown.has(key) && (row.group !== "" || row.best)) shown.set(key, row);
  }
  const groups = [...shown.values()];
  const label = (/** @type {AttemptRow} */ row) => row.group;
  const strips = readings.map((quantity) => ({ name: quantity, points: groups.map((row) => ({ value: typed_number(row.readings[quantity]), label: label(row) })) }));
  const table = [[say(language, "col_group"), ...readings],
    ...groups.map((row) => [row.group === "" ? `${say(language, "alone")}: ${row.student}` : row.group, ...readings.map((quantity) => row.readings[quantity])])];
  return figure(say(language, "fig_readings_title"), say(language, "fig_readings_desc"), strips_drawing(strips, ""), margin.top + readings.length * strip_height + 10, table, language);
}

/**
 * @param {LoadedClass} found
 * @param {string} language
 */
function energy_figure(found, language) {
  const quantities = /** @type {const} */ (["E_alfa", "E_beta"]);
  const strips = quantities.map((quantity) => ({
    name: `${quantity} [eV]`,
    points: found.rows.filter((row) => row.accepted[quantity] !== undefined).map((row) => ({ value: typed_number(row.accepted[quantity]), label: "" })),
    known: molybdenum_eV[quantity],
  }));
  const table = [[say(language, "col_quantity"), say(language, "known_value"), say(language, "median"), "min", "max"],
    ...strips.map((strip, index) => {
      const values = strip.points.map((p) => p.value).sort((a, b) => a - b);
      const middle = values.length === 0 ? "" : format(values.length % 2 ? values[(values.length - 1) / 2] : (values[values.length / 2 - 1] + values[values.length / 2]) / 2);
      return [quantities[index], String(strip.known), middle, values.length ? format(values[0]) : "", values.length ? format(values[values.length - 1]) : ""];
    })];
  return figure(say(language, "fig_energy_title"), say(language, "fig_energy_desc"), strips_drawing(strips, say(language, "known_value")), margin.top + 2 * strip_height + 10, table, language);
}

/**
 * @param {LoadedClass} found
 * @param {string} language
 * @returns {Element[]}
 */
export function class_figures(found, language) {
  if (found.rows.length === 0) return [];
  return [tries_figure(found, language), readings_figure(found, language), energy_figure(found, language)];
}
