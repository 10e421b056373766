import { describe, expect, it } from 'vitest';
import { MOBILE_HOST, OBJECT_HOST, ROOM_HOST, type TriggerHost } from './trigger-catalogue';
import { checkTriggerSource, MAX_SOURCE_BYTES } from './trigger-check';

describe("the game's check of a script", () => {
  it.each<[string, string, TriggerHost, string[]]>([
    ['balanced blocks', 'if 1\n  while 0\n  done\nelseif 2\nelse\nend', ROOM_HOST, []],
    ['a switch closed by done', 'switch %x%\n  case 1\n    break\n  default\ndone', ROOM_HOST, []],
    ['comments and blank lines', '* a note\n\n   \n*%nonsense', OBJECT_HOST, []],
    ['a command word read between percent signs', '%echo% hi', ROOM_HOST, []],
    ['CR LF and CR line ends', 'if 1\r\n  echo a\rend', ROOM_HOST, []],
    ['a variable as the command', '%cmd% here', MOBILE_HOST, []],
    ['a mobile command in a room', 'say hi', ROOM_HOST, ['1:1 A room script cannot use say.']],
    ['a room command on an object', '  wecho hi', OBJECT_HOST, ['1:3 An object script cannot use wecho.']],
    ['an unknown word', 'echo ok\n\twobble', ROOM_HOST, ['2:2 Unknown command wobble.']],
    [
      'end closing a while',
      'while 1\nend',
      ROOM_HOST,
      ['2:1 end without an open if.', '1:1 while opened here is never closed by done.'],
    ],
    ['done closing an if', 'if 1\ndone\nend', ROOM_HOST, ['2:1 done without an open while or switch.']],
    ['else outside an if', 'else', MOBILE_HOST, ['1:1 else without an open if.']],
    ['case outside a switch', 'if 1\n case 2\nend', MOBILE_HOST, ['2:2 case outside a switch.']],
    [
      'blocks left open, innermost reported first',
      'while 1\n  if 2',
      ROOM_HOST,
      ['2:3 if opened here is never closed by end.', '1:1 while opened here is never closed by done.'],
    ],
  ])('%s', (_case, source, host, expected) => {
    const issues = checkTriggerSource(source, host).map((i) => `${i.line}:${i.column} ${i.message}`);
    expect(issues).toEqual(expected);
  });

  it('refuses a script past the size the game keeps, counting bytes', () => {
    const atLimit = 'echo a' + 'é'.repeat((MAX_SOURCE_BYTES - 6) / 2);
    expect(checkTriggerSource(atLimit, ROOM_HOST)).toEqual([]);
    expect(checkTriggerSource(`${atLimit}a`, ROOM_HOST)).toEqual([
      { line: 1, column: 1, message: `The script is longer than ${MAX_SOURCE_BYTES} bytes.` },
    ]);
  });
});
