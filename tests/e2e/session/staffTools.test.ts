/**
 * The implementors' staff tools against the simulator: the builder-access store grants and revokes a zone
 * and the builder's zone tools follow, test companions are summoned, paused and dismissed beside a mortal,
 * and the player editor sets a level and renames a character, each seen in play. These requests live on the
 * engine interface; a telnet session is refused before anything is sent.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startBuilderWorld } from './builderHarness';
import { hasLine, playing, until } from './sessionHarness';

let world: Awaited<ReturnType<typeof startBuilderWorld>>;
let builder: typeof import('../../../ui/session/builder/builderClient');
let staff: typeof import('../../../ui/session/builder/staffRequests');
let access: typeof import('../../../ui/build/staff/builderAccess');
let store: typeof import('../../../ui/build/staff/builderAccessStore');
let companions: typeof import('../../../ui/build/staff/testCompanions');
let players: typeof import('../../../ui/build/staff/playerRecord');

beforeAll(async () => {
  world = await startBuilderWorld();
  builder = await import('../../../ui/session/builder/builderClient');
  staff = await import('../../../ui/session/builder/staffRequests');
  access = await import('../../../ui/build/staff/builderAccess');
  store = await import('../../../ui/build/staff/builderAccessStore');
  companions = await import('../../../ui/build/staff/testCompanions');
  players = await import('../../../ui/build/staff/playerRecord');
});

afterAll(async () => {
  await world?.world.stop();
});

const vorhalOn = (target: 'telnet' | 'direct') => playing(world.world, target, 'Vorhal', 'worldforge');

/** The settings of a zone's reset commands as Quill's zone tools read them, over one transport. */
async function quillZone(target: 'telnet' | 'direct', zone: number) {
  const { session, client } = await world.builderOf(target, 'Quill', 'blueprint');
  try {
    return (await world.protos.resets(client, zone)).head;
  } finally {
    client.dispose();
    session.disconnect();
  }
}

describe('builder access', () => {
  it("grants and revokes a builder's zone, and the builder's zone tools follow on both transports", async () => {
    const { session } = await vorhalOn('direct');
    expect(access.accessEligible(session)).toBe(true);
    const rights = new store.BuilderAccessStore(session);
    await rights.load();
    const scopes = () =>
      rights
        .getSnapshot()
        .data?.rows.map((row) => `${row.name} ${access.scopeLabel(row.scope)} ${access.permissionType(row)}`);
    expect(scopes()).toEqual([
      'Vorhal All zones Grant',
      'Quill Zone 12 Grant',
      'Quill Zone 31 Grant',
      'Quill Zone 32 Grant',
      'Tavrin All zones Grant',
      'Oskel All zones Grant',
    ]);
    expect(rights.getSnapshot().data?.zones).toEqual([12, 30, 31, 32, 40]);

    for (const target of ['telnet', 'direct'] as const)
      await expect(quillZone(target, 30)).rejects.toThrow('You may not build in zone 30 (Varnholt).');
    await rights.change({ action: 'grant', name: 'Quill', scope: 30 });
    expect(rights.getSnapshot()).toMatchObject({
      notice: 'Quill may now build in zone 30.',
      error: '',
      locked: false,
    });
    expect(scopes()).toContain('Quill Zone 30 Grant');
    const granted = rights.getSnapshot().data?.rows.find((row) => row.scope === 30);
    expect(access.grantorLabel(granted?.grantor ?? '')).toBe('Vorhal');
    for (const target of ['telnet', 'direct'] as const)
      await expect(quillZone(target, 30)).resolves.toMatchObject({ vnum: 30, name: 'Varnholt' });

    await rights.change({ action: 'revoke', name: 'Quill', scope: 30 });
    expect(rights.getSnapshot().notice).toBe('Quill no longer has a grant for zone 30.');
    for (const target of ['telnet', 'direct'] as const)
      await expect(quillZone(target, 30)).rejects.toThrow('You may not build in zone 30');

    await rights.change({ action: 'owner', name: 'Quill', zone: 40 });
    expect(scopes()).toContain('Quill Zone 40 Owner');
    await rights.change({ action: 'owner', name: 'none', zone: 40 });
    expect(scopes()).not.toContain('Quill Zone 40 Owner');

    await rights.change({ action: 'grant', name: 'Aldric', scope: 'all' });
    expect(rights.getSnapshot()).toMatchObject({
      error: 'Aldric is a mortal; only immortals build.',
      locked: false,
    });
    rights.dispose();
    session.disconnect();
  });

  it('is not offered on telnet, nor to a builder below level 39', async () => {
    const { session } = await vorhalOn('telnet');
    const rights = new store.BuilderAccessStore(session);
    await rights.load();
    expect(rights.getSnapshot()).toMatchObject({ data: null, error: access.ACCESS_NEEDS_ELIGIBLE_SESSION });
    rights.dispose();
    session.disconnect();
    const quill = await playing(world.world, 'direct', 'Quill', 'blueprint');
    expect(access.accessEligible(quill.session)).toBe(false);
    quill.session.disconnect();
  });
});

