// The page's modules that need no browser nor the built program, under Node: the kept-work
// format, a pasted line and the bytes that wait for the program.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { fingerprint, format_kept, format_tab_copy, parse_kept, parse_tab_copy, written_at } from "../../web/kept.js";
import { as_typed } from "../../web/pasted.js";
import { TypedBytes } from "../../web/typed_bytes.js";

describe("the kept-work format", () => {
  test("gives back what it kept, and refuses what is not its own", (t) => {
    t.mock.method(console, "warn", () => {});
    assert.deepEqual(parse_kept(format_kept(["30", "3 7.4"])), { lines: ["30", "3 7.4"], shortened: false, base: 0, unnumbered: 0 });
    assert.deepEqual(parse_kept(format_kept(["30"], true, { base: 7, unnumbered: 1 })), { lines: ["30"], shortened: true, base: 7, unnumbered: 1 });
    for (const foreign of ['{"c2":2,"lines":[]}', '{"lines":["1"]}', '{"c2":1,"lines":["a\\nb"]}', "{", "[1]", '{"c2":1,"lines":[],"base":-1}']) {
      assert.equal(parse_kept(foreign), null, foreign);
    }
    assert.equal(parse_kept(""), null);
    assert.equal(parse_kept(null), null);
  });

  test("writes only what is not the default, and reads the defaults back", (t) => {
    t.mock.method(console, "warn", () => {});
    const written = [
      [format_kept(["31"]), '{"c2":1,"lines":["31"]}'],
      [format_kept(["31"], false, { base: 3 }), '{"c2":1,"lines":["31"],"base":3}'],
      [format_kept(["31"], true, { unnumbered: 2 }), '{"c2":1,"lines":["31"],"shortened":true,"unnumbered":2}'],
      [format_kept([], false, { base: 0, unnumbered: 0 }), '{"c2":1,"lines":[]}'],
    ];
    assert.deepEqual(written.map(([came]) => came), written.map(([, expected]) => expected));
    /** @type {[string, object][]} */
    const read = [
      ['{"c2":1,"lines":["31"],"base":0,"unnumbered":0}', { lines: ["31"], shortened: false, base: 0, unnumbered: 0 }],
      ['{"c2":1,"lines":["31"],"shortened":"yes"}', { lines: ["31"], shortened: false, base: 0, unnumbered: 0 }],
      ['{"c2":1,"lines":[],"unnumbered":4}', { lines: [], shortened: false, base: 0, unnumbered: 4 }],
    ];
    assert.deepEqual(read.map(([text]) => parse_kept(text)), read.map(([, expected]) => expected));
  });

  test("says once that a damaged copy is left, and nothing of a blank one", (t) => {
    const warn = t.mock.method(console, "warn", () => {});
    /** @type {[string | null | undefined, number][]} */
    const rows = [
      ["", 0], ["  \n", 0], [undefined, 0], [null, 0],
      ["{", 1], ['{"c2":1,"lines":[1]}', 1], ['{"c2":1,"lines":"31"}', 1], ['{"c2":1,"lines":[],"base":1.5}', 1],
      ['{"c2":1,"lines":[],"unnumbered":-1}', 1], ['{"c2":1,"lines":[],"unnumbered":"1"}', 1], ["null", 1],
    ];
    const came = rows.map(([text]) => {
      const before = warn.mock.callCount();
      const kept = parse_kept(text);
      return [text, kept, warn.mock.callCount() - before];
    });
    assert.deepEqual(came, rows.map(([text, warnings]) => [text, null, warnings]));
    assert.match(String(warn.mock.calls[0].arguments[0]), /damaged: starting afresh/);
  });
});

