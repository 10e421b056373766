import './profiles.css';
import { useState } from 'react';
import { ToolWindow } from '../../components/ToolWindow';
import { everyoneId, type Profile, type ProfilesStore, type Trigger } from '../profileRecords';
import { profileScripts } from '../ruleGroups';
import { enableAutoForProfile, isRunnableRule } from '../profileAssignment';
import { AliasesTab } from './AliasesTab';
import { AutopilotTab } from './AutopilotTab';
import { offeredVariables } from './ConditionsEditor';
import { KeysTab } from './KeysTab';
import { LuaScriptsTab } from './LuaScriptsTab';
import { ProfileBar } from './ProfileBar';
import { replaceItem, replaceProfile, type GroupFilter } from './profileEditing';
import type {
  AutopilotCharacter,
  LoggedInWindow,
  ProfileChange,
  RecentLines,
  ScriptRunner,
} from './profileWindowProps';
import { RequestsTab } from './RequestsTab';
import { TriggerEditor } from './TriggerEditor';
import { TriggersTab } from './TriggersTab';
import { useStoreEdits, type StoreWriter } from './useStoreEdits';
import { VariablesEditor } from './VariablesEditor';

export type ProfileTab = 'Triggers' | 'Aliases' | 'Variables' | 'Requests' | 'Autopilot' | 'Keys' | 'Scripts';

/** The tabs in order; "Scripts" only with a Lua runner. */
export function profileTabs(withScripts: boolean): ProfileTab[] {
  return [
    'Triggers',
    'Aliases',
    'Variables',
    'Requests',
    'Autopilot',
    'Keys',
    ...(withScripts ? ['Scripts' as const] : []),
  ];
}

export interface ProfilesWindowProps {
  readonly store: ProfilesStore;
  readonly onStore: StoreWriter;
  /** Display names of all character windows. */
  readonly names: readonly string[];
  readonly windows: readonly LoggedInWindow[];
  readonly startProfile: string;
  readonly recent: () => readonly RecentLines[];
  readonly recentStart: string;
  readonly buffs: readonly string[];
  /** The logged-in characters that run the profile and have named groups to choose from. */
  readonly autopilotCharacters: (profileId: string) => readonly AutopilotCharacter[];
  /** Chooses a window's autopilot group; "off" for the ungrouped rules only. */
  readonly onAutopilotGroup: (windowId: string, group: string) => void;
  /** The client's Lua runner; without one there is no Scripts tab. */
  readonly luaRunner?: ScriptRunner;
  readonly onClose: () => void;
}

const allGroups: GroupFilter = { kind: 'all' };

/**
 * The editor of the user's automation. It keeps no copy of the store: every edit asks the owner for a new
 * store at once, so the engine runs the new rules straight away; only the window's own view (tab, profile,
 * filters, the trigger being edited) lives here.
 */
