/**
 * Builders' own editing commands typed at the command line, read as requests for the client's editors: with
 * build mode on, a builder character's "medit 3001" opens the Build window on that mobile instead of the
 * game's editor. Text that is not one of these commands, or that the client's editors cannot serve (such as
 * "trigedit new"), goes to the game unchanged.
 */
import type { PrototypeKind } from '../../session/builder/prototypeRequests';

/** The Build window opened on one prototype. */
export interface PrototypeTarget {
  who: string;
  kind: PrototypeKind;
  vnum: number;
}

/**
 * The Build window opened on a view: a kind's list, a help topic ("" for none), a script (null for none), an
 * assembly recipe (null for none), or, with none of those, Zone commands of a zone for a room (null for the
 * whole zone) at a line.
 */
export interface ViewRequest {
  who: string;
  kind?: PrototypeKind;
  help?: string;
  script?: number | null;
  assembly?: number | 'new' | null;
  room?: number | null;
  zone?: number | null;
  line?: number;
}

export type BuildCommand =
  | { open: 'prototype'; target: PrototypeTarget }
  | { open: 'view'; view: ViewRequest }
  | { open: 'player'; who: string; name: string };

/** What the interceptor knows of the character typing. */
export interface TypingCharacter {
  /** The session's id. */
  who: string;
  builder: boolean;
  level: number;
  /** The room the character stands in and its zone, when known. */
  room: number | null;
  zone: number | null;
}

/** Whether the request opens Zone commands rather than another view. */
export const isZoneCommandRequest = (view: ViewRequest): boolean =>
  view.kind === undefined &&
  view.help === undefined &&
  view.script === undefined &&
  view.assembly === undefined;

const editKinds: Readonly<Record<string, PrototypeKind>> = { redit: 'room', medit: 'mob', oedit: 'obj' };

const digits = /^\d+$/;

/** A number typed as digits, when it is a safe whole number. */
function typedNumber(word: string): number | undefined {
  const n = Number(word);
  return digits.test(word) && Number.isSafeInteger(n) ? n : undefined;
}

/**
 * The request a typed text stands for, or null when the text goes to the game: with build mode off, for a
 * character without building rights, and for anything the client's editors do not take.
 */
export function matchBuildCommand(
  text: string,
  buildMode: boolean,
  character: TypingCharacter,
): BuildCommand | null {
  if (!buildMode || !character.builder) return null;
  const { who } = character;
  const words = /^\s*(\S+)(?:\s+(.*?))?\s*$/s.exec(text);
  if (!words) return null;
  const command = words[1].toLowerCase();
  const rest = words[2] ?? '';
  if (command === 'hedit') return { open: 'view', view: { who, help: rest.trim() } };
  if (command === 'set') {
    return character.level >= 40 && /^[a-z]{1,20}$/i.test(rest) ? { open: 'player', who, name: rest } : null;
  }
  if (/\s/.test(rest)) return null;
  const word = rest.toLowerCase();
  const number = typedNumber(word);
  if (word !== '' && number === undefined && !['new', 'all'].includes(word)) return null;
  switch (command) {
    case 'trigedit':
      return word === 'new' || word === 'all'
        ? null
        : { open: 'view', view: { who, script: number ?? null } };
    case 'assedit':
      return word === 'all'
        ? null
        : { open: 'view', view: { who, assembly: word === 'new' ? 'new' : (number ?? null) } };
    case 'zedit':
      return word === 'new' ? null : { open: 'view', view: zoneCommands(character, word, number) };
    default:
      return word === 'new' || word === 'all' ? null : editCommand(character, command, number);
  }
}

function zoneCommands(character: TypingCharacter, word: string, zone: number | undefined): ViewRequest {
  const { who } = character;
  if (zone !== undefined) return { who, zone, room: null };
  if (word === 'all' || character.room === null) return { who, zone: character.zone, room: null };
  return { who, zone: character.zone, room: character.room };
}

function editCommand(
  character: TypingCharacter,
  command: string,
  number: number | undefined,
): BuildCommand | null {
  if (!Object.hasOwn(editKinds, command)) return null;
  const kind = editKinds[command];
  const vnum = number ?? (kind === 'room' ? character.room : null);
  const { who } = character;
  return vnum === null
    ? { open: 'view', view: { who, kind } }
    : { open: 'prototype', target: { who, kind, vnum } };
}

/** Where a zone-command reference of the game text points: its number holds the zone and the line. */
export function zoneCommandReference(n: number): { zone: number; line: number } {
  return { zone: Math.floor(n / 100000), line: n % 100000 };
}

const prototypeKinds: readonly string[] = ['room', 'mob', 'obj'];

/**
 * The request a click on a reference of the game text stands for in build mode: a player opens the player
 * editor, a zone command opens Zone commands of its zone at its line, a prototype opens the Build window on
 * it. A reference the editors cannot open (a player without a name, an unknown kind) opens nothing.
 */
export function referenceRequest(who: string, kind: string, n: number, name?: string): BuildCommand | null {
  if (kind === 'player') return name ? { open: 'player', who, name } : null;
  if (!Number.isSafeInteger(n) || n < 0) return null;
  if (kind === 'zcmd') return { open: 'view', view: { who, ...zoneCommandReference(n), room: null } };
  if (!prototypeKinds.includes(kind)) return null;
  return { open: 'prototype', target: { who, kind: kind as PrototypeKind, vnum: n } };
}
