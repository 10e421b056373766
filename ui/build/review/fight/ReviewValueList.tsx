import { isJsonRecord } from '../../../common/jsonShape';
import { HIDDEN_REVIEW_KEYS, reviewLabel, valueText } from '../editors/fightDisplay';

/** The game's settings as a list of named values; raw texts and bookkeeping keys are left out. */
export function ReviewValueList({ data }: { readonly data: unknown }) {
  const entries = isJsonRecord(data)
    ? Object.entries(data).filter(([key]) => !HIDDEN_REVIEW_KEYS.includes(key))
    : [];
  if (entries.length === 0) return null;
  return (
    <dl className="review-values">
      {entries.map(([key, value]) => (
        <div key={key}>
          <dt>{reviewLabel(key)}</dt>
          <dd>{valueText(value)}</dd>
        </div>
      ))}
    </dl>
  );
}
