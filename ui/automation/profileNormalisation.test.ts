// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  normalizeAlias,
  normalizeAutopilotRule,
  normalizeKeyBinding,
  normalizeProfile,
  normalizeTrigger,
  normalizeTriggerAction,
} from './profileNormalisation';

const drawnId = expect.stringMatching(/^p[0-9a-z]+$/);
const never = { left: '', comparison: '', right: '' };

describe('a stored trigger', () => {
  const base = { id: 't1', name: 'Hit', enabled: true, scope: 'all', when: { kind: 'tell' }, actions: [] };

  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['keeps a sound record', {}, base],
    ['draws an id when it has none', { id: undefined }, { id: drawnId }],
    ['draws an id for an empty one', { id: '' }, { id: drawnId }],
    ['draws an id for a number', { id: 7 }, { id: drawnId }],
    ['gives an empty name for a missing one', { name: null }, { name: '' }],
    ['is off unless switched on exactly', { enabled: 'yes' }, { enabled: false }],
    ['is a stock trigger only when marked true', { stock: 'true' }, {}],
    ['keeps the stock mark', { stock: true }, { stock: true }],
    ['keeps a text group', { group: ' Combat ' }, { group: ' Combat ' }],
    ['drops a group that is no text', { group: 3 }, {}],
    ['reads a missing scope as all', { scope: undefined }, { scope: 'all' }],
    ['keeps a character scope', { scope: 'name:Aelis' }, { scope: 'name:Aelis' }],
    ['keeps a stop-at-battle-end mark', { stopWhenBattleEnds: true }, { stopWhenBattleEnds: true }],
    ['drops a stop-at-battle-end mark that is no flag', { stopWhenBattleEnds: 1 }, {}],
    [
      'keeps a text pattern',
      { when: { kind: 'text', match: 'regex', pattern: '^You' } },
      { when: { kind: 'text', match: 'regex', pattern: '^You' } },
    ],
    [
      'reads an unknown match as contains',
      { when: { kind: 'text', match: 'fuzzy', pattern: 'x' } },
      { when: { kind: 'text', match: 'contains', pattern: 'x' } },
    ],
    [
      'gives a pattern that is no text as empty (it never matches)',
      { when: { kind: 'text', match: 'exact', pattern: ['x'] } },
      { when: { kind: 'text', match: 'exact', pattern: '' } },
    ],
    [
      'keeps a buff',
      { when: { kind: 'buff-fades', buff: '*watched*' } },
      { when: { kind: 'buff-fades', buff: '*watched*' } },
    ],
    [
      'gives a buff that is no text as empty (it names no buff)',
      { when: { kind: 'buff-fades' } },
      { when: { kind: 'buff-fades', buff: '' } },
    ],
    [
      'limits a health percentage to 1 … 99',
      { when: { kind: 'health-below', percent: 150 } },
      { when: { kind: 'health-below', percent: 99 } },
    ],
    [
      'raises a health percentage of 0 to 1',
      { when: { kind: 'health-below', percent: 0 } },
      { when: { kind: 'health-below', percent: 1 } },
    ],
    [
      'turns a health trigger without a percentage into one that never fires',
      { when: { kind: 'health-below', percent: '30' } },
      { when: { kind: 'text', match: 'contains', pattern: '' } },
    ],
    [
      'turns an unknown kind into one that never fires',
      { when: { kind: 'gmcp' } },
      { when: { kind: 'text', match: 'contains', pattern: '' } },
    ],
    [
      'turns a missing condition into one that never fires',
      { when: 'tell' },
      { when: { kind: 'text', match: 'contains', pattern: '' } },
    ],
    [
      'keeps sound conditions',
      { conditions: [{ left: '${hp}', comparison: 'below', right: '100' }] },
      { conditions: [{ left: '${hp}', comparison: 'below', right: '100' }] },
    ],
    [
      'keeps an unknown comparison, which never holds',
      { conditions: [{ left: 'a', comparison: 'near', right: 'b' }] },
      { conditions: [{ left: 'a', comparison: 'near', right: 'b' }] },
    ],
    [
      'blanks the sides of a condition that are no text, so it never holds',
      { conditions: [{ left: 5, comparison: 'is', right: null }, 'x', null] },
      { conditions: [{ left: '', comparison: 'is', right: '' }, never, never] },
    ],
    [
      'turns conditions that are no list into one that never holds',
      { conditions: {} },
      { conditions: [never] },
    ],
    [
      'drops steps that are no object or of an unknown type',
      { actions: [null, 'send', { type: 'explode' }, { type: 'gsay', text: 'hi' }] },
      { actions: [{ type: 'gsay', text: 'hi' }] },
    ],
    ['reads actions that are no list as none', { actions: 'send kill' }, { actions: [] }],
  ])('%s', (_case, change, expected) => {
    expect(normalizeTrigger({ ...base, ...change })).toEqual({ ...base, ...expected });
  });
});

