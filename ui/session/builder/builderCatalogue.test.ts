// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BuilderClient } from './builderClient';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { codexPart, codexPass, LIBRARY_NEEDS_ENGINE } from './codexRequests';
import * as direct from './directRequests';
import * as help from './helpRequests';
import * as loot from './lootRequests';
import * as proto from './prototypeRequests';
import * as scripts from './scriptRequests';
import * as staff from './staffRequests';
import { travelTo, TRAVEL_REFUSED, TRAVEL_UNSUPPORTED } from './builderTravel';

type Answer = readonly [string, Record<string, unknown>];
type Sent = readonly [string, Record<string, unknown>];

/**
 * Plays the game for one call: answers the n-th message sent with the n-th list of packages (echoing its
 * id), and gives what was sent and how the call ended.
 */
async function play(
  call: (client: BuilderClient) => Promise<unknown>,
  answers: readonly (readonly Answer[])[],
) {
  const session = new ScriptedSession();
  const client = new BuilderClient(session);
  let outcome: { value: unknown } | { error: string } | undefined;
  call(client).then(
    (value) => (outcome = { value }),
    (error: Error) => (outcome = { error: error.message }),
  );
  for (let answered = 0; outcome === undefined && answered < 2000;) {
    await settle();
    while (answered < session.sent.length && outcome === undefined) {
      session.answer(answers[answered] ?? answers.at(-1) ?? []);
      answered += 1;
      await settle();
    }
    if (answered >= session.sent.length) await settle();
  }
  const sent = session.sent.map(({ pkg, data }) => {
    const { request_id: _id, ...params } = data;
    return [pkg, params] as Sent;
  });
  return { sent, outcome };
}

const page = (more: boolean, field: string, rows: unknown[], extra: Record<string, unknown> = {}) => ({
  [field]: rows,
  more,
  ...extra,
});
const result = (ok: boolean, message = '') => ['Builder.Result', { ok, message }] as Answer;
const trig = (ok: boolean, message = '') => ['Builder.Trig.Result', { ok, message }] as Answer;
const helpOk = ['Builder.Help.Result', { ok: true }] as Answer;

