import { describe, expect, it } from 'vitest';
import { builderTransports, freshGame, type BuilderTestClient } from '../testing/builder-clients';
import type { Frame } from '../testing/engine-client';

const game = freshGame();
const RESULT = 'Builder.Trig.Result';

/** Asks a request; the request id telnet echoes in each package is left out. */
const ask = async (client: BuilderTestClient, pkg: string, params: Frame, until: string[] = []) =>
  new Map(
    [...(await client.ask(pkg, params, [...until, RESULT]))].map(([name, { request_id: _id, ...data }]) => [
      name,
      data,
    ]),
  );

/** The result sentence of an action, whatever its ok. */
const act = async (client: BuilderTestClient, pkg: string, params: Frame) =>
  (await ask(client, pkg, params)).get(RESULT) as { ok: boolean; message: string };

/** Every page of a paged request's rows. */
async function pages(client: BuilderTestClient, pkg: string, field: string, params: Frame = {}) {
  const rows: Frame[] = [];
  for (let page = 0; ; page++) {
    const data = (await ask(client, pkg, { ...params, page }, [pkg])).get(pkg) as Frame;
    rows.push(...(data[field] as Frame[]));
    if (data['more'] !== true) return rows;
  }
}

async function record(client: BuilderTestClient, vnum: number, prefix = 'Builder.Trig', extra: Frame = {}) {
  const pkg = prefix === 'Builder.Trig' ? 'Builder.Trig.Get' : 'Builder.Trig.History.Get';
  const answer = await ask(client, pkg, { vnum, ...extra }, [`${prefix}.Done`]);
  const parts = client.transport === 'engine' ? engineParts(answer, prefix) : telnetParts(answer, prefix);
  return { ...(answer.get(`${prefix}.Data`) as Frame), source: parts };
}

// A map keeps one package of each name, so several source parts are read from the engine reply's list and,
// over telnet, checked to be one part at most.
const engineParts = (answer: Map<string, Frame>, prefix: string) =>
  ((answer.get('reply')?.['events'] ?? []) as Frame[])
    .filter((e) => e['package'] === `${prefix}.Source`)
    .map((e) => (e['data'] as Frame)['part'])
    .join('');
const telnetParts = (answer: Map<string, Frame>, prefix: string) =>
  String(answer.get(`${prefix}.Source`)?.['part'] ?? '');

interface Stage {
  name: string;
  host: number;
  events: number;
  numeric: number;
  argument: string;
  source: string;
}

const greet: Stage = {
  name: 'Hall greeting',
  host: 2,
  events: 64,
  numeric: 100,
  argument: '',
  source: 'send %actor% Welcome to the hall, %actor.name%.',
};

/** Writes a whole open copy the way the client does, and saves it. */
async function save(client: BuilderTestClient, vnum: number, stage: Stage) {
  for (const field of ['name', 'host', 'events', 'numeric', 'argument'] as const)
    expect(
      await act(client, 'Builder.Trig.Field', { vnum, field, value: String(stage[field]) }),
    ).toMatchObject({
      ok: true,
    });
  await act(client, 'Builder.Trig.Source.Clear', { vnum });
  const points = Array.from(stage.source);
  for (let at = 0; at < points.length; at += 300)
    await act(client, 'Builder.Trig.Source.Append', { vnum, part: points.slice(at, at + 300).join('') });
  return act(client, 'Builder.Trig.Save', { vnum });
}