describe('a stored trigger step', () => {
  it.each<[Record<string, unknown>, Record<string, unknown> | undefined]>([
    [
      { type: 'send', command: 'kill %1', as: 'class:Cleric' },
      { type: 'send', command: 'kill %1', as: 'class:Cleric' },
    ],
    [
      { type: 'send', command: 3 },
      { type: 'send', command: '', as: 'self' },
    ],
    [{ type: 'gsay' }, { type: 'gsay', text: '' }],
    [
      { type: 'set-variable', name: 'target', value: '%1', as: 'self', extra: 1 },
      { type: 'set-variable', name: 'target', value: '%1', as: 'self' },
    ],
    [
      { type: 'set-variable', value: 9 },
      { type: 'set-variable', name: '', value: '', as: 'self' },
    ],
    [
      { type: 'sound', sound: 'forge' },
      { type: 'sound', sound: 'forge' },
    ],
    [
      { type: 'sound', sound: 'siren' },
      { type: 'sound', sound: 'ding' },
    ],
    [
      { type: 'banner', text: ['x'] },
      { type: 'banner', text: '' },
    ],
    [
      { type: 'highlight', color: 'red' },
      { type: 'highlight', color: 'red' },
    ],
    [{ type: 'highlight' }, { type: 'highlight', color: 'rgba(230,190,40,.30)' }],
    [
      { type: 'highlight', color: 'hsl(40 80% 50% / .3)' },
      { type: 'highlight', color: 'hsl(40 80% 50% / .3)' },
    ],
    [
      { type: 'highlight', color: '#ff000055' },
      { type: 'highlight', color: '#ff000055' },
    ],
    [
      { type: 'highlight', color: 'red; background-image: url(http://x)' },
      { type: 'highlight', color: 'rgba(230,190,40,.30)' },
    ],
    [
      { type: 'highlight', color: 'red"><script>' },
      { type: 'highlight', color: 'rgba(230,190,40,.30)' },
    ],
    [
      { type: 'highlight', color: 'x'.repeat(65) },
      { type: 'highlight', color: 'rgba(230,190,40,.30)' },
    ],
    [
      { type: 'wait', ms: 1500 },
      { type: 'wait', ms: 1500 },
    ],
    [
      { type: 'wait', ms: 90_000 },
      { type: 'wait', ms: 60_000 },
    ],
    [
      { type: 'wait', ms: -5 },
      { type: 'wait', ms: 0 },
    ],
    [
      { type: 'wait', ms: '500' },
      { type: 'wait', ms: 300 },
    ],
    [
      { type: 'script', name: 'heal', args: '%1' },
      { type: 'script', name: 'heal', args: '%1' },
    ],
    [
      { type: 'script', args: 4 },
      { type: 'script', name: '' },
    ],
    [
      { type: 'lua', code: null },
      { type: 'lua', code: '' },
    ],
    [{ type: 'Send', command: 'x' }, undefined],
    [{ command: 'x' }, undefined],
  ])('%j', (stored, expected) => {
    expect(normalizeTriggerAction(stored)).toEqual(expected);
  });
});

