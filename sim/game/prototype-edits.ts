/**
 * One field edit of a prototype, applied to the working copy of a save by the game's own rules: every value
 * is checked against the catalogues and the limits the game keeps, and a refusal is one sentence.
 */
import {
  bossSizeChances,
  extra2Flags,
  extraFlags,
  forgeArchetypes,
  forgeBrackets,
  forgeThemes,
  applyNames,
  itemTypes,
  MAX_MYTHIC_DROPS,
  mobAffects,
  mobFlags,
  positions,
  roomFlags,
  wearSlots,
  wearSpells,
} from './builder-catalogue';
import { applyMythicLine } from './mythic';
import { parseProcedureList, procedureSpells } from './procedures';
import type { Prototype } from './prototype-records';
import {
  directions,
  sectors,
  type Direction,
  type ExitDef,
  type ItemDef,
  type LookDef,
  type MobDef,
  type MythicDropDef,
  type RoomDef,
} from './world-types';

/** What an edit may look up or change beyond its own prototype. */
export interface EditWorkspace {
  /** The working copy of another room the edit changes too (an exit dug both ways). */
  room(vnum: number): RoomDef | undefined;
  itemExists(vnum: number): boolean;
  /** The prototype a copy is taken from, as it stands now. */
  source(kind: Prototype['kind'], vnum: number): Prototype | undefined;
}

type Refusal = string | undefined;

/** The game's limits of a mobile's numbers: label, least and most. */
const mobNumbers: Record<string, [string, number, number]> = {
  armor: ['Armor class', -32768, 32767],
  hitroll: ['Hitroll', -32768, 32767],
  level: ['Mobile level', 1, 39],
  alignment: ['Alignment', -1000, 1000],
  sex: ['Sex', 0, 2],
  gold: ['Gold', 0, 2147483647],
  exp: ['Experience', -2147483648, 2147483647],
};
const INT_MAX = 2147483647;

const grouped = (n: number) => n.toLocaleString('en-US');

/** A whole number from text, within limits, or the sentence saying why not. */
function wholeIn(text: string, label: string, min: number, max: number): number | string {
  const n = Number(text.trim());
  if (text.trim() === '' || !Number.isInteger(n))
    return `${label} must be a whole number from ${grouped(min)} to ${grouped(max)}.`;
  if (n < min || n > max) return `${label} must be between ${grouped(min)} and ${grouped(max)}.`;
  return n;
}

const lookKey = (words: string) => words.trim().toLowerCase().replace(/\s+/g, ' ');
const cleanText = (text: string) => text.replace(/\r/g, '').replace(/\s+$/, '');

/** Adds a flag missing from the list or removes a present one; the flag must be in the game's catalogue. */
function toggle(list: string[] | undefined, flag: string, catalogue: readonly string[], what: string) {
  const name = flag.trim().toUpperCase();
  if (!catalogue.includes(name)) return `There is no ${what} called "${flag.trim()}".`;
  const current = list ?? [];
  return current.includes(name) ? current.filter((f) => f !== name) : [...current, name];
}

/** "words = text" stores a look; the same keywords (in any case) replace the old one. */
function storeLook(looks: LookDef[] | undefined, value: string): LookDef[] | string {
  const at = value.indexOf(' = ');
  const words = at < 0 ? '' : value.slice(0, at).trim();
  if (words === '') return 'A look needs its keywords, " = " and its text.';
  const text = cleanText(value.slice(at + 3));
  const kept = (looks ?? []).filter((look) => lookKey(look.words) !== lookKey(words));
  return [...kept, { words, text }];
}

const removeLook = (looks: LookDef[] | undefined, words: string) =>
  (looks ?? []).filter((look) => lookKey(look.words) !== lookKey(words));

function parseJson(value: string): unknown {
  try {
    return JSON.parse(value);
  } catch {
    return undefined;
  }
}

function applyMotion(room: RoomDef, value: string, ws: EditWorkspace): Refusal {
  const motion = parseJson(value);
  if (motion === null) {
    room.motion = null;
    return undefined;
  }
  if (typeof motion !== 'object' || motion === undefined) return 'The current must be a JSON record or null.';
  const { destination, interval, ignoreFly, ignoreBoat, text } = motion as Record<string, unknown>;
  if (destination === 0) {
    room.motion = null;
    return undefined;
  }
  if (typeof destination !== 'number' || !ws.room(destination))
    return `The current cannot carry things to room ${String(destination)}: there is no such room.`;
  if (typeof interval !== 'number' || !Number.isInteger(interval) || interval < 1 || interval > 3600)
    return 'The current needs an interval from 1 to 3,600 seconds.';
  room.motion = {
    destination,
    interval,
    ignoreFly: ignoreFly === true,
    ignoreBoat: ignoreBoat === true,
    text: typeof text === 'string' ? cleanText(text) : '',
  };
  return undefined;
}

