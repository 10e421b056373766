import { memo, useCallback, useEffect, useRef } from 'react';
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
  const shownIds = new Set(
    profile.triggers.flatMap((trigger) =>
      itemShown('triggers', trigger, filter, view.search) ? [trigger.id] : [],
    ),
  );
  // Rows stay mounted and only hide, and their actions keep their identity, so a keystroke in the search
  // re-renders only the rows whose visibility changed.
  const latestChange = useRef(onProfile);
  useEffect(() => {
    latestChange.current = onProfile;
  });
  const act = useCallback<RowAction>((id, action) => {
    latestChange.current((latest) => ({ ...latest, triggers: rowEdit(latest.triggers, id, action) }));
  }, []);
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
      {shownIds.size === 0 ? (
        <p className="empty">No triggers match this view.</p>
      ) : (
        <ul className="items">
          {profile.triggers.map((trigger, index) => (
            <TriggerRow
              key={trigger.id}
              trigger={trigger}
              hidden={!shownIds.has(trigger.id)}
              paused={isGroupPaused(profile, 'triggers', ruleGroup(trigger))}
              first={index === 0}
              last={index === profile.triggers.length - 1}
              narrowed={narrowed}
              act={act}
              onEdit={onEdit}
            />
          ))}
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

/** What a row's controls do to their trigger. */
type RowActionKind = { readonly enable: boolean } | 'up' | 'down' | 'delete';
type RowAction = (id: string, action: RowActionKind) => void;

function rowEdit(triggers: readonly Trigger[], id: string, action: RowActionKind): readonly Trigger[] {
  const index = triggers.findIndex((trigger) => trigger.id === id);
  if (index < 0) return triggers;
  if (action === 'up' || action === 'down') return moveItem(triggers, index, action === 'up' ? -1 : 1);
  if (action === 'delete') return withoutItem(triggers, id);
  return triggers.map((trigger) => (trigger.id === id ? { ...trigger, enabled: action.enable } : trigger));
}

interface TriggerRowProps {
  readonly trigger: Trigger;
  readonly hidden: boolean;
  readonly paused: boolean;
  readonly first: boolean;
  readonly last: boolean;
  /** A filter or search is active: the shown list is not the execution order. */
  readonly narrowed: boolean;
  readonly act: RowAction;
  readonly onEdit: (id: string) => void;
}

const TriggerRow = memo(function TriggerRow({
  trigger,
  hidden,
  paused,
  first,
  last,
  narrowed,
  act,
  onEdit,
}: TriggerRowProps) {
  const group = ruleGroup(trigger);
  const name = trigger.name || 'Unnamed trigger';
  return (
    <li className="row item" hidden={hidden}>
      <input
        type="checkbox"
        aria-label={`Enable ${name}`}
        checked={trigger.enabled}
        onChange={(event) => act(trigger.id, { enable: event.target.checked })}
      />
      <div className="grow">
        <strong>{name}</strong>
        <div className="hint">
          {group !== '' && `${group} · `}
          {group !== '' && paused && 'Group paused · '}
          When {triggerSummary(trigger.when)}
        </div>
      </div>
      <button type="button" onClick={() => onEdit(trigger.id)}>
        Edit
      </button>
      <button
        type="button"
        title={moveTitle('up')}
        disabled={narrowed || first}
        onClick={() => act(trigger.id, 'up')}
      >
        ↑
      </button>
      <button
        type="button"
        title={moveTitle('down')}
        disabled={narrowed || last}
        onClick={() => act(trigger.id, 'down')}
      >
        ↓
      </button>
      <button type="button" title="Delete this trigger" onClick={() => act(trigger.id, 'delete')}>
        ✕
      </button>
    </li>
  );
});
