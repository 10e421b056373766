import { useId, useRef } from 'react';
import { buffChoices } from '../../session/party';
import { storeIds, unusedIds } from '../profileIds';
import {
  magePreferences,
  type AutopilotRule,
  type MagePreference,
  type Profile,
  type ProfilesStore,
} from '../profileRecords';
import { autopilotGroups } from '../ruleGroups';
import { recipeRule } from '../starterRules';
import { newRule, ruleShown } from './autopilotEditing';
import { AutopilotGroupChoices } from './AutopilotGroupChoices';
import { AutopilotRuleFields } from './AutopilotRuleFields';
import {
  clampedNumber,
  effectiveFilter,
  moveItem,
  replaceItem,
  withoutItem,
  type GroupFilter,
} from './profileEditing';
import type { AutopilotCharacter, LoggedInWindow, ProfileChange } from './profileWindowProps';
import { classKey, conditionContext } from './ruleConditions';
import { RuleRecipes } from './RuleRecipes';
import { GuideTopicBox } from '../../components/GuideTopicBox';

export interface AutopilotTabProps {
  readonly profile: Profile;
  readonly store: ProfilesStore;
  readonly windows: readonly LoggedInWindow[];
  readonly onProfile: ProfileChange;
  /** The "Show rules" filter. */
  readonly filter: GroupFilter;
  readonly onFilter: (filter: GroupFilter) => void;
  readonly showAll: boolean;
  readonly onShowAll: (showAll: boolean) => void;
  /** The logged-in characters that run the profile and can choose one of its groups. */
  readonly characters: readonly AutopilotCharacter[];
  /** Chooses a window's group; "off" for the ungrouped rules only. */
  readonly onAutopilotGroup: (windowId: string, group: string) => void;
  /** A rule of the profile may have become runnable: Auto may go on for the characters that use it. */
  readonly onRuleConfigured: (ruleId: string) => void;
}

const mageSchoolLabels: Readonly<Record<MagePreference, string>> = {
  auto: 'Auto · follow manual attunement',
  arcane: 'Arcane',
  ice: 'Ice',
  fire: 'Fire',
  lightning: 'Lightning',
};

/** The effect names the affect conditions suggest. */
const affectSuggestions = [
  ...new Set([...buffChoices, 'envenom', 'phantom clone', 'stone body', 'stillwater veil']),
];

