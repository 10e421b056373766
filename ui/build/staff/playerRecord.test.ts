// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession } from '../../testing/builderTesting';
import {
  INVALID_CHARACTER_NAME,
  NO_PLAYER_RECORD,
  checkRename,
  choiceOptions,
  fieldDisplayText,
  fieldPlaceholder,
  fieldTooltip,
  filterFields,
  isDirty,
  loadPlayer,
  playerLayout,
  readPlayerRecord,
  setPlayerField,
  type PlayerField,
} from './playerRecord';

const field = (patch: Partial<PlayerField>): PlayerField => ({
  section: 'Abilities',
  field: 'str',
  label: 'Strength',
  kind: 'number',
  value: 18,
  options: [],
  ...patch,
});

describe('showing and editing a field', () => {
  it.each<[string, Partial<PlayerField>, string]>([
    ['a condition of -1 as off', { kind: 'condition', value: -1 }, 'off'],
    ['a condition of 6 as its number', { kind: 'condition', value: 6 }, '6'],
    ['a number of -1 as its number', { value: -1 }, '-1'],
    ['an unavailable value as empty', { value: null }, ''],
    ['a toggle as its value', { kind: 'toggle', value: true }, 'true'],
  ])('shows %s', (_, patch, text) => {
    expect(fieldDisplayText(field(patch))).toBe(text);
  });

  it.each<[string, Partial<PlayerField>, string | undefined, boolean]>([
    ['no edit', {}, undefined, false],
    ['the shown value', {}, '18', false],
    ['another number', {}, '17', true],
    ['a blank number', {}, '  ', false],
    ['a blank text', { kind: 'text', value: 'Hi' }, '', true],
    ['off for an off condition', { kind: 'condition', value: -1 }, 'off', false],
  ])('%s', (_, patch, edit, dirty) => {
    expect(isDirty(field(patch), edit)).toBe(dirty);
  });

  it('offers choices without unused slots', () => {
    expect(choiceOptions(field({ kind: 'choice', options: ['human', 'unused', 'elf', 'unused'] }))).toEqual([
      'human',
      'elf',
    ]);
  });

  it.each<[Partial<PlayerField>, string, string]>([
    [{ field: 'shards', value: null }, 'no account', 'set Pell shards'],
    [{ value: null, min: 3, max: 25 }, 'unavailable', 'set Pell str (3 to 25)'],
    [{ min: 3 }, 'unavailable', 'set Pell str'],
  ])('%o has placeholder %s and tooltip %s', (patch, placeholder, tooltip) => {
    expect(fieldPlaceholder(field(patch))).toBe(placeholder);
    expect(fieldTooltip('Pell', field(patch))).toBe(tooltip);
  });

  it('finds a stat by label or field in any case', () => {
    const fields = [
      field({}),
      field({ field: 'hitroll', label: 'Hit bonus' }),
      field({ field: 'gold', label: 'Gold' }),
    ];
    expect(filterFields(fields, 'HIT').map((f) => f.field)).toEqual(['hitroll']);
    expect(filterFields(fields, 'str').map((f) => f.field)).toEqual(['str']);
    expect(filterFields(fields, '')).toHaveLength(3);
  });
});

describe('the rename check', () => {
  it.each<[string, string, ReturnType<typeof checkRename>]>([
    ['a new name', ' Pelle ', { kind: 'rename', name: 'Pelle', question: 'Change Pell to Pelle?' }],
    ['the same name', 'Pell', { kind: 'same' }],
    ['the same name in other case', 'pell', { kind: 'same' }],
    ['a blank name', '  ', { kind: 'invalid', error: INVALID_CHARACTER_NAME }],
    ['a 17-letter name', 'Abcdefghijklmnopq', { kind: 'invalid', error: INVALID_CHARACTER_NAME }],
    ['two words', 'Pell Two', { kind: 'invalid', error: INVALID_CHARACTER_NAME }],
  ])('%s', (_, typed, expected) => {
    expect(checkRename('Pell', typed)).toEqual(expected);
  });
});

