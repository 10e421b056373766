import type { Profile } from '../profileRecords';
import { isGroupPaused } from '../ruleGroups';
import { groupLabel, type GroupFilter, type ListKind } from './profileEditing';

export interface RuleFiltersProps {
  readonly kind: ListKind;
  readonly profile: Profile;
  /** The groups used in the tab's list. */
  readonly groups: readonly string[];
  /** Already fitted to the groups. */
  readonly filter: GroupFilter;
  readonly search: string;
  readonly onFilter: (filter: GroupFilter) => void;
  readonly onSearch: (search: string) => void;
  readonly onTogglePause: (group: string) => void;
}

const allValue = '\u0000all';
const ungroupedValue = '\u0000ungrouped';

/** The search box and the group choice of the Triggers and Aliases tabs, with pausing of the chosen group. */
export function RuleFilters({ kind, profile, groups, filter, search, ...on }: RuleFiltersProps) {
  const value =
    filter.kind === 'all' ? allValue : filter.kind === 'ungrouped' ? ungroupedValue : filter.group;
  const paused = filter.kind === 'group' && isGroupPaused(profile, kind, filter.group);
  return (
    <div className="row filters">
      <input
        type="search"
        aria-label={`Search ${kind}`}
        placeholder={`Search ${kind}`}
        value={search}
        onChange={(event) => on.onSearch(event.target.value)}
      />
      <select
        aria-label={`Filter ${kind} by group`}
        value={value}
        onChange={(event) => {
          const chosen = event.target.value;
          on.onFilter(
            chosen === allValue
              ? { kind: 'all' }
              : chosen === ungroupedValue
                ? { kind: 'ungrouped' }
                : { kind: 'group', group: chosen },
          );
        }}
      >
        <option value={allValue}>All groups</option>
        <option value={ungroupedValue}>Ungrouped</option>
        {groups.map((group) => (
          <option key={group} value={group}>
            {groupLabel(profile, kind, group)}
          </option>
        ))}
      </select>
      {filter.kind === 'group' && (
        <button
          type="button"
          aria-label={`${paused ? 'Resume' : 'Pause'} ${filter.group} ${kind}`}
          onClick={() => on.onTogglePause(filter.group)}
        >
          {paused ? 'Resume group' : 'Pause group'}
        </button>
      )}
    </div>
  );
}
