// The page's languages and its words, under Node: every language of web/languages.js has
// every word of the page, of the figures, of the platform's notices and of the class view,
// none empty; a word a language lacks is shown in the default one, never as an empty status
// line. That the program takes the same languages with --lang= is in program_run.test.mjs.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { words as class_view_words } from "../../web/classview/words.js";
import { figure_words } from "../../web/figures.js";
import { language_of, languages } from "../../web/languages.js";
import { notices } from "../../web/notices.js";
import { status_text } from "../../web/status_line.js";
import { word, words } from "../../web/words.js";

// Each entry of a catalogue that is not a non-empty text: a missing or empty word, or a
// figure's sentence that makes none of a sample.
const sample = { min: 40, alfa: 93.1439, beta: 86.5204, Z: 42, E: "13313" };
/**
 * @param {Record<string, unknown> | undefined} catalogue
 * @param {string[]} keys
 */
const lacking = (catalogue, keys) =>
  keys.filter((key) => {
    const entry = catalogue?.[key];
    const text = typeof entry === "function" ? entry(sample) : entry;
    return typeof text !== "string" || text.trim() === "";
  });

describe("the page's languages and words", () => {
  test("the default language is first, and a code names one of them or the default", () => {
    const rows = [["en", "en"], ["pl", "pl"], ["xx", languages[0]], ["", languages[0]], [null, languages[0]], ["EN", languages[0]]];
    assert.deepEqual(rows.map(([code]) => language_of(code)), rows.map(([, language]) => language));
    assert.equal(languages[0], "pl", "Polish by default, as the program");
  });

  test("the page's words and the figures' are in exactly the page's languages", () => {
    assert.deepEqual(Object.keys(words), [...languages], "the languages of words.js");
    assert.deepEqual(Object.keys(figure_words), [...languages], "the languages of figures.js");
    assert.deepEqual(Object.keys(class_view_words), [...languages], "the languages of the class view's words");
  });

  test("every language has every word, none empty", () => {
    const page_keys = Object.keys(words[languages[0]]);
    const figure_keys = Object.keys(figure_words[languages[0]]);
    const class_view_keys = Object.keys(class_view_words[languages[0]]);
    const came = languages.map((language) => ({
      language,
      page: lacking(words[language], page_keys),
      figures: lacking(figure_words[language], figure_keys),
      notices: lacking(words[language], [...notices]),
      class_view: lacking(class_view_words[language], class_view_keys),
    }));
    const none = { page: [], figures: [], notices: [], class_view: [] };
    assert.deepEqual(came, languages.map((language) => ({ language, ...none })), "the words each language lacks");
  });

  test("a word a language lacks is said in the default one; a word of none throws", (t) => {
    const { closing } = words.en;
    t.after(() => (words.en.closing = closing));
    words.en.closing = "";
    assert.equal(word("closing", "en"), words.pl.closing);
    assert.equal(status_text("closing", "offline", "en"), `${words.pl.closing} ${words.en.offline}`);
    const { offline } = words.pl;
    t.after(() => (words.pl.offline = offline));
    words.pl.offline = "";
    assert.throws(() => status_text(null, "offline", "pl"), /no words for "offline"/);
  });
});
