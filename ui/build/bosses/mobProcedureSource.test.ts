// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { bossSpecs, proc } from '../../testing/bossTesting';
import { bossMob } from '../../testing/lootTesting';
import {
  loadMobChoices,
  mobChoiceLabel,
  mobChoices,
  mobMatches,
  mobProcedureLabels,
  previewVnum,
  readMobProcedures,
} from './mobProcedureSource';

/** Runs `call`, answering each message it sends with the next list of packages. */
async function play<T>(
  call: (client: BuilderClient) => Promise<T>,
  answers: [string, Record<string, unknown>][][],
) {
  const session = new ScriptedSession();
  const settled = call(new BuilderClient(session)).then(
    (value) => ({ value }),
    (error: Error) => ({ error: error.message }),
  );
  for (const packages of answers) {
    await settle();
    session.answer(packages);
  }
  const outcome = await settled;
  return { sent: session.sent.map(({ pkg, data }) => [pkg, data.kind, data.vnum ?? data.zone]), outcome };
}

const mobs = mobChoices([
  [3001, 'the Stone Warden'],
  [3002, 'a stone imp'],
  [12, 'the Warden’s hound'],
  ['3003', 'a string number'],
  [3004],
  [3005.5, 'a fraction'],
]);
const many = mobChoices(Array.from({ length: 30 }, (_, i) => [100 + i, `goblin ${i}`]));

describe('loading procedures from another mob', () => {
  it('keeps only mobs with a whole number and a name', () => {
    expect(mobs.map(mobChoiceLabel)).toEqual([
      '#3001 · the Stone Warden',
      '#3002 · a stone imp',
      '#12 · the Warden’s hound',
    ]);
  });

  it.each<[string, string, number[]]>([
    ['a name in any letter case', 'WARDEN', [3001, 12]],
    ['a number with a leading #', '#300', [3001, 3002]],
    ['a number and a name together', '3002 a st', [3002]],
    ['blanks only', '   ', []],
    ['nothing that matches', 'dragon', []],
  ])('finds %s', (_, query, vnums) => {
    expect(mobMatches(mobs, query).map((mob) => mob.vnum)).toEqual(vnums);
  });

  it('shows the first twenty matches', () => {
    expect(mobMatches(many, 'goblin').map((mob) => mob.vnum)).toEqual(
      Array.from({ length: 20 }, (_, i) => 100 + i),
    );
  });

  it.each<[string, number | undefined]>([
    ['3001', 3001],
    ['#42', 42],
    [' 7 ', 7],
    ['30a', undefined],
    ['-3', undefined],
    ['', undefined],
    ['99999999999999999999', undefined],
  ])('offers a preview for %j: %s', (query, vnum) => {
    expect(previewVnum(query)).toBe(vnum);
  });

  it('lists a mob’s procedures without its Forge controls', () => {
    expect(mobProcedureLabels(bossSpecs.list)).toEqual([
      'Guard',
      'Throw',
      'Load item on death',
      'Regen',
      'Greet',
    ]);
  });
});

describe('reading another mob', () => {
  it('lists every mob of the game', async () => {
    const played = await play(loadMobChoices, [
      [['Builder.List', { rows: [[3001, 'the Stone Warden', 0], ['bad']], more: false }]],
    ]);
    expect(played).toEqual({
      sent: [['Builder.List', 'mob', -1]],
      outcome: { value: [{ vnum: 3001, name: 'the Stone Warden' }] },
    });
  });

  it.each<[string, Record<string, unknown>, unknown]>([
    [
      'a mob with procedures, its Forge controls left out',
      { ...bossMob({ specs: bossSpecs }) },
      {
        value: {
          vnum: 3001,
          line: '#3001 · the Stone Warden',
          labels: ['Guard', 'Throw', 'Load item on death', 'Regen', 'Greet'],
          entries: bossSpecs.list.slice(1, 6),
        },
      },
    ],
    [
      'a mob with only Forge controls',
      { ...bossMob({ specs: { list: [proc('forge_drop')] } }) },
      {
        value: { vnum: 3001, line: '#3001 · the Stone Warden', labels: ['No named procedures'], entries: [] },
      },
    ],
    [
      'a record the client cannot read',
      { ...bossMob(), hitdice: 'many' },
      { error: 'Could not read the hitdice field the game sent for mob #3001.' },
    ],
  ])('previews %s', async (_, record, outcome) => {
    const played = await play((c) => readMobProcedures(c, 3001), [[['Builder.Data', record]]]);
    expect(played).toEqual({ sent: [['Builder.Preview', 'mob', 3001]], outcome });
  });
});