describe("the course platform's copy in the tab", () => {
  /** @type {import("../../web/kept.js").TabCopy} */
  const copy = {
    lines: ["abc", "31"], accepted: ["31"], shortened: false, base: 2, unnumbered: 0, next: 4,
    attempt: "open", confirmed: true, given: ["0751b736"],
  };

  test("gives back what it kept, with or without the moment and the fingerprints", () => {
    const { given, ...without_given } = copy;
    /** @type {[string, object][]} */
    const kept = [
      [format_tab_copy(copy), copy],
      [format_tab_copy(copy, 1700000000000), copy],
      [format_tab_copy(without_given), without_given],
      [format_tab_copy({ ...copy, attempt: "completing", shortened: true, confirmed: false, base: 0, next: 0 }),
        { ...copy, attempt: "completing", shortened: true, confirmed: false, base: 0, next: 0 }],
      [format_tab_copy({ ...copy, attempt: "finished", given: [] }), { ...copy, attempt: "finished", given: [] }],
      [format_tab_copy({ ...copy, attempt: "completing", unsure: true }), { ...copy, attempt: "completing", unsure: true }],
      [format_tab_copy({ ...copy, attempt: "completing", unsure: false }), { ...copy, attempt: "completing", unsure: false }],
      [format_tab_copy({ ...copy, attempt: "completing", unsure: true, carried: true }), { ...copy, attempt: "completing", unsure: true, carried: true }],
    ];
    assert.deepEqual(kept.map(([text]) => parse_tab_copy(text)), kept.map(([, expected]) => expected));
    /** @type {[string | null, number][]} */
    const moments = [[format_tab_copy(copy, 1700000000000), 1700000000000], [format_tab_copy(copy), 0],
      ['{"c2":1,"at":"1700000000000"}', 0], ["{", 0], ["", 0], [null, 0]];
    assert.deepEqual(moments.map(([text]) => written_at(text)), moments.map(([, at]) => at));
  });

  test("refuses a copy whole when any of it is off", () => {
    const damaged = {
      "another version": JSON.stringify({ c2: 2, tab: copy }),
      "no copy": JSON.stringify({ c2: 1 }),
      "the kept lines instead": format_kept(["31"]),
      "not JSON": format_tab_copy(copy).slice(0, -1),
      blank: " ",
      "a line of two": JSON.stringify({ c2: 1, tab: { ...copy, lines: ["31\n3.0"] } }),
      "lines not a list": JSON.stringify({ c2: 1, tab: { ...copy, lines: "31" } }),
      "a line a number": JSON.stringify({ c2: 1, tab: { ...copy, lines: [31] } }),
      "no accepted entries": JSON.stringify({ c2: 1, tab: { ...copy, accepted: undefined } }),
      "an accepted entry of two lines": JSON.stringify({ c2: 1, tab: { ...copy, accepted: ["31\n"] } }),
      "an attempt of another state": JSON.stringify({ c2: 1, tab: { ...copy, attempt: "closed" } }),
      "no attempt": JSON.stringify({ c2: 1, tab: { ...copy, attempt: undefined } }),
      "shortened not a yes or no": JSON.stringify({ c2: 1, tab: { ...copy, shortened: "false" } }),
      "no shortened": JSON.stringify({ c2: 1, tab: { ...copy, shortened: undefined } }),
      "confirmed not a yes or no": JSON.stringify({ c2: 1, tab: { ...copy, confirmed: 1 } }),
      "a base below zero": JSON.stringify({ c2: 1, tab: { ...copy, base: -1 } }),
      "no base": JSON.stringify({ c2: 1, tab: { ...copy, base: undefined } }),
      "unnumbered a fraction": JSON.stringify({ c2: 1, tab: { ...copy, unnumbered: 0.5 } }),
      "a next number in words": JSON.stringify({ c2: 1, tab: { ...copy, next: "4" } }),
      "a next number past the safe ones": JSON.stringify({ c2: 1, tab: { ...copy, next: 2 ** 53 } }),
      "fingerprints not a list": JSON.stringify({ c2: 1, tab: { ...copy, given: "0751b736" } }),
      "a fingerprint a number": JSON.stringify({ c2: 1, tab: { ...copy, given: ["0751b736", 751] } }),
      "fingerprints as null": JSON.stringify({ c2: 1, tab: { ...copy, given: null } }),
      "a completion's doubt not a yes or no": JSON.stringify({ c2: 1, tab: { ...copy, unsure: "true" } }),
      "carried not a yes or no": JSON.stringify({ c2: 1, tab: { ...copy, carried: 1 } }),
    };
    const came = Object.entries(damaged).map(([what, text]) => [what, parse_tab_copy(text)]);
    assert.deepEqual(came, Object.keys(damaged).map((what) => [what, null]));
  });

  test("knows a text again by its fingerprint, FNV-1a's of its UTF-16 units", () => {
    const rows = [["", "811c9dc5"], ["a", "e40c292c"], ["foobar", "bf9cf968"], ["ż", "f90ab73b"], ["s0", "0751b736"]];
    assert.deepEqual(rows.map(([text]) => [text, fingerprint(text)]), rows);
  });
});

