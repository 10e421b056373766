/**
 * The values automation reads from a character's live session data ("${hp}", "${target}"), with the labels
 * the Profiles window shows for them. A value the game has not sent is missing, never zero or empty, so a
 * condition on it fails and a command using it is not sent.
 */
import type { GameRecord, SessionData } from '../session/sessionData';

/** The live keys with their labels, in the order they are offered. */
export const liveVariableLabels: Readonly<Record<string, string>> = {
  name: 'Character name',
  class: 'Class',
  level: 'Level',
  remorts: 'Remorts',
  hp: 'Health',
  maxhp: 'Maximum health',
  hppct: 'Health %',
  mana: 'Mana',
  maxmana: 'Maximum mana',
  manapct: 'Mana %',
  move: 'Movement',
  maxmove: 'Maximum movement',
  movepct: 'Movement %',
  leader: 'Party leader',
  tank: 'Party tank',
  target: 'Combat target',
};

type LiveData = Pick<SessionData, 'status' | 'vitals' | 'group' | 'mobs'>;

/** A field of a game record as text: a text as it is, a finite number written out; else missing. */
function field(record: GameRecord | null | undefined, name: string): string | undefined {
  const value = record?.[name];
  if (typeof value === 'string') return value;
  return typeof value === 'number' && Number.isFinite(value) ? String(value) : undefined;
}

function numberField(record: GameRecord | null, name: string): number | undefined {
  const value = record?.[name];
  return typeof value === 'number' && Number.isFinite(value) ? value : undefined;
}

/** `part` × 100 / `whole`, not rounded; missing when either is missing or the whole is 0. */
function percent(vitals: GameRecord | null, part: string, whole: string): string | undefined {
  const value = numberField(vitals, part);
  const maximum = numberField(vitals, whole);
  if (value === undefined || maximum === undefined || maximum === 0) return undefined;
  return String((value * 100) / maximum);
}

/** A text field that counts as missing when empty: the group's leader or tank. */
function named(record: GameRecord | null, name: string): string | undefined {
  const value = field(record, name);
  return value === '' ? undefined : value;
}

/** The live value of `key` (lower case), or undefined when the game has not sent it. */
export function liveVariable(data: LiveData, key: string): string | undefined {
  const { status, vitals, group } = data;
  switch (key) {
    case 'name':
    case 'class':
    case 'level':
    case 'remorts':
      return field(status, key);
    case 'hp':
    case 'maxhp':
    case 'mana':
    case 'maxmana':
      return field(vitals, key);
    case 'move':
      return field(vitals, 'mv');
    case 'maxmove':
      return field(vitals, 'maxmv');
    case 'hppct':
      return percent(vitals, 'hp', 'maxhp');
    case 'manapct':
      return percent(vitals, 'mana', 'maxmana');
    case 'movepct':
      return percent(vitals, 'mv', 'maxmv');
    case 'leader':
    case 'tank':
      return named(group, key);
    case 'target':
      return field(
        data.mobs.find((mob) => mob.is_target === true),
        'target',
      );
    default:
      return undefined;
  }
}
