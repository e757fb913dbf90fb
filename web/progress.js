// The progress through the quantities, as the program names them when it begins: each
// waits, is asked now, or is accepted with the student's entry.
/** @typedef {"waiting" | "current" | "accepted"} State */

export class Progress {
  /** @type {HTMLElement} */
  #list;
  /** @type {HTMLElement} */
  #count;
  /** @type {HTMLElement} */
  #fill;
  /** @type {import("./words.js").Words} */
  #words;

  /**
   * @param {HTMLElement} list
   * @param {HTMLElement} count
   * @param {HTMLElement} fill
   * @param {import("./words.js").Words} words
   */
  constructor(list, count, fill, words) {
    this.#list = list;
    this.#count = count;
    this.#fill = fill;
    this.#words = words;
  }

  // A new run: its quantities, all waiting.
  /** @param {string[]} quantities */
  begin(quantities) {
    this.#list.replaceChildren(
      ...quantities.map((quantity) => {
        const item = document.createElement("li");
        item.dataset.quantity = quantity;
        const name = document.createElement("span");
        name.className = "name";
        name.textContent = quantity;
        const state = document.createElement("span");
        state.className = "state";
        item.append(name, " – ", state);
        this.#show(item, "waiting", "");
        return item;
      })
    );
    this.#tally();
  }

  // `state`: "current" or "accepted" (with the entry as typed).
  /**
   * @param {string} quantity
   * @param {"current" | "accepted"} state
   * @param {string} [value]
   */
  set(quantity, state, value) {
    const item = /** @type {HTMLElement | null} */ (this.#list.querySelector(`[data-quantity="${quantity}"]`));
    if (!item) return;
    for (const other of /** @type {NodeListOf<HTMLElement>} */ (this.#list.querySelectorAll('[data-state="current"]'))) {
      if (other !== item) this.#show(other, "waiting");
    }
    if (item.dataset.state === "accepted" && state === "current") return;
    this.#show(item, state, value);
    this.#tally();
  }

  // The words of another language.
  /** @param {import("./words.js").Words} words */
  relabel(words) {
    this.#words = words;
    for (const item of /** @type {HTMLCollectionOf<HTMLElement>} */ (this.#list.children)) this.#show(item, /** @type {State} */ (item.dataset.state));
  }

  /**
   * @param {HTMLElement} item
   * @param {State} state
   * @param {string} [value]
   */
  #show(item, state, value = item.dataset.value ?? "") {
    item.dataset.state = state;
    item.dataset.value = state === "accepted" ? value : "";
    const text = this.#words[state];
    /** @type {HTMLElement} */ (item.querySelector(".state")).textContent = state === "accepted" ? `${text}: ${value}` : text;
    if (state === "current") item.setAttribute("aria-current", "step");
    else item.removeAttribute("aria-current");
  }

  #tally() {
    const all = this.#list.children.length;
    const done = this.#list.querySelectorAll('[data-state="accepted"]').length;
    this.#count.textContent = `${done} / ${all}`;
    this.#fill.style.width = all === 0 ? "0" : `${(100 * done) / all}%`;
  }
}
