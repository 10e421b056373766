/** Small pieces the achievements and leaderboards share. */
import { isJsonRecord } from '../../common/jsonShape';

export interface RankRow {
  readonly name: string;
  readonly value: number;
}

export interface Board {
  readonly id: string;
  readonly title: string;
  readonly rows: readonly RankRow[];
  readonly format?: 'seconds';
}

export interface BountyTarget {
  readonly name: string;
  readonly zone: string;
  readonly level: number;
  readonly complete: boolean;
}

export interface WeeklyBounty {
  readonly endsAt: number;
  readonly targets: readonly BountyTarget[];
  readonly rows: readonly RankRow[];
}

const numberOf = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : 0);
const textOf = (value: unknown) => (typeof value === 'string' ? value : '');
const listOf = (value: unknown): readonly unknown[] => (Array.isArray(value) ? value : []);

export function readRows(value: unknown): RankRow[] {
  return listOf(value).flatMap((row) =>
    isJsonRecord(row) && typeof row.name === 'string' ? [{ name: row.name, value: numberOf(row.value) }] : [],
  );
}

export function readBoard(value: unknown): Board | undefined {
  if (!isJsonRecord(value) || typeof value.id !== 'string') return undefined;
  return {
    id: value.id,
    title: textOf(value.title),
    rows: readRows(value.rows),
    ...(value.format === 'seconds' ? { format: 'seconds' as const } : {}),
  };
}

export function readBounty(value: unknown): WeeklyBounty | undefined {
  if (!isJsonRecord(value)) return undefined;
  return {
    endsAt: numberOf(value.endsAt),
    targets: listOf(value.targets).flatMap((target) =>
      isJsonRecord(target)
        ? [
            {
              name: textOf(target.name),
              zone: textOf(target.zone),
              level: numberOf(target.level),
              complete: target.complete === true,
            },
          ]
        : [],
    ),
    rows: readRows(value.rows),
  };
}

/** Whole seconds as "<h>h <m>m <s>s". */
export function formatSeconds(total: number): string {
  const seconds = Math.max(0, Math.floor(total));
  return `${Math.floor(seconds / 3600)}h ${Math.floor((seconds % 3600) / 60)}m ${seconds % 60}s`;
}

export function RankList({
  rows,
  format,
}: {
  readonly rows: readonly RankRow[];
  readonly format?: 'seconds';
}) {
  if (rows.length === 0) return <p className="account-hint">No ranked activity yet.</p>;
  return (
    <ol className="rank-list">
      {rows.map((row, index) => (
        <li key={`${row.name} ${index}`}>
          <span>{row.name}</span>
          <span>{format === 'seconds' ? formatSeconds(row.value) : row.value.toLocaleString()}</span>
        </li>
      ))}
    </ol>
  );
}

export function ProgressMeter({
  current,
  total,
  label,
}: {
  readonly current: number;
  readonly total: number;
  readonly label: string;
}) {
  return (
    <div className="progress-meter">
      <progress aria-label={label} value={current} max={Math.max(1, total)} />
      <span>
        {current.toLocaleString()} / {total.toLocaleString()}
      </span>
    </div>
  );
}