/** The editor of a profile's autopilot rules, the characters' group choices and the class recipes. */
export function AutopilotTab({
  profile,
  store,
  windows,
  onProfile,
  showAll,
  onShowAll,
  characters,
  onAutopilotGroup,
  onRuleConfigured,
  ...view
}: AutopilotTabProps) {
  const groupsListId = useId();
  const affectListId = useId();
  /** Rules changed since the focus last left their fields. */
  const edited = useRef(new Set<string>());
  const context = conditionContext(profile, store, windows);
  const has = (key: string) => context.classes.includes(key);
  const groups = autopilotGroups([profile]);
  const filter = effectiveFilter(view.filter, groups);
  const rules = profile.autopilot;
  const setRules = (change: (rules: readonly AutopilotRule[]) => readonly AutopilotRule[]) =>
    onProfile((latest) => ({ ...latest, autopilot: change(latest.autopilot) }));
  const changeRule = (before: AutopilotRule, rule: AutopilotRule) => {
    setRules((latest) => replaceItem(latest, rule));
    if (rule.enabled && !before.enabled) onRuleConfigured(rule.id);
    else edited.current.add(rule.id);
  };
  const leaveRule = (id: string) => {
    if (edited.current.delete(id)) onRuleConfigured(id);
  };
  const recipeId = () => unusedIds(storeIds(store))();
  const classes = context.classes.join(', ');
  const isMage = profile.id === 'mage' || profile.classes.some((each) => classKey(each) === 'mage');

  return (
    <div className="tab-body autopilot-tab">
      <p className="hint">
        While you’re fighting with Auto on, the first enabled rule that passes runs. Put emergency heals or
        rescues above your usual attack.
      </p>
      <AutopilotGroupChoices characters={characters} onAutopilotGroup={onAutopilotGroup} />
      <GuideTopicBox topic="multichar-autopilot" label="Bard and Mage group walkthrough" />
      <GuideTopicBox topic="autopilot" label="Healing, rescue and targeting examples" />
      {groups.length > 0 && (
        <label className="row">
          Show rules
          <select
            aria-label="Show rules"
            value={filter.kind === 'group' ? `group:${filter.group}` : filter.kind}
            onChange={(event) => {
              const { value } = event.target;
              view.onFilter(
                value === 'all' || value === 'ungrouped'
                  ? { kind: value }
                  : { kind: 'group', group: value.slice('group:'.length) },
              );
            }}
          >
            <option value="all">All groups</option>
            <option value="ungrouped">Ungrouped</option>
            {groups.map((group) => (
              <option key={group} value={`group:${group}`}>
                {group}
              </option>
            ))}
          </select>
        </label>
      )}
      <label className="row">
        <input type="checkbox" checked={showAll} onChange={(event) => onShowAll(event.target.checked)} /> Show
        conditions for all classes
      </label>
      <p className="hint">
        {!showAll && classes !== ''
          ? `Showing conditions and techniques for ${classes}.`
          : 'Showing every class’s conditions.'}{' '}
        Saved conditions stay editable.
      </p>
      {has('ninja') && (
        <p className="hint">
          For Phantom Clone, choose “my effect is absent”, enter “phantom clone” (or “phantomclone”), and send
          “phantomclone”. This checks your Ninja’s own clone while fighting.
        </p>
      )}
      {isMage && (
        <div className="row">
          <label className="row">
            Mage school
            <select
              aria-label="Mage school"
              value={profile.magePreference ?? 'auto'}
              onChange={(event) =>
                onProfile((latest) => ({ ...latest, magePreference: event.target.value as MagePreference }))
              }
            >
              {magePreferences.map((preference) => (
                <option key={preference} value={preference}>
                  {mageSchoolLabels[preference]}
                </option>
              ))}
            </select>
          </label>
          <span className="hint">
            Choosing a school lets the rotation cast its starter spell to switch attunement.
          </span>
        </div>
      )}
      <RuleRecipes classes={context.classes} onRules={setRules} recipeId={recipeId} />
      <datalist id={groupsListId}>
        {groups.map((group) => (
          <option key={group} value={group} />
        ))}
      </datalist>
      <datalist id={affectListId}>
        {affectSuggestions.map((name) => (
          <option key={name} value={name} />
        ))}
      </datalist>
      <ul className="items">
        {rules.map((rule, index) =>
          ruleShown(rule, filter) ? (
            <AutopilotRuleFields
              key={rule.id}
              rule={rule}
              first={index === 0}
              last={index === rules.length - 1}
              context={context}
              showAll={showAll}
              groupsListId={groupsListId}
              affectListId={affectListId}
              onRule={(next) => changeRule(rule, next)}
              onMove={(direction) =>
                setRules((latest) =>
                  moveItem(
                    latest,
                    latest.findIndex((each) => each.id === rule.id),
                    direction,
                  ),
                )
              }
              onDelete={() => setRules((latest) => withoutItem(latest, rule.id))}
              onLeave={() => leaveRule(rule.id)}
            />
          ) : null,
        )}
      </ul>
      <div className="row">
        <button
          type="button"
          className="primary"
          onClick={() => setRules((latest) => [...latest, newRule(filter)])}
        >
          New rule
        </button>
        {has('ninja') && (
          <button
            type="button"
            title="Add a disabled rule: level 27+, 40 Shadow Points and your Phantom Clone absent. Review it, then enable it when ready."
            onClick={() => setRules((latest) => [recipeRule('phantom-clone', recipeId()), ...latest])}
          >
            Add Phantom Clone rule
          </button>
        )}
      </div>
      <label className="row">
        Do not execute if my health is under
        <input
          type="number"
          aria-label="Pause below percent"
          min={0}
          max={90}
          value={profile.pauseBelow}
          onChange={(event) => {
            const pauseBelow = clampedNumber(event.target.value, 0, 90, 0);
            onProfile((latest) => ({ ...latest, pauseBelow }));
          }}
        />
        %
      </label>
    </div>
  );
}
