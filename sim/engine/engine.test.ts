import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { startSim, type Sim } from '../sim';
import { EngineTestClient, type Frame } from '../testing/engine-client';

let sim: Sim;
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  await sim.stop();
});

async function connect(): Promise<EngineTestClient> {
  return EngineTestClient.connect(sim.engineUrl);
}

describe('engine interface frames', () => {
  it('greets with hello version 1, its capabilities and feature statuses, then asks the name', async () => {
    const client = await connect();
    const prompt = await client.waitForFrame((f) => f.type === 'prompt');
    const hello = client.frames()[0];
    expect(hello).toMatchObject({ type: 'hello', version: 1 });
    expect(hello?.['capabilities']).toEqual(
      expect.arrayContaining(['input', 'request', 'Library.Get', 'Client.Options']),
    );
    expect(hello?.['features']).toMatchObject({ inspection: { status: 'implemented' } });
    expect(prompt).toEqual({
      type: 'prompt',
      text: 'By what name do you wish to be known? ',
      password: false,
    });
    expect(client.text()).toContain('This is the local Varnholt game');
    client.close();
  });

  it('logs in through input frames, with the password prompt marked, then sends events and text', async () => {
    const client = await connect();
    await client.login('Mirelle', 'sunlight');
    await client.waitForFrame((f) => f.type === 'prompt' && String(f['text']).includes('mv > '));
    const prompts = client.frames().filter((f) => f.type === 'prompt');
    expect(prompts.map((p) => p['password'])).toEqual([false, true, false]);
    expect(prompts[1]?.['text']).toBe('Password: ');
    expect(client.events('Char.Status')[0]).toMatchObject({ name: 'Mirelle', class: 'Cleric', level: 10 });
    expect(client.text()).toContain('The Temple of the Dawn');
    expect(sim.recorded(sim.clients()[0]?.id ?? '').lines).toEqual(['Mirelle', 'sunlight']);
    client.close();
  });

  it('answers requests by id, with events, data and refusals', async () => {
    const client = await connect();
    await client.waitForFrame((f) => f.type === 'prompt');
    const options = await client.request('Client.Options', {
      line_tags: true,
      media: false,
      channel_text: false,
    });
    expect(options).toEqual({
      type: 'response',
      id: 'r1',
      ok: true,
      method: 'Client.Options',
      data: { line_tags: true, media: false, channel_text: false, inspect_refs: false },
    });
    const unknown = await client.request('Weather.Get');
    expect(unknown).toMatchObject({
      id: 'r2',
      ok: false,
      method: 'Weather.Get',
      error: 'The game does not answer Weather.Get.',
    });
    const builderOnly = await client.request('Builder.Codex.Pass');
    expect(builderOnly).toMatchObject({
      ok: false,
      error: 'Only a logged-in builder may read the builder export.',
    });
    client.close();
  });

  it.each<[string, unknown]>([
    ['text that is not JSON', 'look'],
    ['a list', [1, 2]],
    ['null', null],
    ['an unknown type', { type: 'teleport' }],
    ['input without a line', { type: 'input' }],
    ['a request without an id', { type: 'request', method: 'Client.Options' }],
    [
      'a request whose params are not a record',
      { type: 'request', id: 'r1', method: 'Client.Options', params: [1] },
    ],
  ])('answers %s with an error frame and stays open', async (_, frame) => {
    const client = await connect();
    await client.waitForFrame((f) => f.type === 'prompt');
    client.send(typeof frame === 'string' ? frame : JSON.stringify(frame));
    await client.waitForFrame((f) => f.type === 'error');
    expect(client.frames().filter((f) => f.type === 'error')).toEqual([
      { type: 'error', error: 'invalid packet' },
    ]);
    client.input('Sefa');
    await client.waitForFrame((f) => f.type === 'prompt' && f['password'] === true);
    client.close();
  });
});

describe('the Library and the builder export', () => {
  it('serves every public export file through Library.Get, exactly as exported', async () => {
    const client = await connect();
    for (const file of sim.exports.public.keys()) {
      const response = await client.request('Library.Get', { file });
      expect(response).toMatchObject({
        ok: true,
        method: 'Library.Get',
        data: { file, content: sim.exports.public.get(file) },
      });
    }
    const bad: Frame[] = [
      await client.request('Library.Get', { file: '../secret.json' }),
      await client.request('Library.Get', { file: 'nothing.json' }),
    ];
    expect(bad.map((r) => r['error'])).toEqual([
      'The reference file name is not valid.',
      'There is no reference file named nothing.json.',
    ]);
    expect(JSON.parse(sim.exports.public.get('zones.json') ?? '')).not.toContainEqual(
      expect.objectContaining({ vnum: 12 }),
    );
    client.close();
  });

  it('gives a builder a pass for the private export over HTTP, and the same files in hex chunks', async () => {
    const client = await connect();
    await client.login('Vorhal', 'worldforge');
    const passAnswer = await client.request('Builder.Codex.Pass');
    const [event] = passAnswer['data'] ? ((passAnswer['data'] as Frame)['events'] as Frame[]) : [];
    expect(event).toMatchObject({ package: 'Builder.Codex.Pass', data: { seconds: 600 } });
    const pass = (event?.['data'] as Frame)['pass'] as string;
    expect(pass).toMatch(/^[0-9a-f]{32}$/);

    const base = `http://127.0.0.1:${sim.enginePort}/private`;
    const world = await fetch(`${base}/${pass}/world.json`);
    expect(world.status).toBe(200);
    expect(world.headers.get('cache-control')).toBe('no-store');
    expect(await world.text()).toBe(sim.exports.private.get('world.json'));
    expect((await fetch(`${base}/${'0'.repeat(32)}/world.json`)).status).toBe(403);
    expect((await fetch(`${base}/${pass}/secrets.json`)).status).toBe(404);

    const expected = Buffer.from(sim.exports.private.get('items.json') ?? '', 'utf8');
    const parts: Buffer[] = [];
    for (let offset = 0; ; offset += 3000) {
      const answer = await client.request('Builder.Codex.File', { name: 'items.json', offset });
      const data = ((answer['data'] as Frame)['events'] as Frame[])[0]?.['data'] as Frame;
      expect(data).toMatchObject({ offset, size: expected.length, stamp: String(sim.exports.built) });
      parts.push(Buffer.from(data['hex'] as string, 'hex'));
      if (!data['more']) break;
      expect((data['hex'] as string).length).toBe(6000);
    }
    expect(Buffer.concat(parts).equals(expected)).toBe(true);
    expect(JSON.parse(sim.exports.private.get('zones.json') ?? '')).toContainEqual(
      expect.objectContaining({ vnum: 12 }),
    );
    client.close();
  });
});
