// From a delivered "net-data" payload to bytes, measured inside WebKitGTK (the test build's page, through
// its driver): the candidate roads from the payload's JSON text, as the host writes it, to a Uint8Array.
// Each candidate decodes 16 KiB reads of coloured game text; prints the median of 15 rounds per candidate.
// Leaves out: the host's writing and WebKit's hand-over of the text (see bench/bridge/bridge.ts), and what
// the session does with the bytes.
//
//   flock /tmp/varnholt-desktop.lock npx tsx bench/bridge/payload.ts
//
// Prints: payload_<candidate>: N µs per 16 KiB read, N MB/s

import { DesktopClient } from '../../tests/e2e/desktop/driver';

const measure = `
  const readSize = 16384;
  const line = 'The orc hits you \\x1b[1;31mvery hard\\x1b[0m. You feel weaker.\\r\\n';
  const bytes = Array.from({ length: readSize }, (_, i) => line.charCodeAt(i % line.length));
  const id = 'local-1-1700000000000';
  // Fields in the order the host writes them, no blanks: the host's own text.
  const text = JSON.stringify({ id, bytes });

  const validated = (value) => {
    if (!Array.isArray(value)) return null;
    const out = new Uint8Array(value.length);
    for (let i = 0; i < value.length; i += 1) {
      const byte = value[i];
      if (typeof byte !== 'number' || !Number.isInteger(byte) || byte < 0 || byte > 255) return null;
      out[i] = byte;
    }
    return out;
  };
  const scratch = new Uint8Array(readSize);
  const scanned = (payload, from) => {
    let count = 0, value = 0, digits = 0;
    for (let i = from; i < payload.length; i += 1) {
      const c = payload.charCodeAt(i);
      if (c >= 48 && c <= 57) { value = value * 10 + (c - 48); digits += 1; continue; }
      if ((c !== 44 && c !== 93) || digits === 0 || digits > 3 || value > 255 || count === scratch.length) {
        return c === 93 && count === 0 && digits === 0 ? new Uint8Array(0) : null;
      }
      scratch[count++] = value; value = 0; digits = 0;
      if (c === 93) return scratch.slice(0, count);
    }
    return null;
  };
  const byNumber = (t, from) => {
    let count = 0;
    let at = from;
    if (t.charCodeAt(at) === 93) return null;
    for (;;) {
      let value = t.charCodeAt(at) - 48;
      if (!(value >= 0 && value <= 9)) return null;
      let next = t.charCodeAt(++at) - 48;
      if (next >= 0 && next <= 9) {
        value = value * 10 + next;
        next = t.charCodeAt(++at) - 48;
        if (next >= 0 && next <= 9) {
          value = value * 10 + next;
          next = t.charCodeAt(++at) - 48;
        }
      }
      if (value > 255 || count === scratch.length) return null;
      scratch[count++] = value;
      at += 1;
      if (next === -4) continue;
      return next === 45 ? scratch.slice(0, count) : null;
    }
  };
  const head = '{"id":' + JSON.stringify(id) + ',"bytes":[';

  const host = window.__VARNHOLT_HOST__;
  let delivered = null;
  await host.listen('bench-payload', (payload) => { delivered = validated(payload.bytes); });

  const candidates = {
    host_delivery_then_validating_copy: (t) => { window.__VARNHOLT_EVENT__('bench-payload', t); return delivered; },
    parse_then_validating_copy: (t) => validated(JSON.parse(t).bytes),
    parse_then_typed_array_from: (t) => Uint8Array.from(JSON.parse(t).bytes),
    parse_then_typed_array_constructor: (t) => new Uint8Array(JSON.parse(t).bytes),
    scanner_by_character: (t) => t.startsWith(head) ? scanned(t, head.length) : null,
    scanner_by_number: (t) => t.startsWith(head) ? byNumber(t, head.length) : null,
  };
  const results = {};
  for (const [name, decode] of Object.entries(candidates)) {
    const check = decode(text);
    if (!check || check.length !== readSize || check[17] !== bytes[17]) throw new Error(name + ' decoded wrongly');
    for (let i = 0; i < 300; i += 1) decode(text);
    const rounds = [];
    for (let round = 0; round < 15; round += 1) {
      const started = performance.now();
      for (let i = 0; i < 200; i += 1) decode(text);
      rounds.push((performance.now() - started) / 200);
    }
    rounds.sort((a, b) => a - b);
    results[name] = rounds[7];
  }
  return results;`;

const client = await DesktopClient.launch();
try {
  await client.pageReady('main');
  const results = await client.eval<Record<string, number>>('main', measure);
  for (const [name, ms] of Object.entries(results)) {
    console.log(
      `payload_${name}: ${(ms * 1000).toFixed(1)} µs per 16 KiB read, ${(16384 / 1e3 / ms).toFixed(0)} MB/s`,
    );
  }
} finally {
  await client.stop();
}
