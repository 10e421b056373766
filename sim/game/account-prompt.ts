/**
 * The prompt codes the game knows, and the prompt line it draws for a character who applied the saved
 * prompt of its account.
 */
import type { AccountHoldings } from './account-holdings';
import type { Character } from './beings';
import { experienceTable } from './classes';
import type { JsonObject } from '../json';

interface PromptCode {
  readonly token: string;
  readonly label: string;
  readonly description: string;
  value(ch: Character, holdings: AccountHoldings): string;
}

const codes: readonly PromptCode[] = [
  { token: '%h', label: 'Health', description: 'Your current hit points.', value: (ch) => String(ch.hp) },
  { token: '%H', label: 'Max health', description: 'Your most hit points.', value: (ch) => String(ch.maxHp) },
  { token: '%m', label: 'Mana', description: 'Your current mana.', value: (ch) => String(ch.mana) },
  { token: '%M', label: 'Max mana', description: 'Your most mana.', value: (ch) => String(ch.maxMana) },
  { token: '%v', label: 'Moves', description: 'Your current movement points.', value: (ch) => String(ch.mv) },
  {
    token: '%V',
    label: 'Max moves',
    description: 'Your most movement points.',
    value: (ch) => String(ch.maxMv),
  },
  { token: '%g', label: 'Gold', description: 'The gold you carry.', value: (ch) => String(ch.gold) },
  {
    token: '%G',
    label: 'Bank',
    description: "The gold your account's shared bank keeps.",
    value: (_, holdings) => String(holdings.bank),
  },
  { token: '%S', label: 'Name', description: "Your character's name.", value: (ch) => ch.name },
  {
    token: '%X',
    label: 'To level',
    description: 'Experience still needed for the next level.',
    value: (ch) => String(Math.max(0, (experienceTable[ch.level + 1] ?? ch.exp) - ch.exp)),
  },
  {
    token: '%o',
    label: 'Opponent',
    description: "Your opponent's condition, only while fighting.",
    value: (ch) => (ch.fighting ? `${ch.fighting.hpPercent}%` : ''),
  },
  {
    token: '%f',
    label: 'Opponent name',
    description: "Your opponent's name, only while fighting.",
    value: (ch) => ch.fighting?.name ?? '',
  },
  { token: '%_', label: 'New line', description: 'Starts a new line.', value: () => '\n' },
  { token: '%%', label: 'Percent', description: 'A percent sign.', value: () => '%' },
];

export function promptTokens(): JsonObject[] {
  return codes.map(({ token, label, description }) => ({ token, label, description }));
}

/** The prompt text with each known code replaced by the character's value; unknown codes vanish. */
export function renderPrompt(prompt: string, ch: Character, holdings: AccountHoldings): string {
  return prompt.replace(
    /%(.|$)/g,
    (code) => codes.find((entry) => entry.token === code)?.value(ch, holdings) ?? '',
  );
}
