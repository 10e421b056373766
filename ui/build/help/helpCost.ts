/**
 * The cost line of a class skill's help entry. The game stores it as free text; the editor reads the common
 * shapes back into a choice (an amount of one resource, a bard's sing and play costs, none, or anything else)
 * and writes the choice back in one house spelling.
 */
import { normaliseLineEnds } from './helpSections';

export type HelpCostMode = 'amount' | 'custom' | 'hybrid' | 'none';

export interface HelpCost {
  readonly mode: HelpCostMode;
  readonly amount: number;
  /** An index into `COST_RESOURCES`. */
  readonly resource: number;
  readonly custom: string;
  readonly singCost: string;
  readonly playCost: string;
}

export const COST_RESOURCES = [
  'Hitpoints (HP)',
  'Mana (M)',
  'Movement Points (V)',
  'Shadow Points (SP)',
  'Ki (KI)',
] as const;

/** The words, in lower case, that name each resource after an amount. */
const RESOURCE_WORDS: readonly (readonly string[])[] = [
  ['hitpoints (hp)', 'hitpoints', 'hit points', 'hp'],
  ['mana (m)', 'mana', 'm'],
  ['movement points (v)', 'movement points', 'movement', 'moves', 'move', 'v'],
  ['shadow points (sp)', 'shadow points', 'sp'],
  ['ki (ki)', 'ki'],
];

const DEFAULT_COST: HelpCost = {
  mode: 'none',
  amount: 0,
  resource: 1,
  custom: '',
  singCost: '',
  playCost: '',
};
const HYBRID = /^sing:(.*?)\|\s*play:(.*)$/is;
const AMOUNT = /^([-+]?\d+(?:\.\d+)?)\s*(.+)$/;

export function parseHelpCost(text: string): HelpCost {
  const cost = normaliseLineEnds(text).trim();
  const hybrid = HYBRID.exec(cost);
  if (hybrid)
    return { ...DEFAULT_COST, mode: 'hybrid', singCost: hybrid[1].trim(), playCost: hybrid[2].trim() };
  const lower = cost.toLowerCase();
  if (cost === '' || lower.startsWith('no mana cost listed') || lower === 'n/a') return DEFAULT_COST;
  const amount = AMOUNT.exec(cost);
  if (amount) {
    const word = amount[2].toLowerCase().replace(/\s+/g, ' ');
    const resource = RESOURCE_WORDS.findIndex((words) => words.includes(word));
    if (resource >= 0) return { ...DEFAULT_COST, mode: 'amount', amount: Number(amount[1]), resource };
  }
  return { ...DEFAULT_COST, mode: 'custom', custom: cost };
}

export function formatHelpCost(cost: HelpCost): string {
  switch (cost.mode) {
    case 'hybrid':
      return `Sing: ${cost.singCost.trim()} | Play: ${cost.playCost.trim()}`;
    case 'none':
      return '';
    case 'custom':
      return cost.custom.trim();
    case 'amount': {
      const amount = Number.isFinite(cost.amount) ? Math.max(0, Math.round(cost.amount)) : 0;
      return `${amount} ${COST_RESOURCES[cost.resource] ?? COST_RESOURCES[DEFAULT_COST.resource]}`;
    }
  }
}
