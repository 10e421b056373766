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
import { healerStarterRules, recipeRule, type RuleRecipe } from '../starterRules';
import { newRule, ruleShown } from './autopilotEditing';
import { AutopilotRuleFields } from './AutopilotRuleFields';
import {
  clampedNumber,
  effectiveFilter,
  moveItem,
  newItemId,
  replaceItem,
  withoutItem,
  type GroupFilter,
} from './profileEditing';
import type { AutopilotCharacter, LoggedInWindow, ProfileChange } from './profileWindowProps';
import { classKey, conditionContext } from './ruleConditions';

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

const rescuers = ['warrior', 'paladin', 'antipaladin', 'monk', 'druid'];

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
  const addRecipe = (recipe: RuleRecipe) =>
    setRules((latest) => [recipeRule(recipe, unusedIds(storeIds(store))()), ...latest]);
  const classes = context.classes.join(', ');
  const isMage = profile.id === 'mage' || profile.classes.some((each) => classKey(each) === 'mage');
  const rescue = rescuers.some(has);

  return (
    <div className="tab-body autopilot-tab">
      <p className="hint">
        While you’re fighting with Auto on, the first enabled rule that passes runs. Put emergency heals or
        rescues above your usual attack.
      </p>
      <section className="stack">
        <h3>Autopilot groups</h3>
        <p className="hint">
          Name a group on any rule below, then select it for a character. Each character can run one named
          group alongside their ungrouped rules.
        </p>
        {characters.map((character) => (
          <div key={character.id} className="row">
            <span>{character.label}</span>
            <select
              aria-label={`Autopilot group for ${character.label}`}
              value={
                character.groups.find((group) => group.toLowerCase() === character.group.toLowerCase()) ?? ''
              }
              onChange={(event) => onAutopilotGroup(character.id, event.target.value || 'off')}
            >
              <option value="">Ungrouped rules only</option>
              {character.groups.map((group) => (
                <option key={group} value={group}>
                  {group}
                </option>
              ))}
            </select>
            <span className="hint">{character.auto ? 'Auto is on' : 'Auto is off'}</span>
          </div>
        ))}
        <p className="hint">
          From any character’s prompt or alias, use <code>#Bard #autogroup Burst</code>. Use{' '}
          <code>#Bard #autogroup off</code> to return to ungrouped rules. Choose the character’s name if you
          have two of the same class.
        </p>
      </section>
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
      {(has('cleric') || has('thief') || rescue) && (
        <div className="stack">
          <div className="row">
            {has('cleric') && (
              <button
                type="button"
                onClick={() =>
                  setRules((latest) => [
                    ...latest,
                    ...healerStarterRules().map((rule) => ({ ...rule, id: newItemId() })),
                  ])
                }
              >
                Add Merciful Judgment rule
              </button>
            )}
            {has('thief') && (
              <button type="button" onClick={() => addRecipe('envenom')}>
                Maintain Envenom
              </button>
            )}
            {rescue && (
              <button type="button" onClick={() => addRecipe('rescue')}>
                Rescue attacked party member
              </button>
            )}
          </div>
          <p className="hint">
            Recipes start off: review and enable them. Put emergency actions above your usual attack.
          </p>
          {has('cleric') && (
            <p className="hint">
              Merciful Judgment waits for its cooldown and only casts above 50% mana. Put emergency healing
              above it.
            </p>
          )}
          {has('thief') && (
            <p className="hint">
              Envenom renews in combat when your blade is uncoated, you have 15 movement and you can act. On
              the current game connection it skips the attempt if you’re recovering or have a command waiting.
            </p>
          )}
          {rescue && (
            <p className="hint">
              The rescue recipe requires you to be the designated group tank, preventing tanks from trading
              the same enemy back and forth.
            </p>
          )}
        </div>
      )}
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
            onClick={() => addRecipe('phantom-clone')}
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
