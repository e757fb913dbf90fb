// The page's inflater for the WebAssembly it carries, under Node, against zlib.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { constants, deflateRawSync, inflateRawSync } from "node:zlib";
import fc from "fast-check";
import { inflate_raw } from "../../web/inflate.js";

describe("the WebAssembly's compression", () => {
  // Bytes that look like a program: runs, repeats near and far, and noise.
  const mixed = (size) => {
    const bytes = new Uint8Array(size);
    let seed = 20261213;
    for (let i = 0; i < size; ++i) {
      seed = (seed * 1103515245 + 12345) >>> 0;
      const kind = (seed >>> 28) % 4;
      bytes[i] = kind === 0 ? seed & 0xff : kind === 1 && i >= 300 ? bytes[i - 300] : kind === 2 && i > 0 ? bytes[i - 1] : i & 0x3f;
    }
    return bytes;
  };
  const noise = (() => {
    let state = 88172645;
    return Uint8Array.from({ length: 70000 }, () => {
      state ^= state << 13;
      state ^= state >>> 17;
      state ^= state << 5;
      return state >>> 24;
    });
  })();
  const inputs = {
    empty: new Uint8Array(0),
    "one label": new TextEncoder().encode("U = "),
    "a program's bytes": mixed(150000),
    "noise, over one stored block": noise,
    "a program's bytes, then noise": new Uint8Array([...mixed(40000), ...noise]),
    // Far more than four times its compressed size: the output grows as it is read.
    "one line again and again": new TextEncoder().encode("U = 31\n".repeat(60000)),
  };
  const settings = {
    stored: { level: 0 },
    fastest: { level: 1 },
    smallest: { level: 9 },
    "fixed codes": { strategy: constants.Z_FIXED },
    "codes only": { strategy: constants.Z_HUFFMAN_ONLY },
    "runs only": { strategy: constants.Z_RLE },
  };

  // A stream written field by field: [value, width] lowest bit first, as DEFLATE packs its
  // fields.
  const packed = (fields) => {
    const bytes = [];
    let count = 0;
    for (const [value, width] of fields) {
      for (let i = 0; i < width; ++i, ++count) {
        if (count % 8 === 0) bytes.push(0);
        bytes[bytes.length - 1] |= ((value >> i) & 1) << count % 8;
      }
    }
    return new Uint8Array(bytes);
  };
  // A code's bits from its first on ("0110"), as a field of its width.
  const code = (bits) => [parseInt([...bits].reverse().join(""), 2), bits.length];
  // The canonical codes of these lengths, each as its bits from the first on.
  const canonical = (lengths) => {
    const codes = [];
    let next = 0;
    for (let width = 1; width <= 15; ++width, next <<= 1) {
      lengths.forEach((length, symbol) => length === width && (codes[symbol] = (next++).toString(2).padStart(width, "0")));
    }
    return codes;
  };

  test("gives back exactly what zlib compressed, in every kind of block", () => {
    for (const [input_name, input] of Object.entries(inputs)) {
      for (const [setting_name, setting] of Object.entries(settings)) {
        const came = inflate_raw(deflateRawSync(input, setting));
        assert.ok(Buffer.from(came).equals(Buffer.from(input)), `${input_name}, ${setting_name}: ${came.length} bytes came, ${input.length} expected, first difference at ${came.findIndex((byte, i) => byte !== input[i])}`);
      }
    }
  });

  // A stream no zlib writes, made bit by bit: a block of its own codes, whose end is a code
  // of one bit while its longest code has 15, then a stored block. The stored block's first
  // bytes were read ahead with the longest code's width, and must be read again.
  test("reads a stored block right after a code far shorter than the longest", () => {
    const bytes = [];
    let pending = 0;
    let count = 0;
    const put = (value, width) => {
      for (let i = 0; i < width; ++i) {
        pending |= ((value >> i) & 1) << count;
        if (++count === 8) (bytes.push(pending), (pending = 0), (count = 0));
      }
    };
    // A code's bits go first bit first, against the rest of the stream.
    const put_code = ([code, width]) => {
      for (let i = width - 1; i >= 0; --i) put((code >> i) & 1, 1);
    };
    const canonical = (lengths) => {
      const codes = [];
      let code = 0;
      for (let width = 1; width <= 15; ++width, code <<= 1) {
        lengths.forEach((length, symbol) => length === width && (codes[symbol] = [code++, width]));
      }
      return codes;
    };
    const literal_lengths = new Array(257).fill(0);
    literal_lengths[256] = 1;
    for (let width = 2; width <= 15; ++width) literal_lengths[95 + width] = width;
    literal_lengths[111] = 15;
    const length_lengths = new Array(19).fill(4);
    [length_lengths[15], length_lengths[16], length_lengths[17], length_lengths[18]] = [5, 0, 0, 5];
    const length_codes = canonical(length_lengths);
    const literal_codes = canonical(literal_lengths);
    put(0, 1); // not the last block
    put(2, 2); // codes of its own
    put(0, 5); // 257 literal/length codes
    put(0, 5); // 1 distance code
    put(15, 4); // all 19 code-length lengths
    for (const symbol of [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15]) put(length_lengths[symbol], 3);
    put_code(length_codes[18]), put(97 - 11, 7);
    for (let symbol = 97; symbol <= 111; ++symbol) put_code(length_codes[literal_lengths[symbol]]);
    put_code(length_codes[18]), put(138 - 11, 7);
    for (let zero = 0; zero < 144 - 138; ++zero) put_code(length_codes[0]);
    put_code(length_codes[1]); // end of block
    put_code(length_codes[1]); // the one distance code
    put_code(literal_codes[97]);
    put_code(literal_codes[256]);
    put(1, 1); // the last block
    put(0, 2); // stored
    if (count > 0) put(0, 8 - count);
    bytes.push(3, 0, 0xfc, 0xff, ..."xyz".split("").map((char) => char.charCodeAt(0)));
    assert.equal(inflateRawSync(new Uint8Array(bytes)).toString(), "axyz", "zlib reads the stream");
    assert.equal(new TextDecoder().decode(inflate_raw(new Uint8Array(bytes))), "axyz");
  });

  // Literal codes of every length from 1 to 15 bits, and the two longest read: no zlib
  // writes them for inputs this small.
  test("reads codes of every length up to the longest, 15 bits", () => {
    const literal_lengths = new Array(257).fill(0);
    literal_lengths[256] = 1;
    for (let width = 2; width <= 15; ++width) literal_lengths[95 + width] = width; // "a" 2 bits ... "n" 15
    literal_lengths[111] = 15; // "o"
    // The code-length code: 0 to 14 in 4 bits, 15 and 18 (a run of zeros) in 5.
    const length_lengths = new Array(19).fill(4);
    [length_lengths[15], length_lengths[16], length_lengths[17], length_lengths[18]] = [5, 0, 0, 5];
    const order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
    const length_codes = canonical(length_lengths);
    const literal_codes = canonical(literal_lengths);
    const stream = packed([
      [1, 1], [2, 2], [0, 5], [0, 5], [15, 4], ...order.map((symbol) => [length_lengths[symbol], 3]),
      code(length_codes[18]), [97 - 11, 7],
      ...literal_lengths.slice(97, 112).map((length) => code(length_codes[length])),
      code(length_codes[18]), [138 - 11, 7], ...new Array(144 - 138).fill(code(length_codes[0])),
      code(length_codes[1]), // the end of the block
      code(length_codes[1]), // the one distance code
      ..."onab".split("").map((char) => code(literal_codes[char.charCodeAt(0)])),
      code(literal_codes[256]),
    ]);
    assert.equal(inflateRawSync(stream).toString(), "onab", "zlib reads the stream");
    assert.equal(new TextDecoder().decode(inflate_raw(stream)), "onab");
  });

  test("throws on damaged data, and never runs on", () => {
    const whole = deflateRawSync(inputs["a program's bytes"], { level: 9 });
    for (const cut of [0, 1, 2, 100, whole.length - 1]) {
      assert.throws(() => inflate_raw(whole.subarray(0, cut)), /ends early/, `cut at ${cut}`);
    }
    assert.throws(() => inflate_raw(new Uint8Array([0x07])), /unknown kind/);
    assert.throws(() => inflate_raw(new Uint8Array([0x01, 0x05, 0x00, 0x00, 0x00])), /complement/);
    // A block of its own codes whose first code length is "repeat the one before".
    assert.throws(() => inflate_raw(new Uint8Array([0x05, 0x00, 0x02, 0x24])), /nothing before it/);
    // Streams damaged on purpose, each at one check.
    const fixed = [[1, 1], [1, 2]]; // the last block, with the fixed codes
    // The last block, with codes of its own: 257 + `literals` literal/length codes, 1 +
    // `distances` distance codes, and the code-length code's lengths in their order.
    const own = (literals, distances, length_lengths) => [[1, 1], [2, 2], [literals, 5], [distances, 5], [length_lengths.length - 4, 4],
      ...length_lengths.map((length) => [length, 3])];
    // A code-length code of two codes of one bit: 0 (length 0) is "0", 18 (a run of zeros) is "1".
    const zeros_or_runs = [0, 0, 1, 1];
    /** @type {[string, Uint8Array, string][]} */
    const damaged = [
      ["a length code past the last", packed([...fixed, code("11000110")]), "a length code out of range"],
      ["the last length code's neighbour", packed([...fixed, code("11000111")]), "a length code out of range"],
      ["a repeat before anything was written", packed([...fixed, code("0000001"), code("00000")]), "a distance back past the start"],
      ["a repeat from before the start", packed([...fixed, code("10010001"), code("0000001"), code("00001")]), "a distance back past the start"],
      ["a distance code of no distance", packed([...fixed, code("10010001"), code("0000001"), code("11110")]), "a code that is not in the table"],
      ["287 literal/length codes", packed(own(30, 0, [])), "too many codes"],
      ["31 distance codes", packed(own(0, 30, [])), "too many codes"],
      ["code lengths of more codes than they allow", packed(own(0, 0, new Array(19).fill(1))), "a code with more symbols than its lengths allow"],
      ["bits that begin no code", packed([...own(0, 0, [0, 0, 0, 1]), code("1")]), "a code that is not in the table"],
      // Ends with its last field, at a byte's end: no code begins with no bits.
      ["a code-length code of no codes", packed(own(0, 0, [0, 0, 0, 0, 0])), "a code that is not in the table"],
      ["a run of zeros past the last code", packed([...own(0, 0, zeros_or_runs), code("1"), [127, 7], code("1"), [127, 7]]), "code lengths past the end"],
      ["no end of the block", packed([...own(0, 0, zeros_or_runs), code("1"), [127, 7], code("1"), [109, 7]]), "no code for the end of the block"],
      ["a stored block's length cut", new Uint8Array([0x01, 0x0a]), "the data ends early"],
      ["a stored block shorter than it says", new Uint8Array([0x01, 0x0a, 0x00, 0xf5, 0xff, 1, 2, 3]), "the data ends early"],
      ["a fixed code cut", packed([...fixed, [0, 5]]), "the data ends early"],
      // Each cut at a byte's end, where the bits still wanted are all zeros.
      ["a fixed block without its end", packed([...fixed, code("10010001"), code("0001001"), [0, 1], code("00000")]), "the data ends early"],
      ["a distance without its extra bit", packed([...fixed, ...new Array(5).fill(code("10010001")), code("0001001"), [0, 1], code("00100")]), "the data ends early"],
    ];
    const thrown = (bytes) => {
      try {
        return `gave ${inflate_raw(bytes).length} bytes`;
      } catch (error) {
        return String(error).replace(/^Error: inflate: /, "");
      }
    };
    const came = damaged.map(([what, bytes]) => [what, thrown(bytes)]);
    assert.deepEqual(came, damaged.map(([what, , error]) => [what, error]));
    // What the damaged streams above were cut from reads back.
    assert.equal(new TextDecoder().decode(inflate_raw(packed([...fixed, code("10010001"), code("0000001"), code("00000"), code("0000000")]))), "aaaa");
    assert.equal(inflate_raw(new Uint8Array([0x01, 0x03, 0x00, 0xfc, 0xff, 1, 2, 3])).join(), "1,2,3");
    fc.assert(
      fc.property(fc.uint8Array({ maxLength: 300 }), (bytes) => {
        try {
          inflate_raw(bytes);
        } catch (error) {
          assert.match(String(error), /^Error: inflate: /);
        }
      }),
      { numRuns: 5000, seed: 20261213 }
    );
  });
});
