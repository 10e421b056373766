/**
 * An Arcane Insight a mage shared about a room occupant: who shared it and the creature's special effects,
 * shown until it expires.
 */
import { isJsonRecord } from '../common/jsonShape';
import { usePassed } from './secondClock';

export interface InsightEffect {
  readonly key: string;
  readonly label: string;
  readonly description: string;
}

export interface InsightRecord {
  readonly source: string;
  /** Seconds since the epoch. */
  readonly expiresAt: number;
  readonly effects: readonly InsightEffect[];
}

const MOST_EFFECTS = 48;

/** The occupant's "insight" checked; undefined when it is not one. */
export function insightRecord(value: unknown): InsightRecord | undefined {
  if (!isJsonRecord(value) || typeof value.source !== 'string') return undefined;
  const { expiresAt } = value;
  if (typeof expiresAt !== 'number' || !Number.isFinite(expiresAt)) return undefined;
  const effects = Array.isArray(value.effects) ? value.effects : [];
  return {
    source: value.source.slice(0, 80),
    expiresAt,
    effects: effects.flatMap((effect): InsightEffect[] =>
      isJsonRecord(effect) && typeof effect.key === 'string' && typeof effect.label === 'string'
        ? [
            {
              key: effect.key,
              label: effect.label.slice(0, 30),
              description: typeof effect.description === 'string' ? effect.description.slice(0, 500) : '',
            },
          ]
        : [],
    ),
  };
}

export function EnemyInsight({
  insight,
  connected,
}: {
  readonly insight: InsightRecord;
  readonly connected: boolean;
}) {
  const expired = usePassed(insight.expiresAt * 1000);
  if (!connected || expired) return null;
  const effects = insight.effects.slice(0, MOST_EFFECTS);
  return (
    <div
      className="insight"
      role="group"
      aria-label={`Arcane Insight shared by ${insight.source}`}
      title={`Arcane Insight · ${insight.source}`}
    >
      <span className="insight-source">{`✦ ${insight.source}`}</span>
      {effects.length === 0 ? (
        <span className="insight-none">No special effects</span>
      ) : (
        effects.map((effect) => (
          <span
            key={effect.key}
            className="insight-effect"
            title={`${effect.description} Shared by ${insight.source}.`}
          >
            {effect.label}
          </span>
        ))
      )}
    </div>
  );
}
