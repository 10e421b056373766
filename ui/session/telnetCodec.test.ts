// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { JsonValue } from './gmcpMessage';
import { TelnetCodec } from './telnetCodec';

type TelnetOptions = ConstructorParameters<typeof TelnetCodec>[1];

/** The longest subnegotiation kept, option byte included. */
const MAX_SUBNEGOTIATION = 1 << 20;

const IAC = 255;
const DONT = 254;
const DO = 253;
const WONT = 252;
const WILL = 251;
const SB = 250;
const GA = 249;
const SE = 240;
const EOR = 239;
const NOP = 241;
const ECHO = 1;
const TTYPE = 24;
const EOR_OPTION = 25;
const NAWS = 31;
const GMCP = 201;
const SGA = 3;

type Event =
  | ['text', string]
  | ['gmcp', string, JsonValue?]
  | ['prompt']
  | ['echo', boolean]
  | ['send', number[]]
  | ['gmcpTooLarge'];

const sessionOptions: TelnetOptions = {
  clientName: 'Varnholt New Client',
  clientVersion: '0.2.62',
  channelsAsData: false,
  width: 100,
  height: 40,
};

/** A codec that logs its events; consecutive text events are merged, since their cut is free. */
function loggedCodec(options: Partial<TelnetOptions> = {}) {
  const log: Event[] = [];
  const codec = new TelnetCodec(
    {
      text: (text) => {
        const last = log[log.length - 1];
        if (last?.[0] === 'text') last[1] += text;
        else log.push(['text', text]);
      },
      gmcp: (pkg, data) => log.push(data === undefined ? ['gmcp', pkg] : ['gmcp', pkg, data]),
      prompt: () => log.push(['prompt']),
      echo: (on) => log.push(['echo', on]),
      send: (bytes) => log.push(['send', [...bytes]]),
      gmcpTooLarge: () => log.push(['gmcpTooLarge']),
    },
    { ...sessionOptions, ...options },
  );
  const feed = (...chunks: ((number | string)[] | Uint8Array)[]) => {
    for (const chunk of chunks) codec.feed(chunk instanceof Uint8Array ? chunk : bytesOf(...chunk));
    return log;
  };
  return { codec, log, feed };
}

/** Numbers as bytes, texts as their UTF-8 bytes. */
function bytesOf(...parts: (number | string)[]): Uint8Array {
  const out: number[] = [];
  for (const part of parts) {
    if (typeof part === 'number') out.push(part);
    else out.push(...new TextEncoder().encode(part));
  }
  return Uint8Array.from(out);
}

/** The bytes of a text whose characters are all below 256. */
const latin1 = (text: string) => [...text].map((c) => c.charCodeAt(0));

const gmcpFrame = (payload: string) => [IAC, SB, GMCP, ...latin1(payload), IAC, SE];

/** The GMCP messages of the hello sequence, in order. */
const hello = [
  gmcpFrame('Core.Hello {"client":"Varnholt New Client","version":"0.2.62"}'),
  gmcpFrame('Core.Supports.Set ["Char 1","Room 1","Group 1","Comm.Channel 1","Combat 1","Client.Media 1"]'),
  gmcpFrame('Client.Options {"line_tags":true,"media":true}'),
];

