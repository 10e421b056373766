/** The Review Desk's zone, sort and search filter over the queue it shows. */
import {
  noReviewFilter,
  reviewSorts,
  reviewZones,
  showingLine,
  type ReviewFilter,
  type ReviewRow,
  type ReviewSort,
} from './reviewQueues';

export interface ReviewQueueFiltersProps {
  /** Every row of the queue, before filtering. */
  readonly rows: readonly ReviewRow[];
  readonly shown: number;
  readonly filter: ReviewFilter;
  /** The archive is shown across every zone. */
  readonly archived: boolean;
  readonly onFilter: (filter: ReviewFilter) => void;
}

export function ReviewQueueFilters({ rows, shown, filter, archived, onFilter }: ReviewQueueFiltersProps) {
  const set = filter.zone !== '' || filter.search !== '' || filter.sort !== noReviewFilter.sort;
  return (
    <section className="review-filters" aria-label="Filter and sort review queue">
      <label>
        Zone{' '}
        <select
          value={archived ? '' : filter.zone}
          disabled={archived}
          onChange={(event) => onFilter({ ...filter, zone: event.target.value })}
        >
          <option value="">All zones</option>
          {reviewZones(rows).map((zone) => (
            <option key={zone.key} value={zone.key}>
              {zone.name} · {zone.count}
            </option>
          ))}
        </select>
      </label>
      <label>
        Sort by{' '}
        <select
          value={filter.sort}
          onChange={(event) => onFilter({ ...filter, sort: event.target.value as ReviewSort })}
        >
          {reviewSorts.map((sort) => (
            <option key={sort.key} value={sort.key}>
              {sort.label}
            </option>
          ))}
        </select>
      </label>
      <label>
        Find boss or item{' '}
        <input
          type="search"
          placeholder="Name, zone, or number"
          value={filter.search}
          onChange={(event) => onFilter({ ...filter, search: event.target.value })}
        />
      </label>
      {set && (
        <button type="button" onClick={() => onFilter(noReviewFilter)}>
          Clear filters
        </button>
      )}
      <p className="review-muted">{showingLine(shown, rows.length, archived)}</p>
    </section>
  );
}