const directionOf = (name: unknown): Direction | undefined => {
  const at = directions.findIndex((d) => d.name === name);
  return at < 0 ? undefined : (at as Direction);
};

function doorState(resetState: unknown, old: ExitDef['door']) {
  if (resetState === undefined)
    return old
      ? { closed: old.closed, locked: old.locked, noReset: old.noReset }
      : { closed: false, locked: false, noReset: true };
  if (resetState === null) return { closed: false, locked: false, noReset: true };
  if (resetState === 0 || resetState === 1 || resetState === 2)
    return { closed: resetState > 0, locked: resetState === 2, noReset: false };
  return undefined;
}

/** Writes one way out of a room, replacing the old one in that direction. */
function putExit(room: RoomDef, exit: ExitDef): void {
  room.exits = [...room.exits.filter((e) => e.dir !== exit.dir), exit].sort((a, b) => a.dir - b.dir);
}

function applyExit(room: RoomDef, value: string, ws: EditWorkspace): Refusal {
  const edit = parseJson(value);
  if (typeof edit !== 'object' || edit === null) return 'An exit must be a JSON record.';
  const fields = edit as Record<string, unknown>;
  const dir = directionOf(fields['dir']);
  if (dir === undefined) return `There is no direction called "${String(fields['dir'])}".`;
  const to = fields['to'];
  if (to === -1) {
    room.exits = room.exits.filter((e) => e.dir !== dir);
    return undefined;
  }
  if (typeof to !== 'number' || !ws.room(to)) return `There is no room ${String(to)} to lead to.`;
  const key = fields['key'] ?? -1;
  if (typeof key !== 'number' || (key !== -1 && !ws.itemExists(key)))
    return `There is no object ${String(key)} to be the key.`;
  const old = room.exits.find((e) => e.dir === dir);
  const state = doorState(fields['resetState'], old?.door);
  if (!state) return 'A door resets open (0), closed (1), closed and locked (2), or not at all (null).';
  const keywords = typeof fields['keywords'] === 'string' ? fields['keywords'].trim() : '';
  const description = typeof fields['description'] === 'string' ? cleanText(fields['description']) : '';
  const door =
    fields['hasDoor'] === true
      ? {
          keyword: keywords,
          ...state,
          ...(key !== -1 && { key }),
          ...(fields['pickproof'] === true && { pickproof: true }),
        }
      : undefined;
  const exit: ExitDef = {
    dir,
    to,
    ...(door && { door }),
    ...(description && { description }),
    ...(!door && keywords && { keywords }),
  };
  putExit(room, exit);
  if (fields['bothWays'] !== true && fields['syncReciprocal'] !== true) return undefined;
  const other = ws.room(to);
  if (!other) return undefined;
  const back = directions[dir].reverse as Direction;
  const existing = other.exits.find((e) => e.dir === back);
  if (existing && existing.to !== room.vnum && fields['bothWays'] !== true) return undefined;
  const reciprocal: ExitDef =
    fields['syncReciprocal'] === true
      ? { ...(existing ?? {}), dir: back, to: room.vnum, ...(door ? { door: { ...door } } : {}) }
      : { ...(existing ?? {}), dir: back, to: room.vnum };
  if (fields['syncReciprocal'] === true && !door) delete reciprocal.door;
  putExit(other, reciprocal);
  return undefined;
}

function applyRoom(room: RoomDef, field: string, value: string, ws: EditWorkspace): Refusal {
  switch (field) {
    case 'name':
      if (value.trim() === '') return 'A room needs a name.';
      room.name = cleanText(value);
      return undefined;
    case 'description':
      room.description = cleanText(value);
      return undefined;
    case 'sector': {
      const sector = sectors.find((s) => s === value.trim().toLowerCase());
      if (!sector) return `There is no sector called "${value.trim()}".`;
      room.sector = sector;
      return undefined;
    }
    case 'flag':
      return assign(toggle(room.flags, value, roomFlags, 'room flag'), (flags) => (room.flags = flags));
    case 'motion':
      return applyMotion(room, value, ws);
    case 'exit':
      return applyExit(room, value, ws);
    case 'extra':
      return assign(storeLook(room.looks, value), (looks) => (room.looks = looks));
    case 'unextra':
      room.looks = removeLook(room.looks, value);
      return undefined;
    case 'specs':
      return assign(parseProcedureList(value, 'room'), (specs) => (room.specs = specs));
    default:
      return unknownField('room', field);
  }
}

