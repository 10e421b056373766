/**
 * The character's health, mana (shadow points for a ninja) and movement as three small bars, each reading
 * "<value>/<maximum>", and a monk's ki or a mage's attunement beside them.
 */
import { KiMeter } from './KiMeter';
import { mageBlock, type MageFacts } from './mageFacts';
import type { MonkFacts } from './monkFacts';
import type { GameRecord } from '../session/sessionData';

export interface VitalBarProps {
  readonly value: number;
  readonly max: number;
  /** A colour variable of the theme, such as "--hp". */
  readonly color: string;
  /** What the bar measures, for assistive technology. */
  readonly label: string;
}

/** How full a bar is, in per cent: 0 to 100, and 0 when the maximum is not positive. */
export function vitalPercent(value: number, max: number): number {
  if (!(max > 0)) return 0;
  return Math.min(100, Math.max(0, (100 * value) / max));
}

export function VitalBar({ value, max, color, label }: VitalBarProps) {
  return (
    <div className="vital" title={label}>
      <div
        className="vital-track"
        role="meter"
        aria-label={label}
        aria-valuemin={0}
        aria-valuemax={Math.max(0, max)}
        aria-valuenow={Math.min(Math.max(0, value), Math.max(0, max))}
      >
        <div
          className="vital-fill"
          style={{ width: `${vitalPercent(value, max)}%`, background: `var(${color})` }}
        />
      </div>
      <span className="vital-text">
        {value}/{max}
      </span>
    </div>
  );
}

/** A number the game reported, or 0 for anything else. */
const reported = (value: unknown): number =>
  typeof value === 'number' && Number.isFinite(value) ? value : 0;

export interface VitalsProps {
  /** "Char.Vitals" as the game sent it: hp, maxhp, mana, maxmana, mv, maxmv. */
  readonly vitals: GameRecord;
  /** A ninja's mana is its shadow points. */
  readonly ninja: boolean;
  /** A mage shows its attunement, wand and channelling. */
  readonly mage?: boolean;
  readonly mageFacts?: MageFacts;
  /** A monk's ki, shown when it has a meter. */
  readonly monk?: MonkFacts;
}

/** A mage's attunement (or just "Mage"), a held wand and a spell being channelled. */
function MageBlock({ facts }: { readonly facts?: MageFacts }) {
  const { parts, className, title } = mageBlock(facts);
  return (
    <span className={['mage-block', className].filter(Boolean).join(' ')} title={title}>
      {parts.map((part) => (
        <span key={part}>{part}</span>
      ))}
    </span>
  );
}

export function Vitals({ vitals, ninja, mage = false, mageFacts, monk }: VitalsProps) {
  const mana = ninja ? 'Shadow points' : 'Mana';
  return (
    <div
      className="vitals"
      role="group"
      aria-label={ninja ? 'Health, shadow points and movement' : 'Health, mana and movement'}
    >
      <VitalBar value={reported(vitals.hp)} max={reported(vitals.maxhp)} color="--hp" label="Health" />
      <VitalBar
        value={reported(vitals.mana)}
        max={reported(vitals.maxmana)}
        color={ninja ? '--sp' : '--mana'}
        label={mana}
      />
      <VitalBar value={reported(vitals.mv)} max={reported(vitals.maxmv)} color="--mv" label="Movement" />
      {monk && monk.max > 0 && <KiMeter monk={monk} layout="vital" />}
      {mage && <MageBlock facts={mageFacts} />}
    </div>
  );
}
