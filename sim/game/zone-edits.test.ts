import { describe, expect, it } from 'vitest';
import { addLine, deleteLine, insertLine, moveLine, setField, type ZoneEditWorld } from './zone-edits';
import { setZoneSetting, type ZoneSettings } from './zone-settings';
import type { ResetCommand } from './zone-resets';
import type { ZoneDef } from './world-types';

const zone: ZoneDef = { vnum: 5, name: 'The Keep', low: 500, high: 599, about: '' };
const world: ZoneEditWorld = {
  zone,
  hasMob: (vnum) => vnum === 510 || vnum === 511,
  hasItem: (vnum) => vnum === 520 || vnum === 521,
  hasRoom: (vnum) => vnum === 500 || vnum === 501 || vnum === 601,
};

const list: ResetCommand[] = [
  { c: 'M', v: 510, to: 500, max: 1, p: 100, if: 0 },
  { c: 'E', v: 520, to: -1, max: 1, p: 100, if: 3, slot: 16 },
  { c: 'O', v: 521, to: 501, max: 1, p: 50, if: 0 },
  { c: 'D', v: 500, to: 500, max: 1, p: 100, if: 0, dir: 1, state: 2 },
];

const letters = (rows: readonly ResetCommand[]) => rows.map((row) => `${row.c}${row.v}`).join(' ');

describe("a zone's reset list as builders edit it", () => {
  it.each([
    ['a chance', 3, 'prob', '75', { p: 75 }],
    ['a mobile', 1, 'vnum', 511, { v: 511 }],
    ['a room', 1, 'room', '501', { to: 501 }],
    ["a door's room, which is also its number", 4, 'room', '501', { v: 501, to: 501 }],
    ['a wear position', 2, 'slot', '6', { slot: 6 }],
    ['a door state', 4, 'state', '0', { state: 0 }],
    ['a direction', 4, 'direction', '3', { dir: 3 }],
    ['a condition', 3, 'if', '2', { if: 2 }],
  ] as const)('changes %s and names the line', (_what, line, field, value, patch) => {
    const done = setField(world, list, line, field, value);
    expect(done).toMatchObject({ ok: true, message: `Line ${line} changed.` });
    if (done.ok) expect(done.list[line - 1]).toEqual({ ...list[line - 1], ...patch });
    expect(list[line - 1]).not.toMatchObject(patch);
  });

  it.each([
    ['a line that is not there', 5, 'prob', '50', "There is no line 5 in this zone's commands."],
    ['line 0', 0, 'prob', '50', "There is no line 0 in this zone's commands."],
    ['a field the line does not have', 4, 'max', '2', 'Line 4 has no field max.'],
    ['a chance above 100', 3, 'prob', '250', 'The chance must be from 1 to 100.'],
    ['a chance that is not a number', 3, 'prob', 'often', 'The prob must be a whole number.'],
    ['a maximum of 0', 1, 'max', '0', 'The maximum must be from 1 to 999.'],
    ['an unknown mobile', 1, 'vnum', '512', 'There is no mobile 512.'],
    ['an object where a mobile goes', 1, 'vnum', '520', 'There is no mobile 520.'],
    ['a room of another zone', 1, 'room', '601', 'Room 601 is not a room of zone 5.'],
    ['a wear position past the list', 2, 'slot', '40', 'The wear position must be from 0 to 21.'],
    ['a door state of 3', 4, 'state', '3', 'The door state must be from 0 to 2.'],
    ['an unknown condition', 3, 'if', '9', 'Condition 9 is not one the game knows.'],
  ] as const)('refuses %s', (_what, line, field, value, message) => {
    expect(setField(world, list, line, field, value)).toEqual({ ok: false, message });
  });

  it.each([
    ['a mob at the top', 'mob', '0 510 2 501 60 0', 0, { c: 'M', v: 510, max: 2, to: 501, p: 60, if: 0 }],
    ['an object after line 4', 'object', '4 521 1 500 100 0', 4, { c: 'O', v: 521, to: 500 }],
    ['a give after the mob', 'give', '1 521 1 0 100 3', 1, { c: 'G', v: 521, to: -1, if: 3 }],
    ['an equip with its position', 'equip', '1 520 1 6 100 3', 1, { c: 'E', v: 520, slot: 6, to: -1 }],
    ['a put into a container', 'put', '3 520 1 521 100 1', 3, { c: 'P', v: 520, to: 521, if: 1 }],
    ['a door', 'door', '2 501 2 1 0', 2, { c: 'D', v: 501, to: 501, dir: 2, state: 1, max: 1, p: 100 }],
  ] as const)('adds %s after its line', (_what, kind, args, after, made) => {
    const done = addLine(world, list, kind, args);
    expect(done).toMatchObject({ ok: true, message: `Command added after line ${after}.` });
    if (done.ok) {
      expect(done.list).toHaveLength(5);
      expect(done.list[after]).toMatchObject(made);
      expect(done.list.toSpliced(after, 1)).toEqual(list);
    }
  });

  it.each([
    ['an unknown kind', 'trap', '0 1 1 1 1 1', 'The game cannot add a command of kind trap.'],
    ['too few numbers', 'mob', '0 510 1 500', 'Give the line to add after and 5 numbers for a mob command.'],
    [
      'a word among the numbers',
      'door',
      '0 500 one 1 0',
      'Give the line to add after and 4 numbers for a door command.',
    ],
    ['a line past the end', 'mob', '5 510 1 500 100 0', "Line 5 is not in this zone's commands (0 to 4)."],
    ['a room outside the zone', 'mob', '0 510 1 601 100 0', 'Room 601 is not a room of zone 5.'],
    ['an unknown container', 'put', '0 520 1 599 100 1', 'There is no object 599.'],
    ['a chance of 0', 'object', '0 521 1 500 0 0', 'The chance must be from 1 to 100.'],
    ['a direction past the list', 'door', '0 500 10 1 0', 'The direction must be from 0 to 9.'],
  ])('refuses to add %s', (_what, kind, args, message) => {
    expect(addLine(world, list, kind, args)).toEqual({ ok: false, message });
  });

  it.each([
    ['deletes a line', () => deleteLine(list, 2), 'M510 O521 D500', 'Line 2 deleted.'],
    ['moves a line up', () => moveLine(list, 3, 2), 'M510 O521 E520 D500', 'Line 3 moved up.'],
    ['moves a line down', () => moveLine(list, 1, 2), 'E520 M510 O521 D500', 'Line 1 moved down.'],
    [
      'inserts a line further down',
      () => insertLine(list, 1, 4),
      'E520 O521 D500 M510',
      'Line 1 inserted at line 4.',
    ],
    [
      'inserts a line further up',
      () => insertLine(list, 4, 2),
      'M510 D500 E520 O521',
      'Line 4 inserted at line 2.',
    ],
  ])('%s, keeping the lines between in order', (_what, edit, order, message) => {
    const done = edit();
    expect(done).toMatchObject({ ok: true, message });
    if (done.ok) expect(letters(done.list)).toBe(order);
  });

  it.each([
    ['deleting a missing line', () => deleteLine(list, 7), "There is no line 7 in this zone's commands."],
    ['moving line 1 up', () => moveLine(list, 1, 0), 'Line 1 is already the first line.'],
    ['moving the last line down', () => moveLine(list, 4, 5), 'Line 4 is already the last line.'],
    ['moving by two', () => moveLine(list, 1, 3), 'Line 1 moves one line up or down at a time.'],
    ['inserting at line 0', () => insertLine(list, 2, 0), "Line 0 is not in this zone's commands (1 to 4)."],
    ['inserting at its own line', () => insertLine(list, 2, '2'), 'Line 2 is already there.'],
  ])('refuses %s', (_what, edit, message) => {
    expect(edit()).toEqual({ ok: false, message });
  });
});

