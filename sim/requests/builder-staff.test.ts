import { describe, expect, it } from 'vitest';
import { freshGame, telnetBuilder, type BuilderTestClient } from '../testing/builder-clients';
import { EngineTestClient, type Frame } from '../testing/engine-client';

const game = freshGame();

/** The one "Builder.Access" payload of an answer. */
const accessAnswer = async (client: BuilderTestClient, pkg: string, params: Frame = {}) =>
  (await client.ask(pkg, params)).get('Builder.Access') as Frame;

const rowsOf = async (client: BuilderTestClient) =>
  ((await accessAnswer(client, 'Builder.Access.List'))['rows'] as Frame[]).map(
    (row) => `${String(row['name'])} ${String(row['scope'])}${row['owner'] === true ? ' owner' : ''}`,
  );

/** Whether Quill may edit a zone's reset commands: the game's own test of building rights. */
const quillEditsResets = async (quill: BuilderTestClient, zone: number) =>
  (await quill.ask('Builder.Resets', { zone, page: 0 }, ['Builder.Resets'])).has('Builder.Resets');

/** A mortal playing over the engine interface, whose events the tests read. */
async function mortal(name: string, password: string): Promise<EngineTestClient> {
  const client = await EngineTestClient.connect(game.sim.engineUrl);
  await client.login(name, password);
  await client.waitForEvent('Room.Info');
  return client;
}

