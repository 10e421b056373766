// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { scriptCommands } from '../../testing/scriptGame';
import {
  dgLineModel,
  dgStepKinds,
  insertDgLine,
  isEditableStep,
  moveDgLine,
  removeDgLine,
  replaceDgLine,
} from './dgLineModel';
import { hostCommandNames } from './dgWords';

describe('dgLineModel', () => {
  it.each([
    ['* a note', { indent: '', kind: 'comment', argument: 'a note' }],
    ['  %echo% hi there', { indent: '  ', kind: 'echo', argument: 'hi there' }],
    ['\tSAY  Welcome', { indent: '\t', kind: 'say', argument: 'Welcome' }],
    ['wobble about', { indent: '', kind: 'raw', argument: 'wobble about' }],
    ['comment here', { indent: '', kind: 'raw', argument: 'comment here' }],
    ['', { indent: '', kind: 'raw', argument: '' }],
    ['end', { indent: '', kind: 'end', argument: '' }],
  ])('reads %j', (line, step) => {
    expect(dgLineModel(line)[0]).toEqual({ line: 0, ...step });
  });

  it('reads one step per line whatever the line ends', () => {
    expect(dgLineModel('say a\r\nsay b\rsay c\nsay d').map((s) => s.argument)).toEqual(['a', 'b', 'c', 'd']);
  });

  it('keeps a raw line with text out of the step editor', () => {
    expect(dgLineModel('wobble about\n').map(isEditableStep)).toEqual([false, true]);
  });
});

describe('line edits', () => {
  it.each([
    ['a variable command changed to another keeps its form', '%echo% hi', 'send', 'hi', '%send% hi'],
    [
      'a variable command changed to one without a variable is written plainly',
      '%echo% hi',
      'say',
      'hi',
      'say hi',
    ],
    ['indentation stays', '    say hi', 'emote', 'waves', '    emote waves'],
    ['a comment is written with its star', '  say hi', 'comment', 'later', '  * later'],
    ['a raw line becomes its argument', 'say hi', 'raw', 'wobble', 'wobble'],
    ['a kind without argument stands alone', '  end', 'done', '', '  done'],
  ])('%s', (_case, line, kind, argument, want) => {
    expect(replaceDgLine(`* top\r\n${line}\r\nreturn 1`, 1, kind, argument)).toBe(
      `* top\r\n${want}\r\nreturn 1`,
    );
  });

  it.each([
    [
      'insert after a middle line takes the first ending',
      insertDgLine('say a\r\nsay b\nsay c', 0, 0),
      'say a\r\nsay \r\nsay b\nsay c',
    ],
    [
      'insert after the last line gives the old last one an ending',
      insertDgLine('echo a\recho b', 1, 2),
      'echo a\recho b\recho ',
    ],
    ['insert into an empty source', insertDgLine('', 0, 1), 'echo '],
    ['insert into a source without endings uses LF', insertDgLine('say a', 0, 0), 'say a\nsay '],
    ['move down swaps lines with their endings', moveDgLine('a\r\nb\nc', 0, 1), 'b\na\r\nc'],
    ['move the last line up', moveDgLine('a\r\nb\nc', 2, -1), 'a\r\nc\r\nb'],
    ['move past the top changes nothing', moveDgLine('a\nb', 0, -1), 'a\nb'],
    ['remove the only line', removeDgLine('say hi', 0), ''],
    ['remove the last line drops the new last ending', removeDgLine('a\r\nb\r\nc', 2), 'a\r\nb'],
    ['remove a middle line', removeDgLine('a\nb\r\nc', 1), 'a\nc'],
  ])('%s', (_case, got, want) => {
    expect(got).toBe(want);
  });
});

it('offers only the host commands once the game sent its list', () => {
  const kinds = dgStepKinds(hostCommandNames(scriptCommands, 'room'));
  expect(kinds.slice(0, 2)).toEqual(['raw', 'comment']);
  expect(kinds).toContain('echo');
  expect(kinds).not.toContain('say');
  expect(dgStepKinds()).toContain('say');
});
