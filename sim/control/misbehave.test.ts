import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { EngineTestClient } from '../testing/engine-client';
import { codes } from '../testing/play';
import { TelnetTestClient } from '../testing/telnet-client';
import { SPLIT_TEXT } from './misbehave';

const NAME_QUESTION = 'By what name do you wish to be known? ';

let sim: Sim;
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  await sim.stop();
});

async function telnet(): Promise<{ client: TelnetTestClient; id: string; start: number }> {
  const client = await TelnetTestClient.connect(sim.telnetPort);
  await client.waitForText(NAME_QUESTION);
  const id = sim.clients().at(-1)?.id ?? '';
  return { client, id, start: client.receivedBytes };
}

async function engine(): Promise<{ client: EngineTestClient; id: string; start: number }> {
  const client = await EngineTestClient.connect(sim.engineUrl);
  await client.waitForFrame((f) => f.type === 'prompt');
  const id = sim.clients().at(-1)?.id ?? '';
  return { client, id, start: client.messages.length };
}

describe('misbehaviour towards a telnet client', () => {
  // Tens of megabytes cross loopback; the long time limit only guards against a hang on a busy machine.
  it("stops reading until told to resume, so the client's writes back up", { timeout: 60_000 }, async () => {
    const { client, id } = await telnet();
    await sim.misbehave(id, 'stop-reading');
    const total = 32 << 20;
    let written = false;
    client.socket.write(Buffer.alloc(total, 0x61), () => (written = true));
    // A whole login on a second connection gives the first plenty of turns to drain, if it could.
    const other = await TelnetTestClient.connect(sim.telnetPort);
    await other.waitForText(NAME_QUESTION);
    other.sendLine('Sefa');
    await other.waitForText('Password: ');
    // The kernel holds a few megabytes at most; the rest waits in the client.
    expect(client.socket.writableLength).toBeGreaterThan(16 << 20);
    expect(written).toBe(false);
    expect(sim.client(id).record.receivedBytes).toBe(0);
    await sim.misbehave(id, 'resume-reading');
    await sim.until(() => sim.client(id).record.receivedBytes === total);
    await client.waitFor(() => written, 'waiting for the write to finish');
    other.close();
    client.close();
  });

  it.each([
    ['closes', false, undefined],
    ['resets', true, 'ECONNRESET'],
  ])('drops the connection: it %s', async (_, reset, code) => {
    const { client, id } = await telnet();
    await sim.misbehave(id, 'drop', { reset });
    const ended = await client.ended;
    expect(ended.error?.code).toBe(code);
    await sim.until(() => !sim.client(id).open);
  });

  it('sends a GMCP message whose JSON is broken, then text as usual', async () => {
    const { client, id, start } = await telnet();
    await sim.misbehave(id, 'malformed-json');
    const expected = [
      255,
      250,
      201,
      ...Buffer.from('Char.Vitals {"hp": 12,'),
      255,
      240,
      ...Buffer.from('The game goes on.\r\n'),
    ];
    await client.waitForBytes(start + expected.length);
    expect([...client.bytes().subarray(start)]).toEqual(expected);
  });

  it.each<[string, number[]]>([
    [
      'broken-subnegotiation',
      [
        255,
        250,
        201,
        ...Buffer.from('Room.Info {"num":1}'),
        255,
        241,
        ...Buffer.from('After a broken message.\r\n'),
      ],
    ],
    ['unknown-command', [255, 200, 255, 241, ...Buffer.from('After unknown commands.\r\n')]],
  ])('sends invalid telnet: %s', async (variant, expected) => {
    const { client, id, start } = await telnet();
    await sim.misbehave(id, 'invalid-frame', { variant });
    await client.waitForBytes(start + expected.length);
    expect([...client.bytes().subarray(start)]).toEqual(expected);
  });

  it('sends a subnegotiation longer than a megabyte', async () => {
    const { client, id, start } = await telnet();
    const report = await sim.misbehave(id, 'invalid-frame', { variant: 'oversized-subnegotiation' });
    await client.waitForBytes(start + report.sent);
    const bytes = client.bytes().subarray(start);
    expect(report.sent).toBeGreaterThan(1 << 20);
    expect([...bytes.subarray(0, 3)]).toEqual([255, 250, 201]);
    expect([...bytes.subarray(-2)]).toEqual([255, 240]);
  });

  it('splits UTF-8 sequences, an SGR code, IAC GA and a GMCP message across separate writes', async () => {
    const { client, id, start } = await telnet();
    // Each piece leaves only once everything before it has arrived, so every cut reaches the client.
    const report = await sim.misbehave(id, 'split', {
      gate: (_, sentBefore) => client.waitForBytes(start + sentBefore),
    });
    await client.waitForBytes(start + report.sent);
    const pieces = client.chunks.slice(-report.pieces).map((chunk) => [...chunk]);
    expect(pieces.flat()).toEqual([...client.bytes().subarray(start)]);
    const text = [...Buffer.from(SPLIT_TEXT.replace('\n', '\r\n'))];
    const [ue, dash, euro, sgr, iac, sb, se, rest] = pieces;
    expect(ue?.slice(-1)).toEqual([0xc3]); // the first byte of "ü"
    expect(dash?.slice(-2)).toEqual([0xe2, 0x80]); // two of the three bytes of "—"
    expect(euro?.slice(-1)).toEqual([0xe2]); // the first byte of "€"
    expect(Buffer.from(sgr?.slice(-3) ?? []).toString()).toBe('\x1b[3');
    expect(iac?.slice(-1)).toEqual([255]);
    expect(sb?.slice(0, 4)).toEqual([249, 255, 250, 201]);
    expect(se?.slice(-1)).toEqual([255]);
    expect(rest).toEqual([240]);
    expect(pieces.flat().slice(0, text.length)).toEqual(text);
  });

  it('sends an operating-system command that never ends, then text', async () => {
    const { client, id } = await telnet();
    await sim.misbehave(id, 'unterminated-osc', { length: 2500 });
    await client.waitForText('After the code.');
    const text = client.text();
    const open = text.indexOf('\x1b]8;;https://varnholt.net/');
    const body = text.slice(open, text.indexOf('\r\nAfter the code.'));
    expect(body).toBe(`\x1b]8;;https://varnholt.net/${'x'.repeat(2500)}`);
  });

  it.each([
    ['negotiation-flood', [255, 253, 31], [], 3],
    ['endless-line', [...Buffer.from('The line goes on and on without end. ')], [], 2],
    ['endless-subnegotiation', [120], [255, 250, 201], 2],
  ])('streams %s megabyte by megabyte, cut anywhere', async (mode, pattern, head, megabytes) => {
    const { client, id, start } = await telnet();
    const report = await sim.misbehave(id, mode as 'endless-line', { megabytes: megabytes + 0.5 });
    const total = Math.round((megabytes + 0.5) * (1 << 20));
    expect(report.sent).toBe(head.length + total);
    expect(report.pieces).toBe(1 + megabytes + 1);
    await client.waitForBytes(start + report.sent);
    const bytes = client.bytes().subarray(start);
    expect([...bytes.subarray(0, head.length)]).toEqual(head);
    const body = bytes.subarray(head.length);
    const cut = total % pattern.length;
    expect([...body.subarray(body.length - pattern.length - cut)]).toEqual([
      ...pattern,
      ...pattern.slice(0, cut),
    ]);
    expect(body.every((byte, at) => byte === pattern[at % pattern.length])).toBe(true);
  });

  it('sends prompts unmarked when told to, and marked again', async () => {
    const { client, id, start } = await telnet();
    const wire = () => Buffer.from(client.bytes().subarray(start)).toString('latin1');
    await sim.misbehave(id, 'unmarked-prompts');
    client.sendLine('Aldric');
    await client.waitForText('Password: ');
    await sim.misbehave(id, 'marked-prompts');
    client.sendLine('greatsword');
    // The game's prompt once logged in ends in GA or EOR again.
    await client.waitFor(() => /> \xff[\xf9\xef]/.test(wire()), 'waiting for a marked prompt');
    const asked = wire().indexOf('Password: ') + 'Password: '.length;
    expect(wire().slice(asked, asked + 2)).not.toMatch(/^\xff[\xf9\xef]/);
  });

  it('asks every telnet client unmarked when started so', async () => {
    const unmarked = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0, unmarkedPrompts: true });
    try {
      const client = await TelnetTestClient.connect(unmarked.telnetPort);
      await client.waitForText(NAME_QUESTION);
      const wire = Buffer.from(client.bytes()).toString('latin1');
      expect(wire.endsWith(NAME_QUESTION)).toBe(true);
      client.close();
    } finally {
      await unmarked.stop();
    }
  });

  it('refuses telnet misbehaviour towards an engine client', async () => {
    const { id } = await engine();
    await expect(sim.misbehave(id, 'unmarked-prompts')).rejects.toThrow(
      `"unmarked-prompts" is telnet misbehaviour; ${id} is not a telnet client.`,
    );
  });

  it('floods megabytes of text in 16, 256 and true colours as fast as the client reads', async () => {
    const { client, id, start } = await telnet();
    const report = await sim.misbehave(id, 'flood', { megabytes: 2 });
    await client.waitForBytes(start + report.sent);
    expect(report.textBytes).toBeGreaterThanOrEqual(2 << 20);
    const text = Buffer.from(client.bytes().subarray(start)).toString('utf8');
    const lines = text.split('\r\n').filter(Boolean);
    expect(lines[0]).toMatch(
      codes(
        '^ESC\\[1;3\\dm\\[flood 0000000\\]ESC\\[0m ESC\\[38;5;\\d+m.*ESC\\[38;2;\\d+;\\d+;\\d+m.*ESC\\[0m$',
        '',
      ),
    );
    expect(lines.at(-1)).toContain(`[flood ${String(lines.length - 1).padStart(7, '0')}]`);
  });
});