describe('builder rights', () => {
  it('lists every grant and owner the accounts start with, and the zones rights can name', async () => {
    const vorhal = await game.vorhal();
    const list = await accessAnswer(vorhal, 'Builder.Access.List');
    expect(list).toMatchObject({ ok: true, text: '6 builder permissions.', zones: [12, 30, 31, 32, 40] });
    expect(list['rows']).toEqual([
      { name: 'Vorhal', scope: -1, owner: false, grantor: '', grantedAt: 0 },
      ...[12, 31, 32].map((scope) => ({ name: 'Quill', scope, owner: false, grantor: '', grantedAt: 0 })),
      ...['Tavrin', 'Oskel'].map((name) => ({ name, scope: -1, owner: false, grantor: '', grantedAt: 0 })),
    ]);
  });

  it('grants and revokes a zone: the builder may then build there, and then not', async () => {
    const vorhal = await game.vorhal();
    const quill = await game.quill();
    expect(await quillEditsResets(quill, 30)).toBe(false);
    expect(await accessAnswer(vorhal, 'Builder.Access.Grant', { name: 'quill', scope: 30 })).toEqual({
      ok: true,
      text: 'Quill may now build in zone 30.',
    });
    expect(await quillEditsResets(quill, 30)).toBe(true);
    const row = ((await accessAnswer(vorhal, 'Builder.Access.List'))['rows'] as Frame[]).find(
      (r) => r['scope'] === 30,
    );
    expect(row).toMatchObject({ name: 'Quill', grantor: 'Vorhal', owner: false });
    expect(row?.['grantedAt']).toBeGreaterThan(0);

    expect(await accessAnswer(vorhal, 'Builder.Access.Revoke', { name: 'Quill', scope: 31 })).toEqual({
      ok: true,
      text: 'Quill no longer has a grant for zone 31.',
    });
    expect(await quillEditsResets(quill, 31)).toBe(false);
    expect(await rowsOf(vorhal)).toEqual([
      'Vorhal -1',
      'Quill 12',
      'Quill 30',
      'Quill 32',
      'Tavrin -1',
      'Oskel -1',
    ]);
  });

  it('keeps all-zone grants, zone grants and ownership apart', async () => {
    const vorhal = await game.vorhal();
    const quill = await game.quill();
    await accessAnswer(vorhal, 'Builder.Access.Grant', { name: 'Quill', scope: 'all' });
    expect(await accessAnswer(vorhal, 'Builder.Access.Revoke', { name: 'Quill', scope: 12 })).toEqual({
      ok: true,
      text: 'Quill no longer has a grant for zone 12, but still builds there through another permission.',
    });
    expect(await quillEditsResets(quill, 12)).toBe(true);
    await accessAnswer(vorhal, 'Builder.Access.Revoke', { name: 'Quill', scope: 'all' });
    expect(await quillEditsResets(quill, 40)).toBe(false);

    expect(await accessAnswer(vorhal, 'Builder.Access.Owner', { name: 'Quill', zone: 40 })).toEqual({
      ok: true,
      text: 'Zone 40 now belongs to Quill.',
    });
    expect(await quillEditsResets(quill, 40)).toBe(true);
    expect(await rowsOf(vorhal)).toEqual([
      'Vorhal -1',
      'Quill 31',
      'Quill 32',
      'Quill 40 owner',
      'Tavrin -1',
      'Oskel -1',
    ]);
    await accessAnswer(vorhal, 'Builder.Access.Owner', { name: 'Vorhal', zone: 40 });
    expect(await rowsOf(vorhal)).toContain('Vorhal 40 owner');
    expect(await rowsOf(vorhal)).not.toContain('Quill 40 owner');
    expect(await accessAnswer(vorhal, 'Builder.Access.Owner', { name: 'NONE', zone: 40 })).toEqual({
      ok: true,
      text: 'Zone 40 has no owner now.',
    });
    expect(await quillEditsResets(quill, 40)).toBe(false);
  });

  it('tells a playing builder of a change, and its status says whether it still builds', async () => {
    const vorhal = await game.vorhal();
    const quill = await mortal('Quill', 'blueprint');
    for (const scope of [12, 31, 32])
      await accessAnswer(vorhal, 'Builder.Access.Revoke', { name: 'Quill', scope });
    await quill.waitForText('Vorhal takes back your grant to build in zone 32.');
    expect((quill.events('Char.Status').at(-1) as Frame)['builder']).toBe(false);
    quill.close();
  });

  it.each([
    ['Builder.Access.Grant', { name: 'Nobody', scope: 30 }, 'There is no character named Nobody.'],
    ['Builder.Access.Grant', { name: 'Aldric', scope: 30 }, 'Aldric is a mortal; only immortals build.'],
    ['Builder.Access.Grant', { name: 'Quill', scope: 1000 }, 'Choose all zones or a zone from 0 to 999.'],
    ['Builder.Access.Grant', { name: 'Quill', scope: 5 }, 'There is no zone 5.'],
    ['Builder.Access.Grant', { name: 'Quill', scope: 12 }, 'Quill already has a grant for zone 12.'],
    ['Builder.Access.Grant', { name: 'Vorhal', scope: 'all' }, 'Vorhal already has a grant for every zone.'],
    ['Builder.Access.Grant', { name: 'Qu1ll', scope: 30 }, 'Name a builder of 1 to 19 letters.'],
    ['Builder.Access.Revoke', { scope: 30 }, 'Name a builder of 1 to 19 letters.'],
    ['Builder.Access.Owner', { name: 'Quill', zone: -1 }, 'Zone numbers run from 0 to 999.'],
    ['Builder.Access.Owner', { name: 'Quill', zone: 1200 }, 'Zone numbers run from 0 to 999.'],
    ['Builder.Access.Owner', { name: 'Sefa', zone: 30 }, 'Sefa is a mortal; only immortals build.'],
  ])('refuses %s %j: %s, and changes nothing', async (pkg, params, text) => {
    const vorhal = await game.vorhal();
    const before = await rowsOf(vorhal);
    expect(await accessAnswer(vorhal, pkg, params)).toEqual({ ok: false, text });
    expect(await rowsOf(vorhal)).toEqual(before);
  });

  it('lets only a level 39 or higher manage rights, and only on the engine interface', async () => {
    const quill = await game.quill();
    for (const pkg of ['Builder.Access.List', 'Builder.Access.Grant'])
      expect(await accessAnswer(quill, pkg, { name: 'Quill', scope: 30 })).toEqual({
        ok: false,
        text: 'Only an immortal of level 39 or more may manage builder rights.',
      });
    const overTelnet = await game.vorhal(telnetBuilder);
    const answer = await overTelnet.ask('Builder.Access.List');
    expect(answer.get('Builder.Error')).toMatchObject({
      message: 'The game does not answer Builder.Access.List.',
    });
  });
});

const testbot = async (client: BuilderTestClient, params?: Frame) => {
  const answer = params
    ? await client.ask('Builder.Testbot.Action', params)
    : await client.ask('Builder.Testbot.Get');
  return { result: answer.get('Builder.Result'), state: answer.get('Builder.Testbot.State') };
};

const summon = (leader = 'Aldric', extra: Frame = {}): Frame => ({
  action: 'summon',
  role: 'ninja',
  level: 30,
  leader,
  ...extra,
});