describe('a stored alias and key binding', () => {
  it.each<[Record<string, unknown>, Record<string, unknown>]>([
    [
      { id: 'a1', word: 'k', expansion: 'kill %1;kick', otherwise: 'flee', group: 'g' },
      { id: 'a1', word: 'k', expansion: 'kill %1;kick', otherwise: 'flee', group: 'g' },
    ],
    [{ id: 'a1' }, { id: 'a1', word: '', expansion: '' }],
    [
      { id: 'a1', word: 5, expansion: null, otherwise: 3, conditions: 'x' },
      { id: 'a1', word: '', expansion: '', conditions: [never] },
    ],
    [
      { word: 'k', expansion: 'kick', conditions: [{ left: 'a', comparison: 'is', right: 'a' }, 7] },
      {
        id: drawnId,
        word: 'k',
        expansion: 'kick',
        conditions: [{ left: 'a', comparison: 'is', right: 'a' }, never],
      },
    ],
  ])('alias %j', (stored, expected) => {
    expect(normalizeAlias(stored)).toEqual(expected);
  });

  it.each<[Record<string, unknown>, Record<string, unknown>]>([
    [
      { id: 'k1', combo: 'Ctrl+K', command: 'kick', actor: 'master' },
      { id: 'k1', combo: 'Ctrl+K', command: 'kick', actor: 'master' },
    ],
    [
      { id: 'k1', combo: 'F5' },
      { id: 'k1', combo: 'F5', command: '', actor: 'focused' },
    ],
    [
      { combo: 112, command: ['x'], actor: false },
      { id: drawnId, combo: '', command: '', actor: 'focused' },
    ],
  ])('key binding %j', (stored, expected) => {
    expect(normalizeKeyBinding(stored)).toEqual(expected);
  });
});

describe('a stored autopilot rule', () => {
  const base = { id: 'r1', enabled: true, command: 'kick', every: 2.7, when: [] };
  const broken = { kind: '', value: '' };

  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['keeps a sound rule', {}, base],
    ['is off unless switched on exactly', { enabled: 1 }, { enabled: false }],
    ['gives a pause that is no number the default', { every: '5' }, { every: 2.7 }],
    ['keeps a short pause (the rule then does not run)', { every: 0.2 }, { every: 0.2 }],
    ['reads missing conditions as none', { when: undefined }, { when: [] }],
    [
      'keeps conditions with text and number values, unknown kinds included',
      {
        when: [
          { kind: 'level-atleast', value: 12 },
          { kind: 'ready', value: 'kidodge' },
          { kind: 'moon-phase', value: 3 },
        ],
      },
      {
        when: [
          { kind: 'level-atleast', value: 12 },
          { kind: 'ready', value: 'kidodge' },
          { kind: 'moon-phase', value: 3 },
        ],
      },
    ],
    [
      'turns a condition without kind or usable value into one that never holds',
      { when: [{ kind: 'level-atleast' }, { value: 3 }, { kind: 'mana-above', value: [50] }, null] },
      { when: [broken, broken, broken, broken] },
    ],
    ['turns conditions that are no list into one that never holds', { when: 'always' }, { when: [broken] }],
    ['keeps a group', { group: 'aoe' }, { group: 'aoe' }],
  ])('%s', (_case, change, expected) => {
    expect(normalizeAutopilotRule({ ...base, ...change })).toEqual({ ...base, ...expected });
  });
});

