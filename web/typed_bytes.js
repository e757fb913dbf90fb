// The bytes of the submitted lines that the program has not read yet. A read takes a view
// of what waits, never a copy of the rest: each byte is copied once on its way in and once
// on its way out, however long a pasted line is.
export class TypedBytes {
  /** @type {Uint8Array[]} */
  #pieces = [];
  #offset = 0; // into the first piece
  length = 0;

  /** @param {Uint8Array} bytes */
  push(bytes) {
    if (bytes.length === 0) return;
    this.#pieces.push(bytes);
    this.length += bytes.length;
  }

  // At most `capacity` bytes, from the front (fewer where a line ends first).
  /**
   * @param {number} capacity
   * @returns {Uint8Array}
   */
  take(capacity) {
    const first = this.#pieces[0];
    if (first === undefined) return new Uint8Array(0);
    const count = Math.min(capacity, first.length - this.#offset);
    const piece = first.subarray(this.#offset, this.#offset + count);
    this.#offset += count;
    this.length -= count;
    if (this.#offset === first.length) {
      this.#pieces.shift();
      this.#offset = 0;
    }
    return piece;
  }
}
