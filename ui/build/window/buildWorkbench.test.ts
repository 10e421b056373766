// @vitest-environment node
import { afterEach, describe, expect, it, vi } from 'vitest';
import { buildWindowGame, type BuildGameOptions } from '../../testing/buildWindowGame';
import { settle } from '../../testing/builderTesting';
import type { LifecycleGame } from '../../testing/lifecycleGame';
import { mobRecord } from '../../testing/prototypeRecords';
import type { SessionData } from '../../session/sessionData';
import type { PrototypeTarget } from '../commands/buildCommands';
import type { MobRecord, ObjectRecord } from '../model/prototypeRecord';
import { PROPOSAL_ITEM_STALE, PROPOSAL_STAGED } from '../review/gear/stageProposal';
import { flatProfile } from '../../testing/mythicTesting';
import { BuildWorkbench } from './buildWorkbench';
import {
  DRAFT_WITHOUT_PERMISSION,
  OUTSIDE_BUILD_ZONES,
  RECONNECT_REFRESHED,
  RECONNECT_REFRESHING,
} from './buildWindowTexts';

let stop: (() => void) | undefined;
afterEach(() => {
  stop?.();
  stop = undefined;
});

/** Lets the game answer everything asked so far, and what those answers lead to. */
async function played(): Promise<void> {
  for (let round = 0; round < 8; round++) await settle();
}

interface Start extends BuildGameOptions {
  readonly target?: Omit<PrototypeTarget, 'who'>;
  /** Changes how the game answers before the window starts. */
  readonly prepare?: (game: LifecycleGame) => void;
}

async function started(options: Start = {}) {
  const game = buildWindowGame(options);
  options.prepare?.(game);
  const target = options.target && { who: game.session.id, ...options.target };
  const workbench = new BuildWorkbench({ target });
  workbench.setSessions([game.session]);
  stop = workbench.start();
  await played();
  return { game, workbench };
}

const asked = (game: LifecycleGame, pkg: string) =>
  game.sent.filter(([sent]) => sent === pkg).map(([, params]) => params);

async function openedMob(options: BuildGameOptions = {}) {
  const { game, workbench } = await started(options);
  workbench.openTab('mob');
  workbench.chooseZone(32);
  await played();
  workbench.openRow(3201);
  await played();
  return { game, workbench };
}

const edited = (workbench: BuildWorkbench, patch: Partial<MobRecord>) => {
  const draft = workbench.state.open?.draft as MobRecord;
  workbench.editDraft({ ...draft, ...patch });
};

describe('the builder client', () => {
  it.each<[string, Partial<SessionData>, boolean]>([
    ['a new connection epoch', { epoch: 2 }, true],
    ['another character', { status: { name: 'Quill', level: 34, builder: true } }, true],
    ['a new level', { status: { name: 'Vorhal', level: 39, builder: true } }, true],
    ['new engine features', { engineFeatures: { 'builder.forge': { status: 'partial' } } }, true],
    ['new vitals', { vitals: { hp: 10 } }, false],
  ])('is replaced after %s: %s', async (_, patch, replaced) => {
    const { game, workbench } = await started();
    const first = workbench.state.client;
    game.session.update(patch);
    await played();
    expect(workbench.state.client === first).toBe(!replaced);
    expect(first?.isDisposed).toBe(replaced);
    expect(asked(game, 'Builder.Zones')).toHaveLength(replaced ? 2 : 1);
  });

  it('is gone while the session is not connected, and the list and zones stay', async () => {
    const { game, workbench } = await started();
    const first = workbench.state.client;
    game.session.update({ state: 'closed' });
    expect(workbench.state.client).toBeNull();
    expect(first?.isDisposed).toBe(true);
    expect(workbench.state.zones).toHaveLength(2);
  });

  it('drops the answer of a read the old client asked for', async () => {
    const { game, workbench } = await started();
    game.replies['Builder.Get'] = () => [];
    workbench.openRow(3001);
    game.session.update({ epoch: 2 });
    await played();
    expect(workbench.state.status).toBe('');
    expect(workbench.state.open).toBeNull();
  });

  it('drops a read superseded by a later one', async () => {
    const { game, workbench } = await started();
    const answer = game.replies['Builder.Get'];
    game.replies['Builder.Get'] = (data) => (data.vnum === 3001 ? [] : answer(data));
    const shown = new Set<number | undefined>();
    workbench.onChange(() => shown.add(workbench.state.open?.saved.vnum));
    workbench.openRow(3001);
    await played();
    workbench.openRow(3002);
    game.session.answer([['Builder.Data', { ...game.records.get('room:3001') }]]);
    await played();
    expect(workbench.state.open?.saved.vnum).toBe(3002);
    expect(shown.has(3001)).toBe(false);
  });
});

