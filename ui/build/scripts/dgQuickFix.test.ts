// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { checkDgScript } from './dgChecker';
import { dgError } from './dgIssue';
import { dgQuickFix, type DgFix } from './dgQuickFix';
import { hostCommandNames } from './dgWords';

const check = (source: string) => checkDgScript(source, hostCommandNames([]), 'mob');
function apply(source: string, fix: DgFix | undefined) {
  if (fix === undefined) throw new Error('No fix was offered.');
  return source.slice(0, fix.from) + fix.insert + source.slice(fix.to);
}

describe('quick fixes', () => {
  it.each([
    ['end on a while', 'while 1\n  END\n', 2, 'Change to done', 'while 1\n  done\n'],
    ['done on an if', 'if 1\r\n\tdone  \r\n', 2, 'Change to end', 'if 1\r\n\tend  \r\n'],
    ['end on a switch, CR lines', 'switch x\rcase 1\rend', 3, 'Change to done', 'switch x\rcase 1\rdone'],
  ])('change the closer of %s, which mends the script', (_name, source, line, label, mended) => {
    const [issue] = check(source).filter((found) => found.line === line);
    const fix = dgQuickFix(source, issue);
    expect(fix?.label).toBe(label);
    expect(apply(source, fix)).toBe(mended);
    expect(check(mended)).toEqual([]);
  });

  it.each([
    ['an if, no final break', 'if %actor.level% > 5', 'Add end at end', '\nend\n'],
    ['an if, a final break', 'if 1\n', 'Add end at end', 'end\n'],
    ['a while in CR LF lines', 'while 1\r\n  wait 1', 'Add done at end', '\r\ndone\r\n'],
    ['a switch in CR lines', 'switch 1\rcase 1\r', 'Add done at end', 'done\r'],
    ['a while around an open if', 'while 1\n  if 2\n', 'Add done at end', 'end\ndone\n'],
    [
      'a while around an open if and a switch',
      'while 1\nif 2\nswitch 3',
      'Add done at end',
      '\ndone\nend\ndone\n',
    ],
  ])('close %s at the end, inner blocks first', (_name, source, label, appended) => {
    const issue = check(source)[0];
    const fix = dgQuickFix(source, issue);
    expect(fix).toEqual({ label, from: source.length, to: source.length, insert: appended });
    expect(check(apply(source, fix))).toEqual([]);
  });

  it('closes only the inner block when the inner block is the one fixed', () => {
    const source = 'while 1\n  if 2\n';
    const fix = dgQuickFix(source, dgError(2, 1, 'if opened here is not closed.'));
    expect(fix?.insert).toBe('end\n');
    expect(check(apply(source, fix))).toEqual([dgError(1, 1, 'while opened here is not closed.')]);
  });

  it('mends the line of end on a while and its open block with one change', () => {
    const source = 'while 1\nend';
    const fix = dgQuickFix(source, check(source)[0]);
    expect(check(apply(source, fix))).toEqual([]);
  });

  it.each([
    ['another message', 'if x)\nend', dgError(1, 5, 'Closing parenthesis has no opening parenthesis.')],
    ['a line past the end', 'while 1\nend', dgError(3, 1, 'Use done to close while or switch, not end.')],
    ['line 0', 'while 1\nend', dgError(0, 1, 'Use done to close while or switch, not end.')],
    [
      'a line with no closer word',
      'while 1\nendless',
      dgError(2, 1, 'Use done to close while or switch, not end.'),
    ],
    ['a block no longer open', 'if 1\nend', dgError(1, 1, 'if opened here is not closed.')],
    ['a block of another kind', 'if 1', dgError(1, 1, 'while opened here is not closed.')],
  ])('offer nothing for %s', (_name, source, issue) => {
    expect(dgQuickFix(source, issue)).toBeUndefined();
  });
});