describe('negotiation', () => {
  it.each<[string, number[], Event[]]>([
    ['WILL EOR is accepted', [IAC, WILL, EOR_OPTION], [['send', [IAC, DO, EOR_OPTION]]]],
    [
      'WILL ECHO hands echoing to the game',
      [IAC, WILL, ECHO],
      [
        ['echo', true],
        ['send', [IAC, DO, ECHO]],
      ],
    ],
    [
      'WONT ECHO takes echoing back',
      [IAC, WILL, ECHO, IAC, WONT, ECHO],
      [
        ['echo', true],
        ['echo', false],
        ['send', [IAC, DO, ECHO, IAC, DONT, ECHO]],
      ],
    ],
    ['WONT ECHO while the client echoes changes nothing and gets no answer', [IAC, WONT, ECHO], []],
    ['WILL of another option is refused', [IAC, WILL, SGA], [['send', [IAC, DONT, SGA]]]],
    ['WONT of another option gets no answer', [IAC, WONT, SGA], []],
    ['DO TTYPE is accepted', [IAC, DO, TTYPE], [['send', [IAC, WILL, TTYPE]]]],
    [
      'DO NAWS is accepted and the window size follows at once',
      [IAC, DO, NAWS],
      [['send', [IAC, WILL, NAWS, IAC, SB, NAWS, 0, 100, 0, 40, IAC, SE]]],
    ],
    ['DO ECHO is refused', [IAC, DO, ECHO], [['send', [IAC, WONT, ECHO]]]],
    ['DO GMCP is refused', [IAC, DO, GMCP], [['send', [IAC, WONT, GMCP]]]],
    ['DO of an unknown option is refused', [IAC, DO, SGA], [['send', [IAC, WONT, SGA]]]],
    ['DONT of an option that is off gets no answer', [IAC, DONT, NAWS, IAC, DONT, ECHO], []],
    [
      'DONT of an option that is on turns it off',
      [IAC, DO, TTYPE, IAC, DONT, TTYPE],
      [['send', [IAC, WILL, TTYPE, IAC, WONT, TTYPE]]],
    ],
    [
      'WONT of an option the game performs turns it off',
      [IAC, WILL, EOR_OPTION, IAC, WONT, EOR_OPTION],
      [['send', [IAC, DO, EOR_OPTION, IAC, DONT, EOR_OPTION]]],
    ],
    ['an unknown command is ignored', [IAC, NOP, 0x41], [['text', 'A']]],
    [
      'a repeated request changes nothing and gets no answer',
      [IAC, DO, TTYPE, IAC, DO, TTYPE, IAC, WILL, EOR_OPTION, IAC, WILL, EOR_OPTION],
      [['send', [IAC, WILL, TTYPE, IAC, DO, EOR_OPTION]]],
    ],
    [
      'a repeated refusal is not repeated',
      [IAC, DO, SGA, IAC, WILL, SGA, IAC, DO, SGA, IAC, WILL, SGA, IAC, WONT, SGA, IAC, WILL, SGA],
      [['send', [IAC, WONT, SGA, IAC, DONT, SGA]]],
    ],
    [
      'an option turned off and asked for again is answered again',
      [IAC, WILL, ECHO, IAC, WONT, ECHO, IAC, WILL, ECHO],
      [
        ['echo', true],
        ['echo', false],
        ['echo', true],
        ['send', [IAC, DO, ECHO, IAC, DONT, ECHO, IAC, DO, ECHO]],
      ],
    ],
    [
      'every SB TTYPE SEND is answered',
      [IAC, SB, TTYPE, 1, IAC, SE, IAC, SB, TTYPE, 1, IAC, SE],
      [
        [
          'send',
          [
            ...[IAC, SB, TTYPE, 0, ...latin1('VARNHOLT NEW CLIENT'), IAC, SE],
            ...[IAC, SB, TTYPE, 0, ...latin1('VARNHOLT NEW CLIENT'), IAC, SE],
          ],
        ],
      ],
    ],
    [
      'SB TTYPE SEND is answered with IS and the client name in capitals',
      [IAC, SB, TTYPE, 1, IAC, SE],
      [['send', [IAC, SB, TTYPE, 0, ...latin1('VARNHOLT NEW CLIENT'), IAC, SE]]],
    ],
    ['another TTYPE subnegotiation is ignored', [IAC, SB, TTYPE, 0, 0x41, IAC, SE], []],
    ['a subnegotiation of another option is ignored', [IAC, SB, SGA, 1, 2, IAC, SE], []],
  ])('%s', (_name, input, events) => {
    expect(loggedCodec().feed(input)).toEqual(events);
  });

  it('answers the first WILL GMCP with DO GMCP and the hello sequence, a second one not at all', () => {
    const { feed, log } = loggedCodec();
    feed([IAC, WILL, GMCP], [IAC, WILL, GMCP]);
    expect(log).toEqual([['send', [IAC, DO, GMCP, ...hello.flat()]]]);
  });

  it('says hello once per connection, even when the game turns GMCP off and on again', () => {
    const { feed, log } = loggedCodec();
    feed([IAC, WILL, GMCP], [IAC, WONT, GMCP, IAC, WILL, GMCP]);
    expect(log).toEqual([
      ['send', [IAC, DO, GMCP, ...hello.flat()]],
      ['send', [IAC, DONT, GMCP, IAC, DO, GMCP]],
    ]);
  });

  it('answers a flood of one request once, in one write per chunk', () => {
    const { feed, log } = loggedCodec();
    const flood = new Uint8Array(3 * 100_000).map((_, i) => [IAC, DO, NAWS][i % 3]);
    feed(flood, flood);
    expect(log).toEqual([['send', [IAC, WILL, NAWS, IAC, SB, NAWS, 0, 100, 0, 40, IAC, SE]]]);
  });

  it('sends what the session writes while a chunk is read after the answers the chunk brought about', () => {
    const sent: number[][] = [];
    const codec: TelnetCodec = new TelnetCodec(
      {
        text: () => codec.sendLine('Aldric'),
        gmcp: () => undefined,
        prompt: () => undefined,
        echo: () => undefined,
        send: (bytes) => void sent.push([...bytes]),
        gmcpTooLarge: () => undefined,
      },
      sessionOptions,
    );
    codec.feed(bytesOf(IAC, DO, TTYPE, 'Name? ', IAC, WILL, EOR_OPTION));
    expect(sent).toEqual([[IAC, WILL, TTYPE, IAC, DO, EOR_OPTION, ...latin1('Aldric\r\n')]]);
    codec.sendLine('x');
    expect(sent[1]).toEqual(latin1('x\r\n'));
  });

  it('asks the game for channel talk as data only when told to', () => {
    const log = loggedCodec({ channelsAsData: true }).feed([IAC, WILL, GMCP]);
    expect(log).toEqual([
      [
        'send',
        [
          ...[IAC, DO, GMCP],
          ...hello[0],
          ...hello[1],
          ...gmcpFrame('Client.Options {"channel_text":false}'),
          ...hello[2],
        ],
      ],
    ]);
  });

  it('never speaks first', () => {
    const { codec, log } = loggedCodec();
    codec.feed(bytesOf('Welcome!\r\n'));
    expect(log).toEqual([['text', 'Welcome!\r\n']]);
  });

  it.each([
    [255, 40, [IAC, SB, NAWS, 0, 255, 255, 0, 40, IAC, SE]],
    [300, 65535, [IAC, SB, NAWS, 1, 44, 255, 255, 255, 255, IAC, SE]],
    [-5, 70000, [IAC, SB, NAWS, 0, 0, 255, 255, 255, 255, IAC, SE]],
  ])('reports a window of %i x %i with every 255 doubled and sizes kept in range', (width, height, naws) => {
    expect(loggedCodec({ width, height }).feed([IAC, DO, NAWS])).toEqual([
      ['send', [IAC, WILL, NAWS, ...naws]],
    ]);
  });
});