describe('starting', () => {
  it('shows the zone of the character, its rooms, and the catalogue', async () => {
    const { workbench } = await started({ here: 3215 });
    expect(workbench.state).toMatchObject({ zone: 32, kind: 'room', status: '' });
    expect(workbench.state.zones?.map((zone) => zone.name)).toEqual(['Goblin Warrens', 'Midgaard']);
    expect(workbench.state.rows).toEqual([]);
    expect(workbench.state.catalogue).toEqual({ catalog: { rows: [], cats: [], spells: [] }, error: '' });
  });

  it('tells the failure of the zone list and shows no zones', async () => {
    const { workbench } = await started({
      prepare: (game) => {
        game.replies['Builder.Zones'] = () => [
          ['Builder.Result', { ok: false, message: 'You are not a builder.' }],
        ];
      },
    });
    expect(workbench.state).toMatchObject({ zones: [], status: 'You are not a builder.' });
  });

  it('opens the prototype it was sent to, in its zone and kind', async () => {
    const { workbench } = await started({ target: { kind: 'mob', vnum: 3201 } });
    expect(workbench.state).toMatchObject({ zone: 32, kind: 'mob' });
    expect(workbench.state.open?.draft).toMatchObject({ kind: 'mob', vnum: 3201 });
    expect(workbench.state.rows?.map((row) => row.vnum)).toEqual([3201, 3202]);
  });

  it('refuses a prototype outside the zones of the character', async () => {
    const { game, workbench } = await started({ target: { kind: 'room', vnum: 9001 } });
    expect(workbench.state.status).toBe(OUTSIDE_BUILD_ZONES);
    expect(asked(game, 'Builder.Get')).toEqual([]);
  });
});

describe("a form's link to another prototype", () => {
  it('opens it in its own zone and kind', async () => {
    const { workbench } = await started();
    workbench.openLinked('obj', 3215);
    await played();
    expect(workbench.state).toMatchObject({ kind: 'obj', zone: 32 });
    expect(workbench.state.open?.saved).toMatchObject({ kind: 'obj', vnum: 3215 });
    expect(workbench.state.rows?.map((row) => row.vnum)).toEqual([3215]);
  });

  it.each<['room' | 'mob' | 'obj', string]>([
    ['room', "This character cannot edit that room's zone."],
    ['obj', "This character cannot edit that item's zone."],
  ])('to a %s outside the zones of the character says so', async (kind, status) => {
    const { game, workbench } = await started();
    workbench.openLinked(kind, 9001);
    expect(workbench.state.status).toBe(status);
    expect(asked(game, 'Builder.Get')).toEqual([]);
  });
});