/** Stores a parsed value, or passes its refusal on. */
function assign<T>(parsed: T | string, store: (value: T) => void): Refusal {
  if (typeof parsed === 'string') return parsed;
  store(parsed);
  return undefined;
}

const unknownField = (kind: string, field: string) => `A ${kind} has no field called "${field}" to edit.`;

function parseDice(value: string, label: string): [number, number, number] | string {
  const parts = value.trim().split(/\s+/).map(Number);
  const [count = -1, sides = -1, bonus = -1] = parts;
  if (
    parts.length !== 3 ||
    !parts.every(Number.isInteger) ||
    count < 1 ||
    count > 100 ||
    sides < 1 ||
    sides > 1000
  )
    return `${label} are three whole numbers: a count from 1 to 100, sides from 1 to 1,000 and a bonus.`;
  if (bonus < -1000 || bonus > 32000) return `${label} take a bonus from -1,000 to 32,000.`;
  return [count, sides, bonus];
}

/** A chance typed in percent with at most one decimal, as per mille from 1 to 1,000. */
function perMille(text: string): number | undefined {
  const n = Math.round(Number(text.replace(/%$/, '')) * 10);
  return text.trim() !== '' && Number.isInteger(n) && n >= 1 && n <= 1000 ? n : undefined;
}

const DROP_REFUSAL = 'Choose an existing named item number and a Mythic drop chance from 0.1% to 100%.';

function parseDrops(value: string, ws: EditWorkspace): MythicDropDef[] | string {
  const line = value.trim();
  if (line === 'off') return [];
  const multiple = line.startsWith('set ');
  const rows = multiple ? line.slice(4).split(';') : [line];
  if (rows.length > MAX_MYTHIC_DROPS) return `A mobile drops at most ${MAX_MYTHIC_DROPS} named Mythic items.`;
  const drops: MythicDropDef[] = [];
  for (const row of rows) {
    const [source = '', chance = '', mark, ...rest] = row.trim().split(/\s+/);
    const vnum = Number(source);
    const configured = perMille(chance);
    if (!Number.isInteger(vnum) || !ws.itemExists(vnum) || configured === undefined || rest.length > 0)
      return DROP_REFUSAL;
    if (mark !== undefined && mark !== 'default') return DROP_REFUSAL;
    drops.push({ source: vnum, configuredChance: configured, override: mark !== 'default' });
  }
  return drops;
}

function parseForge(value: string): MobDef['forge'] | string {
  const words = value.trim().split(/\s+/);
  if (words.length === 1 && words[0] === 'off') return null;
  const [bracket = '', chance = '', theme = '', bias = '', cap = ''] = words;
  const tier = bracket === 'auto' ? 0 : forgeBrackets.indexOf(bracket) + 1;
  const look = theme === 'zone' ? 0 : forgeThemes.indexOf(theme) + 1;
  const rate = perMille(chance);
  const leaning = Number(bias);
  const most = Number(cap);
  if (words.length !== 5 || tier < 0 || (bracket !== 'auto' && tier === 0))
    return `A Forge rule is "<bracket> <chance>% <look> <bias> <cap>" with a bracket of auto, ${forgeBrackets.join(', ')}.`;
  if (rate === undefined || !chance.endsWith('%')) return 'The Forge chance must be from 0.1% to 100%.';
  if (theme !== 'zone' && look === 0) return `There is no Forge look called "${theme}".`;
  if (!Number.isInteger(leaning) || leaning < 0 || leaning > forgeArchetypes.length)
    return `The class bias is 0 (the player's own) to ${forgeArchetypes.length}.`;
  if (!Number.isInteger(most) || most < 0 || most > 100) return 'The drops per kill are 0 (no limit) to 100.';
  return { tier, chance: rate, theme: look, bias: leaning, cap: most };
}

