// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { Profile, Trigger } from '../profileRecords';
import { newProfile } from '../profileTransfer';
import {
  captureWord,
  clampedNumber,
  deleteProfileText,
  itemShown,
  moveItem,
  nextCapture,
  pastedRoute,
  patternWords,
  scriptNameProblem,
  scriptTexts,
  storedVariables,
  triggerSummary,
  variableProblems,
  waitText,
} from './profileEditing';

describe('trigger summaries', () => {
  it.each([
    [{ kind: 'text', match: 'contains', pattern: 'You are hungry' }, 'a line contains "You are hungry"'],
    [{ kind: 'text', match: 'wildcard', pattern: '* bows' }, 'a line matches "* bows"'],
    [{ kind: 'text', match: 'regex', pattern: '^x$' }, 'a line matches regular expression "^x$"'],
    [{ kind: 'text', match: 'starts', pattern: 'You' }, 'a line starts with "You"'],
    [{ kind: 'buff-fades', buff: '*watched*' }, 'a buff on my checklist fades'],
    [{ kind: 'buff-fades', buff: '*any*' }, 'any buff fades'],
    [{ kind: 'buff-fades', buff: 'bless' }, 'bless fades'],
    [{ kind: 'health-below', percent: 40 }, 'health drops below 40%'],
    [{ kind: 'tell' }, 'someone sends a tell'],
  ] as const)('%j reads "%s"', (when, text) => {
    expect(triggerSummary(when)).toBe(text);
  });
});

describe('capture words', () => {
  it('offers the smallest unused capture and none once all nine are used', () => {
    expect(nextCapture('You are hungry')).toBe(1);
    expect(nextCapture('You are %1 hungry')).toBe(2);
    expect(nextCapture('%2 and %1')).toBe(3);
    expect(nextCapture('%1 %2 %3 %4 %5 %6 %7 %8 %9')).toBeUndefined();
  });

  it('replaces a word’s core, keeping its punctuation and every blank', () => {
    const pattern = "Aldric  tells you, 'strike goblin'";
    const words = patternWords(pattern);
    expect(words.map((word) => [word.core, word.choosable])).toEqual([
      ['Aldric', true],
      ['tells', true],
      ['you', true],
      ['strike', true],
      ['goblin', true],
    ]);
    expect(captureWord(pattern, words[4], 1)).toBe("Aldric  tells you, 'strike %1'");
    expect(captureWord(pattern, words[0], 2)).toBe("%2  tells you, 'strike goblin'");
  });

  it('shows captures, stars and bare punctuation as fixed', () => {
    expect(patternWords('%1 * -- hits').map((word) => word.choosable)).toEqual([false, false, false, true]);
  });
});

describe('numbers typed into fields', () => {
  it.each([
    ['1500', 0, 60000, 0, 1500],
    ['70000', 0, 60000, 0, 60000],
    ['-5', 1, 99, 1, 1],
    ['abc', 1, 99, 1, 1],
    ['42.6', 1, 99, 1, 43],
  ])('%s within %d..%d reads %d', (text, low, high, otherwise, expected) => {
    expect(clampedNumber(text, low, high, otherwise)).toBe(expected);
  });

  it('says a wait in seconds, with decimals only when needed', () => {
    expect(waitText(1500)).toBe('milliseconds (1.50 s), then carry on');
    expect(waitText(2000)).toBe('milliseconds (2 s), then carry on');
  });
});

