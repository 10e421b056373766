/**
 * A character's stored values as the implementors' player editor reads and sets them, field by field. Every
 * change is the game's own state: a renamed character logs in and is greeted under its new name, a new level
 * or class shows in its status, new points in its vitals.
 */
import type { Character } from './beings';
import { classNames, experienceTable, isClassName, MAX_LEVEL } from './classes';
import type { Game } from './game';
import type { JsonObject, JsonValue } from '../json';

const CHARACTER_NAME = /^[A-Za-z]{2,16}$/;
export const BAD_CHARACTER_NAME = 'Character names are 2 to 16 letters.';

interface FieldDef {
  readonly section: string;
  readonly field: string;
  readonly label: string;
  readonly kind: 'text' | 'choice' | 'number' | 'toggle';
  readonly options?: readonly string[];
  /** The limits of a number for this character. */
  limits?(ch: Character): readonly [number, number];
  read(ch: Character): JsonValue;
  /** Stores a checked value; returns the game's sentence, or a refusal as `{ refused }`. */
  write(game: Game, ch: Character, value: string | number | boolean): string | { refused: string };
}

/** A number field: whole numbers within its limits, stored by `store`. */
function numberField(
  section: string,
  field: string,
  label: string,
  limits: (ch: Character) => readonly [number, number],
  read: (ch: Character) => number,
  store: (game: Game, ch: Character, value: number) => void,
  /** The sentence why a value within the limits may still not be stored. */
  refusal: (game: Game, value: number) => string | undefined = () => undefined,
): FieldDef {
  return {
    section,
    field,
    label,
    kind: 'number',
    limits,
    read,
    write(game, ch, value) {
      const number = typeof value === 'string' && /^-?\d+$/.test(value.trim()) ? Number(value) : value;
      const [min, max] = limits(ch);
      if (typeof number !== 'number' || !Number.isInteger(number) || number < min || number > max)
        return { refused: `${label} is a whole number from ${min} to ${max}.` };
      const refused = refusal(game, number);
      if (refused !== undefined) return { refused };
      store(game, ch, number);
      return `set to ${number}.`;
    },
  };
}

/** A switch of the character's own music and sound settings. */
function toggleField(field: 'music' | 'sounds', label: string): FieldDef {
  return {
    section: 'Flags',
    field,
    label,
    kind: 'toggle',
    read: (ch) => ch.media[field],
    write(_game, ch, value) {
      const on =
        value === true || (typeof value === 'string' && ['on', 'true', 'yes'].includes(value.trim()));
      const off =
        value === false || (typeof value === 'string' && ['off', 'false', 'no'].includes(value.trim()));
      if (!on && !off) return { refused: `${label} is on or off.` };
      ch.media = { ...ch.media, [field]: on };
      return on ? 'on.' : 'off.';
    },
  };
}

/** Hit points, mana or movement, up to the character's maximum; the vitals show the change at once. */
const pointsField = (
  field: string,
  label: string,
  key: 'hp' | 'mana' | 'mv',
  most: 'maxHp' | 'maxMana' | 'maxMv',
  least: number,
): FieldDef =>
  numberField(
    'Points',
    field,
    label,
    (ch) => [least, ch[most]],
    (ch) => ch[key],
    (game, ch, value) => {
      ch[key] = value;
      game.sendVitals(ch);
    },
  );

