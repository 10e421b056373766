import { describe, expect, it } from 'vitest';
import { testProfile, testStore } from './automationTesting';
import { normalizeProfile } from './profileNormalisation';
import type { Trigger } from './profileRecords';
import { exportProfileText, importProfileText } from './profileTransfer';
import { regexRisk, storeChangeProblem, triggerPatternProblem } from './regexSafety';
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

function textTrigger(name: string, match: 'regex' | 'contains', pattern: string): Trigger {
  return { id: name, name, enabled: true, scope: 'all', when: { kind: 'text', match, pattern }, actions: [] };
}

const vulnerableMessage = (name: string) =>
  `The pattern of the trigger "${name}" repeats parts that can take the same text, like (a+)+, which can ` +
  'freeze the client on some lines. Rewrite it so that no two repetitions can take the same text, or start ' +
  'it with ^ or \\b.';

describe('the risk of a regular expression', () => {
  it.each(vulnerable)('refuses %s, which backtracks badly', (pattern) => {
    expect(() => new RegExp(pattern)).not.toThrow();
    expect(regexRisk(pattern)).toBe('vulnerable');
    expect(compileTriggerPattern('regex', pattern)).toBeUndefined();
  });

  it.each(safe)('runs %s, which is linear', (pattern) => {
    expect(regexRisk(pattern)).toBeUndefined();
    expect(compileTriggerPattern('regex', pattern)).toBeDefined();
  });

  it('refuses a pattern that the analyser cannot read, though it compiles', () => {
    // Without the unicode flag "\u{41}" is "u" taken 41 times; the analyser reads it as a code point.
    expect(new RegExp('\\u{41}').test('u'.repeat(41))).toBe(true);
    expect(regexRisk('\\u{41}')).toBe('undecided');
    expect(compileTriggerPattern('regex', '\\u{41}')).toBeUndefined();
    const unnamed = normalizeProfile({ id: 'p', triggers: [textTrigger(' ', 'regex', '\\u{41}')] });
    expect(triggerPatternProblem(unnamed)).toBe(
      'The pattern of the trigger "unnamed" is too complex to be sure that it cannot freeze the client on some ' +
        'lines. Rewrite it more simply.',
    );
  });
});

describe('refusing patterns that could freeze the client', () => {
  const profileWith = (triggers: Trigger[]) => normalizeProfile({ id: 'p', name: 'P', triggers });

  it('names the first regular-expression trigger of a profile that may not run', () => {
    const profile = profileWith([
      textTrigger('plain', 'contains', '(a+)+'),
      textTrigger('broken', 'regex', '(a+'),
      textTrigger('fine', 'regex', '^You hit (\\w+)'),
      textTrigger('Spam catcher', 'regex', '^(\\w+\\s?)*$'),
      textTrigger('second', 'regex', '(a*)*'),
    ]);
    expect(triggerPatternProblem(profile)).toBe(vulnerableMessage('Spam catcher'));
    expect(triggerPatternProblem(profileWith([textTrigger('fine', 'regex', '(ab)+')]))).toBeUndefined();
  });

  it.each(vulnerable)('refuses %s on import, and on a save or restore of the store', (pattern) => {
    const profile = testProfile('hunter', { triggers: [textTrigger('Catch', 'regex', pattern)] });
    expect(importProfileText(exportProfileText(profile))).toEqual({
      imported: false,
      error: vulnerableMessage('Catch'),
    });
    const live = testStore([testProfile('everyone')]);
    expect(storeChangeProblem(live, testStore([testProfile('everyone'), profile]))).toBe(
      vulnerableMessage('Catch'),
    );
  });

  it('lets a change through that keeps a refused pattern the live store already holds', () => {
    const held = testProfile('everyone', { triggers: [textTrigger('Old', 'regex', '(a|a)*b')] });
    const live = testStore([held]);
    const next = testStore([{ ...held, name: 'Renamed' }]);
    expect(storeChangeProblem(live, next)).toBeUndefined();
    const added = testStore([
      { ...held, triggers: [...held.triggers, textTrigger('New', 'regex', '(x+x+)+y')] },
    ]);
    expect(storeChangeProblem(live, added)).toBe(vulnerableMessage('New'));
    expect(storeChangeProblem(live, testStore([testProfile('everyone', { triggers: [] })]))).toBeUndefined();
  });
});