describe('test companions', () => {
  /** Vorhal stands with Aldric in the town square. */
  async function beside() {
    const vorhal = await game.vorhal();
    const aldric = await mortal('Aldric', 'greatsword');
    game.sim.transfer('Vorhal', 3001);
    return { vorhal, aldric };
  }

  it('summons a companion that follows its mortal from room to room unless paused', async () => {
    const { vorhal, aldric } = await beside();
    expect((await testbot(vorhal)).state).toEqual({
      mortals: [{ name: 'Aldric', level: 6 }],
      bots: [],
      limit: 3,
    });
    const summoned = await testbot(vorhal, summon('aldric', { name: 'stabby' }));
    expect(summoned.result).toEqual({ ok: true, message: 'Stabby, a level 30 ninja, follows Aldric.' });
    expect((summoned.state?.['bots'] as Frame[])[0]).toMatchObject({
      name: 'Stabby',
      level: 30,
      classId: 7,
      leader: 'Aldric',
      paused: false,
      status: 'Following',
      hp: 290,
      maxhp: 290,
      mana: 0,
      shadowPoints: 200,
      maxShadowPoints: 200,
      lastReply: 'Ready to follow Aldric.',
    });
    await aldric.waitForText("Stabby says, 'Ready to follow Aldric.'");

    aldric.input('north');
    await aldric.waitForText('Stabby has arrived.');
    expect(game.sim.game.world.room(3002)?.characters.map((ch) => ch.name)).toEqual(['Aldric', 'Stabby']);

    expect((await testbot(vorhal, { action: 'pause', name: 'Stabby' })).result).toEqual({
      ok: true,
      message: 'Paused Stabby.',
    });
    aldric.input('south');
    await aldric.waitForText('A broad square', 2);
    expect(game.sim.game.world.room(3002)?.characters.map((ch) => ch.name)).toEqual(['Stabby']);
    aldric.close();
  });

  it('names companions by their class when not named, up to the limit, and dismisses them', async () => {
    const { vorhal } = await beside();
    for (const role of ['cleric', 'cleric', 'bard'])
      expect((await testbot(vorhal, summon('Aldric', { role, level: 5 }))).result?.['ok']).toBe(true);
    const full = await testbot(vorhal, summon());
    expect(full.result).toEqual({ ok: false, message: 'You already have 3 companions; dismiss one first.' });
    expect(
      (full.state?.['bots'] as Frame[]).map((bot) => [bot['name'], bot['classId'], bot['maxmana']]),
    ).toEqual([
      ['Clerictron', 2, 70],
      ['Clericbot', 2, 70],
      ['Bardtron', 10, 60],
    ]);
    expect((await testbot(vorhal, { action: 'pause', name: 'all' })).result?.['message']).toBe(
      'Paused 3 companions.',
    );
    const dismissed = await testbot(vorhal, { action: 'dismiss', name: 'all' });
    expect(dismissed.result?.['message']).toBe('Dismissed 3 companions.');
    expect(dismissed.state?.['bots']).toEqual([]);
    expect(game.sim.game.world.room(3001)?.characters.map((ch) => ch.name)).toEqual(['Aldric', 'Vorhal']);
  });

  it('sends the companions away when their leader leaves the game', async () => {
    const { vorhal, aldric } = await beside();
    await testbot(vorhal, summon());
    aldric.close();
    await game.sim.until(() => game.sim.game.testCompanions.length === 0);
    expect((await testbot(vorhal)).state).toEqual({ mortals: [], bots: [], limit: 3 });
  });

  it.each([
    [summon('Aldric', { level: 31 }), 'Companions are level 1 to 30.'],
    [summon('Aldric', { role: 'mage' }), 'Choose a ninja, cleric or bard companion.'],
    [summon('Sefa'), 'Sefa is not a connected mortal in your room.'],
    [summon('Vorhal'), 'Vorhal is not a connected mortal in your room.'],
    [summon(''), 'Name the mortal the companion follows.'],
    [summon('Aldric', { name: 'R2' }), "A companion's name is 2 to 16 letters."],
    [summon('Aldric', { name: 'mirelle' }), 'The name Mirelle is taken.'],
    [{ action: 'pause', name: 'Ghost' }, 'You have no companion named Ghost.'],
    [{ action: 'dismiss', name: 'all' }, 'You have no companions.'],
    [{ action: 'dance' }, 'Choose summon, pause, resume or dismiss.'],
  ])('refuses %j: %s, and the state stays', async (params, message) => {
    const { vorhal } = await beside();
    const { result, state } = await testbot(vorhal, params);
    expect(result).toEqual({ ok: false, message });
    expect(state?.['bots']).toEqual([]);
  });

  it('answers only an implementor', async () => {
    const quill = await game.quill();
    for (const params of [undefined, summon()])
      expect((await testbot(quill, params)).result).toEqual({
        ok: false,
        message: 'Only an implementor may manage test companions.',
      });
  });
});

const player = async (client: BuilderTestClient, name: string) =>
  (await client.ask('Builder.Player.Get', { name })).get('Builder.Player');

