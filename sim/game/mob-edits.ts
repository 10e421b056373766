/**
 * A mobile's field edits: its texts and numbers within the game's limits, dice, flags and affects, and the
 * loot a boss saves: its group size, named Mythic drops and Forge rule.
 */
import {
  bossSizeChances,
  forgeArchetypes,
  forgeBrackets,
  forgeThemes,
  MAX_MYTHIC_DROPS,
  mobAffects,
  mobFlags,
  positions,
} from './builder-catalogue';
import {
  assign,
  cleanText,
  toggle,
  unknownField,
  wholeIn,
  type EditWorkspace,
  type Refusal,
} from './edit-values';
import { parseProcedureList } from './procedures';
import type { MobDef, MythicDropDef } from './world-types';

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

/**
 * One more named drop at the boss size's default chance ("add <item> default"); the drops already set stay
 * as they are.
 */
function addDefaultDrop(mob: MobDef, value: string, ws: EditWorkspace): MythicDropDef[] | string {
  const [source = '', mark, ...rest] = value.trim().split(/\s+/);
  const vnum = Number(source);
  if (!Number.isInteger(vnum) || !ws.itemExists(vnum) || mark !== 'default' || rest.length > 0)
    return 'Add a drop as "add <existing named item number> default".';
  const chance = mob.bossSize == null ? undefined : bossSizeChances.get(mob.bossSize);
  if (chance === undefined) return 'Save a boss group size before adding a default drop.';
  const drops = mob.mythics ?? [];
  if (drops.some((drop) => drop.source === vnum)) return `This mobile already drops item #${vnum}.`;
  if (drops.length >= MAX_MYTHIC_DROPS)
    return `A mobile drops at most ${MAX_MYTHIC_DROPS} named Mythic items.`;
  return [...drops, { source: vnum, configuredChance: chance, override: false }];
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

export function applyMob(mob: MobDef, field: string, value: string, ws: EditWorkspace): Refusal {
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
      return assign(
        value.trim().startsWith('add ')
          ? addDefaultDrop(mob, value.trim().slice(4), ws)
          : parseDrops(value, ws),
        (drops) => (mob.mythics = drops),
      );
    case 'specs':
      return assign(parseProcedureList(value, 'mob'), (specs) => (mob.specs = specs));
    default:
      return unknownField('mobile', field);
  }
}