describe('a stored profile', () => {
  it.each([undefined, null, 'Monk', 12, ['x']])('of the wrong shape (%j) is an empty profile', (stored) => {
    expect(normalizeProfile(stored)).toEqual({
      id: drawnId,
      name: 'Profile',
      classes: [],
      triggers: [],
      aliases: [],
      requests: [],
      autopilot: [],
      pauseBelow: 25,
    });
  });

  it('keeps the text classes and the object entries of each list', () => {
    const profile = normalizeProfile({
      id: 'p1',
      name: 'Mine',
      classes: ['Cleric', '', 4, '  ', 'Paladin'],
      triggers: [null, { id: 't', name: 'x', enabled: true, when: { kind: 'tell' }, actions: [] }],
      aliases: ['k', { id: 'a', word: 'k', expansion: 'kick' }],
      requests: [{ id: 'rq-heal', name: 'heal', command: "cast 'heal' $who" }, { name: 4 }, 'heal'],
      autopilot: { id: 'r' },
      pauseBelow: '10',
    });
    expect(profile).toEqual({
      id: 'p1',
      name: 'Mine',
      classes: ['Cleric', 'Paladin'],
      triggers: [{ id: 't', name: 'x', enabled: true, scope: 'all', when: { kind: 'tell' }, actions: [] }],
      aliases: [{ id: 'a', word: 'k', expansion: 'kick' }],
      requests: [
        { id: 'rq-heal', name: 'heal', command: "cast 'heal' $who" },
        { id: drawnId, name: '', command: '' },
      ],
      autopilot: [],
      pauseBelow: 25,
    });
  });

  it('keeps only variables with a proper name and a text value', () => {
    const variables = normalizeProfile({
      variables: [
        { name: 'target', value: 'orc' },
        { name: 'a' + 'b'.repeat(39), value: '' },
        { name: 'a' + 'b'.repeat(40), value: 'too long a name' },
        { name: '1st', value: 'x' },
        { name: 'my-var', value: 'x' },
        { name: 'count', value: 3 },
        'target',
      ],
    }).variables;
    expect(variables).toEqual([
      { name: 'target', value: 'orc' },
      { name: 'a' + 'b'.repeat(39), value: '' },
    ]);
  });

  it('keeps only scripts with an id, a proper name and code of at most 64,000 characters', () => {
    const scripts = normalizeProfile({
      scripts: [
        { id: 's1', name: 'heal-all', code: 'send("heal")' },
        { id: 's2', name: 'big', code: 'x'.repeat(64_000) },
        { id: 's3', name: 'huge', code: 'x'.repeat(64_001) },
        { name: 'noid', code: '' },
        { id: 's5', name: '_x', code: '' },
        { id: 's6', name: 'ok', code: 7 },
      ],
    }).scripts;
    expect(scripts?.map((script) => script.id)).toEqual(['s1', 's2']);
  });

  it('keeps absent optional lists absent', () => {
    const profile = normalizeProfile({ id: 'p', name: 'P', variables: 'x', scripts: null });
    expect(profile).not.toHaveProperty('variables');
    expect(profile).not.toHaveProperty('scripts');
    expect(profile).not.toHaveProperty('pausedGroups');
    expect(profile).not.toHaveProperty('magePreference');
  });

  it.each<[unknown, unknown]>([
    [
      { triggers: [' Buffs ', 'Buffs', '', 3, 'Combat'], aliases: ['x', 'x '] },
      { triggers: ['Buffs', 'Combat'], aliases: ['x'] },
    ],
    [{ triggers: 'Buffs' }, { triggers: [], aliases: [] }],
    [true, { triggers: [], aliases: [] }],
  ])('reads paused groups %j as %j', (stored, expected) => {
    expect(normalizeProfile({ pausedGroups: stored }).pausedGroups).toEqual(expected);
  });

  it.each<[unknown, string | undefined]>([
    ['fire', 'fire'],
    ['auto', 'auto'],
    ['Fire', undefined],
    ['water', undefined],
    [2, undefined],
  ])('keeps the Mage preference %j as %j', (stored, expected) => {
    expect(normalizeProfile({ magePreference: stored }).magePreference).toBe(expected);
  });

  it('gives the same profile when normalised twice', () => {
    const stored = {
      id: 'p1',
      name: 'Mine',
      classes: ['Cleric'],
      triggers: [
        {
          id: 't',
          name: '',
          enabled: true,
          group: 'g',
          scope: 'master',
          when: { kind: 'text', match: 'wildcard', pattern: '* tells you *' },
          conditions: [{ left: '%1', comparison: 'is', right: 'Bob' }],
          stopWhenBattleEnds: true,
          actions: [
            { type: 'send', command: 'tell %1 hi', as: 'self' },
            { type: 'wait', ms: 500 },
          ],
        },
      ],
      aliases: [{ id: 'a', word: 'k', expansion: 'kick', otherwise: 'flee', conditions: [] }],
      requests: [],
      autopilot: [
        { id: 'r', enabled: false, command: 'kick', every: 3, when: [{ kind: 'ready', value: 'x' }] },
      ],
      variables: [{ name: 'v', value: '1' }],
      scripts: [{ id: 's', name: 'n', code: '' }],
      pausedGroups: { triggers: ['g'], aliases: [] },
      magePreference: 'ice',
      pauseBelow: 40,
    };
    const once = normalizeProfile(stored);
    expect(once).toEqual(stored);
    expect(normalizeProfile(JSON.parse(JSON.stringify(once)))).toEqual(once);
  });
});
