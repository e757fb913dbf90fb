// The two figures shown after the congratulation, drawn as inline SVG from the student's
// own accepted values: the spectrum (a schematic continuous curve from Lambda_min, and the
// K-beta and K-alpha lines) and Moseley's law around the student's Z. Each has a title, a
// description and a table of the plotted values as its text alternative. They are built
// as elements, their texts set as text: nothing is parsed, so nothing needs escaping.

/** @typedef {{min: number, alfa: number, beta: number}} Wavelengths */
/** @typedef {{Z: number, E: string}} Point */
/** @typedef {Record<string, string>} Typed each quantity's accepted entry, as typed */

/**
 * @typedef {object} FigureWords
 * @property {string} heading
 * @property {string} spectrum_title
 * @property {(v: Wavelengths) => string} spectrum_desc
 * @property {string} spectrum_caption
 * @property {string} wavelength
 * @property {string} intensity
 * @property {string} moseley_title
 * @property {(v: Point) => string} moseley_desc
 * @property {string} moseley_caption
 * @property {string} atomic_number
 * @property {string} root_energy
 * @property {string} table
 * @property {string} quantity
 * @property {string} value
 * @property {string} bohr
 * @property {string} yours
 */

/** @typedef {import("./languages.js").Language} Language */

/** @type {Record<Language, FigureWords>} */
export const figure_words = {
  pl: {
    heading: "Twoje widmo i prawo Moseleya",
    spectrum_title: "Widmo promieniowania rentgenowskiego z Twoich wyników",
    spectrum_desc: (v) =>
      `Widmo ciągłe zaczyna się od λmin = ${v.min} pm; linie charakterystyczne Kβ przy ${v.beta} pm i Kα przy ${v.alfa} pm.`,
    spectrum_caption: "Kształt widma jest schematyczny (wzór Kramersa); położenia λmin, Kβ i Kα są Twoje.",
    wavelength: "długość fali λ [pm]",
    intensity: "natężenie (j. umowne)",
    moseley_title: "Prawo Moseleya: pierwiastek z energii linii Kα a liczba atomowa",
    moseley_desc: (v) =>
      `Prosta z modelu Bohra, E ≈ 10,2 eV · (Z − 1)², dla Z od 30 do 50; Twój punkt: Z = ${v.Z}, E_alfa = ${v.E} eV; zaznaczeni sąsiedzi Z = ${v.Z - 1} i Z = ${v.Z + 1}.`,
    moseley_caption: "Prosta: oszacowanie z modelu Bohra. Punkt: Twoja energia linii Kα przy Twoim Z.",
    atomic_number: "liczba atomowa Z",
    root_energy: "√E [√eV]",
    table: "Wartości na wykresie",
    quantity: "wielkość",
    value: "wartość",
    bohr: "model Bohra: E [eV]",
    yours: "Twoje E_alfa [eV]",
  },
  en: {
    heading: "Your spectrum and Moseley's law",
    spectrum_title: "The X-ray spectrum from your results",
    spectrum_desc: (v) =>
      `The continuous spectrum starts at λmin = ${v.min} pm; the characteristic lines Kβ at ${v.beta} pm and Kα at ${v.alfa} pm.`,
    spectrum_caption: "The shape of the spectrum is schematic (Kramers' law); the positions of λmin, Kβ and Kα are yours.",
    wavelength: "wavelength λ [pm]",
    intensity: "intensity (arbitrary units)",
    moseley_title: "Moseley's law: square root of the Kα line energy against atomic number",
    moseley_desc: (v) =>
      `The line of the Bohr model, E ≈ 10.2 eV · (Z − 1)², for Z from 30 to 50; your point: Z = ${v.Z}, E_alfa = ${v.E} eV; the neighbours Z = ${v.Z - 1} and Z = ${v.Z + 1} are marked.`,
    moseley_caption: "Line: the Bohr-model estimate. Point: your K-alpha energy at your Z.",
    atomic_number: "atomic number Z",
    root_energy: "√E [√eV]",
    table: "Plotted values",
    quantity: "quantity",
    value: "value",
    bohr: "Bohr model: E [eV]",
    yours: "your E_alfa [eV]",
  },
};

const width = 560;
const height = 300;
const margin = { left: 62, right: 16, top: 16, bottom: 52 };
const plot_w = width - margin.left - margin.right;
const plot_h = height - margin.top - margin.bottom;

/** @param {number} value */
const fixed = (value) => Number(value.toFixed(2));

/** @typedef {Record<string, string | number>} Attributes */
/** @typedef {Node | string} Child */

/**
 * An SVG element with its attributes and children (text is added as text).
 * @param {string} tag
 * @param {Attributes} [attributes]
 * @param {...Child} children
 */