describe('list filters and order', () => {
  const trigger = (name: string, group?: string): Trigger => ({
    id: name,
    name,
    enabled: true,
    scope: 'all',
    ...(group ? { group } : {}),
    when: { kind: 'text', match: 'contains', pattern: `${name} line` },
    actions: [],
  });
  it.each([
    [{ kind: 'all' }, '', ['heal', 'loot', 'flee']],
    [{ kind: 'ungrouped' }, '', ['flee']],
    [{ kind: 'group', group: 'combat' }, '', ['heal', 'loot']],
    [{ kind: 'all' }, '  LOOT ', ['loot']],
    [{ kind: 'all' }, 'combat', ['heal', 'loot']],
    [{ kind: 'all' }, 'flee line', ['flee']],
  ] as const)('filter %j and search "%s" show %j', (filter, search, names) => {
    const triggers = [trigger('heal', 'combat'), trigger('loot', 'combat'), trigger('flee')];
    expect(
      triggers.filter((each) => itemShown('triggers', each, filter, search)).map((each) => each.name),
    ).toEqual(names);
  });

  it('searches a changed trigger by its new texts', () => {
    const before = trigger('heal', 'combat');
    expect(itemShown('triggers', before, { kind: 'all' }, 'heal')).toBe(true);
    const renamed = { ...before, name: 'Rescue', group: 'Tank' };
    expect(itemShown('triggers', renamed, { kind: 'all' }, 'heal')).toBe(true);
    expect(itemShown('triggers', renamed, { kind: 'all' }, 'rescue')).toBe(true);
    expect(itemShown('triggers', renamed, { kind: 'all' }, 'combat')).toBe(false);
    expect(itemShown('triggers', { ...renamed, when: { kind: 'tell' } }, { kind: 'all' }, 'heal')).toBe(
      false,
    );
  });

  it('swaps neighbours and leaves the ends alone', () => {
    expect(moveItem(['a', 'b', 'c'], 1, -1)).toEqual(['b', 'a', 'c']);
    const list = ['a', 'b'];
    expect(moveItem(list, 0, -1)).toBe(list);
    expect(moveItem(list, 1, 1)).toBe(list);
  });
});

describe('names', () => {
  it('marks bad and repeated variable names and stores only the valid rows', () => {
    const rows = [
      { name: 'target', value: 'goblin' },
      { name: '9lives', value: 'x' },
      { name: 'TARGET', value: 'orc' },
      { name: '', value: 'pending' },
      { name: 'mana_floor', value: '30' },
    ];
    expect(variableProblems(rows)).toEqual([undefined, 'invalid', 'repeated', undefined, undefined]);
    expect(storedVariables(rows)).toEqual([rows[0], rows[4]]);
  });

  it('refuses bad and repeated script names, ignoring case', () => {
    const others = [{ name: 'Heal-Me' }];
    expect(scriptNameProblem('  ', others)).toBeUndefined();
    expect(scriptNameProblem('2fast', others)).toBe(scriptTexts.badName);
    expect(scriptNameProblem('heal-me', others)).toBe(scriptTexts.usedName);
    expect(scriptNameProblem('buff_all', others)).toBeUndefined();
  });
});

describe('deleting a profile', () => {
  it('counts everything that goes with it, singular for one', () => {
    const profile: Profile = {
      ...newProfile('Tank'),
      triggers: [],
      aliases: [{ id: 'a', word: 'x', expansion: 'y' }],
      requests: [
        { id: 'r1', name: 'a', command: 'b' },
        { id: 'r2', name: 'c', command: 'd' },
      ],
      scripts: [{ id: 's', name: 'go', code: 'send("x")' }],
      variables: [
        { name: 'a', value: '' },
        { name: 'b', value: '' },
      ],
    };
    expect(deleteProfileText(profile)).toBe(
      'Its 0 triggers, 1 alias, 2 requests, 0 autopilot rules, 1 Lua script and 2 variables are deleted with ' +
        'it. This cannot be undone; use Export first if you may want it back.',
    );
  });
});

describe('pasting a route', () => {
  it('turns a star route over the whole expansion into commands', () => {
    expect(pastedRoute('n*e*open north', true)).toBe('n;e;open north');
    expect(pastedRoute('n*e*open north', false)).toBeUndefined();
    expect(pastedRoute('cast heal', true)).toBeUndefined();
  });
});