describe('test companions', () => {
  it('summons a companion beside a mortal, pauses it and dismisses it', async () => {
    const { session: aldric } = await playing(world.world, 'telnet', 'Aldric', 'greatsword');
    const { session } = await vorhalOn('direct');
    world.world.sim.transfer('Vorhal', 3001);
    const first = companions.readTestbotState((await staff.testbotRequest(session)).state);
    expect(first).toEqual({ mortals: [{ name: 'Aldric', level: 6 }], bots: [], limit: 3 });
    expect(first.mortals.map(companions.mortalLabel)).toEqual(['Aldric · level 6']);

    const summoned = await staff.testbotRequest(session, companions.summonAction('ninja', 30, 'Aldric', ' '));
    expect(summoned.message).toBe('Ninjatron, a level 30 ninja, follows Aldric.');
    const state = companions.readTestbotState(summoned.state);
    const [bot] = state.bots;
    expect(bot && [companions.companionTitle(bot), companions.companionVitals(bot)]).toEqual([
      'Ninjatron · level 30 Ninja',
      '290/290 HP · 200/200 Shadow Points · Following',
    ]);
    expect(companions.companionCount(state)).toBe('1 / 3 companions');
    await until(aldric, () => hasLine(aldric, "Ninjatron says, 'Ready to follow Aldric.'"));

    for (const role of ['cleric', 'bard'] as const)
      await staff.testbotRequest(session, companions.summonAction(role, 12, 'Aldric', ''));
    const full = companions.readTestbotState((await staff.testbotRequest(session)).state);
    expect(companions.canSummon({ busy: false, state: full, leader: 'Aldric', level: 30 })).toBe(false);
    await expect(
      staff.testbotRequest(session, companions.summonAction('ninja', 30, 'Aldric', '')),
    ).rejects.toThrow('You already have 3 companions; dismiss one first.');

    const paused = await staff.testbotRequest(session, { action: 'pause', name: 'all' });
    expect(companions.readTestbotState(paused.state).bots.map(companions.companionVitals)).toEqual([
      '290/290 HP · 200/200 Shadow Points · Paused',
      '116/116 HP · 140/140 mana · Paused',
      '116/116 HP · 116/116 mana · Paused',
    ]);
    const dismissed = await staff.testbotRequest(session, { action: 'dismiss', name: 'Ninjatron' });
    expect(dismissed.message).toBe('Dismissed Ninjatron.');
    expect(companions.readTestbotState(dismissed.state).bots.map((b) => b.name)).toEqual([
      'Clerictron',
      'Bardtron',
    ]);
    await staff.testbotRequest(session, { action: 'dismiss', name: 'all' });
    aldric.disconnect();
    session.disconnect();
  });

  it('is refused to a session that is not a connected implementor on the engine interface', async () => {
    const { session } = await vorhalOn('telnet');
    expect(staff.isConnectedImplementor(session)).toBe(false);
    await expect(staff.testbotRequest(session)).rejects.toThrow(staff.TESTBOT_NEEDS_IMPLEMENTOR);
    session.disconnect();
  });
});

describe('the player editor', () => {
  it('sets a level the character sees in its status, and renames it after the check', async () => {
    const { session: aldric } = await playing(world.world, 'telnet', 'Aldric', 'greatsword');
    const { session } = await vorhalOn('direct');
    const client = new builder.BuilderClient(session);
    const record = await players.loadPlayer(client, 'aldric');
    const level = record.fields.find((field) => field.field === 'level');
    expect(level && [players.fieldDisplayText(level), players.fieldTooltip(record.name, level)]).toEqual([
      '6',
      'set Aldric level (1 to 40)',
    ]);
    const { columns, fullWidth } = players.playerLayout(record.fields);
    expect(columns.map((groups) => groups.map((group) => group.section))).toEqual([
      ['Identity'],
      ['Points', 'Wealth', 'Whereabouts'],
    ]);
    expect(fullWidth.map((group) => group.fields.map((field) => field.kind))).toEqual([['toggle', 'toggle']]);

    const raised = await players.setPlayerField(
      client,
      record.name,
      level as (typeof record.fields)[number],
      '9',
    );
    expect(raised.message).toBe('Level: set to 9.');
    await until(aldric, () => aldric.data.status?.level === 9);
    const refused = await players.setPlayerField(
      client,
      record.name,
      level as (typeof record.fields)[number],
      '99',
    );
    expect(refused.message).toBe('Level: Level is a whole number from 1 to 40.');

    const name = record.fields.find((field) => field.field === 'name') as (typeof record.fields)[number];
    expect(players.checkRename('Aldric', 'aldric')).toEqual({ kind: 'same' });
    const taken = await players.setPlayerField(client, 'Aldric', name, 'Mirelle');
    expect(taken).toMatchObject({ message: 'Name: The name Mirelle is taken.', keepEdit: true });
    const check = players.checkRename('Aldric', 'Aldwin');
    expect(check).toEqual({ kind: 'rename', name: 'Aldwin', question: 'Change Aldric to Aldwin?' });
    const renamed = await players.setPlayerField(client, 'Aldric', name, 'Aldwin');
    expect(renamed).toMatchObject({ message: 'Name: Aldric is now Aldwin.', keepEdit: false });
    expect(renamed.record?.name).toBe('Aldwin');
    await until(aldric, () => hasLine(aldric, 'You are now known as Aldwin.'));
    aldric.disconnect();
    const { session: aldwin } = await playing(world.world, 'direct', 'Aldwin', 'greatsword');
    expect(hasLine(aldwin, 'Welcome to Varnholt, Aldwin!')).toBe(true);
    expect(aldwin.data.status?.level).toBe(9);
    client.dispose();
    aldwin.disconnect();
    session.disconnect();
  });

  it('needs the engine interface', async () => {
    const { session } = await vorhalOn('telnet');
    const client = new builder.BuilderClient(session);
    await expect(players.loadPlayer(client, 'Mirelle')).rejects.toThrow(
      'The direct engine API is not connected.',
    );
    client.dispose();
    session.disconnect();
  });
});
