// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { ByteStringStream, engineFeatures, readEngineMessage, responseData } from './engineFrames';

const INVALID_JSON = 'The engine sent invalid JSON.';
const INVALID_MESSAGE = 'The engine sent an invalid message.';
const UNSUPPORTED_VERSION = 'This engine uses an unsupported API version.';
const UNSUPPORTED_MESSAGE = 'The engine sent an unsupported message.';

// "é" and "€" as the engine's byte strings: each UTF-8 byte one character.
const E_ACUTE = '\u00c3\u00a9';
const EURO = '\u00e2\u0082\u00ac';

describe('readEngineMessage', () => {
  it('has the exact sentences of the protocol errors', () => {
    expect([INVALID_JSON, INVALID_MESSAGE, UNSUPPORTED_VERSION, UNSUPPORTED_MESSAGE]).toEqual([
      'The engine sent invalid JSON.',
      'The engine sent an invalid message.',
      'This engine uses an unsupported API version.',
      'The engine sent an unsupported message.',
    ]);
  });

  it.each([
    ['{"type":"text","text":"unterminated', INVALID_JSON],
    ['\ufffd\u0000{', INVALID_JSON],
    ['', INVALID_JSON],
    ['[1,2,3]', INVALID_MESSAGE],
    ['null', INVALID_MESSAGE],
    ['"text"', INVALID_MESSAGE],
    ['{"type":"hello","version":2,"capabilities":[]}', UNSUPPORTED_VERSION],
    ['{"type":"hello","version":"1","capabilities":[]}', UNSUPPORTED_VERSION],
    ['{"type":"hello","version":1}', UNSUPPORTED_VERSION],
    ['{"type":"hello","version":1,"capabilities":["input",3]}', UNSUPPORTED_VERSION],
    ['{"type":"teleport","to":3001}', UNSUPPORTED_MESSAGE],
    ['{"text":"no type"}', UNSUPPORTED_MESSAGE],
    ['{"type":"text"}', UNSUPPORTED_MESSAGE],
    ['{"type":"text","text":5}', UNSUPPORTED_MESSAGE],
    ['{"type":"prompt","text":"> "}', UNSUPPORTED_MESSAGE],
    ['{"type":"prompt","text":"> ","password":"no"}', UNSUPPORTED_MESSAGE],
    ['{"type":"event","data":{}}', UNSUPPORTED_MESSAGE],
    ['{"type":"response","ok":true}', UNSUPPORTED_MESSAGE],
    ['{"type":"response","id":1,"ok":true}', UNSUPPORTED_MESSAGE],
    ['{"type":"response","id":"r1","ok":"yes"}', UNSUPPORTED_MESSAGE],
  ])('refuses %j with %j', (text, error) => {
    expect(readEngineMessage(text)).toEqual({ protocolError: error });
  });

  it('accepts a hello and keeps only the features with a known status', () => {
    const message = readEngineMessage(
      JSON.stringify({
        type: 'hello',
        version: 1,
        capabilities: ['input', 'request'],
        features: {
          inspection: { status: 'implemented' },
          'builder.access': { status: 'partial', detail: 'Read only.' },
          'builder.forge': { status: 'not-ported', detail: 42 },
          odd: { status: 'planned' },
          flat: 'implemented',
        },
      }),
    );
    expect(message).toEqual({
      frame: {
        type: 'hello',
        features: {
          inspection: { status: 'implemented' },
          'builder.access': { status: 'partial', detail: 'Read only.' },
          'builder.forge': { status: 'not-ported' },
        },
      },
    });
    expect(engineFeatures(undefined)).toEqual({});
    // A feature named like a prototype key stays a plain entry.
    const odd = engineFeatures(JSON.parse('{"__proto__":{"status":"partial"}}'));
    expect(Object.getPrototypeOf(odd)).toBe(Object.prototype);
    expect(Object.getOwnPropertyDescriptor(odd, '__proto__')?.value).toEqual({ status: 'partial' });
    expect(engineFeatures([{ status: 'implemented' }])).toEqual({});
  });

  it.each([
    [{ type: 'text', text: 'plain\n' }, 'plain\n', false],
    [
      {
        type: 'text',
        text: 'ignored',
        textSegments: [
          { text: `${E_ACUTE} `, encoding: 'unicode' },
          { text: `${EURO}\n`, encoding: 'c-byte-string' },
        ],
      },
      `${E_ACUTE} €\n`,
      true,
    ],
    [
      { type: 'text', text: 'fallback', textSegments: [{ text: 'x', encoding: 'latin-1' }] },
      'fallback',
      false,
    ],
    [{ type: 'text', text: 'fallback', textSegments: [{ text: 3, encoding: 'unicode' }] }, 'fallback', false],
    [{ type: 'text', text: 'fallback', textSegments: [] }, 'fallback', false],
  ])('reads the text of %j', (frame, text, segmented) => {
    expect(readEngineMessage(JSON.stringify(frame))).toEqual({ frame: { type: 'text', text, segmented } });
  });

  it('leaves a whole-frame byte string to the stream that decodes successive frames', () => {
    expect(
      readEngineMessage(JSON.stringify({ type: 'text', text: E_ACUTE, textEncoding: 'c-byte-string' })),
    ).toEqual({
      frame: { type: 'text', text: E_ACUTE, segmented: false, byteString: true },
    });
  });

  it('keeps a checked inspection reference only on segmented text', () => {
    const ref = { source: 'inventory', id: 'obj-7' };
    const segments = [{ text: 'a sword\n', encoding: 'unicode' }];
    expect(
      readEngineMessage(
        JSON.stringify({ type: 'text', text: '', textSegments: segments, inspectionRef: ref }),
      ),
    ).toEqual({ frame: { type: 'text', text: 'a sword\n', segmented: true, inspectionRef: ref } });
    expect(
      readEngineMessage(JSON.stringify({ type: 'text', text: 'a sword\n', inspectionRef: ref })),
    ).toEqual({
      frame: { type: 'text', text: 'a sword\n', segmented: false },
    });
    expect(
      readEngineMessage(
        JSON.stringify({
          type: 'text',
          text: '',
          textSegments: segments,
          inspectionRef: { source: 'pocket' },
        }),
      ),
    ).toEqual({ frame: { type: 'text', text: 'a sword\n', segmented: true } });
  });

  it('decodes event data as marked', () => {
    const event = (extra: object) =>
      readEngineMessage(JSON.stringify({ type: 'event', package: 'Char.Status', ...extra }));
    expect(event({ data: { name: `Ren${E_ACUTE}`, list: [EURO] }, dataEncoding: 'c-byte-strings' })).toEqual({
      frame: { type: 'event', package: 'Char.Status', data: { name: 'René', list: ['€'] } },
    });
    expect(
      event({ data: { name: `Ren${E_ACUTE}`, title: E_ACUTE }, fieldEncodings: { name: 'c-byte-string' } }),
    ).toEqual({ frame: { type: 'event', package: 'Char.Status', data: { name: 'René', title: E_ACUTE } } });
    expect(event({})).toEqual({ frame: { type: 'event', package: 'Char.Status', data: undefined } });
  });

  it('reads a prompt and an error frame, with or without its text', () => {
    expect(readEngineMessage('{"type":"prompt","text":"Password: ","password":true}')).toEqual({
      frame: { type: 'prompt', text: 'Password: ', password: true },
    });
    expect(readEngineMessage('{"type":"error","error":"invalid packet"}')).toEqual({
      frame: { type: 'error', error: 'invalid packet' },
    });
    expect(readEngineMessage('{"type":"error","error":7}')).toEqual({ frame: { type: 'error' } });
  });
});

