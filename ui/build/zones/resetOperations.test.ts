// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { LifecycleGame, type Packages } from '../../testing/lifecycleGame';
import { RECONNECT_BEFORE_BUILDING } from '../../session/builder/builderClient';
import type { ResetRow } from '../forms/resetPlacement';
import {
  addArguments,
  addOperation,
  deleteMobQuestion,
  deleteOperation,
  GAME_REFUSED_CHANGE,
  insertOperation,
  lineMoves,
  moveOperation,
  moveTarget,
  otherCommandText,
  RESET_ZONE_NOW,
  resetKind,
  resetZoneQuestion,
  runResetOperation,
  setOperation,
  type AddForm,
} from './resetOperations';

describe('reset command operations', () => {
  it.each([
    ['M', 'mob'],
    ['W', 'mob'],
    ['X', 'object'],
    ['Y', 'give'],
    ['Z', 'equip'],
    ['Q', 'put'],
    ['D', 'door'],
    ['S', 'other'],
    ['constructor', 'other'],
  ])('treats the letter %s as a %s line', (letter, kind) => {
    expect(resetKind(letter)).toBe(kind);
  });

  it.each([
    [
      setOperation(3, 'prob', 40),
      { op: 'set', line: 3, field: 'prob', value: '40' },
      'Line 3: chance saved.',
    ],
    [
      setOperation(3, 'prob', 250),
      { op: 'set', line: 3, field: 'prob', value: '100' },
      'Line 3: chance saved.',
    ],
    [setOperation(3, 'prob', -5), { op: 'set', line: 3, field: 'prob', value: '0' }, 'Line 3: chance saved.'],
    [setOperation(2, 'max', 4), { op: 'set', line: 2, field: 'max', value: '4' }, 'Line 2: maximum saved.'],
    [
      setOperation(2, 'vnum', 3262),
      { op: 'set', line: 2, field: 'vnum', value: '3262' },
      'Line 2: number saved.',
    ],
    [
      setOperation(2, 'room', 3201),
      { op: 'set', line: 2, field: 'room', value: '3201' },
      'Line 2: room saved.',
    ],
    [
      setOperation(5, 'slot', 6),
      { op: 'set', line: 5, field: 'slot', value: '6' },
      'Line 5: wear position saved.',
    ],
    [
      setOperation(5, 'container', 3224),
      { op: 'set', line: 5, field: 'container', value: '3224' },
      'Line 5: container saved.',
    ],
    [
      setOperation(1, 'direction', 1),
      { op: 'set', line: 1, field: 'direction', value: '1' },
      'Line 1: direction saved.',
    ],
    [
      setOperation(1, 'state', 2),
      { op: 'set', line: 1, field: 'state', value: '2' },
      'Line 1: door state saved.',
    ],
    [setOperation(1, 'if', 3), { op: 'set', line: 1, field: 'if', value: '3' }, 'Line 1: condition saved.'],
    [deleteOperation(7), { op: 'delete', line: 7 }, 'Line 7 deleted.'],
    [moveOperation(7, 'up'), { op: 'move', line: 7, to: 6 }, 'Line 7 moved up.'],
    [moveOperation(7, 'down'), { op: 'move', line: 7, to: 8 }, 'Line 7 moved down.'],
    [insertOperation(7, 2), { op: 'insert', line: 7, to: 2 }, 'Line 7 inserted at line 2.'],
    [RESET_ZONE_NOW, { op: 'reset' }, 'Zone reset completed.'],
    [
      addOperation({ kind: 'door', after: 4, room: '3208' }),
      { op: 'add', field: 'door', value: '4 3208 0 0 0' },
      'Command added after line 4.',
    ],
  ])('sends %j', (operation, params, success) => {
    expect(operation).toEqual({ params, success });
  });

  it.each<[string, AddForm, string]>([
    [
      'a mob with every field',
      { kind: 'mob', after: 0, vnum: '3262', max: '2', room: '3204', chance: '75', condition: '0' },
      '0 3262 2 3204 75 0',
    ],
    [
      'an object with empty max and chance',
      { kind: 'object', after: 3, vnum: '3220', max: '', room: '3201', chance: '' },
      '3 3220 1 3201 100 0',
    ],
    [
      'a chance of 250',
      { kind: 'object', after: 3, vnum: '3220', room: '3201', chance: '250' },
      '3 3220 1 3201 100 0',
    ],
    [
      'a chance and max that are not numbers',
      { kind: 'mob', after: 1, vnum: '3262', max: 'lots', room: '3204', chance: '5%' },
      '1 3262 1 3204 100 0',
    ],
    [
      'a max of 0 and a chance of 0',
      { kind: 'mob', after: 1, vnum: '3262', max: '0', room: '3204', chance: '0' },
      '1 3262 1 3204 1 0',
    ],
    [
      'a give, always after its mob',
      { kind: 'give', after: 3, vnum: '3220', condition: '0' },
      '3 3220 1 0 100 3',
    ],
    [
      'an equip on its wear position',
      { kind: 'equip', after: 3, vnum: '3222', slot: '16', max: '1', chance: '50' },
      '3 3222 1 16 50 3',
    ],
    [
      'a put into its container',
      { kind: 'put', after: 6, vnum: '3225', container: '3224', condition: '2' },
      '6 3225 1 3224 100 1',
    ],
    [
      'a closed door',
      { kind: 'door', after: 0, room: '3208', direction: '1', state: '1', condition: '0' },
      '0 3208 1 1 0',
    ],
    ['empty numbers', { kind: 'mob', after: 2 }, '2 0 1 0 100 0'],
  ])('writes the add arguments of %s', (_what, form, args) => {
    expect(addArguments(form)).toBe(args);
  });

  it.each([
    ['3', 5, 8, 3],
    [' 8 ', 5, 8, 8],
    ['0', 5, 8, undefined],
    ['9', 5, 8, undefined],
    ['5', 5, 8, undefined],
    ['2a', 5, 8, undefined],
    ['', 5, 8, undefined],
  ])('takes "%s" as the line to move line %i of %i to: %s', (typed, line, count, to) => {
    expect(moveTarget(typed, line, count)).toBe(to);
  });

  it.each([
    [1, 3, { up: false, down: true }],
    [2, 3, { up: true, down: true }],
    [3, 3, { up: true, down: false }],
    [1, 1, { up: false, down: false }],
  ])('offers line %i of %i the moves %j', (line, count, moves) => {
    expect(lineMoves(line, count)).toEqual(moves);
  });

  it('shows a command it cannot edit raw', () => {
    expect(otherCommandText({ c: 'S', a: [0, 12, 3] })).toBe('Command S 0 12 3');
    expect(otherCommandText({ c: 'S' })).toBe('Command S');
  });

  it.each([
    [
      32,
      'The Glimmer Cave~',
      'Reset zone 32 (The Glimmer Cave) now? This immediately runs its live mob, object, and door resets.',
    ],
    [32, '', 'Reset zone 32 (this zone) now? This immediately runs its live mob, object, and door resets.'],
    [32, '~', 'Reset zone 32 (this zone) now? This immediately runs its live mob, object, and door resets.'],
  ])('asks before resetting zone %i named "%s"', (zone, name, question) => {
    expect(resetZoneQuestion(zone, name)).toBe(question);
  });

  describe('deleting a mob line', () => {
    const row = (n: number, c: string): ResetRow => ({ n, c, v: n, to: 1 });
    const rows = [
      row(1, 'M'),
      row(2, 'E'),
      row(3, 'O'),
      row(4, 'G'),
      row(5, 'W'),
      row(6, 'P'),
      row(7, 'M'),
      row(8, 'Y'),
    ];
    it.each([
      [
        1,
        'Delete mob load on line 1? Give/equip lines 2, 4 will remain. They may attach to an earlier mob or have no mob to receive them. Delete this mob line anyway?',
      ],
      [5, undefined],
      [
        7,
        'Delete mob load on line 7? Give/equip lines 8 will remain. They may attach to an earlier mob or have no mob to receive them. Delete this mob line anyway?',
      ],
      [2, undefined],
      [9, undefined],
    ])('asks about line %i: %s', (line, question) => {
      expect(deleteMobQuestion(rows, line)).toBe(question);
    });
  });

  describe('running an operation', () => {
    it.each<[string, Packages, { ok: boolean; text: string }]>([
      [
        'an accepted change shows its success text',
        [['Builder.Result', { ok: true, message: 'Done.' }]],
        { ok: true, text: 'Line 4 deleted.' },
      ],
      [
        "a refusal shows the game's message",
        [['Builder.Result', { ok: false, message: 'There is no line 4.' }]],
        { ok: false, text: 'There is no line 4.' },
      ],
      [
        'a refusal without a message',
        [['Builder.Result', { ok: false }]],
        { ok: false, text: GAME_REFUSED_CHANGE },
      ],
    ])('%s', async (_what, reply, shown) => {
      const game = new LifecycleGame('telnet');
      game.replies['Builder.Resets.Do'] = () => reply;
      expect(await runResetOperation(game.client, 32, deleteOperation(4))).toEqual(shown);
      expect(game.sent).toEqual([['Builder.Resets.Do', { zone: 32, op: 'delete', line: 4 }]]);
    });

    it('shows the error of a request that could not be sent', async () => {
      const game = new LifecycleGame('telnet');
      game.session.update({ state: 'closed' });
      expect(await runResetOperation(game.client, 32, RESET_ZONE_NOW)).toEqual({
        ok: false,
        text: RECONNECT_BEFORE_BUILDING,
      });
      expect(game.sent).toEqual([]);
    });
  });
});
