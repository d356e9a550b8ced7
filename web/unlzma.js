// Inflates the page's WebAssembly module, which the page carries as an
// .lzma stream (LZMA1 with its 13-byte header, as `xz --format=lzma` writes
// it, with the inflated size in the header): a fifth smaller than gzip, for
// a decoder of a few hundred bytes. The whole output is the dictionary.
// Throws on a stream that does not decode to exactly that size.
// unlzmaSteps yields after every KiB of output, so that a page can let the
// browser paint and answer input between slices; unlzma runs it through.
function unlzma(src) {
  const steps = unlzmaSteps(src);
  let step;
  while (!(step = steps.next()).done);
  return step.value;
}

function* unlzmaSteps(src) {
  const props = src[0];
  if (props >= 225) throw new Error("unlzma: bad properties");
  const lc = props % 9;
  const lp = ((props / 9) | 0) % 5;
  const pb = (props / 45) | 0;
  let size = 0;
  for (let i = 12; i > 4; i--) size = size * 256 + src[i];
  if (size > 2 ** 31) throw new Error("unlzma: no size");
  const out = new Uint8Array(size);
  let at = 14;
  let range = 0xffffffff;
  let code = 0;
  for (let i = 0; i < 4; i++) code = code * 256 + src[at++];

  // Probabilities, all starting at one half (1024 of 2048), in one array:
  // is-match (0), is-rep (192), the three rep choices (204, 216, 228),
  // is-rep0-long (240), the six-bit distance slots of four length states
  // (432), the low distance bits (688), the four align bits (803), the two
  // length decoders (819, 1333) and the literal coders (1847).
  const P = new Uint16Array(1847 + (0x300 << (lc + lp))).fill(1024);
  const bit = (i) => {
    const bound = (range >>> 11) * P[i];
    let b = 0;
    if (code < bound) {
      range = bound;
      P[i] += (2048 - P[i]) >> 5;
    } else {
      range -= bound;
      code -= bound;
      P[i] -= P[i] >> 5;
      b = 1;
    }
    if (range < 0x1000000) {
      range *= 256;
      code = code * 256 + src[at++];
    }
    return b;
  };
  const tree = (base, n) => {
    let m = 1;
    for (let i = 0; i < n; i++) m = m * 2 + bit(base + m);
    return m - (1 << n);
  };
  const reverse = (base, n) => {
    let m = 1;
    let r = 0;
    for (let i = 0; i < n; i++) {
      const b = bit(base + m);
      m = m * 2 + b;
      r += b << i;
    }
    return r;
  };
  const direct = (n) => {
    let r = 0;
    while (n--) {
      range = range >>> 1;
      let b = 0;
      if (code >= range) {
        code -= range;
        b = 1;
      }
      r = r * 2 + b;
      if (range < 0x1000000) {
        range *= 256;
        code = code * 256 + src[at++];
      }
    }
    return r;
  };
  // Lengths from 0: 8 of a low tree per position state, 8 of a middle
  // one, 256 of a high one.
  const length = (p, posState) =>
    bit(p) === 0 ? tree(p + 2 + posState * 8, 3)
      : bit(p + 1) === 0 ? 8 + tree(p + 130 + posState * 8, 3)
        : 16 + tree(p + 258, 8);
  const distance = (len) => {
    const slot = tree(432 + ((len < 3 ? len : 3) << 6), 6);
    if (slot < 4) return slot;
    const bits = (slot >> 1) - 1;
    const base = (2 + (slot & 1)) * 2 ** bits;
    if (slot < 14) return base + reverse(688 + base - slot, bits);
    return base + direct(bits - 4) * 16 + reverse(803, 4);
  };

  let n = 0;
  let state = 0;
  let rep0 = 0;
  let rep1 = 0;
  let rep2 = 0;
  let rep3 = 0;
  let slice = 1024;
  while (n < size) {
    if (n >= slice) {
      slice = n + 1024;
      yield;
    }
    const posState = n & ((1 << pb) - 1);
    if (bit((state << 4) + posState) === 0) {
      const prev = n > 0 ? out[n - 1] : 0;
      const base = 1847 + 0x300 * (((n & ((1 << lp) - 1)) << lc) + (prev >> (8 - lc)));
      let symbol = 1;
      if (state >= 7) {
        let match = out[n - rep0 - 1];
        while (symbol < 0x100) {
          const matchBit = (match >> 7) & 1;
          match <<= 1;
          const b = bit(base + ((1 + matchBit) << 8) + symbol);
          symbol = symbol * 2 + b;
          if (b !== matchBit) break;
        }
      }
      while (symbol < 0x100) symbol = symbol * 2 + bit(base + symbol);
      out[n++] = symbol - 0x100;
      state = state < 4 ? 0 : state < 10 ? state - 3 : state - 6;
      continue;
    }
    let len;
    if (bit(192 + state) === 0) {
      rep3 = rep2;
      rep2 = rep1;
      rep1 = rep0;
      len = length(819, posState);
      state = state < 7 ? 7 : 10;
      rep0 = distance(len);
      if (rep0 === 0xffffffff) break;
    } else {
      if (n === 0) throw new Error("unlzma: bad stream");
      if (bit(204 + state) === 0) {
        if (bit(240 + (state << 4) + posState) === 0) {
          state = state < 7 ? 9 : 11;
          out[n] = out[n - rep0 - 1];
          n++;
          continue;
        }
      } else {
        let dist;
        if (bit(216 + state) === 0) {
          dist = rep1;
        } else {
          if (bit(228 + state) === 0) {
            dist = rep2;
          } else {
            dist = rep3;
            rep3 = rep2;
          }
          rep2 = rep1;
        }
        rep1 = rep0;
        rep0 = dist;
      }
      len = length(1333, posState);
      state = state < 7 ? 8 : 11;
    }
    if (rep0 >= n) throw new Error("unlzma: bad distance");
    for (len += 2; len > 0 && n < size; len--, n++) out[n] = out[n - rep0 - 1];
  }
  if (n !== size || at > src.length) throw new Error("unlzma: bad stream");
  return out;
}
