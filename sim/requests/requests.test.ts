import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { experienceTable } from '../game/classes';
import { startSim, type Sim } from '../sim';
import { EngineTestClient, type Frame } from '../testing/engine-client';
import { last } from '../testing/play';
import { TelnetTestClient } from '../testing/telnet-client';
import { worldMapTexts } from '../export/world-map';
import { NOT_IMPLEMENTOR, WORLD_MAP_SAVED } from './builder-worldmap';

let sim: Sim;
beforeEach(async () => {
  sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0 });
});
afterEach(async () => {
  await sim.stop();
});

async function player(name: string, password: string): Promise<EngineTestClient> {
  const client = await EngineTestClient.connect(sim.engineUrl);
  await client.login(name, password);
  await client.waitForEvent('Room.Info');
  return client;
}

const events = (answer: Frame) => ((answer['data'] as Frame | undefined)?.['events'] ?? []) as Frame[];
const eventData = (answer: Frame, pkg: string) =>
  events(answer).find((e) => e['package'] === pkg)?.['data'] as Frame;

describe('builder requests of the world', () => {
  it('lists the zones with the catalogues, page by page, for a builder only', async () => {
    const vorhal = await player('Vorhal', 'worldforge');
    const zones = await vorhal.request('Builder.Zones');
    expect(eventData(zones, 'Builder.Zones')).toMatchObject({ here: expect.any(Number) });
    expect(eventData(zones, 'Builder.Zones')['zones']).toContainEqual(expect.objectContaining({ vnum: 12 }));
    expect(eventData(zones, 'Builder.Meta')).toMatchObject({ dirs: expect.arrayContaining(['north']) });
    const overview = eventData(
      await vorhal.request('Builder.ZoneOverview', { page: 0 }),
      'Builder.ZoneOverview',
    );
    expect(overview).toMatchObject({ more: false });
    expect(overview['rows']).toContainEqual(expect.objectContaining({ vnum: 30, rooms: expect.any(Number) }));
    const aldric = await player('Aldric', 'greatsword');
    expect(await aldric.request('Builder.Zones')).toMatchObject({ ok: false });
  });

  it('lets an immortal travel to a room or a mobile, and says when there is none', async () => {
    const vorhal = await player('Vorhal', 'worldforge');
    const room = await vorhal.request('Builder.Travel', { kind: 'room', vnum: 3201 });
    expect(eventData(room, 'Builder.Result')).toMatchObject({ ok: true });
    await vorhal.waitFor(() => (last(vorhal, 'Room.Info') as Frame)['num'] === 3201);
    const missing = await vorhal.request('Builder.Travel', { kind: 'room', vnum: 99_998 });
    expect(eventData(missing, 'Builder.Result')).toEqual({ ok: false, message: 'There is no room 99998.' });
  });
});

describe('request rules', () => {
  it('answers late, holds until released, refuses, or never answers as told', async () => {
    const vorhal = await player('Vorhal', 'worldforge');
    sim.requests.add({ mode: 'refuse', method: 'Builder.Zones', error: 'Not now.', times: 1 });
    expect(await vorhal.request('Builder.Zones')).toMatchObject({ ok: false, error: 'Not now.' });
    expect(await vorhal.request('Builder.Zones')).toMatchObject({ ok: true });
    sim.requests.add({ mode: 'delay', delayMs: 50, times: 1 });
    const started = Date.now();
    await vorhal.request('Builder.Codex.Pass');
    expect(Date.now() - started).toBeGreaterThanOrEqual(45);
    sim.requests.add({ mode: 'hold', method: 'Builder.Zones', times: 1 });
    let released = false;
    const held = vorhal.request('Builder.Zones').then((answer) => {
      released = true;
      return answer;
    });
    // Answers go out in order: the one after it came back, so the held answer did not go out.
    expect(await vorhal.request('Builder.Codex.Pass')).toMatchObject({ ok: true });
    expect(released).toBe(false);
    sim.requests.release();
    expect(await held).toMatchObject({ ok: true });
    sim.requests.add({ mode: 'silent', method: 'Builder.Zones', times: 1 });
    const unanswered = vorhal.request('Builder.Zones');
    const answered = await vorhal.request('Builder.Codex.Pass');
    expect(answered).toMatchObject({ ok: true });
    const outcome = await Promise.race([
      unanswered.then(() => 'answered'),
      new Promise((r) => setTimeout(() => r('silent'), 100)),
    ]);
    expect(outcome).toBe('silent');
  });

  it('publishes a new revision right after a file is read', async () => {
    const reader = await EngineTestClient.connect(sim.engineUrl);
    const built = sim.exports.built;
    sim.exports.republishAfterNextRead('meta.json');
    const first = await reader.request('Library.Get', { file: 'meta.json' });
    const second = await reader.request('Library.Get', { file: 'meta.json' });
    const content = (answer: Frame) => JSON.parse((answer['data'] as Frame)['content'] as string) as Frame;
    expect(content(first)).toEqual({ built });
    expect(content(second)).toEqual({ built: built + 1 });
  });
});