describe('the ask requests of the catalogue', () => {
  it.each<[string, (c: BuilderClient) => Promise<unknown>, readonly (readonly Answer[])[], Sent[], unknown]>([
    [
      'zones',
      (c) => proto.zones(c),
      [
        [
          ['Builder.Zones', { here: 3001, zones: [1] }],
          ['Builder.Meta', { dirs: ['north'] }],
        ],
        [['Builder.ZoneOverview', page(false, 'rows', [{ vnum: 30 }])]],
      ],
      [
        ['Builder.Zones', {}],
        ['Builder.ZoneOverview', { page: 0 }],
      ],
      {
        value: {
          zones: [{ vnum: 30 }],
          here: 3001,
          meta: { request_id: expect.any(Number), dirs: ['north'] },
        },
      },
    ],
    [
      'zoneOverview at its cap',
      (c) => proto.zoneOverview(c),
      [[['Builder.ZoneOverview', page(true, 'rows', [1])]]],
      Array.from({ length: 100 }, (_, p) => ['Builder.ZoneOverview', { page: p }] as Sent),
      { error: proto.ZONE_LIST_TOO_LONG },
    ],
    [
      'listRows at its cap',
      (c) => proto.listRows(c, 'mob', 30),
      [[['Builder.List', page(true, 'rows', [[1, 'a', []]])]]],
      Array.from({ length: 200 }, (_, p) => ['Builder.List', { kind: 'mob', zone: 30, page: p }] as Sent),
      { value: Array.from({ length: 200 }, () => [1, 'a', []]) },
    ],
    [
      'list',
      (c) => proto.list(c, 'obj', 30),
      [[['Builder.List', page(false, 'rows', [[3001, 'a loaf', [5]]])]]],
      [['Builder.List', { kind: 'obj', zone: 30, page: 0 }]],
      { value: [[3001, 'a loaf']] },
    ],
    [
      'get, passing over another record',
      (c) => proto.get(c, 'mob', 3000),
      [
        [
          ['Builder.Data', { kind: 'mob', vnum: 1 }],
          ['Builder.Data', { kind: 'mob', vnum: 3000, name: 'Hilda' }],
        ],
      ],
      [['Builder.Get', { kind: 'mob', vnum: 3000 }]],
      { value: expect.objectContaining({ name: 'Hilda' }) },
    ],
    [
      'get refused by an early result',
      (c) => proto.get(c, 'mob', 3000),
      [[result(true, 'Nothing to show.')]],
      [['Builder.Get', { kind: 'mob', vnum: 3000 }]],
      { error: 'Nothing to show.' },
    ],
    [
      'preview',
      (c) => proto.preview(c, 'room', 3001),
      [[['Builder.Data', { kind: 'room', vnum: 3001 }]]],
      [['Builder.Preview', { kind: 'room', vnum: 3001 }]],
      { value: expect.objectContaining({ vnum: 3001 }) },
    ],
    [
      'set',
      (c) => proto.set(c, 'obj', 5, { field: 'name', value: 'a cup' }),
      [[['Builder.Data', { vnum: 5 }], result(true, 'Saved.')]],
      [['Builder.Set', { kind: 'obj', vnum: 5, field: 'name', value: 'a cup' }]],
      { value: { ok: true, message: 'Saved.', data: expect.objectContaining({ vnum: 5 }) } },
    ],
    [
      'set of the specs',
      (c) => proto.set(c, 'mob', 5, { field: 'specs', value: ['guard'] }),
      [[result(false, 'No.')]],
      [['Builder.Specs.Set', { kind: 'mob', vnum: 5, list: ['guard'] }]],
      { value: { ok: false, message: 'No.' } },
    ],
    [
      'create',
      (c) => proto.create(c, 'obj', 30, 3050, 'tok'),
      [[['Builder.New', { ok: true, vnum: '3050', message: 7, creationToken: 'tok' }]]],
      [['Builder.New', { kind: 'obj', zone: 30, vnum: 3050, creationToken: 'tok' }]],
      { value: { ok: true, vnum: 3050, message: '7', creationToken: 'tok' } },
    ],
    [
      'uses',
      (c) => proto.uses(c, 'mob', 1),
      [[['Builder.Uses', { resets: 2, shops: '1' }]]],
      [['Builder.Uses', { kind: 'mob', vnum: 1 }]],
      { value: { resets: 2, shops: 1, exits: 0, blocked: '' } },
    ],
    [
      'remove',
      (c) => proto.remove(c, 'obj', 1),
      [[['Builder.Deleted', { ok: true, message: 'Gone.' }]]],
      [['Builder.Delete', { kind: 'obj', vnum: 1 }]],
      { value: { ok: true, message: 'Gone.' } },
    ],
    [
      'copyFrom',
      (c) => proto.copyFrom(c, 'obj', 2, 1),
      [[result(false, 'No.')]],
      [['Builder.Set', { kind: 'obj', vnum: 2, field: 'copy', value: '1' }]],
      { value: ['copy'] },
    ],
    [
      'objectLoads',
      (c) => proto.objectLoads(c, 7),
      [
        [
          ['Builder.Loads', { vnum: 8 }],
          ['Builder.Loads', { vnum: 7, resets: [1], shops: 'x' }],
        ],
      ],
      [['Builder.Loads', { kind: 'obj', vnum: 7 }]],
      { value: { resets: [1], mythics: [], shops: [] } },
    ],
    [
      'mobLoads',
      (c) => proto.mobLoads(c, 7),
      [[['Builder.Loads', { vnum: 7, resets: [2] }]]],
      [['Builder.Loads', { kind: 'mob', vnum: 7 }]],
      { value: { resets: [2] } },
    ],
    [
      'objectValues over two pages',
      (c) => proto.objectValues(c, 'WAND'),
      [
        [
          [
            'Builder.ObjectValues',
            { type: 'WAND', page: 0, fields: [1, 2, 3, 4], spells: [[1, 'a', true]], more: true },
          ],
        ],
        [
          [
            'Builder.ObjectValues',
            { type: 'WAND', page: 1, fields: [1, 2, 3, 4], spells: [[2, 'b', true]], more: false },
          ],
        ],
      ],
      [
        ['Builder.ObjectValues', { type: 'WAND', page: 0 }],
        ['Builder.ObjectValues', { type: 'WAND', page: 1 }],
      ],
      {
        value: expect.objectContaining({
          page: 1,
          spells: [
            [1, 'a', true],
            [2, 'b', true],
          ],
        }),
      },
    ],
    [
      'objectValues with three fields',
      (c) => proto.objectValues(c, 'WAND'),
      [[['Builder.ObjectValues', { type: 'WAND', page: 0, fields: [1, 2, 3] }]]],
      [['Builder.ObjectValues', { type: 'WAND', page: 0 }]],
      { error: proto.ITEM_CATALOG_INCOMPLETE },
    ],
    [
      'specCatalog',
      (c) => proto.specCatalog(c),
      [
        [['Builder.Specs.Catalog', { rows: [{ name: 'guard' }], cats: ['town'], more: true }]],
        [
          [
            'Builder.Specs.Catalog',
            {
              rows: [{ name: 'guard' }, { name: 'cityguard' }],
              spells: [
                [1, 'x'],
                [0, 'y'],
                [2, ' '],
                [3, 'z', false],
              ],
              more: false,
            },
          ],
        ],
      ],
      [
        ['Builder.Specs.Catalog', { page: 0 }],
        ['Builder.Specs.Catalog', { page: 1 }],
      ],
      {
        value: {
          rows: [{ name: 'guard' }, { name: 'cityguard' }],
          cats: ['town'],
          spells: [
            [1, 'x'],
            [3, 'z', false],
          ],
        },
      },
    ],
    [
      'resets',
      (c) => proto.resets(c, 30),
      [
        [['Builder.Resets', { head: { age: 1 }, rows: [1], more: true }]],
        [['Builder.Resets', { rows: [2], more: false }]],
      ],
      [
        ['Builder.Resets', { zone: 30, page: 0 }],
        ['Builder.Resets', { zone: 30, page: 1 }],
      ],
      { value: { head: { age: 1 }, rows: [1, 2] } },
    ],
    [
      'resets without settings',
      (c) => proto.resets(c, 30),
      [[['Builder.Resets', { rows: [], more: false }]]],
      [['Builder.Resets', { zone: 30, page: 0 }]],
      { error: proto.NO_ZONE_SETTINGS },
    ],
    [
      'resetDo',
      (c) => proto.resetDo(c, 30, { op: 'add', line: 2 }),
      [[result(true, 'Added.')]],
      [['Builder.Resets.Do', { zone: 30, op: 'add', line: 2 }]],
      { value: { ok: true, message: 'Added.' } },
    ],
    [
      'dgCatalog',
      (c) => scripts.dgCatalog(c),
      [
        [['Builder.Trig.Catalog', page(true, 'events', ['a'])]],
        [['Builder.Trig.Catalog', page(false, 'events', ['b'])]],
      ],
      [
        ['Builder.Trig.Catalog', { page: 0 }],
        ['Builder.Trig.Catalog', { page: 1 }],
      ],
      { value: ['a', 'b'] },
    ],
    [
      'dgCommands at its cap',
      (c) => scripts.dgCommands(c),
      [[['Builder.Trig.Commands', page(true, 'commands', [])]]],
      Array.from({ length: 20 }, (_, p) => ['Builder.Trig.Commands', { page: p }] as Sent),
      { error: 'The game script command catalog did not finish loading.' },
    ],
    [
      'dgFields',
      (c) => scripts.dgFields(c),
      [[['Builder.Trig.Fields', page(false, 'fields', ['f'])]]],
      [['Builder.Trig.Fields', { page: 0 }]],
      { value: ['f'] },
    ],
    [
      'dgErrors',
      (c) => scripts.dgErrors(c, 9),
      [[trig(false, 'No log.')]],
      [['Builder.Trig.Errors', { vnum: 9, page: 0 }]],
      { error: 'No log.' },
    ],
    [
      'dgList',
      (c) => scripts.dgList(c),
      [[['Builder.Trig.List', page(false, 'rows', [{ vnum: 5 }, { vnum: 2 }])]]],
      [['Builder.Trig.List', { page: 0 }]],
      { value: [{ vnum: 2 }, { vnum: 5 }] },
    ],
    [
      'dgAttachments',
      (c) => scripts.dgAttachments(c, 4),
      [
        [
          [
            'Builder.Trig.Attachments',
            page(false, 'rows', [
              { order: 1, target: 9 },
              { order: 1, target: 3 },
              { order: 0, target: 7 },
            ]),
          ],
        ],
      ],
      [['Builder.Trig.Attachments', { vnum: 4, page: 0 }]],
      {
        value: [
          { order: 0, target: 7 },
          { order: 1, target: 3 },
          { order: 1, target: 9 },
        ],
      },
    ],
    [
      'dgGet',
      (c) => scripts.dgGet(c, 4),
      [
        [
          ['Builder.Trig.Data', { name: 't' }],
          ['Builder.Trig.Source', { part: 'say ' }],
          ['Builder.Trig.Source', { part: 'hi' }],
          ['Builder.Trig.Done', {}],
        ],
      ],
      [['Builder.Trig.Get', { vnum: 4 }]],
      { value: expect.objectContaining({ name: 't', source: 'say hi' }) },
    ],
    [
      'dgHistory',
      (c) => scripts.dgHistory(c, 4),
      [[['Builder.Trig.History', { rows: [1] }]]],
      [['Builder.Trig.History', { vnum: 4 }]],
      { value: [1] },
    ],
    [
      'dgHistoryGet',
      (c) => scripts.dgHistoryGet(c, 4, 2),
      [
        [
          ['Builder.Trig.History.Data', { revision: 2 }],
          ['Builder.Trig.History.Source', { part: 'x' }],
          ['Builder.Trig.History.Done', {}],
        ],
      ],
      [['Builder.Trig.History.Get', { vnum: 4, revision: 2 }]],
      { value: expect.objectContaining({ revision: 2, source: 'x' }) },
    ],
    [
      'dgOn',
      (c) => scripts.dgOn(c, 0, 3000),
      [
        [
          [
            'Builder.Trig.On',
            {
              rows: [
                { order: 1, vnum: 1 },
                { order: 0, vnum: 9 },
              ],
            },
          ],
        ],
      ],
      [['Builder.Trig.On', { host: 0, target: 3000 }]],
      {
        value: [
          { order: 0, vnum: 9 },
          { order: 1, vnum: 1 },
        ],
      },
    ],
    [
      'dgValidate',
      (c) => scripts.dgValidate(c, 4),
      [[['Builder.Trig.Diagnostics', { issues: [] }]]],
      [['Builder.Trig.Validate', { vnum: 4 }]],
      { value: expect.objectContaining({ issues: [] }) },
    ],
    ...(
      [
        ['dgAbort', (c: BuilderClient) => scripts.dgAbort(c), ['Builder.Trig.Abort', {}]],
        ['dgEnable', (c: BuilderClient) => scripts.dgEnable(c, 4), ['Builder.Trig.Enable', { vnum: 4 }]],
        ['dgDisable', (c: BuilderClient) => scripts.dgDisable(c, 4), ['Builder.Trig.Disable', { vnum: 4 }]],
        [
          'dgHistoryRestore',
          (c: BuilderClient) => scripts.dgHistoryRestore(c, 4, 2),
          ['Builder.Trig.History.Restore', { vnum: 4, revision: 2 }],
        ],
        [
          'dgAttach',
          (c: BuilderClient) => scripts.dgAttach(c, 4, 0, 3000),
          ['Builder.Trig.Attach', { vnum: 4, host: 0, target: 3000, order: 0 }],
        ],
        [
          'dgDetach',
          (c: BuilderClient) => scripts.dgDetach(c, 4, 0, 3000),
          ['Builder.Trig.Detach', { vnum: 4, host: 0, target: 3000 }],
        ],
      ] as const
    ).map(
      ([name, call, sent]) =>
        [`${name} refused`, call, [[trig(false, 'Not yours.')]], [sent as Sent], { error: 'Not yours.' }] as [
          string,
          (c: BuilderClient) => Promise<unknown>,
          Answer[][],
          Sent[],
          unknown,
        ],
    ),
    [
      'dgSave with a source of 301 code points',
      (c) =>
        scripts.dgSave(c, {
          vnum: 4,
          name: 'n',
          host: 0,
          events: 1,
          numeric: 100,
          argument: '',
          source: `${'é'.repeat(300)}😀`,
        }),
      [[trig(true)]],
      [
        ['Builder.Trig.Field', { vnum: 4, field: 'name', value: 'n' }],
        ['Builder.Trig.Field', { vnum: 4, field: 'host', value: '0' }],
        ['Builder.Trig.Field', { vnum: 4, field: 'events', value: '1' }],
        ['Builder.Trig.Field', { vnum: 4, field: 'numeric', value: '100' }],
        ['Builder.Trig.Field', { vnum: 4, field: 'argument', value: '' }],
        ['Builder.Trig.Source.Clear', { vnum: 4 }],
        ['Builder.Trig.Source.Append', { vnum: 4, part: 'é'.repeat(300) }],
        ['Builder.Trig.Source.Append', { vnum: 4, part: '😀' }],
        ['Builder.Trig.Save', { vnum: 4 }],
      ],
      { value: { ok: true, message: '' } },
    ],
    [
      'helpIndex by cursor',
      (c) => help.helpIndex(c),
      [
        [['Builder.Help.List', { entries: [{ name: 'b' }], more: true, next: 5 }]],
        [['Builder.Help.List', { names: ['a'], more: false }]],
      ],
      [
        ['Builder.Help.List', { page: 0, details: true }],
        ['Builder.Help.List', { page: 5, details: true }],
      ],
      { value: [{ name: 'a' }, { name: 'b' }] },
    ],
    [
      'helpIndex that stalls',
      (c) => help.helpIndex(c),
      [[['Builder.Help.List', { names: [], more: true, next: 0 }]]],
      [['Builder.Help.List', { page: 0, details: true }]],
      { error: help.HELP_INDEX_STALLED },
    ],
    [
      'helpDefaults',
      (c) => help.helpDefaults(c, 'fly'),
      [[['Builder.Help.Defaults', { defaults: { cost: 3 } }]]],
      [['Builder.Help.Defaults', { name: 'fly' }]],
      { value: { cost: 3 } },
    ],
    [
      'helpGet forced',
      (c) => help.helpGet(c, 'fly', true),
      [
        [
          ['Builder.Help.Data', { tag: 'fly' }],
          ['Builder.Help.Body', { part: 'Up.' }],
          ['Builder.Help.Done', {}],
        ],
      ],
      [['Builder.Help.Get', { name: 'fly', force_new: true }]],
      { value: expect.objectContaining({ tag: 'fly', body: 'Up.' }) },
    ],
    [
      'helpDelete',
      (c) => help.helpDelete(c),
      [[helpOk]],
      [['Builder.Help.Delete', {}]],
      { value: { ok: true, message: '' } },
    ],
    [
      'helpSave',
      (c) =>
        help.helpSave(c, {
          tag: 'fly',
          keywords: 'FLY',
          levels: [5],
          cost: 2,
          body: 'Up.',
          bodyClearRequested: true,
        }),
      [[helpOk]],
      [
        ['Builder.Help.Field', { field: 'tag', value: 'fly' }],
        ['Builder.Help.Field', { field: 'keywords', value: 'FLY' }],
        ...Array.from(
          { length: 10 },
          (_, index) =>
            ['Builder.Help.Field', { field: 'level', value: index === 0 ? '5' : '0', index }] as Sent,
        ),
        ['Builder.Help.Field', { field: 'cost', value: '2' }],
        ['Builder.Help.Field', { field: 'body.clear', value: '' }],
        ['Builder.Help.Field', { field: 'body.replace', value: 'Up.' }],
        ['Builder.Help.Save', {}],
      ],
      { value: { ok: true, message: '' } },
    ],
    [
      'helpSave of 8,192 bytes',
      (c) => help.helpSave(c, { tag: 'a', keywords: 'A', cost: 0, body: 'x'.repeat(8192) }),
      [],
      [],
      { error: help.HELP_TOO_LONG },
    ],
    [
      'assemblyList',
      (c) => loot.assemblyList(c),
      [[['Builder.Assembly.List', { recipes: [1] }]]],
      [['Builder.Assembly.List', {}]],
      { value: [1] },
    ],
    [
      'assemblyGet',
      (c) => loot.assemblyGet(c, 'new'),
      [[result(true), ['Builder.Assembly.Data', { id: 0 }]]],
      [['Builder.Assembly.Get', { id: 'new' }]],
      { value: expect.objectContaining({ id: 0 }) },
    ],
    [
      'assemblySave',
      (c) => loot.assemblySave(c, { id: 3, name: 'bread' }),
      [[['Builder.Assembly.Data', { id: 3 }], ['Builder.Assembly.List', { recipes: [3] }], result(true)]],
      [['Builder.Assembly.Save', { id: 3, name: 'bread' }]],
      { value: { recipe: expect.objectContaining({ id: 3 }), recipes: [3] } },
    ],
    [
      'assemblyDelete refused',
      (c) => loot.assemblyDelete(c, 3),
      [[result(false, 'In use.')]],
      [['Builder.Assembly.Delete', { id: 3 }]],
      { error: 'In use.' },
    ],
    [
      'forgeRules',
      (c) => loot.forgeRules(c),
      [[['Builder.Forge', page(false, 'rows', [['t', 'k', 'f', 0]])]]],
      [['Builder.Forge.Get', { page: 0 }]],
      { value: [['t', 'k', 'f', 0]] },
    ],
    [
      'forgeSet to its default',
      (c) => loot.forgeSet(c, ['t', 'k', 'f', 0, 99], 'default'),
      [[result(true)]],
      [['Builder.Forge.Set', { table: 't', key: 'k', field: 'f', index: 0, reset: 1 }]],
      { value: { ok: true, message: '', row: ['t', 'k', 'f', 0, 99] } },
    ],
    [
      'forgeZones',
      (c) => loot.forgeZones(c),
      [[['Builder.Forge.Zones', { rules: [] }]]],
      [['Builder.Forge.Zones', {}]],
      { value: expect.objectContaining({ rules: [] }) },
    ],
    [
      'forgeZone refused',
      (c) => loot.forgeZone(c, { zone: 30 }),
      [[result(false, 'Unknown theme.')]],
      [['Builder.Forge.Zone', { zone: 30 }]],
      { error: 'Unknown theme.' },
    ],
    [
      'forgeZone refused though the zone list came first',
      (c) => loot.forgeZone(c, { zone: 30, theme: 'ember', chance: 20, cap: 'ultra' }),
      [[['Builder.Forge.Zones', { rules: [] }], result(false, 'Chance too high.')]],
      [['Builder.Forge.Zone', { zone: 30, theme: 'ember', chance: 20, cap: 'ultra' }]],
      { error: 'Chance too high.' },
    ],
    [
      'forgeZone saved',
      (c) => loot.forgeZone(c, { zone: 30, off: 1 }),
      [[result(true), ['Builder.Forge.Zones', { rules: [] }]]],
      [['Builder.Forge.Zone', { zone: 30, off: 1 }]],
      { value: { ok: true, message: '', zones: expect.objectContaining({ rules: [] }) } },
    ],
    [
      'bossBuilder',
      (c) => loot.bossBuilder(c, 'SavePreset', { name: 'p' }),
      [[['Builder.BossBuilder.Data', { presets: [] }]]],
      [['Builder.BossBuilder.SavePreset', { name: 'p' }]],
      { value: expect.objectContaining({ presets: [] }) },
    ],
    [
      'generateBossFight',
      (c) => loot.generateBossFight(c, 4, 9),
      [[['Builder.BossBuilder.GeneratedFight', { mobs: [] }]]],
      [['Builder.BossBuilder.GenerateFight', { partySize: 4, seed: 9 }]],
      { value: expect.objectContaining({ mobs: [] }) },
    ],
  ])('%s', async (_name, call, answers, sent, expected) => {
    const played = await play(call, answers);
    expect(played.sent).toEqual(sent);
    expect(played.outcome).toEqual(expected);
  });
});