describe('text', () => {
  it.each<[string, (number | string)[][], Event[]]>([
    ['NUL bytes vanish', [[0x41, 0, 0x42, 0]], [['text', 'AB']]],
    [
      'IAC IAC is one data byte 255, shown as its Latin-1 character',
      [[0x41, IAC, IAC, 0xa9]],
      [['text', 'Aÿ©']],
    ],
    [
      'a character cut between chunks arrives whole',
      [
        ['A', 0xe2, 0x82],
        [0xac, 'B'],
      ],
      [['text', 'A€B']],
    ],
    [
      'a character cut between chunks around a telnet command',
      [
        [0xf0, 0x9f, IAC],
        [NOP, 0x98, 0x80],
      ],
      [['text', '😀']],
    ],
    [
      'a cut-off sequence before a prompt mark shows as Latin-1 first',
      [['Name', 0xc3, IAC, GA]],
      [['text', 'NameÃ'], ['prompt']],
    ],
    ['EOR marks a prompt too', [['> ', IAC, EOR]], [['text', '> '], ['prompt']]],
    [
      'text before an echo change is delivered before it',
      [['Password: ', 0xe2, IAC, WILL, ECHO]],
      [
        ['text', 'Password: â'],
        ['echo', true],
        ['send', [IAC, DO, ECHO]],
      ],
    ],
    [
      'text continues after a subnegotiation abandoned by another command',
      [[IAC, SB, GMCP, ...latin1('Room.Info'), IAC, NOP, 'after']],
      [['text', 'after']],
    ],
  ])('%s', (_name, chunks, events) => {
    expect(loggedCodec().feed(...chunks)).toEqual(events);
  });

  it('keeps text, prompts, GMCP and echo changes in stream order when the bytes arrive one at a time', () => {
    // Answers leave when their chunk is done while other events come at once, so they are compared apart.
    const inOrder = (log: Event[]) => [
      log.filter((e) => e[0] !== 'send'),
      log.flatMap((e) => (e[0] === 'send' ? e[1] : [])),
    ];
    const stream = bytesOf(
      'Hi ',
      0xc3,
      0xa9,
      IAC,
      GA,
      'x',
      ...gmcpFrame('Char.Vitals {"hp":3}'),
      'y\r\n',
      IAC,
      WILL,
      ECHO,
      IAC,
      WONT,
      ECHO,
    );
    const whole = loggedCodec().feed([...stream]);
    const { codec, log } = loggedCodec();
    for (const byte of stream) codec.feed(Uint8Array.of(byte));
    expect(inOrder(log)).toEqual(inOrder(whole));
    expect(inOrder(whole)).toEqual([
      [
        ['text', 'Hi é'],
        ['prompt'],
        ['text', 'x'],
        ['gmcp', 'Char.Vitals', { hp: 3 }],
        ['text', 'y\r\n'],
        ['echo', true],
        ['echo', false],
      ],
      [IAC, DO, ECHO, IAC, DONT, ECHO],
    ]);
  });
});

