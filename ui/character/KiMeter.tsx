/** A monk's ki as pips, lit up to its value: on the party frames and beside the pane's vital bars. */
import { kiTexts, type MonkFacts } from './monkFacts';

export function KiMeter({ monk, layout }: { readonly monk: MonkFacts; readonly layout: 'frame' | 'vital' }) {
  const { title, label } = kiTexts(monk);
  const full = monk.value >= monk.max;
  return (
    <div
      className={`ki-meter ${layout}${full ? ' full' : ''}`}
      role="meter"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={monk.max}
      aria-valuenow={monk.value}
      title={title}
    >
      {layout === 'vital' && <span className="ki-resource">{monk.resource}</span>}
      <span className="ki-pips">
        {Array.from({ length: monk.max }, (_, index) => (
          <span key={index} className={index < monk.value ? 'pip lit' : 'pip'} />
        ))}
      </span>
      {layout === 'vital' && <span className="vital-text">{`${monk.value}/${monk.max}`}</span>}
    </div>
  );
}