function svg_element(tag, attributes = {}, ...children) {
  const made = document.createElementNS("http://www.w3.org/2000/svg", tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
  made.append(...children);
  return made;
}

/**
 * An HTML element, the same way.
 * @param {string} tag
 * @param {Attributes} [attributes]
 * @param {...Child} children
 */
function html_element(tag, attributes = {}, ...children) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
  made.append(...children);
  return made;
}

// Tick values: a step of 1, 2 or 5 times a power of ten, about `count` of them.
/**
 * @param {number} low
 * @param {number} high
 * @param {number} count
 */
function ticks(low, high, count) {
  const rough = (high - low) / count;
  const power = 10 ** Math.floor(Math.log10(rough));
  const step = /** @type {number} */ ([1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough));
  const found = [];
  for (let t = Math.ceil(low / step) * step; t <= high + 1e-9; t += step) found.push(Number(t.toPrecision(10)));
  return found;
}

// The frame of a plot: axes, ticks and their labels, and the axis titles.
/**
 * @param {(x: number) => number} x
 * @param {(y: number) => number} y
 * @param {number[]} x_ticks
 * @param {number[]} y_ticks
 * @param {string} x_title
 * @param {string} y_title
 * @returns {Element[]}
 */
function axes(x, y, x_ticks, y_ticks, x_title, y_title, y_labels = true) {
  const parts = [];
  const bottom = margin.top + plot_h;
  parts.push(svg_element("path", { class: "axis", d: `M${margin.left},${margin.top}V${bottom}H${margin.left + plot_w}` }));
  for (const t of x_ticks) {
    parts.push(svg_element("path", { class: "axis", d: `M${fixed(x(t))},${bottom}v5` }));
    parts.push(svg_element("text", { x: fixed(x(t)), y: bottom + 18, "text-anchor": "middle" }, String(t)));
  }
  for (const t of y_ticks) {
    parts.push(svg_element("path", { class: "axis", d: `M${margin.left - 5},${fixed(y(t))}h5` }));
    if (y_labels) parts.push(svg_element("text", { x: margin.left - 8, y: fixed(y(t)) + 4, "text-anchor": "end" }, String(t)));
  }
  parts.push(svg_element("text", { x: margin.left + plot_w / 2, y: height - 8, "text-anchor": "middle" }, x_title));
  parts.push(svg_element("text", { transform: `translate(14 ${margin.top + plot_h / 2}) rotate(-90)`, "text-anchor": "middle" }, y_title));
  return parts;
}

/**
 * @param {string} id
 * @param {string} title
 * @param {string} desc
 * @param {Element[]} body
 */
function svg(id, title, desc, body) {
  return svg_element("svg", { id, viewBox: `0 0 ${width} ${height}`, role: "img", "aria-labelledby": `${id}-title ${id}-desc` },
    svg_element("title", { id: `${id}-title` }, title),
    svg_element("desc", { id: `${id}-desc` }, desc),
    ...body);
}

/**
 * @param {FigureWords} texts
 * @param {(string | number)[][]} rows
 * @param {string[]} [head]
 */
function table(texts, rows, head = [texts.quantity, texts.value]) {
  /** @type {(row: (string | number)[], tag: string) => HTMLElement} */
  const row_of = (row, tag) => html_element("tr", {}, ...row.map((cell) => html_element(tag, {}, String(cell))));
  return html_element("details", {},
    html_element("summary", {}, texts.table),
    html_element("table", {},
      html_element("thead", {}, row_of(head, "th")),
      html_element("tbody", {}, ...rows.map((row) => row_of(row, "td")))));
}

/**
 * @param {FigureWords} texts
 * @param {Typed} typed
 */
