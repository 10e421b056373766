/** A spirit scout's count of one room: up to five dots a row, aggressive above and passive below. */
import { countTitle, type ScoutCounts } from './spiritScout';

const PER_ROW = 5;
const SPACING = 4;
const DOT_RADIUS = 2.1;

function Row({ count, y, className }: { count: number; y: number; className: string }) {
  const dots = Math.min(count, PER_ROW);
  const left = -((dots - 1) * SPACING) / 2;
  return (
    <>
      {Array.from({ length: dots }, (_, i) => (
        <circle key={i} className={className} cx={left + i * SPACING} cy={y} r={DOT_RADIUS} />
      ))}
      {count > PER_ROW && (
        <text className={`scout-rest ${className}`} x={left + dots * SPACING} y={y + 1.5}>
          +{count - PER_ROW}
        </text>
      )}
    </>
  );
}

export function ScoutCount({
  x,
  y,
  source,
  counts,
}: {
  readonly x: number;
  readonly y: number;
  readonly source: string;
  readonly counts: ScoutCounts;
}) {
  const total = counts.aggressive + counts.passive;
  return (
    <g className="scout-count" transform={`translate(${x} ${y})`}>
      <title>{countTitle(source, counts)}</title>
      {total === 0 ? (
        <>
          <circle className="scout-none" r={3.5} />
          <text className="scout-zero" y={1.5}>
            0
          </text>
        </>
      ) : (
        <>
          <Row count={counts.aggressive} y={-SPACING / 2} className="scout-aggressive" />
          <Row count={counts.passive} y={SPACING / 2} className="scout-passive" />
          {total > 1 && (
            <text className="scout-total" x={12} y={1.5}>
              {total}
            </text>
          )}
        </>
      )}
    </g>
  );
}