describe('envenom on request', () => {
  const thiefStatus = (client: EngineTestClient) => (last(client, 'Char.Status') as Frame)['thief'] as Frame;

  /** Tamsin, playing, risen to level 16 where thieves learn envenom. */
  async function thiefOf16() {
    const tamsin = await player('Tamsin', 'lockpick');
    const record = sim.game.character('Tamsin');
    if (!record) throw new Error('Tamsin is missing.');
    sim.game.gainExperience(record, (experienceTable[16] ?? 0) - record.exp, 'training');
    await tamsin.waitFor(() => (last(tamsin, 'Char.Status') as Frame)['level'] === 16);
    return { tamsin, record };
  }

  it('coats a thief’s blade from the game’s own state, and refuses with the reason when it cannot', async () => {
    const { tamsin, record } = await thiefOf16();
    expect(thiefStatus(tamsin)).toEqual({ canEnvenom: true, envenomCharges: 0, autoEnvenom: true });
    const moves = record.mv;

    expect(await tamsin.request('Autopilot.Envenom')).toMatchObject({ ok: true, data: { charges: 3 } });
    expect(record.mv).toBe(moves - 15);
    await tamsin.waitFor(() => thiefStatus(tamsin)['envenomCharges'] === 3);
    expect(await tamsin.request('Autopilot.Envenom')).toMatchObject({
      ok: false,
      error: 'Your blade is already coated.',
    });

    tamsin.input('remove sword');
    await tamsin.waitFor(() => thiefStatus(tamsin)['canEnvenom'] === false);
    expect(thiefStatus(tamsin)['envenomCharges']).toBe(0);
    expect(await tamsin.request('Autopilot.Envenom')).toMatchObject({
      ok: false,
      error: 'You need to wield a blade to envenom it.',
    });

    tamsin.input('wield sword');
    await tamsin.waitFor(() => thiefStatus(tamsin)['canEnvenom'] === true);
    record.mv = 14;
    expect(await tamsin.request('Autopilot.Envenom')).toMatchObject({
      ok: false,
      error: 'You are too tired to envenom your blade.',
    });
  });

  it('burns the victim with each landed hit of a coated blade until the coating wears off', async () => {
    const { tamsin, record } = await thiefOf16();
    await tamsin.request('Autopilot.Envenom');
    sim.transfer('Tamsin', 3105);
    tamsin.input('kill fox');
    await tamsin.waitFor(() => record.fighting !== null);
    for (let round = 0; round < 30 && record.envenomCharges > 0 && record.fighting; round += 1)
      sim.advance(1);
    await tamsin.waitForText('with your envenom');
    await tamsin.waitFor(() => thiefStatus(tamsin)['envenomCharges'] === record.envenomCharges);
    expect(record.envenomCharges).toBeLessThan(3);
  });

  it('refuses a character who does not know how', async () => {
    const aldric = await player('Aldric', 'greatsword');
    expect((last(aldric, 'Char.Status') as Frame)['thief']).toBeUndefined();
    expect(await aldric.request('Autopilot.Envenom')).toMatchObject({
      ok: false,
      error: 'You do not know how.',
    });
    const tamsin = await player('Tamsin', 'lockpick');
    expect(thiefStatus(tamsin)).toEqual({ canEnvenom: false, envenomCharges: 0, autoEnvenom: false });
    expect(await tamsin.request('Autopilot.Envenom')).toMatchObject({
      ok: false,
      error: 'You do not know how.',
    });
  });
});

/** The zone information the public export publishes now. */
function publishedZone(vnum: number): Frame {
  const world = JSON.parse(sim.exports.public.get('world.json') ?? '{}') as { zones: Frame[] };
  const zone = world.zones.find((entry) => entry['vnum'] === vnum);
  if (!zone) throw new Error(`Zone ${vnum} is not published.`);
  return zone['info'] as Frame;
}

