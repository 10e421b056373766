import type { Dice } from '../../model/prototypeRecord';
import { diceSummary } from '../mobNumbers';
import './fields.css';

/** What a roll of the dice spans and averages, e.g. "HP: 93–120 (avg 106.5)". */
export function DiceSummary({ label, dice }: { readonly label: string; readonly dice: Dice }) {
  return <span className="dice-summary">{diceSummary(label, dice)}</span>;
}