/** An engine-interface session whose engine answers each method from `replies`. */
function engineSession(replies: Record<string, unknown>) {
  return new ScriptedSession('s9', 'direct', (method) =>
    method in replies ? Promise.resolve(replies[method]) : Promise.reject(new Error(`No ${method}.`)),
  );
}

const events = (...list: [string, unknown][]) => ({
  events: list.map(([pkg, data]) => ({ package: pkg, data })),
});

describe('the direct requests of the catalogue', () => {
  it.each<[string, (c: BuilderClient) => Promise<unknown>, Record<string, unknown>, Sent, unknown]>([
    [
      'validateBatch',
      (c) => direct.validateBatch(c, [1]),
      { 'Builder.Validate': { validation: { ok: true } } },
      ['Builder.Validate', { operations: [1] }],
      { value: { ok: true } },
    ],
    [
      'validateBatch without a result',
      (c) => direct.validateBatch(c, []),
      { 'Builder.Validate': {} },
      ['Builder.Validate', { operations: [] }],
      { error: direct.NO_BATCH_VALIDATION },
    ],
    [
      'commitBatch',
      (c) => direct.commitBatch(c, [], { 'mob:1': 2 }),
      { 'Builder.Batch': { committed: 'yes', validation: 1 } },
      ['Builder.Batch', { operations: [], expectedRevisions: { 'mob:1': 2 } }],
      { value: { committed: false, validation: 1 } },
    ],
    [
      'history',
      (c) => direct.history(c, 'mob', 1),
      {
        'Builder.History': {
          revision: 3,
          history: [
            {
              before: null,
              after: { name: 'caf\u00c3\u00a9' },
              afterFieldEncodings: { name: 'c-byte-string' },
            },
          ],
        },
      },
      ['Builder.History', { kind: 'mob', vnum: 1 }],
      { value: { revision: 3, history: [{ before: null, after: { name: 'café' } }] } },
    ],
    [
      'history without a revision',
      (c) => direct.history(c, 'mob', 1),
      { 'Builder.History': { history: [] } },
      ['Builder.History', { kind: 'mob', vnum: 1 }],
      { error: direct.NO_REVISION_HISTORY },
    ],
    [
      'revert',
      (c) => direct.revert(c, 'mob', 1, 2, 3),
      { 'Builder.Revert': events(['Builder.Result', { ok: true }], ['Builder.Data', { vnum: 1 }]) },
      ['Builder.Revert', { kind: 'mob', vnum: 1, revision: 2, expectedRevision: 3 }],
      { value: { vnum: 1 } },
    ],
    [
      'revert refused',
      (c) => direct.revert(c, 'mob', 1, 2, 3),
      { 'Builder.Revert': events(['Builder.Result', { ok: false }]) },
      ['Builder.Revert', { kind: 'mob', vnum: 1, revision: 2, expectedRevision: 3 }],
      { error: direct.REVISION_NOT_RESTORED },
    ],
    [
      'zoneMap',
      (c) => direct.zoneMap(c, 30),
      { 'Builder.Zone.Map': events(['Builder.Zone.Map', { place: 'world' }]) },
      ['Builder.Zone.Map', { zone: 30 }],
      { value: { place: 'world' } },
    ],
    [
      'zoneMap unanswered',
      (c) => direct.zoneMap(c, 30),
      { 'Builder.Zone.Map': events() },
      ['Builder.Zone.Map', { zone: 30 }],
      { error: 'The game did not answer.' },
    ],
    [
      'zoneMapSet',
      (c) => direct.zoneMapSet(c, 30, 'place', 'shelf'),
      {
        'Builder.Zone.Map.Set': events(
          ['Builder.Result', { ok: true, message: 'Done.' }],
          ['Builder.Zone.Map', { place: 'shelf' }],
        ),
      },
      ['Builder.Zone.Map.Set', { zone: 30, field: 'place', value: 'shelf' }],
      { value: { ok: true, message: 'Done.', data: { place: 'shelf' } } },
    ],
    [
      'playerGet',
      (c) => direct.playerGet(c, 'Aldric'),
      { 'Builder.Player.Get': events(['Builder.Result', { ok: false, message: 'No such player.' }]) },
      ['Builder.Player.Get', { name: 'Aldric' }],
      { error: 'No such player.' },
    ],
    [
      'playerSet',
      (c) => direct.playerSet(c, 'Aldric', 'level', 7),
      { 'Builder.Player.Set': events(['Builder.Result', { ok: true }]) },
      ['Builder.Player.Set', { name: 'Aldric', field: 'level', value: 7 }],
      { value: { ok: true, message: 'The game did not answer.', data: undefined } },
    ],
    [
      'codexPass',
      (c) => codexPass(c),
      { 'Builder.Codex.Pass': events(['Builder.Codex.Pass', { pass: 'p', seconds: 600 }]) },
      ['Builder.Codex.Pass', {}],
      { value: { pass: 'p', seconds: 600 } },
    ],
    [
      'codexPart with an error',
      (c) => codexPart(c, 'world.json', 0),
      { 'Builder.Codex.File': events(['Builder.Codex.File', { error: 'Gone.' }]) },
      ['Builder.Codex.File', { name: 'world.json', offset: 0 }],
      { error: 'Gone.' },
    ],
  ])('%s', async (_name, call, replies, sent, expected) => {
    const session = engineSession(replies);
    const outcome = await call(new BuilderClient(session)).then(
      (value) => ({ value }),
      (error: Error) => ({ error: error.message }),
    );
    expect(session.requests.map((r) => [r.pkg, r.data])).toEqual([sent]);
    expect(outcome).toEqual(expected);
  });

  it('refuses where the session cannot ask the engine', async () => {
    const telnet = new BuilderClient(new ScriptedSession());
    await expect(direct.validateBatch(telnet, [])).rejects.toThrow(direct.PREVIEW_NEEDS_ENGINE);
    await expect(codexPass(telnet)).rejects.toThrow(LIBRARY_NEEDS_ENGINE);
    const closing = new BuilderClient(engineSession({}));
    closing.dispose();
    await expect(codexPass(closing)).rejects.toThrow('Builder access changed. Reopen this view.');
  });
});