const setField = async (client: BuilderTestClient, name: string, field: string, value: unknown) => {
  const answer = await client.ask('Builder.Player.Set', { name, field, value });
  return { result: answer.get('Builder.Result'), record: answer.get('Builder.Player') };
};

const valueOf = (record: Frame | undefined, field: string) =>
  (record?.['fields'] as Frame[]).find((f) => f['field'] === field)?.['value'];

describe('player records', () => {
  it('reads a character field by field, with limits and choices', async () => {
    const vorhal = await game.vorhal();
    const record = await player(vorhal, 'aldric');
    expect(record?.['name']).toBe('Aldric');
    const fields = record?.['fields'] as Frame[];
    expect(fields.map((f) => f['field'])).toEqual([
      'name',
      'class',
      'level',
      'hp',
      'mana',
      'move',
      'gold',
      'exp',
      'home',
      'music',
      'sounds',
    ]);
    expect(fields.find((f) => f['field'] === 'level')).toEqual({
      section: 'Identity',
      field: 'level',
      label: 'Level',
      kind: 'number',
      value: 6,
      min: 1,
      max: 40,
    });
    expect(fields.find((f) => f['field'] === 'class')).toMatchObject({ kind: 'choice', value: 'Warrior' });
    expect(fields.find((f) => f['field'] === 'music')).toMatchObject({
      section: 'Flags',
      kind: 'toggle',
      value: true,
    });
  });

  it('sets a field the character feels in play at once', async () => {
    const vorhal = await game.vorhal();
    const aldric = await mortal('Aldric', 'greatsword');
    const { result, record } = await setField(vorhal, 'Aldric', 'level', '9');
    expect(result).toEqual({ ok: true, message: 'set to 9.' });
    expect(valueOf(record, 'level')).toBe(9);
    await aldric.waitForText('You are now level 9.');
    expect((aldric.events('Char.Status').at(-1) as Frame)['level']).toBe(9);
    expect((await setField(vorhal, 'Aldric', 'music', false)).result?.['ok']).toBe(true);
    expect(valueOf(await player(vorhal, 'Aldric'), 'music')).toBe(false);
    aldric.close();
  });

  it('renames a character, which then logs in and is greeted under its new name', async () => {
    const vorhal = await game.vorhal();
    const { result, record } = await setField(vorhal, 'Aldric', 'name', ' aldwin ');
    expect(result).toEqual({ ok: true, message: 'Aldric is now Aldwin.' });
    expect(record?.['name']).toBe('Aldwin');
    expect((await vorhal.ask('Builder.Player.Get', { name: 'Aldric' })).get('Builder.Result')).toEqual({
      ok: false,
      message: 'There is no character named Aldric.',
    });
    const aldwin = await mortal('Aldwin', 'greatsword');
    expect(aldwin.text()).toContain('Welcome to Varnholt, ');
    expect(aldwin.text()).toMatch(/Welcome to Varnholt, \S*Aldwin/);
    aldwin.close();
  });

  it.each([
    ['level', 41, 'Level is a whole number from 1 to 40.'],
    ['level', 'high', 'Level is a whole number from 1 to 40.'],
    ['hp', 0, 'Hit points is a whole number from 1 to 92.'],
    ['home', 5, 'There is no room 5.'],
    [
      'class',
      'Wizard',
      'Class is one of Warrior, Cleric, Magic User, Thief, Monk, Bard, Paladin, Druid, Ninja, AntiPaladin.',
    ],
    ['music', 'loud', 'Music is on or off.'],
    ['name', 'A', 'Character names are 2 to 16 letters.'],
    ['name', 'Mirelle', 'The name Mirelle is taken.'],
    ['shoe', '1', 'There is no field shoe to set.'],
    ['gold', null, 'Give Gold a value.'],
  ])('refuses setting %s to %j: %s', async (field, value, message) => {
    const vorhal = await game.vorhal();
    const before = await player(vorhal, 'Aldric');
    const { result, record } = await setField(vorhal, 'Aldric', field, value);
    expect(result).toEqual({ ok: false, message });
    expect(record).toEqual(before);
  });

  it('answers only an implementor, about a character that exists', async () => {
    const quill = await game.quill();
    expect((await quill.ask('Builder.Player.Get', { name: 'Aldric' })).get('Builder.Result')).toEqual({
      ok: false,
      message: 'Only an implementor may edit player records.',
    });
    const vorhal = await game.vorhal();
    expect(
      (await vorhal.ask('Builder.Player.Set', { name: 'Nobody', field: 'level', value: 3 })).get(
        'Builder.Result',
      ),
    ).toEqual({
      ok: false,
      message: 'There is no character named Nobody.',
    });
  });
});
