import { afterEach, describe, expect, it, vi } from 'vitest';
import endpoints from '../../app-context/endpoints.json';
import { testSession, texts, type TestPipe } from '../testing/gameSessionTesting';

const ENGINE_NOT_CONNECTED = 'The direct engine API is not connected.';
const hello = { type: 'hello', version: 1, capabilities: ['input', 'request'] };

function opened(target: 'direct' | 'development' = 'direct') {
  const { session, pipes } = testSession(target);
  session.connect();
  const pipe = pipes[0];
  pipe.handlers.open();
  return { session, pipe, pipes };
}

function greeted(features: object = {}) {
  const parts = opened();
  parts.pipe.frame({ ...hello, features });
  return parts;
}

/** The error message a promise fails with. */
async function failure(promise: Promise<unknown>): Promise<string> {
  try {
    await promise;
  } catch (error) {
    return (error as Error).message;
  }
  throw new Error('The promise did not fail.');
}

function answer(pipe: TestPipe, index: number, fields: object) {
  const request = pipe.requests()[index];
  pipe.frame({ type: 'response', id: request.id, method: request.method, ...fields });
}

afterEach(() => {
  vi.useRealTimers();
});

describe('the engine interface’s hello', () => {
  it('stays connecting until the hello, dropping input, then asks for the client options', () => {
    const { session, pipe } = opened();
    expect(session.directApi).toBe(true);
    expect(session.gameApiUrl).toBe(`wss://${endpoints.liveGameHost}/api/v1/session`);
    expect(session.data.state).toBe('connecting');
    session.sendInput('too early');
    pipe.frame({ ...hello, features: { inspection: { status: 'partial', detail: 'Items only.' } } });
    expect(session.data).toMatchObject({
      state: 'connected',
      closeReason: '',
      engineFeatures: { inspection: { status: 'partial', detail: 'Items only.' } },
    });
    session.send('look');
    expect(pipe.frames).toEqual([
      {
        type: 'request',
        id: 'r1',
        method: 'Client.Options',
        params: { line_tags: true, media: true, channel_text: false, inspect_refs: false },
      },
      { type: 'input', line: 'look' },
    ]);
  });

  it('asks for inspection references only when the engine has inspection', () => {
    const { session, pipe } = opened('development');
    session.setChannelsInMud(true);
    pipe.frame({ ...hello, features: { inspection: { status: 'implemented' } } });
    expect(pipe.requests()[0].params).toEqual({
      line_tags: true,
      media: true,
      channel_text: true,
      inspect_refs: true,
    });
    expect(session.gameApiUrl).toBe(`wss://${endpoints.developmentGameHost}/api/v1/session`);
  });

  it('closes on a hello of another version, without a disconnect line', () => {
    const { session, pipe } = opened();
    pipe.frame('{"type":"text","text":"half a line"}');
    pipe.frame({ ...hello, version: 2 });
    expect(session.data).toMatchObject({
      state: 'closed',
      closeReason: 'This engine uses an unsupported API version.',
    });
    expect(session.lines.slice()).toEqual([]);
    expect(session.partial.text).toBe('half a line');
    expect(pipe.closeRequests).toBe(1);
    // The transport's own report of that close is no longer heard.
    pipe.handlers.close('disconnected');
    expect(session.lines.slice()).toEqual([]);
    expect(session.data.closeReason).toBe('This engine uses an unsupported API version.');
  });

  it.each([
    ['{"type":"text","text":', 'The engine sent invalid JSON.'],
    ['null', 'The engine sent an invalid message.'],
    ['{"type":"teleport"}', 'The engine sent an unsupported message.'],
    ['{"type":"prompt","text":"> "}', 'The engine sent an unsupported message.'],
  ])('ends the connection on %j with %j, failing pending requests with it', async (message, reason) => {
    const { session, pipe } = greeted();
    const pending = session.request('Library.Get', { file: 'world.json' });
    pipe.frame('{"type":"prompt","text":"Password: ","password":true}');
    pipe.frame(message);
    expect(await failure(pending)).toBe(reason);
    expect(session.data).toMatchObject({ state: 'closed', closeReason: reason, passwordPrompt: true });
  });

  it('reads a binary frame that is not UTF-8 as text with replacements', () => {
    const { session, pipe } = greeted();
    pipe.bytes(0xff, 0x00, 0x7b);
    expect(session.data.closeReason).toBe('The engine sent invalid JSON.');
  });
});