const at = (zone: number, x: number, y: number, more: Frame = {}) => ({ zone, x, y, ...more });

describe('the shared world map layout', () => {
  it('answers implementors only, over both transports', async () => {
    const aldric = await player('Aldric', 'greatsword');
    for (const method of ['Builder.WorldMap.Get', 'Builder.WorldMap.Set']) {
      const answer = await aldric.request(method, { revision: '1', positions: [] });
      expect(eventData(answer, 'Builder.Result')).toEqual({ ok: false, message: NOT_IMPLEMENTOR });
      expect(eventData(answer, 'Builder.WorldMap')).toBeUndefined();
    }
    const vorhal = await player('Vorhal', 'worldforge');
    const layout = eventData(await vorhal.request('Builder.WorldMap.Get'), 'Builder.WorldMap');
    expect(layout).toMatchObject({ revision: '1', hidden: [12] });
    expect(layout?.['artwork']).toContainEqual({ zone: 40, kind: 'carnival' });
    expect(layout?.['reviews']).toContainEqual({
      zone: 31,
      revamped: false,
      bosses: false,
      loot: false,
      playtested: false,
    });

    const telnet = await TelnetTestClient.connect(sim.telnetPort, { negotiate: true });
    await telnet.waitForText('By what name do you wish to be known? ');
    telnet.sendLine('Vorhal');
    await telnet.waitForText('Password: ');
    telnet.sendLine('worldforge');
    await telnet.waitForGmcp('Char.Status');
    telnet.sendGmcp('Builder.WorldMap.Get', { request_id: 3 });
    await telnet.waitForGmcp('Builder.WorldMap');
    expect(telnet.gmcp('Builder.WorldMap')[0]?.data).toMatchObject({ request_id: 3, revision: '1' });
    telnet.close();
  });

  it('saves a layout for everyone: new revision, published zone information and a change notice', async () => {
    const vorhal = await player('Vorhal', 'worldforge');
    const aldric = await player('Aldric', 'greatsword');
    const built = sim.exports.built;
    const answer = await vorhal.request('Builder.WorldMap.Set', {
      revision: '1',
      positions: [
        at(31, 12.25, -30.5, {
          artwork: 'jungle',
          artworkLayout: { mode: 'manual', width: 200, height: 200, dx: 10, dy: -4 },
          review: { revamped: true, bosses: true, loot: false, playtested: true },
        }),
        at(32, 4, -9, { artwork: '', hidden: true }),
        at(12, 0, 40, { hidden: false }),
        at(30, 0, 0, { artworkLayout: { mode: 'fit', dx: 3, dy: -2 } }),
      ],
    });
    expect(eventData(answer, 'Builder.Result')).toEqual({ ok: true, message: WORLD_MAP_SAVED });
    expect(eventData(answer, 'Builder.WorldMap')).toMatchObject({ revision: '2', hidden: [32] });
    expect(sim.exports.built).toBe(built + 1);
    await aldric.waitForEvent('WorldMap.Changed');
    expect(aldric.events('WorldMap.Changed')).toEqual([{ revision: '2' }]);

    expect(publishedZone(31)).toMatchObject({
      position: [12.25, -30.5],
      place: 'world',
      artwork: 'jungle',
      artworkLayout: { mode: 'manual', width: 200, height: 200, dx: 10, dy: -4 },
    });
    expect(publishedZone(32)).toMatchObject({ position: [4, -9], place: 'hidden' });
    expect(publishedZone(32)['artwork']).toBeUndefined();
    expect(publishedZone(30)).toMatchObject({
      position: [0, 0],
      artworkLayout: { mode: 'fit', dx: 3, dy: -2 },
    });
    const reviews = eventData(await vorhal.request('Builder.WorldMap.Get'), 'Builder.WorldMap')?.['reviews'];
    expect(reviews).toContainEqual({ zone: 31, revamped: true, bosses: true, loot: false, playtested: true });

    // A shelf zone hidden and restored goes back to the shelf; "Default size" drops the picture's layout.
    await vorhal.request('Builder.WorldMap.Set', {
      revision: '2',
      positions: [at(40, 0, 0, { hidden: true })],
    });
    expect(publishedZone(40)['place']).toBe('hidden');
    await vorhal.request('Builder.WorldMap.Set', {
      revision: '3',
      positions: [at(40, 0, 0, { hidden: false }), at(31, 12.25, -30.5, { artworkLayout: null })],
    });
    expect(publishedZone(40)['place']).toBe('shelf');
    expect(publishedZone(31)['artworkLayout']).toBeUndefined();
  });

  it('refuses a stale revision or a bad entry as a whole, changing nothing', async () => {
    const vorhal = await player('Vorhal', 'worldforge');
    await vorhal.request('Builder.WorldMap.Set', { revision: '1', positions: [at(31, 1, 1)] });
    const built = sim.exports.built;
    const cases: [string, unknown, unknown, string][] = [
      ['a stale revision', '1', [at(31, 2, 2)], worldMapTexts.stale],
      ['no list', '2', { 31: [2, 2] }, worldMapTexts.notList],
      ['an unknown zone', '2', [at(31, 2, 2), at(99, 0, 0)], worldMapTexts.noZone(99)],
      ['a position off the map', '2', [at(31, 100_001, 0)], worldMapTexts.badEntry(31)],
      [
        'a picture too small',
        '2',
        [at(31, 2, 2, { artworkLayout: { mode: 'manual', width: 8, height: 8 } })],
        worldMapTexts.badEntry(31),
      ],
      ['an odd artwork name', '2', [at(31, 2, 2, { artwork: '../sky' })], worldMapTexts.badEntry(31)],
      ['half an approval', '2', [at(31, 2, 2, { review: { revamped: true } })], worldMapTexts.badEntry(31)],
      ['a zone twice', '2', [at(31, 2, 2), at(31, 3, 3)], worldMapTexts.twice(31)],
    ];
    for (const [name, revision, positions, message] of cases) {
      const answer = await vorhal.request('Builder.WorldMap.Set', { revision, positions } as Frame);
      expect(eventData(answer, 'Builder.Result'), name).toEqual({ ok: false, message });
    }
    expect(sim.exports.built).toBe(built);
    expect(publishedZone(31)['position']).toEqual([1, 1]);
    expect(eventData(await vorhal.request('Builder.WorldMap.Get'), 'Builder.WorldMap')).toMatchObject({
      revision: '2',
    });
  });
});