describe('incoming GMCP', () => {
  it.each<[string, number[], Event[]]>([
    ['a package name alone comes without data', gmcpFrame('Room.Info'), [['gmcp', 'Room.Info']]],
    [
      'a payload is parsed as JSON',
      gmcpFrame('Char.Vitals {"hp":10,"maxhp":12}'),
      [['gmcp', 'Char.Vitals', { hp: 10, maxhp: 12 }]],
    ],
    ['a payload of JSON null is data', gmcpFrame('Group null'), [['gmcp', 'Group', null]]],
    ['broken JSON drops the message', gmcpFrame('Char.Vitals {"hp":'), []],
    ['a space with nothing after it drops the message', gmcpFrame('Room.Info '), []],
    [
      'the payload is UTF-8',
      [IAC, SB, GMCP, ...bytesOf('Comm.Channel {"text":"grüß 🙂"}'), IAC, SE],
      [['gmcp', 'Comm.Channel', { text: 'grüß 🙂' }]],
    ],
    [
      'a doubled 255 in the payload is one byte',
      [IAC, SB, GMCP, ...latin1('X "'), IAC, IAC, ...latin1('"'), IAC, SE],
      [['gmcp', 'X', 'ÿ']],
    ],
    [
      'text before a message reaches the session first, a cut-off sequence as Latin-1',
      [0x41, 0xc3, ...gmcpFrame('Room.Info')],
      [
        ['text', 'AÃ'],
        ['gmcp', 'Room.Info'],
      ],
    ],
  ])('%s', (_name, input, events) => {
    expect(loggedCodec().feed(input)).toEqual(events);
  });

  it('drops a message over the size limit with one notice and goes on with the next', () => {
    // The subnegotiation holds the option byte and the payload 'Big "…"'.
    const message = (subnegotiationLength: number) => {
      const payload = `Big "${'x'.repeat(subnegotiationLength - 7)}"`;
      const bytes = new Uint8Array(3 + payload.length + 2);
      bytes.set([IAC, SB, GMCP]);
      for (let i = 0; i < payload.length; i += 1) bytes[3 + i] = payload.charCodeAt(i);
      bytes.set([IAC, SE], 3 + payload.length);
      return bytes;
    };
    expect(loggedCodec().feed(message(MAX_SUBNEGOTIATION))).toEqual([
      ['gmcp', 'Big', 'x'.repeat(MAX_SUBNEGOTIATION - 7)],
    ]);

    const tooLarge = message(MAX_SUBNEGOTIATION + 1);
    expect(
      loggedCodec().feed(
        ['before'],
        tooLarge.subarray(0, 1000),
        tooLarge.subarray(1000),
        gmcpFrame('Room.Info'),
        ['after'],
      ),
    ).toEqual([['text', 'before'], ['gmcpTooLarge'], ['gmcp', 'Room.Info'], ['text', 'after']]);
  });
});

