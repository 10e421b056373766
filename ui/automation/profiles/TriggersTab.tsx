import { stockTriggers } from '../defaultProfiles';
import { everyoneId, type Profile, type Trigger } from '../profileRecords';
import { isGroupPaused, ruleGroup } from '../ruleGroups';
import {
  effectiveFilter,
  itemShown,
  listGroups,
  moveItem,
  newTrigger,
  togglePausedGroup,
  triggerSummary,
  withoutItem,
  type GroupFilter,
} from './profileEditing';
import type { ProfileChange } from './profileWindowProps';
import { RuleFilters } from './RuleFilters';

export interface ListView {
  readonly filter: GroupFilter;
  readonly search: string;
  readonly onFilter: (filter: GroupFilter) => void;
  readonly onSearch: (search: string) => void;
}

export interface TriggersTabProps extends ListView {
  readonly profile: Profile;
  readonly onProfile: ProfileChange;
  readonly onEdit: (id: string) => void;
}

const moveTitle = (direction: string) =>
  `Move trigger ${direction} in execution order (All groups, no search)`;

/** The list of the profile's triggers, in execution order, with the filters. */
export function TriggersTab({ profile, onProfile, onEdit, ...view }: TriggersTabProps) {
  const groups = listGroups(profile.triggers);
  const filter = effectiveFilter(view.filter, groups);
  const narrowed = filter.kind !== 'all' || view.search.trim() !== '';
  const shown = profile.triggers.flatMap((trigger, index) =>
    itemShown('triggers', trigger, filter, view.search) ? [{ trigger, index }] : [],
  );
  const missingStock = stockTriggers().filter(
    (stock) => !profile.triggers.some((trigger) => trigger.id === stock.id),
  );
  const setTriggers = (change: (triggers: readonly Trigger[]) => readonly Trigger[]) =>
    onProfile((latest) => ({ ...latest, triggers: change(latest.triggers) }));

  return (
    <div className="tab-body">
      <p className="hint">
        Choose what to watch, then what to do. Try a banner first to check that the trigger fires.
      </p>
      <RuleFilters
        kind="triggers"
        profile={profile}
        groups={groups}
        filter={filter}
        search={view.search}
        onFilter={view.onFilter}
        onSearch={view.onSearch}
        onTogglePause={(group) => onProfile((latest) => togglePausedGroup(latest, 'triggers', group))}
      />
      {shown.length === 0 ? (
        <p className="empty">No triggers match this view.</p>
      ) : (
        <ul className="items">
          {shown.map(({ trigger, index }) => {
            const group = ruleGroup(trigger);
            const name = trigger.name || 'Unnamed trigger';
            return (
              <li key={trigger.id} className="row item">
                <input
                  type="checkbox"
                  aria-label={`Enable ${name}`}
                  checked={trigger.enabled}
                  onChange={(event) =>
                    setTriggers((triggers) =>
                      triggers.map((each) =>
                        each.id === trigger.id ? { ...each, enabled: event.target.checked } : each,
                      ),
                    )
                  }
                />
                <div className="grow">
                  <strong>{name}</strong>
                  <div className="hint">
                    {group !== '' && `${group} · `}
                    {group !== '' && isGroupPaused(profile, 'triggers', group) && 'Group paused · '}
                    When {triggerSummary(trigger.when)}
                  </div>
                </div>
                <button type="button" onClick={() => onEdit(trigger.id)}>
                  Edit
                </button>
                <button
                  type="button"
                  title={moveTitle('up')}
                  disabled={narrowed || index === 0}
                  onClick={() => setTriggers((triggers) => moveItem(triggers, index, -1))}
                >
                  ↑
                </button>
                <button
                  type="button"
                  title={moveTitle('down')}
                  disabled={narrowed || index === profile.triggers.length - 1}
                  onClick={() => setTriggers((triggers) => moveItem(triggers, index, 1))}
                >
                  ↓
                </button>
                <button
                  type="button"
                  title="Delete this trigger"
                  onClick={() => setTriggers((triggers) => withoutItem(triggers, trigger.id))}
                >
                  ✕
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <div className="row">
        <button
          type="button"
          className="primary"
          onClick={() => {
            const trigger = newTrigger(filter.kind === 'group' ? filter.group : undefined);
            setTriggers((triggers) => [...triggers, trigger]);
            view.onSearch('');
            onEdit(trigger.id);
          }}
        >
          New trigger
        </button>
        {profile.id === everyoneId && missingStock.length > 0 && (
          <button type="button" onClick={() => setTriggers((triggers) => [...triggers, ...missingStock])}>
            Bring back the built-in triggers
          </button>
        )}
      </div>
    </div>
  );
}