describe('misbehaviour towards an engine client', () => {
  it('sends a line without end as text frames a megabyte each', async () => {
    const { client, id, start } = await engine();
    const report = await sim.misbehave(id, 'endless-line', { megabytes: 1.5 });
    await client.waitFor(() => client.messages.length >= start + report.pieces);
    const frames = client.messages
      .slice(start)
      .map((m) => JSON.parse(m.text) as { type: string; text: string });
    expect(frames.map((frame) => frame.type)).toEqual(['text', 'text']);
    const text = frames.map((frame) => frame.text).join('');
    expect(text.length).toBe(Math.round(1.5 * (1 << 20)));
    expect(report.textBytes).toBe(text.length);
    const words = 'The line goes on and on without end. ';
    expect(text).toBe(words.repeat(Math.ceil(text.length / words.length)).slice(0, text.length));
  });

  it('stops reading, then reads everything once resumed', async () => {
    const { client, id } = await engine();
    await sim.misbehave(id, 'stop-reading');
    for (let i = 0; i < 3; i++) client.input(`say ${i}`);
    const other = await EngineTestClient.connect(sim.engineUrl);
    await other.waitForFrame((f) => f.type === 'prompt');
    expect(sim.recorded(id).frames).toEqual([]);
    await sim.misbehave(id, 'resume-reading');
    await sim.until(() => sim.recorded(id).lines.length === 3);
    expect(sim.recorded(id).lines).toEqual(['say 0', 'say 1', 'say 2']);
    other.close();
    client.close();
  });

  it('drops the connection without a close frame', async () => {
    const { client, id } = await engine();
    await sim.misbehave(id, 'drop');
    expect((await client.ended).code).toBe(1006);
  });

  it.each<[string, string | undefined, string]>([
    ['malformed-json', undefined, '{"type":"text","text":"unterminated'],
    ['invalid-frame', 'unknown-type', '{"type":"teleport","to":3001}'],
    ['invalid-frame', 'not-object', '[1,2,3]'],
    ['invalid-frame', 'null', 'null'],
    ['invalid-frame', 'missing-field', '{"type":"text"}'],
    ['invalid-frame', 'bad-hello', '{"type":"hello","version":2,"capabilities":[]}'],
    ['invalid-frame', 'bad-response', '{"type":"response","ok":true}'],
  ])('%s %s sends exactly %s', async (mode, variant, expected) => {
    const { client, id, start } = await engine();
    await sim.misbehave(id, mode as 'invalid-frame', variant ? { variant } : {});
    await client.waitFor(() => client.messages.length > start);
    expect(client.messages[start]).toEqual({ text: expected, binary: false });
  });

  it('sends a binary frame when asked for one', async () => {
    const { client, id, start } = await engine();
    await expect(sim.misbehave(id, 'invalid-frame', { variant: 'garbled' })).rejects.toThrow(
      'There is no invalid-frame variant "garbled" for an engine client; choose one of unknown-type,',
    );
    await sim.misbehave(id, 'invalid-frame', { variant: 'binary' });
    await client.waitFor(() => client.messages.length > start);
    expect(client.messages[start]?.binary).toBe(true);
  });

  it('splits escape codes and a byte-string character across text frames', async () => {
    const { client, id, start } = await engine();
    const report = await sim.misbehave(id, 'split', {
      gate: (piece) => client.waitFor(() => client.messages.length >= start + piece),
    });
    await client.waitFor(() => client.messages.length >= start + report.pieces);
    const frames = client.messages.slice(start).map((m) => JSON.parse(m.text));
    expect(frames.map((f) => f.text)).toEqual([
      'Grüße aus Varnholt \x1b[3',
      '1mred\x1b[0m \x1b]8;;https://varnholt.net/\x07link\x1b]8;;',
      '\x07 done\n',
      '\u00e2',
      '\u0082\u00ac\n',
    ]);
    expect(frames.slice(3).map((f) => f.textEncoding)).toEqual(['c-byte-string', 'c-byte-string']);
  });

  it('sends an unterminated operating-system command and a flood as text frames', async () => {
    const { client, id, start } = await engine();
    await sim.misbehave(id, 'unterminated-osc', { length: 3000 });
    const report = await sim.misbehave(id, 'flood', { megabytes: 1 });
    await client.waitFor(() => client.messages.length >= start + 2 + report.pieces);
    const frames = client.messages.slice(start).map((m) => JSON.parse(m.text));
    expect(frames[0]).toEqual({
      type: 'text',
      text: `Before the code. \x1b]8;;https://varnholt.net/${'x'.repeat(3000)}`,
    });
    expect(frames[1]).toEqual({ type: 'text', text: '\nAfter the code.\n' });
    const flood = frames
      .slice(2)
      .map((f) => f.text)
      .join('');
    expect(flood.length).toBeGreaterThanOrEqual(1 << 20);
    expect(
      flood
        .split('\n')
        .filter(Boolean)
        .every((line: string) => line.startsWith('\x1b[1;3')),
    ).toBe(true);
  });
});