describe.each(builderTransports)('game scripts over %s', (_name, login) => {
  it('sends the event, command and field catalogues page by page', async () => {
    const builder = await game.vorhal(login);
    const events = await pages(builder, 'Builder.Trig.Catalog', 'events');
    const commands = await pages(builder, 'Builder.Trig.Commands', 'commands');
    const fields = await pages(builder, 'Builder.Trig.Fields', 'fields');
    expect(events.length).toBeGreaterThan(20);
    expect(events).toContainEqual({ host: 2, name: 'enter', bit: 64, description: expect.any(String) });
    expect(events).toContainEqual({ host: 0, name: 'bribe', bit: 4096, description: expect.any(String) });
    expect(commands).toContainEqual(expect.objectContaining({ name: 'wecho', hosts: 4, trusted: false }));
    expect(commands).toContainEqual(expect.objectContaining({ name: 'say', hosts: 1 }));
    expect(new Set(commands.map((c) => c['name'])).size).toBe(commands.length);
    expect(fields.map((f) => f['name'])).toContain('actor.name');
  });

  it('lists the scripts of the builder zones with their state', async () => {
    const vorhal = await game.vorhal(login);
    const quill = await game.quill(login);
    expect(await save(vorhal, 3000, greet)).toMatchObject({ ok: true });
    const rows = await pages(vorhal, 'Builder.Trig.List', 'rows');
    expect(rows.map((r) => r['vnum'])).toEqual([1200, 1201, 3000, 3100, 3200]);
    expect(rows[2]).toEqual({
      vnum: 3000,
      name: 'Hall greeting',
      host: 2,
      active: false,
      events: 64,
      attachments: 0,
    });
    expect(rows[0]).toMatchObject({ active: true, attachments: 1 });
    expect((await pages(quill, 'Builder.Trig.List', 'rows')).map((r) => r['vnum'])).toEqual([
      1200, 1201, 3100, 3200,
    ]);
  });

  it('keeps a draft apart from the revision players get, with earlier drafts to view and restore', async () => {
    const builder = await game.vorhal(login);
    const fresh = await record(builder, 3150);
    expect(fresh).toMatchObject({ vnum: 3150, zone: 31, draft_revision: 0, active_revision: 0, source: '' });

    expect(await save(builder, 3150, greet)).toEqual({
      ok: true,
      message: 'Trigger #3150 saved as draft revision 1.',
    });
    expect(await act(builder, 'Builder.Trig.Enable', { vnum: 3150 })).toMatchObject({ ok: true });
    const second = { ...greet, name: 'Loud greeting', source: 'echo WELCOME, %actor.name%!' };
    expect(await save(builder, 3150, second)).toMatchObject({ ok: true });
    expect(await record(builder, 3150)).toMatchObject({
      name: 'Loud greeting',
      source: second.source,
      draft_revision: 2,
      active_revision: 1,
    });

    const history = (
      await ask(builder, 'Builder.Trig.History', { vnum: 3150 }, ['Builder.Trig.History'])
    ).get('Builder.Trig.History');
    expect(history?.['rows']).toEqual([{ revision: 1, name: 'Hall greeting' }]);
    expect(await record(builder, 3150, 'Builder.Trig.History', { revision: 1 })).toMatchObject({
      revision: 1,
      name: 'Hall greeting',
      events: 64,
      source: greet.source,
    });

    expect(await act(builder, 'Builder.Trig.History.Restore', { vnum: 3150, revision: 1 })).toMatchObject({
      ok: true,
    });
    expect(await record(builder, 3150)).toMatchObject({
      name: 'Hall greeting',
      draft_revision: 3,
      active_revision: 1,
    });
    expect(await act(builder, 'Builder.Trig.Disable', { vnum: 3150 })).toMatchObject({ ok: true });
    expect(await record(builder, 3150)).toMatchObject({ draft_revision: 3, active_revision: 0 });
  });

  it('sends a long source in parts of code points and takes it back whole', async () => {
    const builder = await game.vorhal(login);
    const source = Array.from({ length: 160 }, (_, n) => `echo 🐉 dragon ${n} stirs`).join('\n');
    expect(await save(builder, 1250, { ...greet, source })).toMatchObject({ ok: true });
    const answer = await builder.ask('Builder.Trig.Get', { vnum: 1250 }, ['Builder.Trig.Done']);
    if (builder.transport === 'engine') {
      const parts = ((answer.get('reply')?.['events'] ?? []) as Frame[]).filter(
        (e) => e['package'] === 'Builder.Trig.Source',
      );
      expect(parts.map((p) => Array.from(String((p['data'] as Frame)['part'])).length)).toEqual([
        1000,
        1000,
        1000,
        Array.from(source).length - 3000,
      ]);
      expect(await record(builder, 1250)).toMatchObject({ source });
    } else expect(answer.has('Builder.Trig.Done')).toBe(true);
  });

  it('attaches a script to rooms and prototypes with an order, and detaches it', async () => {
    const builder = await game.vorhal(login);
    await save(builder, 1260, greet);
    expect(
      await act(builder, 'Builder.Trig.Attach', { vnum: 1260, host: 2, target: 1201, order: 5 }),
    ).toMatchObject({
      ok: true,
    });
    expect(
      await act(builder, 'Builder.Trig.Attach', { vnum: 1260, host: 2, target: 1202, order: 0 }),
    ).toMatchObject({
      ok: true,
    });
    await act(builder, 'Builder.Trig.Attach', { vnum: 1260, host: 2, target: 1202, order: 9 });
    expect(await pages(builder, 'Builder.Trig.Attachments', 'rows', { vnum: 1260 })).toEqual([
      { host: 2, target: 1201, order: 5 },
      { host: 2, target: 1202, order: 9 },
    ]);
    const on = (await ask(builder, 'Builder.Trig.On', { host: 2, target: 1201 }, ['Builder.Trig.On'])).get(
      'Builder.Trig.On',
    );
    expect(on?.['rows']).toEqual([
      { vnum: 1201, name: 'Creaking floor', active: true, order: 0 },
      { vnum: 1260, name: 'Hall greeting', active: false, order: 5 },
    ]);
    expect(await act(builder, 'Builder.Trig.Detach', { vnum: 1260, host: 2, target: 1201 })).toMatchObject({
      ok: true,
    });
    expect(await pages(builder, 'Builder.Trig.Attachments', 'rows', { vnum: 1260 })).toEqual([
      { host: 2, target: 1202, order: 9 },
    ]);
  });

  it.each([
    [
      'Quill in a zone not hers',
      'quill',
      'Builder.Trig.Get',
      { vnum: 3000 },
      'You may not build in zone 30 (Varnholt).',
    ],
    [
      'a number in no zone',
      'vorhal',
      'Builder.Trig.Get',
      { vnum: 9999 },
      'No zone holds trigger number 9999.',
    ],
    [
      'an unknown field',
      'vorhal',
      'Builder.Trig.Field',
      { vnum: 3000, field: 'colour', value: 'red' },
      'A trigger has no field colour.',
    ],
    [
      'a host out of range',
      'vorhal',
      'Builder.Trig.Field',
      { vnum: 3000, field: 'host', value: '3' },
      'The host is 0 (mobile), 1 (object) or 2 (room).',
    ],
    [
      'events as words',
      'vorhal',
      'Builder.Trig.Field',
      { vnum: 3000, field: 'events', value: 'greet' },
      'The events are a whole number of bits.',
    ],
    [
      'a value that is not text',
      'vorhal',
      'Builder.Trig.Field',
      { vnum: 3000, field: 'name', value: 5 },
      'Give the field and its value as text.',
    ],
    [
      'a name too long',
      'vorhal',
      'Builder.Trig.Field',
      { vnum: 3000, field: 'name', value: 'x'.repeat(128) },
      'A trigger name has at most 127 characters.',
    ],
    [
      "a saved script's host",
      'vorhal',
      'Builder.Trig.Field',
      { vnum: 1200, field: 'host', value: '0' },
      "A saved trigger's host cannot change.",
    ],
    [
      'saving with nothing open',
      'vorhal',
      'Builder.Trig.Save',
      { vnum: 3001 },
      'Nothing of trigger #3001 is open to save.',
    ],
    [
      'turning on an unsaved number',
      'vorhal',
      'Builder.Trig.Enable',
      { vnum: 3001 },
      'Trigger #3001 has no saved draft to turn on.',
    ],
    [
      'turning off what is off',
      'vorhal',
      'Builder.Trig.Disable',
      { vnum: 3100 },
      'Trigger #3100 is already off.',
    ],
    [
      'attaching past the highest order',
      'vorhal',
      'Builder.Trig.Attach',
      { vnum: 1200, host: 2, target: 1202, order: 10001 },
      'The order is a whole number from 0 to 10000.',
    ],
    [
      'attaching to the wrong host',
      'vorhal',
      'Builder.Trig.Attach',
      { vnum: 1200, host: 0, target: 3263, order: 0 },
      'Trigger #1200 runs on a room, not a mobile.',
    ],
    [
      'attaching to no room',
      'vorhal',
      'Builder.Trig.Attach',
      { vnum: 1200, host: 2, target: 1299, order: 0 },
      'There is no room 1299.',
    ],
    [
      'Quill attaching in a zone not hers',
      'quill',
      'Builder.Trig.Attach',
      { vnum: 1200, host: 2, target: 3001, order: 0 },
      'You may not build in zone 30 (Varnholt).',
    ],
    [
      'detaching what is not there',
      'vorhal',
      'Builder.Trig.Detach',
      { vnum: 1200, host: 2, target: 1202 },
      'Trigger #1200 is not on room #1202.',
    ],
    [
      'errors of an unsaved number',
      'vorhal',
      'Builder.Trig.Errors',
      { vnum: 3001, page: 0 },
      'There is no trigger #3001.',
    ],
    [
      'a revision never saved',
      'vorhal',
      'Builder.Trig.History.Restore',
      { vnum: 1200, revision: 7 },
      'Trigger #1200 has no revision 7.',
    ],
  ])('refuses %s', async (_case, who, pkg, params, message) => {
    const builder = await (who === 'quill' ? game.quill(login) : game.vorhal(login));
    expect(await act(builder, pkg, params)).toEqual({ ok: false, message });
  });

  it.each([
    ['no event but the modifier', { ...greet, events: 1 }, 'Trigger #3002 needs at least one event.'],
    ['an event of another host', { ...greet, events: 4096 }, 'Room triggers have no event bit 4096.'],
    ['a blank name', { ...greet, name: '  ' }, 'Trigger #3002 needs a name.'],
    [
      'a block never closed',
      { ...greet, source: 'if %actor.level% > 5\n  say hi\n' },
      'Trigger #3002 was not saved: line 2: A room script cannot use say. (2 errors in all)',
    ],
  ])('refuses to save a script with %s, and keeps no draft', async (_case, stage, message) => {
    const builder = await game.vorhal(login);
    expect(await save(builder, 3002, stage)).toEqual({ ok: false, message });
    expect(await record(builder, 3002)).toMatchObject({ draft_revision: 0 });
  });

  it("checks the builder's open copy and forgets it on abort", async () => {
    const builder = await game.vorhal(login);
    await act(builder, 'Builder.Trig.Field', { vnum: 3003, field: 'host', value: '2' });
    await act(builder, 'Builder.Trig.Source.Append', { vnum: 3003, part: 'while 1\n  wobble\n\tend' });
    const diagnostics = (
      await ask(builder, 'Builder.Trig.Validate', { vnum: 3003 }, ['Builder.Trig.Diagnostics'])
    ).get('Builder.Trig.Diagnostics');
    expect(diagnostics).toEqual({
      vnum: 3003,
      errors: 3,
      issues: [
        { line: 2, column: 3, message: 'Unknown command wobble.' },
        { line: 3, column: 2, message: 'end without an open if.' },
        { line: 1, column: 1, message: 'while opened here is never closed by done.' },
      ],
    });
    expect(await act(builder, 'Builder.Trig.Abort', {})).toEqual({
      ok: true,
      message: 'One open trigger copy dropped.',
    });
    expect(await act(builder, 'Builder.Trig.Save', { vnum: 3003 })).toMatchObject({ ok: false });
  });

  it('runs a room script as a player walks in, and keeps the errors a script meets', async () => {
    const builder = await game.vorhal(login);
    await builder.command('goto 1200', 'The tools hum as Vorhal walks in.');
    await builder.command('goto 1201', 'The Workshop');
    await builder.command('goto 1201', 'The Workshop');
    const errors = await pages(builder, 'Builder.Trig.Errors', 'rows', { vnum: 1201 });
    expect(errors).toEqual([
      {
        when: expect.any(Number),
        revision: 1,
        room: 1201,
        message: 'Line 1: Unknown field "weight" of actor.',
      },
      {
        when: expect.any(Number),
        revision: 1,
        room: 1201,
        message: 'Line 1: Unknown field "weight" of actor.',
      },
    ]);
    expect(await pages(builder, 'Builder.Trig.Errors', 'rows', { vnum: 1200 })).toEqual([]);

    // Turned off, the script no longer runs.
    await act(builder, 'Builder.Trig.Disable', { vnum: 1201 });
    await builder.command('goto 1201', 'The Workshop');
    expect(await pages(builder, 'Builder.Trig.Errors', 'rows', { vnum: 1201 })).toHaveLength(2);
  });
});