describe('the two-column layout', () => {
  const run = (section: string, rows: number) =>
    Array.from({ length: rows }, (_, i) => field({ section, field: `${section}${i}` }));
  const sections = (groups: readonly { section: string }[]) => groups.map((g) => g.section);

  it.each<[string, PlayerField[], string[], string[], string[]]>([
    [
      'fills the first column up to half the total plus one',
      [...run('A', 1), ...run('B', 2), ...run('C', 3)],
      ['A', 'B'],
      ['C'],
      [],
    ],
    [
      'stops the first column before it passes that',
      [...run('A', 3), ...run('B', 3), ...run('C', 2)],
      ['A'],
      ['B', 'C'],
      [],
    ],
    ['gives the first column at least one group', [...run('A', 9), ...run('B', 1)], ['A'], ['B'], []],
    [
      'puts flags at full width wherever they stand',
      [...run('A', 2), ...run('Flags', 5), ...run('B', 2)],
      ['A'],
      ['B'],
      ['Flags'],
    ],
    [
      'keeps runs of a section apart',
      [...run('A', 1), ...run('B', 1), ...run('A', 1)],
      ['A', 'B'],
      ['A'],
      [],
    ],
    ['lays out nothing for no fields', [], [], [], []],
  ])('%s', (_, fields, first, second, full) => {
    const layout = playerLayout(fields);
    expect(sections(layout.columns[0])).toEqual(first);
    expect(sections(layout.columns[1])).toEqual(second);
    expect(sections(layout.fullWidth)).toEqual(full);
  });
});

const record = {
  name: 'Pell',
  fields: [{ section: 'Abilities', field: 'str', label: 'Strength', kind: 'number', value: 18 }],
};

function engine(answer: unknown) {
  const session = new ScriptedSession('s1', 'direct', () => Promise.resolve(answer));
  return { session, client: new BuilderClient(session) };
}

const reply = (...events: [string, unknown][]) => ({
  events: events.map(([pkg, data]) => ({ package: pkg, data })),
});

describe('reading and setting a player', () => {
  it('reads the record by name', async () => {
    const { session, client } = engine(reply(['Builder.Player', record]));
    await expect(loadPlayer(client, 'Pell')).resolves.toEqual({ name: 'Pell', fields: [field({})] });
    expect(session.requests).toEqual([{ pkg: 'Builder.Player.Get', data: { name: 'Pell' } }]);
  });

  it.each([
    [
      'the game’s refusal',
      reply(['Builder.Result', { ok: false, message: 'No such player.' }]),
      'No such player.',
    ],
    ['a record without fields', reply(['Builder.Player', { name: 'Pell' }]), NO_PLAYER_RECORD],
  ])('fails with %s', async (_, answer, message) => {
    await expect(loadPlayer(engine(answer).client, 'Pell')).rejects.toThrow(message);
  });

  it.each<[string, PlayerField, unknown, { message: string; keepEdit: boolean; record: boolean }]>([
    [
      'a set field with its new record',
      field({}),
      reply(['Builder.Result', { ok: true, message: 'Set.' }], ['Builder.Player', record]),
      { message: 'Strength: Set.', keepEdit: false, record: true },
    ],
    [
      'a refused field, dropping its edit',
      field({}),
      reply(['Builder.Result', { ok: false, message: 'Too high.' }]),
      { message: 'Strength: Too high.', keepEdit: false, record: false },
    ],
    [
      'a refused rename, keeping its edit',
      field({ field: 'name', label: 'Name', kind: 'text', value: 'Pell' }),
      reply(['Builder.Result', { ok: false, message: 'Name taken.' }]),
      { message: 'Name: Name taken.', keepEdit: true, record: false },
    ],
    [
      'an unanswered change',
      field({}),
      reply(),
      { message: 'Strength: The game did not answer.', keepEdit: false, record: false },
    ],
  ])('reports %s', async (_, target, answer, expected) => {
    const { session, client } = engine(answer);
    const change = await setPlayerField(client, 'Pell', target, '19');
    expect({
      message: change.message,
      keepEdit: change.keepEdit,
      record: change.record !== undefined,
    }).toEqual(expected);
    expect(session.requests).toEqual([
      { pkg: 'Builder.Player.Set', data: { name: 'Pell', field: target.field, value: '19' } },
    ]);
  });

  it('reads a record with bad entries, keeping what it can', () => {
    expect(
      readPlayerRecord({
        name: 'Pell',
        fields: [{ field: 'gold', value: { x: 1 }, min: 'a' }, { label: 'No field' }],
      }).fields,
    ).toEqual([{ section: '', field: 'gold', label: 'gold', kind: '', value: null, options: [] }]);
  });
});
