/**
 * The object form's rules for stat bonuses, worn spells and the second flag set, and the balance summary that
 * tells a builder what a weapon or a piece of armour adds up to while it is being edited.
 */
import type { ObjectApply, ObjectRecord } from '../model/prototypeRecord';
import { isFieldUnavailable } from '../model/fieldAvailability';
import { flagHelpText } from './flagHelp';
import { diceAverage } from './mobNumbers';

export const activeApplies = (applies: readonly ObjectApply[]): ObjectApply[] =>
  applies.filter((apply) => apply.stat !== 'NONE' && apply.by !== 0);

/** The apply with a new stat; a bonus to nothing has no amount. */
export const withApplyStat = (apply: ObjectApply, stat: string): ObjectApply => ({
  ...apply,
  stat,
  by: stat === 'NONE' ? 0 : apply.by,
});

/** An apply's amount as stored: a whole number from -127 to 127. */
export const applyAmount = (typed: number): number =>
  Number.isFinite(typed) ? Math.max(-127, Math.min(127, Math.trunc(typed))) : 0;

const statSum = (applies: readonly ObjectApply[], stat: string) =>
  applies.reduce((sum, apply) => sum + (apply.stat === stat ? apply.by : 0), 0);

/** The live balance lines of a weapon or armour; other types have none. */
export function balanceSummary(
  item: Pick<ObjectRecord, 'type' | 'values' | 'applies'>,
): string[] | undefined {
  const active = activeApplies(item.applies);
  const count = `Active stat applies: ${active.length}/4`;
  const [first = 0, dice = 0, sides = 0] = item.values;
  if (item.type === 'WEAPON' || item.type === 'INSTRUMENT') {
    const average = diceAverage([dice, sides, 0]);
    const damroll = statSum(active, 'DAMROLL');
    return [
      `${dice}d${sides} · ${dice}–${dice * sides} base damage · avg ${average}`,
      `Effective average: ${average + damroll} (including ${damroll} damroll)`,
      count,
    ];
  }
  if (item.type === 'ARMOR' || item.type === 'WORN') {
    const base = item.type === 'ARMOR' ? 0 - first : 0;
    const applied = statSum(active, 'ARMOR');
    return [
      `Base AC impact ${base} + apply AC ${applied}`,
      `Total AC impact: ${base + applied} (negative improves AC)`,
      count,
    ];
  }
  return undefined;
}

/** The choices of a worn spell or affect: none, then the catalogue's names and the current one, sorted. */
export function wornChoices(catalogue: readonly unknown[], current: string): [value: string, name: string][] {
  const names = new Set(catalogue.filter((name): name is string => typeof name === 'string' && name !== ''));
  if (current !== '') names.add(current);
  return [['', '(none)'], ...[...names].sort().map((name): [string, string] => [name, name])];
}

export interface Extra2Chip {
  readonly flag: string;
  readonly editable: boolean;
  readonly tip: string;
}

/**
 * The chips of the second flag set on the engine interface: every flag of the catalogue or the item, each
 * editable only where the engine says it can save it. Favourites belong to players and are never offered.
 */
export function extra2Chips(catalogue: readonly string[], item: ObjectRecord): Extra2Chip[] {
  const flags = [...new Set([...catalogue, ...item.extra2])].filter((flag) => flag !== 'FAVORITE');
  const supported = Array.isArray(item.supportedExtra2Flags) ? item.supportedExtra2Flags : [];
  return flags.map((flag) => {
    const field = `extra2.${flag}`;
    const editable = supported.includes(flag) && !isFieldUnavailable(item, field);
    const reason = item.unavailableFieldReasons?.[field];
    const tip =
      reason ??
      (editable ? flagHelpText('object2', flag) : 'This flag is preserved but editing is unavailable.');
    return { flag, editable, tip };
  });
}
