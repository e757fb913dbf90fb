// The page's modules that need no browser nor the built program, under Node: the kept-work
// format, a pasted line and the bytes that wait for the program.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { format_kept, parse_kept } from "../../web/kept.js";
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

  test("cost linear time: 4 MB take about four times as long as 1 MB", () => {
    const drain = (megabytes) => {
      const typed = new TypedBytes();
      const started = performance.now();
      typed.push(new Uint8Array(megabytes << 20));
      while (typed.length > 0) typed.take(4096);
      return performance.now() - started;
    };
    drain(1);
    const one = drain(1);
    const four = drain(4);
    assert.ok(four < one * 8 + 20, `1 MB: ${one.toFixed(1)} ms, 4 MB: ${four.toFixed(1)} ms`);
  });
});
