// Raw DEFLATE (RFC 1951) read back, synchronously and in every browser: the page carries
// its WebAssembly compressed, which halves the bytes a browser reads before it can show
// anything. Each code is read with one look into a table of its longest code's width.
// Damaged input throws; it never loops.

const length_base = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
const length_extra = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
const distance_base = [1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577];
const distance_extra = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];
const code_length_order = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];
const longest_code = 15;

/**
 * A code as a table: indexed by the next `width` bits of the input, each entry holds
 * (symbol << 4) | the code's length, or 0 where no code begins with those bits.
 * @typedef {{ table: Int32Array, width: number }} Code
 */

/**
 * The canonical code of these code lengths. An incomplete code is allowed (the bits that
 * begin no code throw when read); one with more codes than its lengths allow is not.
 * @param {ArrayLike<number>} lengths
 * @returns {Code}
 */
function canonical_code(lengths) {
  const counts = new Int32Array(longest_code + 1);
  for (let symbol = 0; symbol < lengths.length; ++symbol) counts[lengths[symbol]]++;
  counts[0] = 0;
  let left = 1;
  let width = 0;
  const next = new Int32Array(longest_code + 1);
  for (let length = 1, code = 0; length <= longest_code; ++length) {
    left = 2 * left - counts[length];
    if (left < 0) throw new Error("inflate: a code with more symbols than its lengths allow");
    code = (code + counts[length - 1]) << 1;
    next[length] = code;
    if (counts[length] !== 0) width = length;
  }
  const table = new Int32Array(1 << width);
  for (let symbol = 0; symbol < lengths.length; ++symbol) {
    const length = lengths[symbol];
    if (length === 0) continue;
    // Codes are read from their first bit on, and the input gives its bits lowest first.
    let reversed = 0;
    for (let i = 0, code = next[length]++; i < length; ++i, code >>= 1) reversed = (reversed << 1) | (code & 1);
    for (let index = reversed; index < table.length; index += 1 << length) table[index] = (symbol << 4) | length;
  }
  return { table, width };
}

const fixed_literals = canonical_code(Array.from({ length: 288 }, (_, symbol) => (symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8)));
const fixed_distances = canonical_code(new Array(30).fill(5));

/** @param {Uint8Array} input */
function bit_reader(input) {
  let position = 0;
  let buffer = 0;
  let held = 0;
  return {
    /** @param {number} count at most 16 */
    bits(count) {
      while (held < count) {
        if (position >= input.length) throw new Error("inflate: the data ends early");
        buffer |= input[position++] << held;
        held += 8;
      }
      const value = buffer & ((1 << count) - 1);
      buffer >>>= count;
      held -= count;
      return value;
    },
    /** @param {Code} code */
    symbol(code) {
      while (held < code.width && position < input.length) {
        buffer |= input[position++] << held;
        held += 8;
      }
      const entry = code.table[buffer & ((1 << code.width) - 1)];
      const length = entry & 15;
      if (length === 0) throw new Error("inflate: a code that is not in the table");
      if (length > held) throw new Error("inflate: the data ends early");
      buffer >>>= length;
      held -= length;
      return entry >> 4;
    },
    // A stored block starts at a byte: what is left of this one is dropped, and the whole
    // bytes read ahead are read again.
    /** @param {number} count */
    bytes(count) {
      position -= held >>> 3;
      buffer = 0;
      held = 0;
      if (position + count > input.length) throw new Error("inflate: the data ends early");
      position += count;
      return input.subarray(position - count, position);
    },
  };
}

/** @param {number} first_size */
function growing_output(first_size) {
  let bytes = new Uint8Array(Math.max(first_size, 1024));
  let size = 0;
  /** @param {number} more */
  const room = (more) => {
    if (size + more <= bytes.length) return;
    const larger = new Uint8Array(Math.max(2 * bytes.length, size + more));
    larger.set(bytes.subarray(0, size));
    bytes = larger;
  };
  return {
    /** @param {number} byte */
    push(byte) {
      room(1);
      bytes[size++] = byte;
    },
    /** @param {Uint8Array} block */
    append(block) {
      room(block.length);
      bytes.set(block, size);
      size += block.length;
    },
    /**
     * @param {number} distance
     * @param {number} length
     */
    repeat(distance, length) {
      if (distance > size) throw new Error("inflate: a distance back past the start");
      room(length);
      for (let i = 0; i < length; ++i, ++size) bytes[size] = bytes[size - distance];
    },
    done: () => bytes.slice(0, size),
  };
}

/**
 * The literal/length and distance codes of a block with codes of its own.
 * @param {ReturnType<typeof bit_reader>} reader
 * @returns {[Code, Code]}
 */
function dynamic_codes(reader) {
  const literal_count = reader.bits(5) + 257;
  const distance_count = reader.bits(5) + 1;
  const length_code_count = reader.bits(4) + 4;
  if (literal_count > 286 || distance_count > 30) throw new Error("inflate: too many codes");
  const length_lengths = new Uint8Array(19);
  for (let i = 0; i < length_code_count; ++i) length_lengths[code_length_order[i]] = reader.bits(3);
  const length_code = canonical_code(length_lengths);
  const lengths = new Uint8Array(literal_count + distance_count);
  for (let i = 0; i < lengths.length; ) {
    const symbol = reader.symbol(length_code);
    if (symbol < 16) {
      lengths[i++] = symbol;
      continue;
    }
    if (symbol === 16 && i === 0) throw new Error("inflate: a repeat with nothing before it");
    const value = symbol === 16 ? lengths[i - 1] : 0;
    const times = symbol === 16 ? 3 + reader.bits(2) : symbol === 17 ? 3 + reader.bits(3) : 11 + reader.bits(7);
    if (i + times > lengths.length) throw new Error("inflate: code lengths past the end");
    lengths.fill(value, i, i + times);
    i += times;
  }
  if (lengths[256] === 0) throw new Error("inflate: no code for the end of the block");
  return [canonical_code(lengths.subarray(0, literal_count)), canonical_code(lengths.subarray(literal_count))];
}

/**
 * @param {Uint8Array} input raw DEFLATE data, with no zlib or gzip wrapping
 * @returns {Uint8Array<ArrayBuffer>}
 */
export function inflate_raw(input) {
  const reader = bit_reader(input);
  const output = growing_output(4 * input.length);
  for (let last = 0; !last; ) {
    last = reader.bits(1);
    const kind = reader.bits(2);
    if (kind === 0) {
      const [low, high, not_low, not_high] = reader.bytes(4);
      const length = low | (high << 8);
      if (length !== (~(not_low | (not_high << 8)) & 0xffff)) throw new Error("inflate: a stored block's length does not match its complement");
      output.append(reader.bytes(length));
      continue;
    }
    if (kind === 3) throw new Error("inflate: a block of an unknown kind");
    const [literals, distances] = kind === 1 ? [fixed_literals, fixed_distances] : dynamic_codes(reader);
    for (;;) {
      const symbol = reader.symbol(literals);
      if (symbol < 256) output.push(symbol);
      else if (symbol === 256) break;
      else {
        const index = symbol - 257;
        if (index >= length_base.length) throw new Error("inflate: a length code out of range");
        const length = length_base[index] + reader.bits(length_extra[index]);
        const distance_symbol = reader.symbol(distances);
        if (distance_symbol >= distance_base.length) throw new Error("inflate: a distance code out of range");
        output.repeat(distance_base[distance_symbol] + reader.bits(distance_extra[distance_symbol]), length);
      }
    }
  }
  return output.done();
}