describe('travel and the implementor tools', () => {
  it('travels, or says why not', async () => {
    const session = engineSession({ 'Builder.Travel': events(['Builder.Result', { ok: true }]) });
    expect(await travelTo(session, 'room', 3001, -1)).toBe('Arrived.');
    expect(session.requests[0]).toEqual({ pkg: 'Builder.Travel', data: { kind: 'room', vnum: 3001 } });
    const refused = engineSession({ 'Builder.Travel': events() });
    await expect(travelTo(refused, 'mob', 5, 30)).rejects.toThrow(TRAVEL_UNSUPPORTED);
    expect(refused.requests[0]?.data).toEqual({ kind: 'mob', vnum: 5, zone: 30 });
    refused.update({ status: { level: 30 } });
    await expect(travelTo(refused, 'mob', 5)).rejects.toThrow(TRAVEL_REFUSED);
  });

  it('manages test companions only for a connected implementor', async () => {
    const session = engineSession({
      'Builder.Testbot.Get': events(['Builder.Testbot.State', { mortals: [], bots: [], limit: 2 }]),
      'Builder.Testbot.Action': events(['Builder.Result', { ok: false }]),
    });
    expect(await staff.testbotRequest(session)).toEqual({
      state: { mortals: [], bots: [], limit: 2 },
      message: '',
    });
    await expect(staff.testbotRequest(session, { action: 'spawn' })).rejects.toThrow(staff.TESTBOT_REFUSED);
    session.update({ status: { level: 39 } });
    expect(staff.isConnectedImplementor(session)).toBe(false);
    await expect(staff.testbotRequest(session)).rejects.toThrow(staff.TESTBOT_NEEDS_IMPLEMENTOR);
  });

  it.each([
    [undefined, 'Forge availability has not been reported by this engine.'],
    [{ Forge: { status: 'partial' as const } }, 'Forge is not fully implemented by this engine.'],
    [{ Forge: { status: 'not-ported' as const, detail: 'Not here yet.' } }, 'Not here yet.'],
    [{ Forge: { status: 'implemented' as const } }, undefined],
  ])('says whether a feature is available: %j', (features, text) => {
    expect(staff.featureAvailabilityText(features, 'Forge')).toBe(text);
  });
});

