import { useId } from 'react';
import type { Alias, Profile, ProfileVariable } from '../profileRecords';
import { isGroupPaused, ruleGroup } from '../ruleGroups';
import { ConditionsEditor } from './ConditionsEditor';
import { GroupInput } from './GroupInput';
import {
  effectiveFilter,
  itemShown,
  listGroups,
  newItemId,
  pastedRoute,
  replaceItem,
  togglePausedGroup,
  withGroup,
  withoutItem,
} from './profileEditing';
import type { ProfileChange } from './profileWindowProps';
import { RuleFilters } from './RuleFilters';
import type { ListView } from './TriggersTab';
import { GuideTopicBox } from '../../components/GuideTopicBox';

export interface AliasesTabProps extends ListView {
  readonly profile: Profile;
  readonly variables: readonly ProfileVariable[];
  readonly onProfile: ProfileChange;
}

/** The profile's aliases, each edited in place in the list. */
export function AliasesTab({ profile, variables, onProfile, ...view }: AliasesTabProps) {
  const groupsId = useId();
  const groups = listGroups(profile.aliases);
  const filter = effectiveFilter(view.filter, groups);
  const shown = profile.aliases.filter((alias) => itemShown('aliases', alias, filter, view.search));
  const setAliases = (change: (aliases: readonly Alias[]) => Alias[]) =>
    onProfile((latest) => ({ ...latest, aliases: change(latest.aliases) }));
  const setAlias = (alias: Alias) => setAliases((aliases) => replaceItem(aliases, alias));

  return (
    <div className="tab-body">
      <p className="hint">
        Enter one command per line or separate commands with <code>;</code>. A command can call another alias.
      </p>
      <GuideTopicBox topic="aliases" label="Alias examples and reference" />
      <RuleFilters
        kind="aliases"
        profile={profile}
        groups={groups}
        filter={filter}
        search={view.search}
        onFilter={view.onFilter}
        onSearch={view.onSearch}
        onTogglePause={(group) => onProfile((latest) => togglePausedGroup(latest, 'aliases', group))}
      />
      <datalist id={groupsId}>
        {groups.map((group) => (
          <option key={group} value={group} />
        ))}
      </datalist>
      {shown.length === 0 ? (
        <p className="empty">No aliases match this view.</p>
      ) : (
        <ul className="items">
          {shown.map((alias) => (
            <li key={alias.id} className="item">
              <div className="row">
                <input
                  type="text"
                  aria-label="Alias word"
                  placeholder="hh"
                  value={alias.word}
                  onChange={(event) => setAlias({ ...alias, word: event.target.value.replace(/\s/gu, '') })}
                />
                <textarea
                  rows={3}
                  className="grow"
                  aria-label="What it types"
                  placeholder="cast 'heal' %1"
                  value={alias.expansion}
                  onChange={(event) => setAlias({ ...alias, expansion: event.target.value })}
                  onPaste={(event) => {
                    const box = event.currentTarget;
                    const whole =
                      box.value === '' || (box.selectionStart === 0 && box.selectionEnd === box.value.length);
                    const route = pastedRoute(event.clipboardData.getData('text'), whole);
                    if (route === undefined) return;
                    event.preventDefault();
                    setAlias({ ...alias, expansion: route });
                  }}
                />
                <GroupInput
                  group={ruleGroup(alias)}
                  label="Alias group"
                  placeholder="Optional group"
                  listId={groupsId}
                  onGroup={(group) => setAlias(withGroup(alias, group))}
                />
                {ruleGroup(alias) !== '' && isGroupPaused(profile, 'aliases', ruleGroup(alias)) && (
                  <span className="hint">Group paused</span>
                )}
                <button
                  type="button"
                  title="Delete this alias"
                  onClick={() => setAliases((aliases) => withoutItem(aliases, alias.id))}
                >
                  ✕
                </button>
              </div>
              <ConditionsEditor
                conditions={alias.conditions ?? []}
                variables={variables}
                onConditions={(conditions) => setAlias({ ...alias, conditions })}
                otherwise={{
                  text: alias.otherwise ?? '',
                  onChange: (otherwise) => setAlias({ ...alias, otherwise }),
                }}
              />
            </li>
          ))}
        </ul>
      )}
      <button
        type="button"
        className="primary"
        onClick={() => {
          const group = filter.kind === 'group' ? filter.group : undefined;
          setAliases((aliases) => [
            ...aliases,
            { id: newItemId(), word: '', expansion: '', ...(group ? { group } : {}) },
          ]);
          view.onSearch('');
        }}
      >
        New alias
      </button>
    </div>
  );
}