export function ProfilesWindow(props: ProfilesWindowProps) {
  const { store, edit, problem } = useStoreEdits(props.store, props.onStore);
  const [tab, setTab] = useState<ProfileTab>('Triggers');
  const [profileId, setProfileId] = useState(props.startProfile);
  const [editing, setEditing] = useState<string | null>(null);
  const [filter, setFilter] = useState<GroupFilter>(allGroups);
  const [search, setSearch] = useState('');
  const [allConditions, setAllConditions] = useState(false);

  const profile = store.profiles.find((each) => each.id === profileId) ?? store.profiles[0];
  const everyone = store.profiles.find((each) => each.id === everyoneId);
  const edited = editing === null ? undefined : profile?.triggers.find((trigger) => trigger.id === editing);
  const tabs = profileTabs(props.luaRunner !== undefined);

  const resetView = () => {
    setEditing(null);
    setFilter(allGroups);
    setSearch('');
  };
  const chooseTab = (next: ProfileTab) => {
    setTab(next);
    resetView();
  };
  const show = (id: string) => {
    setProfileId(id);
    resetView();
  };
  const changeProfile: ProfileChange = (change) =>
    edit((latest) => {
      const current = latest.profiles.find((each) => each.id === profile?.id);
      return current ? replaceProfile(latest, change(current)) : latest;
    });
  // Goes through the same edits as the rule itself, so it sees the rule as changed, whatever the owner has
  // taken yet.
  const ruleConfigured = (ruleId: string) =>
    edit((latest) => {
      const current = latest.profiles.find((each) => each.id === profile?.id);
      const rule = current?.autopilot.find((each) => each.id === ruleId);
      return current && rule && isRunnableRule(rule)
        ? enableAutoForProfile(latest, current.id, props.windows)
        : latest;
    });
  const scripts = profile
    ? [
        ...profileScripts([everyone, profile].filter((each): each is Profile => each !== undefined)).values(),
      ].map((script) => script.name)
    : [];
  const variables = profile
    ? offeredVariables(profile.variables ?? [], profile.id === everyoneId ? [] : (everyone?.variables ?? []))
    : [];

  return (
    <ToolWindow id="profiles">
      <section className="modal profiles-window" role="dialog" aria-label="Triggers, aliases and keys">
        <header className="modal-head">
          <div role="tablist" aria-label="Automation" className="tabs">
            {tabs.map((each) => (
              <button
                type="button"
                role="tab"
                key={each}
                aria-selected={each === tab}
                onClick={() => chooseTab(each)}
              >
                {each}
              </button>
            ))}
          </div>
          <span className="grow" />
          <button type="button" onClick={props.onClose}>
            Close
          </button>
        </header>
        <div className="modal-body" role="tabpanel" aria-label={tab}>
          {problem !== undefined && (
            <p role="alert" className="problem">
              {problem}
            </p>
          )}
          {profile && tab !== 'Keys' && !edited && (
            <ProfileBar
              key={`bar ${profile.id}`}
              store={store}
              profile={profile}
              windows={props.windows}
              onStore={edit}
              onShow={show}
            />
          )}
          {profile && tab === 'Triggers' && edited && (
            <TriggerEditor
              key={edited.id}
              trigger={edited}
              names={props.names}
              buffs={props.buffs}
              scripts={scripts}
              variables={variables}
              recent={props.recent}
              recentStart={props.recentStart}
              onTrigger={(trigger: Trigger) =>
                changeProfile((latest) => ({ ...latest, triggers: replaceItem(latest.triggers, trigger) }))
              }
              onDone={() => setEditing(null)}
            />
          )}
          {profile && tab === 'Triggers' && !edited && (
            <TriggersTab
              profile={profile}
              onProfile={changeProfile}
              onEdit={setEditing}
              filter={filter}
              search={search}
              onFilter={setFilter}
              onSearch={setSearch}
            />
          )}
          {profile && tab === 'Aliases' && (
            <AliasesTab
              profile={profile}
              variables={variables}
              onProfile={changeProfile}
              filter={filter}
              search={search}
              onFilter={setFilter}
              onSearch={setSearch}
            />
          )}
          {profile && tab === 'Variables' && (
            <VariablesEditor key={`variables ${profile.id}`} profile={profile} onProfile={changeProfile} />
          )}
          {profile && tab === 'Requests' && <RequestsTab profile={profile} onProfile={changeProfile} />}
          {profile && tab === 'Autopilot' && (
            <AutopilotTab
              profile={profile}
              store={store}
              windows={props.windows}
              onProfile={changeProfile}
              filter={filter}
              onFilter={setFilter}
              showAll={allConditions}
              onShowAll={setAllConditions}
              characters={props.autopilotCharacters(profile.id)}
              onAutopilotGroup={props.onAutopilotGroup}
              onRuleConfigured={ruleConfigured}
            />
          )}
          {tab === 'Keys' && <KeysTab keys={store.keys} names={props.names} onStore={edit} />}
          {profile && tab === 'Scripts' && props.luaRunner && (
            <LuaScriptsTab
              key={`scripts ${profile.id}`}
              profile={profile}
              onProfile={changeProfile}
              runner={props.luaRunner}
            />
          )}
        </div>
      </section>
    </ToolWindow>
  );
}
