// Own page: the verdicts this file asks for must not be in already from a file run before it.
import { beforeAll, describe, expect, it } from 'vitest';
import { testProfile, testStore, warmRegexAnalyser } from '../testing/automationTesting';
import { normalizeProfile } from './profileNormalisation';
import type { Trigger } from './profileRecords';
import { exportProfileText, importProfileText } from './profileTransfer';
import { storeChangeProblem, storeChangeVerdicts, triggerPatternProblem } from './regexSafety';
import { knownVerdict, regexVerdict } from './regexVerdicts';
import { compileTriggerPattern } from './triggerPatterns';

/** Patterns whose matching takes more than linear time: exponential, and polynomial of several degrees. */
const vulnerable = [
  '(.*){8}x',
  '(a|a)*b',
  '\\w*\\w*\\w*\\w*x',
  '(a+)+$',
  '(.+)+!',
  '^(\\w+\\s?)*$',
  '(x+x+)+y',
  '(?<word>\\w+ )+tells you',
  '(\\d+) gold',
  '^(.*) tells you (.*)\\.$',
  '\\s*$',
];

const safe = [
  'You hit (\\w+)',
  '^(\\d+) gold coins',
  '\\b(\\d+) gold( coins)?',
  "^(\\w+) tells you '(.*)'$",
  '(a+){3}',
  '(?:foo|bar)*',
  'orc',
];

beforeAll(warmRegexAnalyser, 30_000);

function textTrigger(name: string, match: 'regex' | 'contains', pattern: string): Trigger {
  return { id: name, name, enabled: true, scope: 'all', when: { kind: 'text', match, pattern }, actions: [] };
}

const vulnerableMessage = (name: string) =>
  `The pattern of the trigger "${name}" repeats parts that can take the same text, like (a+)+, which can ` +
  'freeze the client on some lines. Rewrite it so that no two repetitions can take the same text, or start ' +
  'it with ^ or \\b.';

describe('the risk of a regular expression', () => {
  it.each(vulnerable)('refuses %s, which backtracks badly', async (pattern) => {
    expect(() => new RegExp(pattern)).not.toThrow();
    expect(await regexVerdict(pattern)).toBe('vulnerable');
    expect(compileTriggerPattern('regex', pattern)).toBeUndefined();
  });

  it.each(safe)('runs %s, which is linear, once its verdict is in', async (pattern) => {
    expect(knownVerdict(pattern)).toBeUndefined();
    const verdict = regexVerdict(pattern);
    expect(compileTriggerPattern('regex', pattern)).toBeUndefined();
    expect(await verdict).toBe('linear');
    expect(knownVerdict(pattern)).toBe('linear');
    expect(compileTriggerPattern('regex', pattern)).toBeDefined();
  });

  it('refuses a pattern that the analyser cannot read, though it compiles', async () => {
    // Without the unicode flag "\u{41}" is "u" taken 41 times; the analyser reads it as a code point.
    expect(new RegExp('\\u{41}').test('u'.repeat(41))).toBe(true);
    expect(await regexVerdict('\\u{41}')).toBe('undecided');
    expect(compileTriggerPattern('regex', '\\u{41}')).toBeUndefined();
    const unnamed = normalizeProfile({ id: 'p', triggers: [textTrigger(' ', 'regex', '\\u{41}')] });
    expect(await triggerPatternProblem(unnamed)).toBe(
      'The pattern of the trigger "unnamed" is too complex to be sure that it cannot freeze the client on some ' +
        'lines. Rewrite it more simply.',
    );
  });
});

describe('refusing patterns that could freeze the client', () => {
  const profileWith = (triggers: Trigger[]) => normalizeProfile({ id: 'p', name: 'P', triggers });

  it('names the first regular-expression trigger of a profile that may not run', async () => {
    const profile = profileWith([
      textTrigger('plain', 'contains', '(a+)+'),
      textTrigger('broken', 'regex', '(a+'),
      textTrigger('fine', 'regex', '^You hit (\\w+)'),
      textTrigger('Spam catcher', 'regex', '^(\\w+\\s?)*$'),
      textTrigger('second', 'regex', '(a*)*'),
    ]);
    expect(await triggerPatternProblem(profile)).toBe(vulnerableMessage('Spam catcher'));
    expect(await triggerPatternProblem(profileWith([textTrigger('fine', 'regex', '(ab)+')]))).toBeUndefined();
  });

  it.each(vulnerable)('refuses %s on import, and on a save or restore of the store', async (pattern) => {
    const profile = testProfile('hunter', { triggers: [textTrigger('Catch', 'regex', pattern)] });
    expect(await importProfileText(exportProfileText(profile))).toEqual({
      imported: false,
      error: vulnerableMessage('Catch'),
    });
    const live = testStore([testProfile('everyone')]);
    const next = testStore([testProfile('everyone'), profile]);
    // Judged on import already: the change needs no wait.
    expect(storeChangeVerdicts(live, next)).toBeUndefined();
    expect(storeChangeProblem(live, next)).toBe(vulnerableMessage('Catch'));
  });

  it('waits for the verdicts a change brings in, and counts a pattern without one as undecided', async () => {
    const live = testStore([testProfile('everyone')]);
    const next = testStore([
      testProfile('everyone', {
        triggers: [
          textTrigger('Fine', 'regex', '^You gain (\\d+) experience'),
          textTrigger('Loot', 'regex', '(gold|coins?)+ +pile'),
        ],
      }),
    ]);
    const verdicts = storeChangeVerdicts(live, next);
    expect(verdicts).toBeInstanceOf(Promise);
    expect(storeChangeProblem(live, next)).toBe(
      'The pattern of the trigger "Fine" is too complex to be sure that it cannot freeze the client on some ' +
        'lines. Rewrite it more simply.',
    );
    await verdicts;
    expect(storeChangeVerdicts(live, next)).toBeUndefined();
    expect(storeChangeProblem(live, next)).toBe(vulnerableMessage('Loot'));
  });

  it('lets a change through that keeps a refused pattern the live store already holds', async () => {
    const held = testProfile('everyone', { triggers: [textTrigger('Old', 'regex', '(a|a)*b')] });
    const live = testStore([held]);
    const next = testStore([{ ...held, name: 'Renamed' }]);
    expect(storeChangeVerdicts(live, next)).toBeUndefined();
    expect(storeChangeProblem(live, next)).toBeUndefined();
    const added = testStore([
      { ...held, triggers: [...held.triggers, textTrigger('New', 'regex', '(x+x+)+y')] },
    ]);
    await storeChangeVerdicts(live, added);
    expect(storeChangeProblem(live, added)).toBe(vulnerableMessage('New'));
    expect(storeChangeProblem(live, testStore([testProfile('everyone', { triggers: [] })]))).toBeUndefined();
  });
});