function applyMob(mob: MobDef, field: string, value: string, ws: EditWorkspace): Refusal {
  const limits = mobNumbers[field];
  if (limits) {
    return assign(wholeIn(value, ...limits), (n) => {
      const stored = field === 'exp' ? Math.max(0, n) : n;
      Object.assign(mob, { [field]: stored });
    });
  }
  switch (field) {
    case 'keywords':
      if (value.trim() === '') return 'A mobile needs at least one keyword.';
      mob.keywords = value.trim();
      return undefined;
    case 'short':
      if (value.trim() === '') return 'A mobile needs a short description.';
      mob.name = cleanText(value);
      return undefined;
    case 'long':
      mob.standing = cleanText(value);
      return undefined;
    case 'description':
      mob.description = cleanText(value);
      return undefined;
    case 'position':
    case 'default_position':
      return assign(wholeIn(value, 'Position', 0, positions.length - 1), (n) => {
        if (field === 'position') mob.position = n;
        else mob.defaultPosition = n;
      });
    case 'hitdice':
      return assign(parseDice(value, 'Hit dice'), (dice) => (mob.hitDice = dice));
    case 'damdice':
      return assign(parseDice(value, 'Damage dice'), (dice) => (mob.damageDice = dice));
    case 'action':
      if (value.trim().toUpperCase() === 'ISNPC') return 'Every mobile keeps the ISNPC flag.';
      return assign(toggle(mob.flags, value, mobFlags, 'mobile flag'), (flags) => (mob.flags = flags));
    case 'affect':
      return assign(toggle(mob.affects, value, mobAffects, 'affect'), (list) => (mob.affects = list));
    case 'bosssize': {
      const size = Number(value);
      if (size !== 0 && !bossSizeChances.has(size))
        return 'A boss is sized for 3, 6, 9 or 12 characters, or 0 for none.';
      mob.bossSize = size === 0 ? null : size;
      return undefined;
    }
    case 'forge':
      return assign(parseForge(value), (rule) => (mob.forge = rule));
    case 'mythic':
      return assign(parseDrops(value, ws), (drops) => (mob.mythics = drops));
    case 'specs':
      return assign(parseProcedureList(value, 'mob'), (specs) => (mob.specs = specs));
    default:
      return unknownField('mobile', field);
  }
}

/** "<position> <name>" of a spell list; "none" empties the position. */
function setListed(list: string[] | undefined, value: string, catalogue: readonly string[], what: string) {
  const match = /^\s*(\d+)\s+(.+?)\s*$/.exec(value);
  const position = Number(match?.[1]);
  const name = (match?.[2] ?? '').toLowerCase();
  if (!match || position < 1 || position > 3) return `Give the ${what} position (1 to 3) and its name.`;
  if (name !== 'none' && !catalogue.includes(name)) return `There is no ${what} called "${match[2] ?? ''}".`;
  const next = [...(list ?? [])];
  while (next.length < position) next.push('');
  next[position - 1] = name === 'none' ? '' : name;
  while (next.at(-1) === '') next.pop();
  return next;
}

function applyStat(item: ItemDef, value: string): Refusal {
  const parts = value.trim().split(/\s+/).map(Number);
  const [slot = -1, stat = -1, by = 0] = parts;
  const applies = [...(item.applies ?? [])];
  if (parts.length !== 3 || !parts.every(Number.isInteger) || slot < 0 || slot > 5)
    return 'A stat bonus is "<slot 0-5> <stat> <amount>".';
  if (stat < 0 || stat >= applyNames.length) return `There is no stat number ${stat}.`;
  if (by < -127 || by > 127) return 'A stat bonus is from -127 to 127.';
  if (slot > applies.length) return `Fill stat slot ${applies.length + 1} first.`;
  // Slots keep their places: an emptied slot stays as NONE until the slots after it are emptied too.
  applies[slot] = stat === 0 ? { stat: 'NONE', by: 0 } : { stat: applyNames[stat] ?? 'NONE', by };
  while (applies.at(-1)?.stat === 'NONE') applies.pop();
  item.applies = applies;
  return undefined;
}