describe('deleting and restoring on the engine interface', () => {
  it('closes the deleted prototype, shows its deletion and restores it from there', async () => {
    const { game, workbench } = await openedMob({ transport: 'direct' });
    game.history = {
      history: [
        { id: 19, summary: 'deleted', actor: 'Vorhal', created: 1, before: mobRecord(), after: null },
      ],
      revision: 9,
    };
    await workbench.askDelete();
    expect(workbench.state.deleteCheck).toMatchObject({
      kind: 'mob',
      vnum: 3201,
      name: 'the goblin chieftain',
    });
    const lists = asked(game, 'Builder.List').length;
    await workbench.confirmDelete();
    await played();
    expect(workbench.state).toMatchObject({
      open: null,
      deleteCheck: null,
      lastDeleted: { kind: 'mob', vnum: 3201 },
    });
    expect(workbench.state.status).toMatch(/^Deleted #3201\. You can review its saved deletion/);
    expect(asked(game, 'Builder.List')).toHaveLength(lists + 1);
    const shown = workbench.history.state;
    expect(shown).toMatchObject({
      view: { kind: 'mob', vnum: 3201, deleted: true },
      loading: false,
      revision: 9,
    });

    const deletion = shown?.rows[0];
    if (!deletion) throw new Error('The deletion is not shown.');
    await workbench.restore(deletion);
    await played();
    expect(workbench.state.open?.saved).toMatchObject({ kind: 'mob', vnum: 3201 });
    expect(workbench.state.lastDeleted).toBeUndefined();
    expect(workbench.state.status).toBe(
      'Restored the prototype snapshot from revision 19. Separate reset and exit cleanup made by deletion remains unchanged.',
    );
    expect(workbench.history.state?.view).toEqual({ kind: 'mob', vnum: 3201, deleted: false });
    expect(game.session.requests.map((request) => request.pkg)).toEqual([
      'Builder.History',
      'Builder.Revert',
      'Builder.History',
    ]);
  });
});

describe('travel', () => {
  const travelling = async (transport: 'telnet' | 'direct') => {
    const { game, workbench } = await started({ transport });
    const travels: Record<string, unknown>[] = [];
    game.session.request = (method, params = {}) => {
      travels.push({ method, ...params });
      return Promise.resolve({
        events: [{ package: 'Builder.Result', data: { ok: true, message: 'You step there.' } }],
      });
    };
    return { workbench, travels };
  };

  it("steps to a room of the list on the engine interface and tells the game's answer", async () => {
    const { workbench, travels } = await travelling('direct');
    expect(workbench.canTravel).toBe(true);
    workbench.travel(3002);
    await played();
    expect(travels).toEqual([{ method: 'Builder.Travel', kind: 'room', vnum: 3002, zone: 30 }]);
    expect(workbench.state.status).toBe('You step there.');
  });

  it.each<[string, 'telnet' | 'direct', (workbench: BuildWorkbench) => void]>([
    ['over telnet', 'telnet', () => undefined],
    ['to an object', 'direct', (workbench) => workbench.openTab('obj')],
  ])('is not offered %s', async (_, transport, prepare) => {
    const { workbench, travels } = await travelling(transport);
    prepare(workbench);
    expect(workbench.canTravel).toBe(false);
    workbench.travel(3215);
    await played();
    expect(travels).toEqual([]);
  });
});

describe('another character', () => {
  it('gets its own client, zones and list, and the open prototype closes', async () => {
    const { game, workbench } = await openedMob();
    const other = buildWindowGame({ zones: [{ vnum: 30, name: 'Midgaard', low: 3000, high: 3099 }] });
    other.session.update({ status: { name: 'Quill', level: 34, builder: true } });
    Object.assign(other.session, { id: 's2' });
    workbench.setSessions([game.session, other.session]);
    const first = workbench.state.client;
    workbench.chooseSession('s2');
    await played();
    expect(first?.isDisposed).toBe(true);
    expect(workbench.state.client?.session).toBe(other.session);
    expect(workbench.state).toMatchObject({ sessionId: 's2', open: null, zone: 30, kind: 'mob' });
    expect(workbench.state.zones).toHaveLength(1);
  });
});

describe('a prototype the game does not have yet', () => {
  const missing = () =>
    started({
      target: { kind: 'room', vnum: 3050 },
      prepare: (game) => {
        const answer = game.replies['Builder.Get'];
        game.replies['Builder.Get'] = (data) =>
          !game.records.has(`room:${data.vnum}`)
            ? [['Builder.Result', { ok: false, message: 'Room 3050 does not exist.' }]]
            : answer(data);
      },
    });

  it('is offered for creating, and nothing is created unasked', async () => {
    const { game, workbench } = await missing();
    expect(workbench.state.offer).toEqual({
      kind: 'room',
      vnum: 3050,
      zone: 30,
      message: 'Room 3050 does not exist.',
    });
    expect(asked(game, 'Builder.New')).toEqual([]);
    workbench.declineOffer();
    await played();
    expect(workbench.state).toMatchObject({ offer: null, open: null, status: 'Room 3050 does not exist.' });
    expect(asked(game, 'Builder.New')).toEqual([]);
  });

  it('is created once the builder agrees, then opened', async () => {
    const { game, workbench } = await missing();
    workbench.acceptOffer();
    await played();
    expect(asked(game, 'Builder.New')).toEqual([{ kind: 'room', zone: 30, vnum: 3050 }]);
    expect(workbench.state.status).toBe('Created room #3050.');
    expect(workbench.state.open?.saved).toMatchObject({ kind: 'room', vnum: 3050 });
  });

  it('is not offered when the read failed for another reason', async () => {
    const { workbench } = await started({
      target: { kind: 'room', vnum: 3001 },
      prepare: (game) => {
        game.replies['Builder.Get'] = () => [
          ['Builder.Result', { ok: false, message: 'The area is locked.' }],
        ];
      },
    });
    expect(workbench.state).toMatchObject({ offer: null, status: 'The area is locked.' });
  });
});

describe('the guard', () => {
  it.each<[string, (workbench: BuildWorkbench) => void]>([
    ['a row', (workbench) => workbench.openRow(3202)],
    ['a kind', (workbench) => workbench.openTab('obj')],
    ['a zone', (workbench) => workbench.chooseZone(30)],
    ['a character', (workbench) => workbench.chooseSession('s1')],
    ['the room the character is in', (workbench) => workbench.editHere()],
    ['a request from outside', (workbench) => workbench.guard(() => workbench.chooseZone(30))],
  ])(
    'asks before %s replaces a draft with edits, and keeps it when the builder goes on editing',
    async (_, leave) => {
      const { workbench } = await openedMob();
      edited(workbench, { level: 20 });
      leave(workbench);
      await played();
      expect(workbench.state.leaving).not.toBeNull();
      expect(workbench.state.open?.draft).toMatchObject({ vnum: 3201, level: 20 });
      workbench.keepEditing();
      expect(workbench.state.leaving).toBeNull();
      expect(workbench.state.open?.draft).toMatchObject({ vnum: 3201, level: 20 });
    },
  );

  it('discards the edits and goes on once the builder confirms', async () => {
    const { workbench } = await openedMob();
    edited(workbench, { level: 20 });
    workbench.openRow(3202);
    workbench.discardAndContinue();
    await played();
    expect(workbench.state.open?.draft).toMatchObject({ vnum: 3202, level: 14 });
    expect(workbench.state.fingerprint).toBe('');
  });

  it('lets a draft without edits go at once, and does nothing while busy', async () => {
    const { game, workbench } = await openedMob();
    const action = vi.fn();
    workbench.guard(action);
    expect(action).toHaveBeenCalledTimes(1);
    game.replies['Builder.Uses'] = () => [];
    void workbench.askDelete();
    workbench.guard(action);
    expect(action).toHaveBeenCalledTimes(1);
    expect(workbench.state.leaving).toBeNull();
  });

  it('asks before creating a new prototype in place of an edited draft', async () => {
    const { game, workbench } = await openedMob();
    edited(workbench, { level: 20 });
    const created = workbench.create({});
    await played();
    expect(asked(game, 'Builder.New')).toEqual([]);
    workbench.discardAndContinue();
    expect(await created).toBe(true);
    expect(asked(game, 'Builder.New')).toEqual([{ kind: 'mob', zone: 32 }]);
    expect(workbench.state.status).toBe('Created mob #3250.');
  });
});

describe('a reconnect', () => {
  it('keeps the draft with its edits and refreshes its saved values', async () => {
    const { game, workbench } = await openedMob();
    edited(workbench, { level: 20 });
    game.records.set('mob:3201', mobRecord({ revision: 8, gold: 500 }));
    game.session.update({ state: 'closed' });
    game.session.update({ state: 'connected', epoch: 2 });
    expect(workbench.state.status).toBe(RECONNECT_REFRESHING);
    await played();
    expect(workbench.state.status).toBe(RECONNECT_REFRESHED);
    expect(workbench.state.open?.saved).toMatchObject({ revision: 8, gold: 500 });
    expect(workbench.state.open?.draft).toMatchObject({ level: 20, gold: 120 });
    expect(workbench.state.fingerprint).not.toBe('');
  });

  it('tells only the same character that the draft is kept while the game answers', async () => {
    const { game, workbench } = await openedMob();
    edited(workbench, { level: 20 });
    game.session.update({ status: { name: 'Quill', level: 34, builder: true } });
    expect(workbench.state.status).toBe('');
    expect(workbench.state.open?.draft).toMatchObject({ level: 20 });
  });

  it('keeps a draft the character may no longer save, and says so', async () => {
    const { game, workbench } = await openedMob();
    edited(workbench, { level: 20 });
    game.replies['Builder.Zones'] = () => [
      ['Builder.Zones', { here: 3001 }],
      ['Builder.Meta', {}],
    ];
    game.replies['Builder.ZoneOverview'] = () => [
      ['Builder.ZoneOverview', { rows: [{ vnum: 30, name: 'Midgaard', low: 3000, high: 3099 }] }],
    ];
    game.session.update({ epoch: 2 });
    await played();
    expect(workbench.state.status).toBe(DRAFT_WITHOUT_PERMISSION);
    expect(workbench.state.open?.draft).toMatchObject({ vnum: 3201, level: 20 });
  });
});

describe('saving', () => {
  it('sends the edits, shows the stored values and reads the list again', async () => {
    const { game, workbench } = await openedMob();
    edited(workbench, { level: 20 });
    game.replies['Builder.Set'] = (data) => {
      game.records.set('mob:3201', mobRecord({ level: Number(data.value) }));
      return [['Builder.Result', { ok: true }]];
    };
    const lists = asked(game, 'Builder.List').length;
    await workbench.save();
    await played();
    expect(asked(game, 'Builder.Set')).toEqual([{ kind: 'mob', vnum: 3201, field: 'level', value: '20' }]);
    expect(workbench.state.status).toBe('Saved and verified 1 change.');
    expect(workbench.state.open?.saved).toMatchObject({ level: 20 });
    expect(workbench.state.fingerprint).toBe('');
    expect(asked(game, 'Builder.List')).toHaveLength(lists + 1);
  });
});

describe('the views', () => {
  const opens = (workbench: BuildWorkbench) => {
    const { view, kind, open, leaving } = workbench.state;
    return { view: view.name, kind, open: open?.saved.vnum, asks: leaving !== null };
  };

  it.each<[string, (workbench: BuildWorkbench) => void, ReturnType<typeof opens>]>([
    [
      'Zone commands, at once beside the draft',
      (w) => w.openTab('zoneCommands'),
      { view: 'zoneCommands', kind: 'mob', open: 3201, asks: false },
    ],
    ['Zones', (w) => w.openTab('zones'), { view: 'world', kind: 'mob', open: 3201, asks: true }],
    ['Help', (w) => w.openTab('help'), { view: 'world', kind: 'mob', open: 3201, asks: true }],
    ['Scripts', (w) => w.openTab('scripts'), { view: 'world', kind: 'mob', open: 3201, asks: true }],
    ['Assemblies', (w) => w.openTab('assemblies'), { view: 'world', kind: 'mob', open: 3201, asks: true }],
    ['another kind', (w) => w.openTab('room'), { view: 'world', kind: 'mob', open: 3201, asks: true }],
    ['the Forge', (w) => w.toggleForge(), { view: 'world', kind: 'mob', open: 3201, asks: true }],
    [
      'a new script for the mobile',
      (w) => w.openScripts({ host: 'mob', target: 3201 }),
      { view: 'world', kind: 'mob', open: 3201, asks: true },
    ],
  ])('with an edited draft, %s', async (_, leave, expected) => {
    const { workbench } = await openedMob();
    edited(workbench, { level: 20 });
    leave(workbench);
    expect(opens(workbench)).toEqual(expected);
    expect(workbench.state.open?.draft).toMatchObject({ level: 20 });
  });

  it('opening one closes the other, and the kind shown leads back to the form with its draft', async () => {
    const { workbench } = await openedMob();
    edited(workbench, { level: 20 });
    workbench.openTab('zoneCommands');
    workbench.openTab('mob');
    expect(opens(workbench)).toEqual({ view: 'world', kind: 'mob', open: 3201, asks: false });
    expect(workbench.state.open?.draft).toMatchObject({ level: 20 });

    workbench.undo();
    workbench.openTab('help');
    expect(workbench.state.view).toEqual({ name: 'help', topic: '' });
    workbench.openTab('assemblies');
    expect(workbench.state.view).toEqual({ name: 'assemblies', recipe: null });
    workbench.openTab('zoneCommands');
    expect(workbench.state.view).toEqual({ name: 'zoneCommands', room: null });
  });

  it('asks before a room opened from Zone commands replaces an edited draft', async () => {
    const { game, workbench } = await openedMob();
    edited(workbench, { level: 20 });
    workbench.openZoneCommands(null);
    const reads = asked(game, 'Builder.Get').length;
    workbench.openLinked('room', 3002);
    await played();
    expect(opens(workbench)).toEqual({ view: 'zoneCommands', kind: 'mob', open: 3201, asks: true });
    expect(asked(game, 'Builder.Get')).toHaveLength(reads);
    workbench.keepEditing();
    expect(workbench.state.open?.draft).toMatchObject({ vnum: 3201, level: 20 });

    workbench.openLinked('room', 3002);
    workbench.discardAndContinue();
    await played();
    expect(opens(workbench)).toEqual({ view: 'world', kind: 'room', open: 3002, asks: false });
  });

  it('opens a room from Zone commands at once when nothing would be lost', async () => {
    const { workbench } = await openedMob();
    workbench.openZoneCommands(3201);
    workbench.openLinked('room', 3002);
    await played();
    expect(opens(workbench)).toEqual({ view: 'world', kind: 'room', open: 3002, asks: false });
  });

  it.each<[string, number, ReturnType<typeof opens>['view'], unknown]>([
    ['another zone', 30, 'zoneCommands', { name: 'zoneCommands', room: null }],
    ['all zones', -1, 'world', { name: 'world' }],
  ])('follow a change to %s', async (_, zone, name, view) => {
    const { workbench } = await started();
    workbench.openTab('zoneCommands');
    workbench.openZoneCommands(3001, 4);
    workbench.chooseZone(zone);
    expect(workbench.state.view.name).toBe(name);
    expect(workbench.state.view).toEqual(view);
    workbench.openTab('zoneCommands');
    expect(workbench.state.view).toEqual(view);
  });

  it('open a reset line of a form in its own zone, and refuse a zone the character may not edit', async () => {
    const { workbench } = await openedMob();
    workbench.openResetLine(12, 3);
    expect(workbench.state.status).toBe('This character cannot edit that reset zone.');
    expect(workbench.state.view.name).toBe('world');
    workbench.openResetLine(30, 7);
    await played();
    expect(workbench.state).toMatchObject({
      zone: 30,
      open: null,
      view: { name: 'zoneCommands', room: null, line: 7 },
    });
  });

  it('are guarded while they report unsaved work, and blocked while they work', async () => {
    const { workbench } = await started();
    workbench.openTab('assemblies');
    workbench.reportView('assemblies', { dirty: true });
    workbench.reportView('scripts', { busy: true });
    const action = vi.fn();
    workbench.guard(action);
    expect(workbench.state.leaving).not.toBeNull();
    workbench.keepEditing();
    workbench.reportView('assemblies', { busy: true });
    workbench.openTab('help');
    expect(workbench.state.leaving).toBeNull();
    expect(workbench.state.view.name).toBe('assemblies');
    workbench.reportView('assemblies', { busy: false });
    workbench.openTab('help');
    workbench.discardAndContinue();
    expect(workbench.state.view.name).toBe('help');
    expect(workbench.state.views.size).toBe(0);
    workbench.guard(action);
    expect(action).toHaveBeenCalledTimes(1);
  });

  it('keep the Assemblies view and its unsaved recipe guarded through a reconnect', async () => {
    const { game, workbench } = await started();
    workbench.openTab('assemblies');
    workbench.reportView('assemblies', { dirty: true });
    game.session.update({ state: 'closed' });
    game.session.update({ state: 'connected', epoch: 2 });
    await played();
    expect(workbench.state.view.name).toBe('assemblies');
    workbench.guard(() => undefined);
    expect(workbench.state.leaving).not.toBeNull();
  });

  it("keep the live Forge editor's drafts guarded through a new client, and drop its flags with the view", async () => {
    const { game, workbench } = await started();
    workbench.toggleForge();
    workbench.reportView('forge', { dirty: true });
    game.session.update({ epoch: 2 });
    await played();
    workbench.toggleForge();
    expect(workbench.state.forge).toBe(true);
    workbench.discardAndContinue();
    expect(workbench.state).toMatchObject({ forge: false, views: new Map() });
  });

  it('start on the view a request asked for, in the zone of its commands', async () => {
    const game = buildWindowGame({ here: 3201 });
    const workbench = new BuildWorkbench({ zoneCommands: { room: null, zone: 30, line: 12 } });
    workbench.setSessions([game.session]);
    stop = workbench.start();
    await played();
    expect(workbench.state).toMatchObject({ zone: 30, view: { name: 'zoneCommands', room: null, line: 12 } });
  });
});

describe('an item suggestion sent from the Review Desk', () => {
  const suggestion = (objectRevision: number) => ({
    key: 'item:3215',
    proposalId: 'proposal-3215',
    sourceFingerprint: 'f3215',
    objectRevision,
    draft: {
      before: {
        values: [4, 0, 0, 0, 10],
        extraFlags: '0',
        affects: [{ location: 18, modifier: 1 }],
        keywords: 'crown',
      },
      after: {
        values: [4, 0, 0, 0, 12],
        extraFlags: '0',
        affects: [{ location: 18, modifier: 2 }],
        keywords: 'thorned',
      },
      profile: flatProfile(),
    },
  });

  it.each<[string, number, string, Partial<ObjectRecord>]>([
    [
      'is staged onto the item as an unsaved draft',
      3,
      PROPOSAL_STAGED,
      {
        minlevel: 12,
        applies: [{ slot: 0, stat: 'HITROLL', by: 2 }],
        keywords: 'crown nails thorned',
        mythic_profile: flatProfile(),
      },
    ],
    ['leaves an item that changed since as it is saved', 2, PROPOSAL_ITEM_STALE, {}],
  ])('%s', async (_, revision, status, staged) => {
    const game = buildWindowGame();
    const workbench = new BuildWorkbench({
      target: { who: game.session.id, kind: 'obj', vnum: 3215 },
      proposal: suggestion(revision),
    });
    workbench.setSessions([game.session]);
    stop = workbench.start();
    await played();
    const open = workbench.state.open;
    expect(workbench.state.status).toBe(status);
    expect(open?.draft).toEqual({ ...open?.saved, ...staged });
    expect(open?.proposal ?? null).toEqual(revision === 3 ? suggestion(3) : null);
  });
});