describe('engine text and prompts', () => {
  it('joins segments, decoding only the byte-string ones', () => {
    const { session, pipe } = greeted();
    pipe.frame({
      type: 'text',
      text: '',
      textSegments: [
        { text: 'Ã© ', encoding: 'unicode' },
        { text: '\u00e2\u0082\u00ac\n', encoding: 'c-byte-string' },
      ],
    });
    expect(texts(session.lines.slice())).toEqual(['Ã© €']);
  });

  it('decodes a character cut across byte-string frames whole, and gives up on it when other text comes', () => {
    const { session, pipe } = greeted();
    const bytes = (text: string) => pipe.frame({ type: 'text', text, textEncoding: 'c-byte-string' });
    bytes('3\u00e2');
    bytes('\u0082\u00ac\n');
    bytes('x\u00e2\u0082');
    pipe.frame({ type: 'prompt', text: '> ', password: false });
    expect(texts(session.lines.slice())).toEqual(['3€', 'x\u00e2\u0082> ']);
  });

  it('marks a line inspectable only when one frame made exactly that one line', () => {
    const { session, pipe } = greeted({ inspection: { status: 'implemented' } });
    const ref = { source: 'inventory', id: 'obj-1' };
    const segmented = (text: string) => ({
      type: 'text',
      text: '',
      textSegments: [{ text, encoding: 'unicode' }],
      inspectionRef: ref,
    });
    pipe.frame(segmented('a long sword\n'));
    pipe.frame({ type: 'text', text: 'a dagger\n', inspectionRef: ref });
    pipe.frame(segmented('two\nlines\n'));
    pipe.frame(segmented('   \n'));
    pipe.frame({ type: 'text', text: 'pending ' });
    pipe.frame(segmented('a shield\n'));
    pipe.frame(segmented('a helm\nand more'));
    expect(session.lines.slice().map((line) => [line.text, line.inspectionRef])).toEqual([
      ['a long sword', ref],
      ['a dagger', undefined],
      ['two', undefined],
      ['lines', undefined],
      ['   ', undefined],
      ['pending a shield', undefined],
      ['a helm', undefined],
    ]);
  });

  it('flags the game’s prompt once logged in, unless a partial line was pending or it asks a password', () => {
    const { session, pipe } = greeted();
    const prompt = (text: string, password = false) => pipe.frame({ type: 'prompt', text, password });
    prompt('By what name do you wish to be known? ');
    prompt('Password: ', true);
    expect(session.data.passwordPrompt).toBe(true);
    pipe.frame({ type: 'event', package: 'Char.Status', data: { name: 'Aldric' } });
    prompt('<92hp> ');
    expect(session.data.passwordPrompt).toBe(false);
    pipe.frame({ type: 'text', text: 'You are thirsty. ' });
    prompt('<92hp> ');
    expect(session.lines.slice().map((line) => [line.text, line.gamePrompt])).toEqual([
      ['By what name do you wish to be known? ', undefined],
      ['Password: ', undefined],
      ['<92hp> ', true],
      ['You are thirsty. <92hp> ', undefined],
    ]);
  });

  it('writes an engine error as a red line and stays connected', () => {
    const { session, pipe } = greeted();
    pipe.frame({ type: 'text', text: 'partial' });
    pipe.frame({ type: 'error' });
    pipe.frame({ type: 'error', error: 'line too long' });
    expect(texts(session.lines.slice())).toEqual([
      'partial',
      '*** Engine error: invalid packet ***',
      '*** Engine error: line too long ***',
    ]);
    expect(session.lines.slice()[1]).toMatchObject({ tag: 'echo', runs: [{ style: { fg: 9, bold: true } }] });
    expect(session.data.state).toBe('connected');
  });

  it('decodes event data as marked and dispatches it', () => {
    const { session, pipe } = greeted();
    pipe.frame({
      type: 'event',
      package: 'Room.Info',
      data: { num: 3001, name: 'Caf\u00c3\u00a9' },
      fieldEncodings: { name: 'c-byte-string' },
    });
    expect(session.data.room).toEqual({ num: 3001, name: 'Café' });
  });

  it.each<[string, { dataEncoding?: string; fieldEncodings?: object }]>([
    ['all byte strings', { dataEncoding: 'c-byte-strings' }],
    ['some fields', { fieldEncodings: { '0': 'c-byte-string' } }],
  ])('takes an event nested thousands of levels deep with %s marked', (_name, encoding) => {
    const { session, pipe } = greeted();
    const received: unknown[] = [];
    session.onGmcp((pkg, data) => received.push(pkg, data));
    const depth = 5_000;
    const frame = `{"type":"event","package":"Deep.Data","data":${'['.repeat(depth)}"Caf\u00c3\u00a9"${']'.repeat(depth)},${JSON.stringify(encoding).slice(1)}`;
    pipe.frame(frame);
    let data = received[1];
    for (let level = 0; level < depth; level += 1) [data] = data as unknown[];
    expect(received[0]).toBe('Deep.Data');
    expect(data).toBe(encoding.dataEncoding === undefined ? 'Caf\u00c3\u00a9' : 'Café');
    expect(session.data.state).toBe('connected');
  });
});

