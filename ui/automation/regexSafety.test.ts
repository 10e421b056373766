import { describe, expect, it } from 'vitest';
import { normalizeProfile } from './profileNormalisation';
import { hasNestedUnboundedQuantifier, triggerPatternProblem, unsafePatternMessage } from './regexSafety';

describe('nested unbounded repetition', () => {
  it.each([
    '(a+)+',
    '(a*)*',
    '(a+)*?',
    '^(\\w+\\s?)*$',
    '(x+x+)+y',
    '((ab)*c)+',
    '(?:a|b+){2,}',
    '(.*a){1,}',
    '([a-z]+)*',
    '(?<word>\\w+ )+tells you',
    '((a+))+',
    '(a+){3}(b*)+',
  ])('refuses %s', (pattern) => {
    expect(hasNestedUnboundedQuantifier(pattern)).toBe(true);
    expect(() => new RegExp(pattern)).not.toThrow();
  });

  it.each([
    'You hit (\\w+)',
    '^(\\d+) gold coins',
    '(a+){3}',
    '(a+)?',
    '(ab)+',
    '(?:foo|bar)*',
    'a{2,}b+',
    '(a{2})+',
    '(a{1,5})*',
    '[(a+)+]',
    '\\(a+\\)+',
    '[\\]+(]+',
    '(a+)b{2}',
    'x{,5}+',
    "^(.*) tells you '(.*)'$",
    '',
  ])('accepts %s', (pattern) => {
    expect(hasNestedUnboundedQuantifier(pattern)).toBe(false);
  });

  it('survives patterns that do not compile', () => {
    for (const pattern of ['(a+', 'a+)+', '[a+)+', '\\', '((', ')))*']) {
      expect(typeof hasNestedUnboundedQuantifier(pattern)).toBe('boolean');
    }
  });
});

describe('the patterns of a profile', () => {
  const profileWith = (triggers: unknown[]) => normalizeProfile({ id: 'p', name: 'P', triggers });
  const textTrigger = (name: string, match: string, pattern: string) => ({
    id: name,
    name,
    enabled: true,
    when: { kind: 'text', match, pattern },
    actions: [],
  });

  it('names the first regular-expression trigger that repeats a repetition', () => {
    const profile = profileWith([
      textTrigger('plain', 'contains', '(a+)+'),
      textTrigger('fine', 'regex', '^You hit (\\w+)'),
      textTrigger('Spam catcher', 'regex', '^(\\w+\\s?)*$'),
      textTrigger('second', 'regex', '(a*)*'),
    ]);
    expect(triggerPatternProblem(profile)).toBe(
      'The pattern of the trigger "Spam catcher" repeats a part that itself repeats, like (a+)+, which can ' +
        'freeze the client on some lines. Rewrite it without the nested repetition.',
    );
  });

  it('calls a trigger without a name unnamed, and finds nothing in safe profiles', () => {
    expect(unsafePatternMessage('  ')).toContain('the trigger "unnamed"');
    expect(triggerPatternProblem(profileWith([textTrigger('fine', 'regex', '(ab)+')]))).toBeUndefined();
  });
});
