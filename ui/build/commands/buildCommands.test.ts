// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  isZoneCommandRequest,
  matchBuildCommand,
  referenceRequest,
  zoneCommandReference,
  type BuildCommand,
  type TypingCharacter,
} from './buildCommands';

const builder: TypingCharacter = { who: 's1', builder: true, level: 39, room: 3001, zone: 30 };
const implementor: TypingCharacter = { ...builder, level: 40 };
const lost: TypingCharacter = { ...builder, room: null, zone: null };

const view = (fields: object): BuildCommand => ({ open: 'view', view: { who: 's1', ...fields } });
const target = (kind: string, vnum: number): BuildCommand => ({
  open: 'prototype',
  target: { who: 's1', kind, vnum } as never,
});

describe('matchBuildCommand', () => {
  it.each<[string, TypingCharacter, BuildCommand]>([
    ['redit 3001', builder, target('room', 3001)],
    ['  MEDIT   3201 ', builder, target('mob', 3201)],
    ['oedit 0', builder, target('obj', 0)],
    ['redit', builder, target('room', 3001)],
    ['redit', lost, view({ kind: 'room' })],
    ['medit', builder, view({ kind: 'mob' })],
    ['oedit', builder, view({ kind: 'obj' })],
    ['hedit', builder, view({ help: '' })],
    ['hedit   shield bash  ', builder, view({ help: 'shield bash' })],
    ['trigedit 3005', builder, view({ script: 3005 })],
    ['trigedit', builder, view({ script: null })],
    ['assedit new', builder, view({ assembly: 'new' })],
    ['assedit NEW', builder, view({ assembly: 'new' })],
    ['assedit 12', builder, view({ assembly: 12 })],
    ['assedit', builder, view({ assembly: null })],
    ['zedit 12', builder, view({ zone: 12, room: null })],
    ['ZEDIT ALL', builder, view({ zone: 30, room: null })],
    ['zedit', builder, view({ zone: 30, room: 3001 })],
    ['zedit', lost, view({ zone: null, room: null })],
    ['set Aldric', implementor, { open: 'player', who: 's1', name: 'Aldric' }],
    [' SET aldric ', implementor, { open: 'player', who: 's1', name: 'aldric' }],
    [`set ${'a'.repeat(20)}`, implementor, { open: 'player', who: 's1', name: 'a'.repeat(20) }],
  ])('takes %j', (text, character, command) => {
    expect(matchBuildCommand(text, true, character)).toEqual(command);
  });

  it.each<[string, TypingCharacter]>([
    ['redit abc', builder],
    ['redit 30 01', builder],
    ['redit -5', builder],
    ['redit 3.5', builder],
    ['redit new', builder],
    ['medit all', builder],
    [`oedit ${'9'.repeat(20)}`, builder],
    ['redit3001', builder],
    ['zedit 12a', builder],
    ['zedit new', builder],
    ['trigedit new', builder],
    ['trigedit all', builder],
    ['assedit all', builder],
    ['assedit newer', builder],
    ['set Aldric', builder],
    ['set', implementor],
    ['set Al dric', implementor],
    ['set Aldric2', implementor],
    [`set ${'a'.repeat(21)}`, implementor],
    ['say redit 3001', builder],
    ['', builder],
    ['   ', builder],
    ['north', builder],
  ])('sends %j to the game', (text, character) => {
    expect(matchBuildCommand(text, true, character)).toBeNull();
  });

  it.each<[boolean, Partial<TypingCharacter>]>([
    [false, {}],
    [true, { builder: false }],
    [false, { level: 40 }],
  ])('with build mode %s and %j sends every command to the game', (buildMode, patch) => {
    for (const text of ['redit 3001', 'hedit', 'zedit all', 'set Aldric']) {
      expect(matchBuildCommand(text, buildMode, { ...implementor, ...patch })).toBeNull();
    }
  });
});

describe('isZoneCommandRequest', () => {
  it.each([
    [{ who: 's1', zone: 30, room: null }, true],
    [{ who: 's1', kind: 'mob' as const }, false],
    [{ who: 's1', help: '' }, false],
    [{ who: 's1', script: null }, false],
    [{ who: 's1', assembly: null }, false],
  ])('%j opens Zone commands: %s', (request, zoneCommands) => {
    expect(isZoneCommandRequest(request)).toBe(zoneCommands);
  });
});

describe('the references of the game text', () => {
  it.each([
    [3004512, 30, 4512],
    [100000, 1, 0],
    [99999, 0, 99999],
    [1200001, 12, 1],
  ])('zone command %i is zone %i line %i', (n, zone, line) => {
    expect(zoneCommandReference(n)).toEqual({ zone, line });
  });

  it.each<[string, number, string | undefined, BuildCommand | null]>([
    ['player', 0, 'Aldric', { open: 'player', who: 's1', name: 'Aldric' }],
    ['player', 0, undefined, null],
    ['zcmd', 3004512, undefined, view({ zone: 30, line: 4512, room: null })],
    ['room', 3001, undefined, target('room', 3001)],
    ['mob', 3201, undefined, target('mob', 3201)],
    ['obj', 3215, undefined, target('obj', 3215)],
    ['shop', 12, undefined, null],
    ['obj', -1, undefined, null],
    ['zcmd', Number.NaN, undefined, null],
  ])('a %s reference numbered %d opens %j', (kind, n, name, request) => {
    expect(referenceRequest('s1', kind, n, name)).toEqual(request);
  });
});