describe("a zone's settings as builders change them", () => {
  const fresh = (): [ZoneDef, ZoneSettings] => [
    { ...zone },
    { lifespan: 2, mode: 2, autoexits: true, forge: null },
  ];

  it.each([
    ['name', '  The Old Keep~ ', (z: ZoneDef) => z.name, 'The Old Keep'],
    ['lifespan', '45', (_: ZoneDef, s: ZoneSettings) => s.lifespan, 45],
    ['mode', 0, (_: ZoneDef, s: ZoneSettings) => s.mode, 0],
    ['autoexits', 'off', (_: ZoneDef, s: ZoneSettings) => s.autoexits, false],
    ['codexhidden', 'on', (z: ZoneDef) => z.codexHidden, true],
    [
      'forge',
      'frost 8.5%',
      (_: ZoneDef, s: ZoneSettings) => s.forge,
      { theme: 'frost', chance: 85, cap: 'ultra' },
    ],
    ['forge', 'off', (_: ZoneDef, s: ZoneSettings) => s.forge, null],
  ] as const)('sets %s from "%s"', (field, value, read, expected) => {
    const [z, s] = fresh();
    if (field === 'forge' && value === 'off') s.forge = { theme: 'ember', chance: 80, cap: 'ultra' };
    expect(setZoneSetting(z, s, field, value).ok).toBe(true);
    expect(read(z, s)).toEqual(expected);
  });

  it.each([
    ['name', '~', 'A zone needs a name.'],
    ['name', 'x'.repeat(61), 'A zone name has at most 60 characters.'],
    ['lifespan', '0', 'The minutes between resets must be from 1 to 9999.'],
    ['lifespan', '10000', 'The minutes between resets must be from 1 to 9999.'],
    ['mode', '3', 'Reset mode 3 is not one the game knows.'],
    ['autoexits', 'yes', 'Give autoexits as on or off.'],
    ['forge', 'ember 0.05%', 'Give the forged gear rule as a look and a chance, like "ember 8%", or "off".'],
    ['forge', 'ember 0%', 'The forged gear chance must be from 0.1 to 100 percent.'],
    ['forge', 'ember 100.1%', 'The forged gear chance must be from 0.1 to 100 percent.'],
    ['forge', 'glitter 8%', 'There is no forged gear look glitter.'],
    ['weather', 'rain', 'A zone has no setting weather.'],
  ])('refuses %s "%s" and keeps the setting', (field, value, message) => {
    const [z, s] = fresh();
    expect(setZoneSetting(z, s, field, value)).toEqual({ ok: false, message });
    expect([z, s]).toEqual(fresh());
  });
});
