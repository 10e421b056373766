// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  mobItemParts,
  mobResetParts,
  mythicSourceLine,
  objectLoadRows,
  objectResetButton,
  objectResetLine,
  shopLine,
  type MobReset,
  type MobResetItem,
  type ObjectReset,
} from './loadTexts';

const reset = (patch: Partial<ObjectReset>): ObjectReset => ({
  zone: 32,
  line: 4,
  max: 2,
  chance: 50,
  ...patch,
});

describe('objectResetLine', () => {
  it.each<[Partial<ObjectReset>, string]>([
    [
      { kind: 'room', room: 3201, roomName: 'A Guard Post' },
      'in room #3201 (A Guard Post), max 2, chance 50%; always',
    ],
    [
      { kind: 'put', container: 3220, containerName: 'an iron chest', if: 1 },
      'inside object #3220 (an iron chest), max 2, chance 50%; if the command above succeeded',
    ],
    [
      { kind: 'equip', slotName: 'head', mob: 3201, mobName: 'the goblin chieftain', room: 3205, if: 3 },
      'equipped on head by #3201 the goblin chieftain in room #3205, max 2, chance 50%; if the mob above loaded',
    ],
    [
      { kind: 'equip', mob: null },
      'equipped on an invalid slot by the preceding mobile, max 2, chance 50%; always',
    ],
    [
      { kind: 'give', mob: 3201, mobName: 'the goblin', if: 5 },
      'given to #3201 the goblin, max 2, chance 50%; condition 5',
    ],
    [
      { room: 3001, if: 6 },
      'given to the preceding mobile in room #3001, max 2, chance 50%; if the mob above did not load',
    ],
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

describe('the spawn lines of a mobile', () => {
  it.each<[MobReset, ReturnType<typeof mobResetParts>]>([
    [
      { zone: 32, line: 3, editable: true, room: 3205, roomName: 'A Guard Post', max: 1, chance: 100 },
      {
        command: { text: 'Zone #32, reset line 3', disabled: false },
        room: 'A Guard Post #3205',
        limits: ' · max 1, 100%',
      },
    ],
    [
      { zone: 32, line: 9, editable: false, room: 3206, max: 4, chance: 25 },
      {
        command: { text: 'Zone #32, reset line 9', disabled: true },
        room: 'Room #3206',
        limits: ' · max 4, 25%',
      },
    ],
    [
      { zone: 32, line: 9, room: null },
      {
        command: { text: 'Zone #32, reset line 9', disabled: false },
        room: undefined,
        limits: ' · max 0, 0%',
      },
    ],
  ])('reads %j', (spawn, parts) => {
    expect(mobResetParts(spawn)).toEqual(parts);
  });

  it.each<[MobResetItem, ReturnType<typeof mobItemParts>]>([
    [
      { line: 4, c: 'E', vnum: 3215, name: 'a crown', chance: 100, slot: 6 },
      { how: '↳ Equip', item: 'a crown #3215', odds: ' · 100% · wear slot 6', line: 'Reset line 4' },
    ],
    [
      { line: 5, c: 'Z', vnum: 3216, name: 'a bag', chance: 50, slot: 0 },
      { how: '↳ Equip', item: 'a bag #3216', odds: ' · 50% · wear slot 0', line: 'Reset line 5' },
    ],
    [
      { line: 6, c: 'G', vnum: 3217, chance: 10 },
      { how: '↳ Give', item: '#3217', odds: ' · 10%', line: 'Reset line 6' },
    ],
  ])('reads the item %j', (item, parts) => {
    expect(mobItemParts(item)).toEqual(parts);
  });
});

describe('objectLoadRows', () => {
  it('keeps the entries the panel can name and drops the rest', () => {
    const room = { zone: 32, line: 4, kind: 'room', room: 3201 };
    const boss = { mob: 3201, mobName: 'the goblin chieftain', chance: 5 };
    const shop = { shop: 12, keeper: 3010 };
    expect(
      objectLoadRows({
        resets: [room, { zone: 32 }, { zone: '32', line: 5 }, null, 'Zone 32'],
        mythics: [boss, { mob: 3202 }, { mob: 1.5, chance: 5 }],
        shops: [shop, { shop: 13 }, [12, 3010]],
      }),
    ).toEqual({ resets: [room], mythics: [boss], shops: [shop] });
  });
});