describe("a pasted line", () => {
  test("loses the characters nobody sees and reads a non-breaking space as a space", () => {
    const cases = [
      ["31\u200B", "31"], // zero-width space
      ["\uFEFF31", "31"], // byte order mark
      ["3\u200C1\u200D\u2060", "31"], // joiners, word joiner
      ["3\u00AD1", "31"], // soft hyphen
      ["\u200E31\u200F", "31"], // direction marks
      ["\u202A\u202B\u202D\u202E31\u202C", "31"], // embeddings and overrides
      ["\u206631\u2067\u2068\u2069", "31"], // isolates
      ["31\u00A03.0", "31 3.0"], // no-break space
      ["31\u202F3.0\u20077.0", "31 3.0 7.0"], // narrow no-break space, figure space
      ["34,5\u200B", "34,5"], // what the program refuses stays refused
      ["trzydzieści jeden", "trzydzieści jeden"],
      ["\u2009 31 \t", "\u2009 31 \t"], // other spaces are the program's to judge
      ["", ""],
    ];
    const came = cases.map(([pasted]) => as_typed(pasted));
    assert.deepEqual(came, cases.map(([, meant]) => meant));
  });
});

describe("the bytes waiting for the program", () => {
  test("come out in order, in reads of at most the capacity, none lost or repeated", () => {
    const typed = new TypedBytes();
    typed.push(new Uint8Array([1, 2, 3, 4, 5]));
    typed.push(new Uint8Array([]));
    typed.push(new Uint8Array([6, 7]));
    const seen = [];
    while (typed.length > 0) {
      const piece = typed.take(3);
      assert.ok(piece.length > 0 && piece.length <= 3);
      seen.push(...piece);
    }
    assert.deepEqual(seen, [1, 2, 3, 4, 5, 6, 7]);
    assert.equal(typed.take(3).length, 0);
  });

  // Counted, not timed, so that a loaded machine cannot fail it: a drain's reads plus every
  // byte that the typed arrays' copying primitives move or allocate meanwhile. Linear is
  // four times as many for four times the bytes; a copy of what waits at every read, sixteen.
  test("cost linear work: 4 MB take about four times the operations of 1 MB", () => {
    const operations = (megabytes) => {
      const typed = new TypedBytes();
      typed.push(new Uint8Array(megabytes << 20));
      return counting_copies(() => {
        let reads = 0;
        for (; typed.length > 0; ++reads) typed.take(4096);
        return reads;
      });
    };
    const one = operations(1);
    const four = operations(4);
    assert.ok(four.reads + four.copied <= (one.reads + one.copied) * 8, `1 MB: ${JSON.stringify(one)}, 4 MB: ${JSON.stringify(four)}`);
  });
});

// Runs `drain`, which returns its count of reads, and counts the bytes that typed arrays
// copy (`slice`, `set`) or allocate (their constructor, also under `from`) meanwhile.
function counting_copies(drain) {
  const typed_array = Object.getPrototypeOf(Uint8Array.prototype);
  const { slice, set } = typed_array;
  const original = globalThis.Uint8Array;
  let copied = 0;
  typed_array.slice = function (...range) {
    const part = slice.apply(this, range);
    copied += part.length;
    return part;
  };
  typed_array.set = function (source, offset) {
    copied += source.length;
    return set.call(this, source, offset);
  };
  globalThis.Uint8Array = new Proxy(original, {
    construct(target, args, new_target) {
      const made = Reflect.construct(target, args, new_target);
      copied += made.length;
      return made;
    },
  });
  try {
    return { reads: drain(), copied };
  } finally {
    Object.assign(typed_array, { slice, set });
    globalThis.Uint8Array = original;
  }
}