describe('responseData', () => {
  it('decodes byte strings marked for the whole data', () => {
    expect(responseData({ data: { name: E_ACUTE }, dataEncoding: 'c-byte-strings' })).toEqual({
      data: { name: 'é' },
      events: [],
    });
  });

  it('decodes the content by its own encodings and then ignores the frame’s', () => {
    const message = {
      data: {
        content: { title: E_ACUTE, body: E_ACUTE },
        label: E_ACUTE,
        contentEncodings: { title: 'c-byte-string' },
      },
      fieldEncodings: { label: 'c-byte-string' },
    };
    expect(responseData(message)).toEqual({
      data: { content: { title: 'é', body: E_ACUTE }, label: E_ACUTE },
      events: [],
    });
    // The caller's value stays as it was.
    expect(message.data.content.title).toBe(E_ACUTE);
  });

  it('applies the frame’s field encodings otherwise', () => {
    expect(
      responseData({
        data: { rows: [{ name: E_ACUTE }] },
        fieldEncodings: { 'rows.0.name': 'c-byte-string' },
      }),
    ).toEqual({ data: { rows: [{ name: 'é' }] }, events: [] });
  });

  it('decodes each event by its own encodings and lists the ones with a package', () => {
    const { data, events } = responseData({
      data: {
        events: [
          { package: 'Account.Vault', data: { owner: E_ACUTE }, fieldEncodings: { owner: 'c-byte-string' } },
          { package: 'Account.Data', data: { owner: E_ACUTE } },
          { data: { stray: true } },
          'not an event',
        ],
      },
    });
    expect(events).toEqual([
      { package: 'Account.Vault', data: { owner: 'é' } },
      { package: 'Account.Data', data: { owner: E_ACUTE } },
    ]);
    expect(data).toEqual({
      events: [
        { package: 'Account.Vault', data: { owner: 'é' } },
        { package: 'Account.Data', data: { owner: E_ACUTE } },
        { data: { stray: true } },
        'not an event',
      ],
    });
  });
});

describe('ByteStringStream', () => {
  const bytes = `caf${E_ACUTE} ${EURO} \u00f0\u009f\u0098\u0080!`;

  it('gives the same text however the byte strings are cut into frames', () => {
    for (let first = 0; first <= bytes.length; first += 1) {
      for (let second = first; second <= bytes.length; second += 1) {
        const stream = new ByteStringStream();
        const text = [bytes.slice(0, first), bytes.slice(first, second), bytes.slice(second)]
          .map((piece) => stream.decode(piece))
          .join('');
        expect(text + stream.flush(), `cut at ${first} and ${second}`).toBe('café € 😀!');
      }
    }
  });

  it('gives held bytes back as they are when something else comes first', () => {
    const stream = new ByteStringStream();
    expect(stream.decode(`x${EURO.slice(0, 2)}`)).toBe('x');
    expect(stream.flush()).toBe(EURO.slice(0, 2));
    expect(stream.flush()).toBe('');
    expect(stream.decode(EURO.slice(2))).toBe('\u00ac');
  });

  it('holds nothing back after bytes that cannot begin a sequence, nor after wide characters', () => {
    const stream = new ByteStringStream();
    expect(stream.decode('\u00a9\u00a9\u00a9')).toBe('\u00a9\u00a9\u00a9');
    expect(stream.decode('\u00e2\u20ac')).toBe('\u00e2\u20ac');
    expect(stream.flush()).toBe('');
  });
});