function spectrum(texts, typed) {
  const v = { min: Number(typed.Lambda_min), alfa: Number(typed.Lambda_alfa), beta: Number(typed.Lambda_beta) };
  const high = Math.max(v.alfa, v.beta, 2 * v.min) * 1.25;
  /** @param {number} lambda */
  const x = (lambda) => margin.left + (lambda / high) * plot_w;
  /** @param {number} level */
  const y = (level) => margin.top + plot_h * (1 - level);
  // Kramers: I ∝ (λ/λmin − 1)/λ², largest at 2λmin; scaled to 40 % of the plot.
  /** @param {number} lambda */
  const kramers = (lambda) => (lambda / v.min - 1) / (lambda * lambda);
  const peak = kramers(2 * v.min);
  const curve = [];
  for (let i = 0; i <= 120; ++i) {
    const lambda = v.min + ((high - v.min) * i) / 120;
    curve.push(`${fixed(x(lambda))},${fixed(y((0.4 * kramers(lambda)) / peak))}`);
  }
  /** @type {(lambda: number, level: number, label: string) => Element[]} */
  const line = (lambda, level, label) => [
    svg_element("path", {
      class: "line",
      d: `M${fixed(x(lambda) - 3)},${fixed(y((0.4 * kramers(lambda)) / peak))}L${fixed(x(lambda))},${fixed(y(level))}L${fixed(x(lambda) + 3)},${fixed(y((0.4 * kramers(lambda)) / peak))}`,
    }),
    svg_element("text", { class: "label", x: fixed(x(lambda)), y: fixed(y(level) - 4), "text-anchor": "middle" }, label),
  ];
  const body = [
    ...axes(x, y, ticks(0, high, 6), [], texts.wavelength, texts.intensity, false),
    svg_element("polyline", { class: "curve", points: curve.join(" ") }),
    svg_element("path", { class: "mark", d: `M${fixed(x(v.min))},${margin.top + 28}V${margin.top + plot_h}` }),
    svg_element("text", { class: "label", x: fixed(x(v.min)) + 4, y: margin.top + 24 }, `λmin = ${typed.Lambda_min} pm`),
    ...line(v.beta, 0.72, `Kβ ${typed.Lambda_beta} pm`),
    ...line(v.alfa, 0.9, `Kα ${typed.Lambda_alfa} pm`),
  ];
  return html_element("figure", {},
    svg("spectrum", texts.spectrum_title, texts.spectrum_desc(v), body),
    html_element("figcaption", {}, texts.spectrum_caption),
    table(texts, [["λmin [pm]", typed.Lambda_min], ["Kβ: Lambda_beta [pm]", typed.Lambda_beta], ["Kα: Lambda_alfa [pm]", typed.Lambda_alfa]]));
}

/**
 * @param {FigureWords} texts
 * @param {Typed} typed
 */
function moseley(texts, typed) {
  const Z = Number(typed.Z);
  const E = Number(typed.E_alfa);
  /** @param {number} z */
  const bohr = (z) => 10.2 * (z - 1) ** 2;
  const low = Math.sqrt(bohr(30));
  const high = Math.max(Math.sqrt(bohr(50)), Math.sqrt(E)) * 1.02;
  const bottom = Math.min(low, Math.sqrt(E)) * 0.95;
  /** @param {number} z */
  const x = (z) => margin.left + ((z - 30) / 20) * plot_w;
  /** @param {number} root */
  const y = (root) => margin.top + plot_h * (1 - (root - bottom) / (high - bottom));
  /** @param {number} z */
  const neighbour = (z) => [
    svg_element("circle", { class: "neighbour", cx: fixed(x(z)), cy: fixed(y(Math.sqrt(bohr(z)))), r: 4 }),
    svg_element("text", { class: "label", x: fixed(x(z)), y: fixed(y(Math.sqrt(bohr(z))) - 10), "text-anchor": "middle" }, `Z = ${z}`),
  ];
  const body = [
    ...axes(x, y, ticks(30, 50, 10), ticks(bottom, high, 5), texts.atomic_number, texts.root_energy),
    svg_element("path", { class: "curve", d: `M${fixed(x(30))},${fixed(y(low))}L${fixed(x(50))},${fixed(y(Math.sqrt(bohr(50))))}` }),
    ...neighbour(Z - 1),
    ...neighbour(Z + 1),
    svg_element("circle", { class: "point", cx: fixed(x(Z)), cy: fixed(y(Math.sqrt(E))), r: 6 }),
    svg_element("text", { class: "label", x: fixed(x(Z)), y: fixed(y(Math.sqrt(E))) + 22, "text-anchor": "middle" }, `Z = ${Z}, E_alfa = ${typed.E_alfa} eV`),
  ];
  const rows = [Z - 1, Z, Z + 1].map((z) => [`Z = ${z}`, Math.round(bohr(z)), z === Z ? typed.E_alfa : "–"]);
  return html_element("figure", {},
    svg("moseley", texts.moseley_title, texts.moseley_desc({ Z, E: typed.E_alfa }), body),
    html_element("figcaption", {}, texts.moseley_caption),
    table(texts, rows, [texts.atomic_number, texts.bohr, texts.yours]));
}

/**
 * @param {HTMLElement} section
 * @param {Typed} typed each quantity's accepted entry as the student typed it
 * @param {Language} language
 */
export function draw_figures(section, typed, language) {
  const texts = figure_words[language];
  section.replaceChildren(html_element("h2", { id: "figures-title" }, texts.heading), spectrum(texts, typed), moseley(texts, typed));
  section.hidden = false;
}
