import { memo, useCallback, useEffect, useRef } from 'react';
import { WindowedList } from '../../components/WindowedList';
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
import { GuideTopicBox } from '../../components/GuideTopicBox';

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

/** Pixels from one trigger row's top to the next; the rows' fixed height and the gap below each. */
const triggerRowHeight = 54;
const triggerKey = (trigger: Trigger) => trigger.id;

const moveTitle = (direction: string) =>
  `Move trigger ${direction} in execution order (All groups, no search)`;

/** The list of the profile's triggers, in execution order, with the filters. */
export function TriggersTab({ profile, onProfile, onEdit, ...view }: TriggersTabProps) {
  const groups = listGroups(profile.triggers);
  const filter = effectiveFilter(view.filter, groups);
  const narrowed = filter.kind !== 'all' || view.search.trim() !== '';
  const shown = profile.triggers.filter((trigger) => itemShown('triggers', trigger, filter, view.search));
  const firstId = profile.triggers[0]?.id;
  const lastId = profile.triggers.at(-1)?.id;
  // Row actions keep their identity across renders, so rows that stay in view are not rendered again.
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
      <GuideTopicBox topic="triggers" label="Trigger examples and reference" />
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
        <WindowedList
          className="items trigger-rows"
          items={shown}
          rowHeight={triggerRowHeight}
          itemKey={triggerKey}
          renderItem={(trigger) => (
            <TriggerRow
              trigger={trigger}
              paused={isGroupPaused(profile, 'triggers', ruleGroup(trigger))}
              first={trigger.id === firstId}
              last={trigger.id === lastId}
              narrowed={narrowed}
              act={act}
              onEdit={onEdit}
            />
          )}
        />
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
    <div className="row item trigger-row">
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
    </div>
  );
});