describe('engine requests', () => {
  it('fails at once before the hello, over telnet, and when closed', async () => {
    const { session } = opened();
    expect(await failure(session.request('Library.Get'))).toBe(ENGINE_NOT_CONNECTED);
    const telnet = testSession('telnet');
    telnet.session.connect();
    telnet.pipes[0].handlers.open();
    expect(await failure(telnet.session.request('Library.Get'))).toBe(ENGINE_NOT_CONNECTED);
  });

  it('numbers requests and matches answers by id, not by order', async () => {
    const { session, pipe } = greeted();
    const first = session.request('Account.Get');
    const second = session.request('Library.Get', { file: 'world.json' });
    expect(pipe.requests().map((request) => [request.id, request.method, request.params])).toEqual([
      ['r1', 'Client.Options', expect.any(Object)],
      ['r2', 'Account.Get', {}],
      ['r3', 'Library.Get', { file: 'world.json' }],
    ]);
    answer(pipe, 2, { ok: true, data: { content: 'second' } });
    answer(pipe, 1, { ok: true, data: { name: 'Harth' } });
    expect(await second).toEqual({ content: 'second' });
    expect(await first).toEqual({ name: 'Harth' });
  });

  it.each([
    [{ ok: false, error: 'No such file.' }, 'No such file.'],
    [{ ok: false }, 'The engine rejected the request.'],
    [{ ok: false, error: 404 }, 'The engine rejected the request.'],
    [{ ok: true, method: 'Other.Method' }, 'The engine response method did not match the request.'],
  ])('fails on the answer %j with %j', async (fields, message) => {
    const { session, pipe } = greeted();
    const pending = session.request('Library.Get');
    answer(pipe, 1, fields);
    expect(await failure(pending)).toBe(message);
  });

  it('gives up after 8 seconds and ignores the late answer', async () => {
    vi.useFakeTimers();
    const { session, pipe } = greeted();
    const pending = session.request('Item.Inspect', { source: 'room', id: 'x' });
    const outcome = failure(pending);
    vi.advanceTimersByTime(7999);
    answer(pipe, 0, { ok: true });
    vi.advanceTimersByTime(1);
    expect(await outcome).toBe('The engine did not answer Item.Inspect.');
    answer(pipe, 1, { ok: true, data: { late: true } });
    expect(session.data.state).toBe('connected');
  });

  it('fails pending requests when the connection closes, and keeps numbering after a reconnect', async () => {
    const { session, pipe, pipes } = greeted();
    const pending = session.request('Account.Get');
    pipe.handlers.close('');
    expect(await failure(pending)).toBe('The connection closed.');
    expect(texts(session.lines.slice())).toEqual(['*** Disconnected ***']);
    // A stale answer for the old id finds nothing.
    answer(pipe, 1, { ok: true });
    session.connect();
    pipes[1].handlers.open();
    pipes[1].frame(hello);
    expect(pipes[1].requests().map((request) => request.id)).toEqual(['r3']);
  });

  it('dispatches the events of an answer, decoded, carrying the caller’s correlation id', async () => {
    const { session, pipe } = greeted();
    const seen: [string, unknown][] = [];
    session.onGmcp((pkg, data) => seen.push([pkg, data]));
    const pending = session.request('Account.Vault', { page: 2 }, 7);
    answer(pipe, 1, {
      ok: true,
      data: {
        events: [
          {
            package: 'Account.Vault',
            data: { owner: 'R\u00c3\u00a9n' },
            fieldEncodings: { owner: 'c-byte-string' },
          },
          { package: 'Account.Note', data: 'plain' },
          { package: 'Char.Vitals', data: { hp: 5 } },
        ],
      },
    });
    expect(seen).toEqual([
      ['Account.Vault', { owner: 'Rén', request_id: 7 }],
      ['Account.Note', 'plain'],
    ]);
    expect(session.data.vitals).toEqual({ hp: 5, request_id: 7 });
    expect(await pending).toEqual({
      events: [
        { package: 'Account.Vault', data: { owner: 'Rén' } },
        { package: 'Account.Note', data: 'plain' },
        { package: 'Char.Vitals', data: { hp: 5 } },
      ],
    });
  });

  it('sends GMCP as a request without its request id, and a failure as "<family>.Error"', async () => {
    const { session, pipe } = greeted();
    const seen: [string, unknown][] = [];
    session.onGmcp((pkg, data) => seen.push([pkg, data]));
    session.gmcp('Account.Vault', { request_id: 7, page: 2 });
    session.gmcp('Builder.Zone.Map', [1, 2]);
    expect(
      pipe
        .requests()
        .slice(1)
        .map((request) => [request.method, request.params]),
    ).toEqual([
      ['Account.Vault', { page: 2 }],
      ['Builder.Zone.Map', {}],
    ]);
    answer(pipe, 1, { ok: false, error: 'The vault is closed.' });
    answer(pipe, 2, { ok: false });
    await Promise.resolve();
    await Promise.resolve();
    expect(seen).toEqual([
      ['Account.Error', { request_id: 7, method: 'Account.Vault', message: 'The vault is closed.' }],
      ['Builder.Error', { method: 'Builder.Zone.Map', message: 'The engine rejected the request.' }],
    ]);
  });
});