describe('catalogue caches', () => {
  it('keeps the special-procedure catalogue for one character on one connection', async () => {
    const session = new ScriptedSession();
    const answer = async () => {
      await settle();
      session.answer([['Builder.Specs.Catalog', { rows: [{ name: 'guard' }], more: false }]]);
    };
    const first = proto.specCatalog(new BuilderClient(session));
    await answer();
    expect(proto.specCatalog(new BuilderClient(session))).toBe(first);
    session.update({ epoch: 2 });
    const afterReconnect = proto.specCatalog(new BuilderClient(session));
    expect(afterReconnect).not.toBe(first);
    await answer();
    session.update({ status: { name: 'Mirelle', level: 34, builder: true } });
    expect(proto.specCatalog(new BuilderClient(session))).not.toBe(afterReconnect);
    await settle();
    expect(session.sent.filter((m) => m.pkg === 'Builder.Specs.Catalog')).toHaveLength(3);
  });

  it('asks for the values of an item type once per client, and again after a failure', async () => {
    const session = new ScriptedSession();
    const client = new BuilderClient(session);
    const failing = proto.objectValues(client, 'WAND');
    await settle();
    session.answer([['Builder.Result', { ok: false, message: 'Unknown type.' }]]);
    await expect(failing).rejects.toThrow('Unknown type.');
    const retried = proto.objectValues(client, 'WAND');
    expect(retried).not.toBe(failing);
    await settle();
    session.answer([['Builder.ObjectValues', { type: 'WAND', page: 0, fields: [1, 2, 3, 4], more: false }]]);
    await retried;
    expect(proto.objectValues(client, 'WAND')).toBe(retried);
  });
});
