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
  };
  const settings = {
    stored: { level: 0 },
    fastest: { level: 1 },
    smallest: { level: 9 },
    "fixed codes": { strategy: constants.Z_FIXED },
    "codes only": { strategy: constants.Z_HUFFMAN_ONLY },
    "runs only": { strategy: constants.Z_RLE },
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

  test("throws on damaged data, and never runs on", () => {
    const whole = deflateRawSync(inputs["a program's bytes"], { level: 9 });
    for (const cut of [0, 1, 2, 100, whole.length - 1]) {
      assert.throws(() => inflate_raw(whole.subarray(0, cut)), /ends early/, `cut at ${cut}`);
    }
    assert.throws(() => inflate_raw(new Uint8Array([0x07])), /unknown kind/);
    assert.throws(() => inflate_raw(new Uint8Array([0x01, 0x05, 0x00, 0x00, 0x00])), /complement/);
    // A block of its own codes whose first code length is "repeat the one before".
    assert.throws(() => inflate_raw(new Uint8Array([0x05, 0x00, 0x02, 0x24])), /nothing before it/);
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