function applyObject(item: ItemDef, field: string, value: string): Refusal {
  const nonNegative = (label: string, max: number) => wholeIn(value, label, 0, max);
  switch (field) {
    case 'keywords':
      if (value.trim() === '') return 'An object needs at least one keyword.';
      item.keywords = value.trim();
      return undefined;
    case 'short':
      if (value.trim() === '') return 'An object needs a short description.';
      item.name = cleanText(value);
      return undefined;
    case 'long':
      item.ground = cleanText(value);
      return undefined;
    case 'action':
      item.action = cleanText(value);
      return undefined;
    case 'type': {
      const type = itemTypes.find((t) => t === value.trim().toUpperCase());
      if (!type) return `There is no item type called "${value.trim()}".`;
      item.type = type;
      return undefined;
    }
    case 'minlevel':
      return assign(nonNegative('Minimum level', 40), (n) => (item.level = n));
    case 'weight':
      return assign(nonNegative('Weight', 100000), (n) => (item.weight = n));
    case 'cost':
      return assign(nonNegative('Cost', INT_MAX), (n) => (item.cost = n));
    case 'rent':
      return assign(nonNegative('Rent', INT_MAX), (n) => (item.rent = n));
    case 'value': {
      const [index = '', number = ''] = value.trim().split(/\s+/);
      const at = Number(index);
      if (!Number.isInteger(at) || at < 0 || at > 3) return 'Only values 0 to 3 can be edited.';
      return assign(wholeIn(number, `Value ${at}`, -INT_MAX - 1, INT_MAX), (n) => {
        const values = [0, 1, 2, 3].map((i) => item.values[i] ?? 0);
        values[at] = n;
        item.values = [...values, ...item.values.slice(4)];
      });
    }
    case 'wear':
      return assign(toggle(item.wear, value, wearSlots, 'wear slot'), (wear) => (item.wear = wear));
    case 'extra':
      if (value.includes(' = ')) return assign(storeLook(item.looks, value), (looks) => (item.looks = looks));
      return assign(toggle(item.flags, value, extraFlags, 'item flag'), (flags) => (item.flags = flags));
    case 'extra2':
      return assign(toggle(item.extra2, value, extra2Flags, 'item flag'), (flags) => (item.extra2 = flags));
    case 'unextra':
      item.looks = removeLook(item.looks, value);
      return undefined;
    case 'spell':
      return assign(
        setListed(
          item.spells,
          value,
          procedureSpells.map(([, name]) => name),
          'spell',
        ),
        (spells) => (item.spells = spells),
      );
    case 'perm':
      return assign(
        setListed(item.perms, value, wearSpells, 'permanent affect'),
        (perms) => (item.perms = perms),
      );
    case 'apply':
      return applyStat(item, value);
    case 'mythic':
      return applyMythicLine(item, value);
    case 'specs':
      return assign(parseProcedureList(value, 'obj'), (specs) => (item.specs = specs));
    default:
      return unknownField('object', field);
  }
}

/**
 * Copies another prototype's fields into this one. A room takes the other's name, description, sector,
 * flags, looks and current and keeps its exits; a mobile keeps its Forge rule, named drops, boss size and
 * what zone commands give it; an object keeps its Mythic profile. Copying the stats alone keeps the
 * descriptions too. Special procedures are copied, a mobile's Forge controls excepted.
 */
function copyInto(proto: Prototype, source: Prototype, statsOnly: boolean): void {
  if (proto.kind === 'room' && source.kind === 'room') {
    const { name, description, sector, flags, looks, motion } = structuredClone(source.def);
    Object.assign(proto.def, {
      name,
      description,
      sector,
      flags,
      looks: looks ?? [],
      motion: motion ?? null,
    });
    return;
  }
  const keep: string[] =
    proto.kind === 'mob'
      ? ['vnum', 'forge', 'mythics', 'bossSize', 'wears', 'carries']
      : ['vnum', 'mythicProfile'];
  if (statsOnly)
    keep.push(
      ...(proto.kind === 'mob'
        ? ['keywords', 'name', 'standing', 'description']
        : ['keywords', 'name', 'ground', 'action', 'looks']),
    );
  const ownFields = Object.entries(proto.def).filter(([key]) => keep.includes(key));
  const copied = Object.entries(structuredClone(source.def)).filter(([key]) => !keep.includes(key));
  const def = Object.fromEntries([...copied, ...ownFields]) as MobDef & ItemDef;
  if (proto.kind === 'mob') {
    const controls = (proto.def.specs ?? []).filter(([name]) => name.startsWith('forge_'));
    def.specs = [...(def.specs ?? []).filter(([name]) => !name.startsWith('forge_')), ...controls];
  }
  proto.def = def;
}

function applyCopy(proto: Prototype, field: string, value: string, ws: EditWorkspace): Refusal {
  const vnum = Number(value.trim());
  const source = Number.isInteger(vnum) ? ws.source(proto.kind, vnum) : undefined;
  if (!source)
    return `There is no ${proto.kind === 'obj' ? 'object' : proto.kind === 'mob' ? 'mobile' : 'room'} ${value.trim()} to copy from.`;
  if (vnum === proto.def.vnum) return 'A prototype cannot be copied onto itself.';
  copyInto(proto, source, field === 'copystats');
  return undefined;
}

/** Applies one field edit to the working copy of a prototype; gives the refusal sentence, or nothing. */
export function applyEdit(proto: Prototype, field: string, value: string, ws: EditWorkspace): Refusal {
  if (field === 'copy' || field === 'copystats') return applyCopy(proto, field, value, ws);
  switch (proto.kind) {
    case 'room':
      return applyRoom(proto.def, field, value, ws);
    case 'mob':
      return applyMob(proto.def, field, value, ws);
    case 'obj':
      return applyObject(proto.def, field, value);
  }
}
