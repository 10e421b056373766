/**
 * Small games for the staff tools' tests and workbench pieces: an implementor's engine session that keeps
 * test companions, builder permissions and player records as state and answers the requests from it.
 */
import { ScriptedSession } from './builderTesting';

type Fields = Record<string, unknown>;
const reply = (...events: (readonly [string, unknown])[]) => ({
  events: events.map(([pkg, data]) => ({ package: pkg, data })),
});

export interface StaffGame {
  readonly session: ScriptedSession;
  readonly bots: Fields[];
  readonly mortals: Fields[];
  readonly player: { name: string; fields: Fields[] };
  /** The builder permissions "Builder.Access.List" reports. */
  readonly permissions: Fields[];
  /** Every request the game answered, in order. */
  readonly asked: (readonly [string, Fields])[];
}

const classIds: Record<string, number> = { ninja: 7, cleric: 2, bard: 11 };

/** A level-40 character's player record: sections of numbers, a choice, toggles and a condition. */
export function playerFields(): Fields[] {
  return [
    { section: 'Identity', field: 'name', label: 'Name', kind: 'text', value: 'Aldric' },
    {
      section: 'Identity',
      field: 'class',
      label: 'Class',
      kind: 'choice',
      value: 'Warrior',
      options: ['Magic User', 'Cleric', 'unused', 'Warrior'],
    },
    { section: 'Identity', field: 'level', label: 'Level', kind: 'number', value: 6, min: 1, max: 40 },
    { section: 'Points', field: 'hit', label: 'Hit points', kind: 'number', value: 82, min: 1, max: 5000 },
    { section: 'Points', field: 'mana', label: 'Mana', kind: 'number', value: 40, min: 0, max: 5000 },
    { section: 'Points', field: 'gold', label: 'Gold', kind: 'number', value: 125, min: 0, max: 10_000_000 },
    { section: 'Points', field: 'shards', label: 'Shards', kind: 'number', value: null },
    {
      section: 'Conditions',
      field: 'hunger',
      label: 'Hunger',
      kind: 'condition',
      value: -1,
      min: -1,
      max: 24,
    },
    {
      section: 'Conditions',
      field: 'thirst',
      label: 'Thirst',
      kind: 'condition',
      value: 12,
      min: -1,
      max: 24,
    },
    { section: 'Flags', field: 'music', label: 'Music', kind: 'toggle', value: true },
    { section: 'Flags', field: 'sounds', label: 'Sounds', kind: 'toggle', value: false },
  ];
}

function setPlayer(game: StaffGame, params: Fields): unknown {
  const field = game.player.fields.find((each) => each.field === params.field);
  if (!field) return reply(['Builder.Result', { ok: false, message: 'No such field.' }]);
  if (params.field === 'name') {
    const name = String(params.value);
    if (name.toLowerCase() === 'mirelle')
      return reply(['Builder.Result', { ok: false, message: 'That name is taken.' }]);
    game.player.name = name;
  }
  const value = field.kind === 'number' || field.kind === 'condition' ? Number(params.value) : params.value;
  if (typeof field.max === 'number' && typeof value === 'number' && value > field.max)
    return reply([
      'Builder.Result',
      { ok: false, message: `${String(field.label)} is at most ${field.max}.` },
    ]);
  field.value = field.kind === 'condition' && params.value === 'off' ? -1 : value;
  return reply(['Builder.Result', { ok: true, message: 'Saved.' }], ['Builder.Player', game.player]);
}

function actOnBots(game: StaffGame, params: Fields): string {
  if (params.action === 'summon') {
    const name = typeof params.name === 'string' ? params.name : `Ninjabot${game.bots.length + 1}`;
    const role = String(params.role);
    game.bots.push({
      name,
      level: params.level,
      classId: classIds[role] ?? 11,
      leader: params.leader,
      paused: false,
      status: 'Following',
      hp: 300,
      maxhp: 300,
      mana: 120,
      maxmana: 120,
      shadowPoints: 40,
      maxShadowPoints: 60,
      lastReply: '',
    });
    return `${name} joins ${String(params.leader)}.`;
  }
  const chosen = game.bots.filter((bot) => params.name === 'all' || bot.name === params.name);
  if (params.action === 'dismiss') {
    for (const bot of chosen) game.bots.splice(game.bots.indexOf(bot), 1);
    return 'Dismissed.';
  }
  for (const bot of chosen) bot.paused = params.action === 'pause';
  return params.action === 'pause' ? 'Paused.' : 'Resumed.';
}

/** An implementor (Vorhal, level 40) on the engine interface beside Aldric and Mirelle, with builders to manage. */
export function staffGame(bots: Fields[] = [], id = 's1'): StaffGame {
  const game: StaffGame = {
    bots,
    mortals: [
      { name: 'Aldric', level: 6 },
      { name: 'Mirelle', level: 10 },
    ],
    player: { name: 'Aldric', fields: playerFields() },
    permissions: [
      { name: 'Quill', scope: 12, owner: false, grantor: 'Vorhal', grantedAt: 1_765_000_000 },
      { name: 'Quill', scope: 31, owner: true, grantor: 'Vorhal', grantedAt: 1_765_100_000 },
      { name: 'Oskel', scope: -1, owner: false, grantor: '', grantedAt: 0 },
    ],
    asked: [],
    session: new ScriptedSession(id, 'direct', (method, params) => {
      game.asked.push([method, { ...params }]);
      const state = () =>
        ['Builder.Testbot.State', { mortals: game.mortals, bots: game.bots, limit: 3 }] as const;
      if (method === 'Builder.Testbot.Get') return Promise.resolve(reply(state()));
      if (method === 'Builder.Testbot.Action') {
        const message = actOnBots(game, params);
        return Promise.resolve(reply(['Builder.Result', { ok: true, message }], state()));
      }
      if (method === 'Builder.Access.List')
        return Promise.resolve(
          reply(['Builder.Access', { ok: true, text: '', rows: game.permissions, zones: [12, 30, 31, 32] }]),
        );
      if (method === 'Builder.Player.Get') return Promise.resolve(reply(['Builder.Player', game.player]));
      if (method === 'Builder.Player.Set') return Promise.resolve(setPlayer(game, params));
      return Promise.reject(new Error(`The game has no ${method}.`));
    }),
  };
  game.session.update({ engineFeatures: { 'builder.access': { status: 'implemented' } } });
  return game;
}

/** A companion as the game reports it. */
export function companion(patch: Fields = {}): Fields {
  return {
    name: 'Ninjatron',
    level: 30,
    classId: 7,
    leader: 'Aldric',
    paused: false,
    status: 'Following',
    hp: 410,
    maxhp: 450,
    mana: 0,
    maxmana: 0,
    shadowPoints: 55,
    maxShadowPoints: 60,
    lastReply: 'Ninjatron bows to Aldric.',
    ...patch,
  };
}
