/**
 * An object's field edits: its texts, type and numbers, values, wear slots and flags, looks, spells and
 * affects, stat bonuses by slot, and its named Mythic profile line by line.
 */
import { applyNames, extra2Flags, extraFlags, itemTypes, wearSlots, wearSpells } from './builder-catalogue';
import {
  assign,
  cleanText,
  INT_MAX,
  removeLook,
  storeLook,
  toggle,
  unknownField,
  wholeIn,
  type Refusal,
} from './edit-values';
import { applyMythicLine } from './mythic';
import { parseProcedureList, procedureSpells } from './procedures';
import type { ItemDef } from './world-types';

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

export function applyObject(item: ItemDef, field: string, value: string): Refusal {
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