describe('account requests', () => {
  const settingsOf = async (client: EngineTestClient) =>
    eventData(await client.request('Account.ClientSettings.Get'), 'Account.ClientSettings');

  it('name the account and its characters', async () => {
    const aldric = await player('Aldric', 'greatsword');
    expect(eventData(await aldric.request('Account.Get'), 'Account.Data')).toMatchObject({
      account: 'Harth',
      members: ['Aldric', 'Mirelle'],
    });
  });

  it('keep one settings text per account, shared by its characters', async () => {
    const aldric = await player('Aldric', 'greatsword');
    expect(await settingsOf(aldric)).toEqual({ account: 'Harth', settings: '', saved: '' });
    const stored = eventData(
      await aldric.request('Account.ClientSettings.Set', { settings: '{"varnholtBackup":1}' }),
      'Account.ClientSettings',
    );
    expect(stored).toEqual({ account: 'Harth', settings: '{"varnholtBackup":1}', saved: expect.any(String) });
    expect(Date.parse(stored['saved'] as string)).not.toBeNaN();
    const mirelle = await player('Mirelle', 'sunlight');
    expect(await settingsOf(mirelle)).toEqual(stored);
    const sefa = await player('Sefa', 'fireball');
    expect(await settingsOf(sefa)).toMatchObject({ account: 'Ivy', settings: '' });
  });

  it('refuse a text over 1 MiB of UTF-8 and keep what was stored', async () => {
    const aldric = await player('Aldric', 'greatsword');
    const limit = 1024 * 1024;
    // "é" takes two bytes: the limit counts bytes, not characters.
    const exact = 'é'.repeat(limit / 2);
    expect(await aldric.request('Account.ClientSettings.Set', { settings: exact })).toMatchObject({
      ok: true,
    });
    expect(await aldric.request('Account.ClientSettings.Set', { settings: `${exact}x` })).toMatchObject({
      ok: false,
      error:
        "Your settings exceed the account's 1 MB limit. Reduce large scripts or triggers before syncing.",
    });
    expect(await aldric.request('Account.ClientSettings.Set', { settings: 7 })).toMatchObject({ ok: false });
    expect((await settingsOf(aldric))['settings']).toBe(exact);
  });
});