const fields: readonly FieldDef[] = [
  {
    section: 'Identity',
    field: 'name',
    label: 'Name',
    kind: 'text',
    read: (ch) => ch.name,
    write(game, ch, value) {
      const name = typeof value === 'string' ? value.trim() : '';
      if (!CHARACTER_NAME.test(name)) return { refused: BAD_CHARACTER_NAME };
      const proper = name.charAt(0).toUpperCase() + name.slice(1).toLowerCase();
      if (proper === ch.name) return `${ch.name} keeps that name.`;
      const other = game.character(proper);
      const companion = game.testCompanions.some((bot) => bot.name.toLowerCase() === proper.toLowerCase());
      if ((other && other !== ch) || companion) return { refused: `The name ${proper} is taken.` };
      const old = ch.name;
      game.rename(ch, proper);
      ch.session?.print(`You are now known as ${proper}.\n`);
      game.sendStatus(ch);
      return `${old} is now ${proper}.`;
    },
  },
  {
    section: 'Identity',
    field: 'class',
    label: 'Class',
    kind: 'choice',
    options: classNames,
    read: (ch) => ch.className,
    write(game, ch, value) {
      if (!isClassName(value)) return { refused: `Class is one of ${classNames.join(', ')}.` };
      ch.record.className = value;
      ch.hp = Math.min(ch.hp, ch.maxHp);
      ch.mana = Math.min(ch.mana, ch.maxMana);
      game.sendStatus(ch);
      game.sendVitals(ch);
      return `${value}.`;
    },
  },
  numberField(
    'Identity',
    'level',
    'Level',
    () => [1, MAX_LEVEL],
    (ch) => ch.level,
    (game, ch, level) => {
      ch.level = level;
      ch.exp = experienceTable[level] ?? ch.exp;
      ch.hp = Math.min(ch.hp, ch.maxHp);
      ch.mana = Math.min(ch.mana, ch.maxMana);
      ch.mv = Math.min(ch.mv, ch.maxMv);
      ch.session?.print(`You are now level ${level}.\n`);
      game.sendStatus(ch);
      game.sendVitals(ch);
    },
  ),
  pointsField('hp', 'Hit points', 'hp', 'maxHp', 1),
  pointsField('mana', 'Mana', 'mana', 'maxMana', 0),
  pointsField('move', 'Movement', 'mv', 'maxMv', 0),
  numberField(
    'Wealth',
    'gold',
    'Gold',
    () => [0, 100_000_000],
    (ch) => ch.gold,
    (_game, ch, gold) => {
      ch.gold = gold;
    },
  ),
  numberField(
    'Wealth',
    'exp',
    'Experience',
    () => [0, experienceTable[MAX_LEVEL] ?? 0],
    (ch) => ch.exp,
    (_game, ch, exp) => {
      ch.exp = exp;
    },
  ),
  numberField(
    'Whereabouts',
    'home',
    'Home room',
    () => [0, 99_999],
    (ch) => ch.homeRoom,
    (_game, ch, room) => {
      ch.homeRoom = room;
    },
    (game, room) => (game.world.room(room) ? undefined : `There is no room ${room}.`),
  ),
  toggleField('music', 'Music'),
  toggleField('sounds', 'Sounds'),
];

/** "Builder.Player": the character's name and every field with its value and limits. */
export function playerRecord(ch: Character): JsonObject {
  return {
    name: ch.name,
    fields: fields.map((def) => {
      const limits = def.limits?.(ch);
      return {
        section: def.section,
        field: def.field,
        label: def.label,
        kind: def.kind,
        value: def.read(ch),
        ...(def.options ? { options: [...def.options] } : {}),
        ...(limits ? { min: limits[0], max: limits[1] } : {}),
      };
    }),
  };
}

export interface PlayerChange {
  readonly ok: boolean;
  readonly message: string;
}

/** Sets one field of a character; the message is the game's sentence or the reason it refused. */
export function setPlayerField(game: Game, ch: Character, field: unknown, value: unknown): PlayerChange {
  const def = fields.find((each) => each.field === field);
  if (!def) return { ok: false, message: `There is no field ${String(field)} to set.` };
  if (typeof value !== 'string' && typeof value !== 'number' && typeof value !== 'boolean')
    return { ok: false, message: `Give ${def.label} a value.` };
  const outcome = def.write(game, ch, value);
  return typeof outcome === 'string'
    ? { ok: true, message: outcome }
    : { ok: false, message: outcome.refused };
}