describe('outgoing', () => {
  it.each([
    ['a plain line ends in CR LF', 'look', [...latin1('look'), 13, 10]],
    ['Latin-1 characters are single bytes', 'say café', [...latin1('say café'), 13, 10]],
    ['the euro sign becomes "?"', 'say 5€', [...latin1('say 5?'), 13, 10]],
    ['a character outside the BMP becomes two "?"', 'say 🙂', [...latin1('say ??'), 13, 10]],
    ['the character 255 is doubled', 'say ÿ', [...latin1('say '), 255, 255, 13, 10]],
    ['an empty line is only CR LF', '', [13, 10]],
  ])('%s', (_name, line, bytes) => {
    const { codec, log } = loggedCodec();
    codec.sendLine(line);
    expect(log).toEqual([['send', bytes]]);
  });

  it.each<[string, string, JsonValue | undefined, number[]]>([
    ['a package alone', 'Core.Ping', undefined, gmcpFrame('Core.Ping')],
    [
      'compact JSON after one space',
      'Client.Options',
      { channel_text: true },
      gmcpFrame('Client.Options {"channel_text":true}'),
    ],
    [
      'characters above U+00FF as \\u escapes, Latin-1 ones as bytes',
      'Builder.Room.Set',
      { name: 'Café €', note: '🙂' },
      gmcpFrame('Builder.Room.Set {"name":"Café \\u20ac","note":"\\ud83d\\ude42"}'),
    ],
    [
      'a 255 in the payload doubled',
      'Say',
      'ÿ',
      [IAC, SB, GMCP, ...latin1('Say "'), IAC, IAC, ...latin1('"'), IAC, SE],
    ],
  ])('a GMCP message: %s', (_name, pkg, data, bytes) => {
    const { codec, log } = loggedCodec();
    codec.sendGmcp(pkg, data);
    expect(log).toEqual([['send', bytes]]);
  });

  it('sends JSON that reads back as the data it was made from', () => {
    const data = { name: 'Zweihänder ⚔ of the Ōkami 🐺', list: ['\u0100', '\uffff', 'ÿ'] };
    const { codec, log } = loggedCodec();
    codec.sendGmcp('Builder.Obj.Set', data);
    const sent = log[0][1] as number[];
    const payload = String.fromCharCode(...sent.slice(3, -2)).replaceAll('\u00ff\u00ff', '\u00ff');
    expect(JSON.parse(payload.slice('Builder.Obj.Set '.length))).toEqual(data);
  });
});
