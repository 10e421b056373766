// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { mythicSourceLine, objectResetButton, objectResetLine, shopLine, type ObjectReset } from './loadTexts';

const reset = (patch: Partial<ObjectReset>): ObjectReset => ({ zone: 32, line: 4, max: 2, chance: 50, ...patch });

describe('objectResetLine', () => {
  it.each<[Partial<ObjectReset>, string]>([
    [{ kind: 'room', room: 3201, roomName: 'A Guard Post' }, 'in room #3201 (A Guard Post), max 2, chance 50%; always'],
    [
      { kind: 'put', container: 3220, containerName: 'an iron chest', if: 1 },
      'inside object #3220 (an iron chest), max 2, chance 50%; if the command above succeeded',
    ],
    [
      { kind: 'equip', slotName: 'head', mob: 3201, mobName: 'the goblin chieftain', room: 3205, if: 3 },
      'equipped on head by #3201 the goblin chieftain in room #3205, max 2, chance 50%; if the mob above loaded',
    ],
    [{ kind: 'equip', mob: null }, 'equipped on an invalid slot by the preceding mobile, max 2, chance 50%; always'],
    [{ kind: 'give', mob: 3201, mobName: 'the goblin', if: 5 }, 'given to #3201 the goblin, max 2, chance 50%; condition 5'],
    [{ room: 3001, if: 6 }, 'given to the preceding mobile in room #3001, max 2, chance 50%; if the mob above did not load'],
  ])('reads %j', (patch, line) => {
    expect(objectResetLine(reset(patch))).toBe(line);
  });

  it.each([
    [true, { text: 'Zone 32 line 4', disabled: false, tip: 'Open this zone command' }],
    [false, { text: 'Zone 32 line 4', disabled: true, tip: 'You cannot build in that zone' }],
    [undefined, { text: 'Zone 32 line 4', disabled: true, tip: 'You cannot build in that zone' }],
  ])('opens a command marked editable %s only when it is', (editable, button) => {
    expect(objectResetButton(reset({ editable }))).toEqual(button);
  });

  it('reads boss drops and shops', () => {
    expect(mythicSourceLine({ mob: 3201, mobName: 'the goblin chieftain', chance: 5 })).toBe(
      'Mobile #3201 the goblin chieftain — rolls on death, chance 5%',
    );
    expect(shopLine({ shop: 12, keeper: 3010, keeperName: 'the armourer' })).toBe(
      'Sold in shop #12 by the armourer (#3010)',
    );
  });
});
