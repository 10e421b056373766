/**
 * How a procedure's five numeric arguments are edited. The catalogue labels each argument in words, often
 * with a hint in parentheses; from the procedure and its label follows the widget: a spell picker, a damage
 * type, a list of the choices the hint spells out, or a plain whole number.
 */
import type { Dice } from '../model/prototypeRecord';
import { raiseFirst, type SpellChoice } from './procedureCatalog';

export interface ArgumentLabel {
  readonly main: string;
  readonly hint: string;
}

/** "spell ID (0 = none)" reads as the main text "Spell" with the hint "0 = none". */
export function splitArgumentLabel(label: string): ArgumentLabel {
  const at = label.indexOf(' (');
  const main = (at < 0 ? label : label.slice(0, at)).replace(/ ID$/, '');
  const hint = at < 0 ? '' : label.slice(at + 2).replace(/\)$/, '');
  return { main: raiseFirst(main), hint };
}

export interface ArgumentChoice {
  readonly value: number;
  readonly label: string;
}

/** The choices a hint lists as "<number>[=|:] <text>" items split by "," or ";", when it lists two or more. */
export function argumentChoices(hint: string): ArgumentChoice[] | undefined {
  const choices = hint.split(/[,;]/).flatMap((item) => {
    const match = /^\s*(-?\d+)\s*[=:]?\s*(\S.*?)\s*$/.exec(item);
    return match ? [{ value: Number(match[1]), label: match[2] }] : [];
  });
  return choices.length >= 2 ? choices : undefined;
}

/** Which spells an argument picks from: the catalogue's, or the item's own (staff or wand mode). */
export type SpellSource = 'catalog' | 'item';

/** Whether argument `position` (1 to 5) of a procedure names a spell, and from which list. */
export function spellArgumentKind(
  procedure: string,
  position: number,
  label: string,
): SpellSource | undefined {
  if (procedure === 'device_cast_spell' && position === 1) return 'item';
  if (procedure === 'mob_stop_spell' && position <= 3) return 'catalog';
  if (procedure === 'stop_spell') return 'catalog';
  return /^(spell\/song|spell|song)\s+(id|number|name)\b/i.test(label.trim()) ? 'catalog' : undefined;
}

export type ArgumentWidget = ArgumentLabel &
  (
    | { readonly kind: 'spell'; readonly source: SpellSource; readonly note: string }
    | { readonly kind: 'category' }
    | { readonly kind: 'choices'; readonly choices: readonly ArgumentChoice[] }
    | { readonly kind: 'number' }
  );

const blocksEverySpell = (procedure: string, position: number) =>
  position === 1 && (procedure === 'mob_stop_spell' || procedure === 'stop_spell');

/** The widget of argument `position` (1 to 5), or undefined for an argument the catalogue leaves unused. */
export function argumentWidget(
  procedure: string,
  position: number,
  label: string,
): ArgumentWidget | undefined {
  if (label.trim() === '') return undefined;
  const parts = splitArgumentLabel(label);
  const source = spellArgumentKind(procedure, position, label);
  if (source) {
    const note = blocksEverySpell(procedure, position)
      ? 'Leave every spell slot empty to block all spells and songs.'
      : '';
    return { ...parts, kind: 'spell', source, note };
  }
  if (/^damage category/i.test(label.trim())) return { main: 'Damage type', hint: '', kind: 'category' };
  const isRange = /^\s*-?\d+\s*[-–]\s*-?\d+\b/.test(parts.hint);
  const choices =
    !isRange && /\b(mode|class|target|song)s?\b/i.test(parts.main) && argumentChoices(parts.hint);
  return choices ? { ...parts, kind: 'choices', choices } : { ...parts, kind: 'number' };
}

export interface SpellOption {
  readonly value: number;
  readonly label: string;
  readonly disabled: boolean;
}

/** A spell picker's options: none, the spells by name and then id, and a current value the list lacks. */
export function spellOptions(spells: readonly SpellChoice[], value: number): SpellOption[] {
  const sorted = [...spells].sort((a, b) => a.name.localeCompare(b.name) || a.id - b.id);
  const known = value === 0 || spells.some((spell) => spell.id === value);
  return [
    { value: 0, label: 'None', disabled: false },
    ...(known ? [] : [{ value, label: `Existing spell/song #${value}`, disabled: false }]),
    ...sorted.map((spell) => ({
      value: spell.id,
      label: spell.supported ? spell.name : `${spell.name} (not supported in this casting mode)`,
      disabled: !spell.supported,
    })),
  ];
}

export interface PzarHeal {
  /** The mob's average hit points. */
  readonly average: number;
  readonly low: number;
  readonly high: number;
  readonly minimum: number;
  readonly maximum: number;
}

/** What "pzar_maximus" heals on a mob with these hit dice, a1 and a2 being its percent bounds. */
export function pzarHealPreview([count, sides, bonus]: Dice, a1: number, a2: number): PzarHeal {
  const average = Math.max(1, Math.round((count * (sides + 1)) / 2 + bonus));
  const both = a1 > 0 && a2 > 0;
  const low = both ? Math.min(a1, a2) : a1 > 0 ? a1 : a2 >= 12 ? 12 : a2 > 0 ? 1 : 12;
  const high = both ? Math.max(a1, a2) : a1 > 0 ? a1 : a2 > 0 ? a2 : 20;
  const minimum = Math.max(1, Math.trunc((average * low) / 100));
  const maximum = Math.max(minimum, Math.trunc((average * high) / 100));
  return { average, low, high, minimum, maximum };
}

const span = (from: number, to: number) => (from === to ? String(from) : `${from}–${to}`);

/** The heal preview as it shows under the two bounds. */
export const pzarHealText = (heal: PzarHeal): string =>
  `≈ ${span(heal.minimum, heal.maximum)} HP (${span(heal.low, heal.high)}% of ~${heal.average} HP)`;
