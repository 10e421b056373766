/**
 * Which autopilot rule a character uses now: the first rule of its profiles, own profile first, whose
 * conditions hold on its data, with the Mage's attunement and school gate and the envenom checks.
 */
import { finiteNumber, isJsonRecord } from '../common/jsonShape';
import { autopilotConditionHolds, percent, targetOf, type AutopilotData } from './autopilotConditions';
import { autopilotTargets, attackedAlly, mentions } from './autopilotTargets';
import type { AutopilotRule, MagePreference, Profile } from './profileRecords';
import { ruleGroup } from './ruleGroups';

type School = Exclude<MagePreference, 'auto'>;

/** The spells of each Mage school, in the order schools are tried. */
export const mageSchoolSpells: Readonly<Record<School, readonly string[]>> = {
  arcane: ['magic missile', 'arcane pulse', 'arcane nova', 'disintegrate'],
  ice: ['chill touch', 'ice lance', 'ice storm', 'shatter'],
  fire: ['fire bolt', 'fireball', 'fireblast', 'engulf'],
  lightning: ['lightning bolt', 'lightning spear', 'static field', 'overload'],
};

const record = (value: unknown) => (isJsonRecord(value) ? value : undefined);
const mageOf = (data: AutopilotData) => record(data.status?.mage);
const knows = (list: unknown, name: string) =>
  Array.isArray(list) && list.some((item) => typeof item === 'string' && item.toLowerCase() === name);

/**
 * The data as a Mage with `preference` sees it: "auto" keeps the game's attunement, or without one takes
 * the first school with a spell the Mage knows (arcane when none); a school replaces the attunement.
 */
export function withMageAttunement(data: AutopilotData, preference: MagePreference): AutopilotData {
  const mage = mageOf(data);
  if (mage === undefined || data.status === null) return data;
  let attunement = preference === 'auto' ? mage.attunement : preference;
  if (typeof attunement !== 'string' || attunement === '') {
    const schools = Object.keys(mageSchoolSpells) as School[];
    attunement =
      schools.find((school) => mageSchoolSpells[school].some((spell) => knows(mage.known, spell))) ??
      'arcane';
  }
  return { ...data, status: { ...data.status, mage: { ...mage, attunement } } };
}

/** The attunement a profile assumes, or undefined when it does not play a Mage. */
function magePreferenceOf(profile: Profile): MagePreference | undefined {
  if (profile.magePreference !== undefined) return profile.magePreference;
  const playsMage = profile.id === 'mage' || profile.classes.some((name) => name.toLowerCase() === 'mage');
  return playsMage ? 'auto' : undefined;
}

/** Spells that need the caster's own effect of a school on the target. */
const payoffSpells: readonly [spells: readonly string[], school: School][] = [
  [['disintegrate', 'arcane pulse'], 'arcane'],
  [['shatter', 'ice lance'], 'ice'],
  [['engulf', 'fireball'], 'fire'],
  [['overload', 'lightning spear'], 'lightning'],
];

/** The Mage starter rules' gate: a breach needs a shield, a payoff the caster's effect of its school. */
export function mageSchoolGate(command: string, data: AutopilotData): boolean {
  const text = command.toLowerCase();
  const target = targetOf(data);
  if (text.includes('arcane breach') && !((finiteNumber(target?.shield) ?? 0) > 0)) return false;
  const effects = Array.isArray(target?.mage_effects) ? target.mage_effects.filter(isJsonRecord) : [];
  return payoffSpells.every(
    ([spells, school]) =>
      !spells.some((spell) => text.includes(spell)) ||
      effects.some((effect) => effect.mine === true && effect.school === school),
  );
}

/** Whether the character could envenom its weapon now. */
export function canEnvenomNow(data: AutopilotData): boolean {
  const status = data.status;
  const thief = record(status?.thief);
  return (
    status?.actionReady !== false &&
    thief?.canEnvenom === true &&
    thief.envenomCharges === 0 &&
    (finiteNumber(data.vitals?.mv) ?? 0) >= 15 &&
    knows(status?.knownSkills, 'envenom')
  );
}

/** A rule whose command is the envenom command. */
export function isEnvenomCommand(command: string): boolean {
  return command.trim().toLowerCase() === 'envenom';
}

/**
 * The rule the character uses now, from `profiles` as the engine lists them (Everyone first; the own
 * profile is tried first), among the ungrouped rules and those of `group`, each passing `allow`; none while
 * the character has no target, cannot act, channels a spell, or its health is under a profile's pause mark.
 */
export function chooseAutopilotRule(
  profiles: readonly Profile[],
  data: AutopilotData,
  allow: (rule: AutopilotRule) => boolean,
  group: string,
): AutopilotRule | undefined {
  if (targetOf(data) === undefined || data.status?.actionReady === false) return undefined;
  if ((finiteNumber(mageOf(data)?.channelRounds) ?? 0) > 0) return undefined;
  const hp = finiteNumber(data.vitals?.hp);
  const maxhp = finiteNumber(data.vitals?.maxhp);
  const chosenGroup = group.trim().toLowerCase();
  for (const profile of [...profiles].reverse()) {
    if (hp !== undefined && maxhp !== undefined && profile.autopilot.length > 0) {
      if (percent(hp, maxhp) < profile.pauseBelow) return undefined;
    }
    const preference = magePreferenceOf(profile);
    const view = preference === undefined ? data : withMageAttunement(data, preference);
    const chosen = profile.autopilot.find((rule) => {
      const ruleGroupName = ruleGroup(rule).toLowerCase();
      const { command } = rule;
      return (
        rule.enabled &&
        (ruleGroupName === '' || ruleGroupName === chosenGroup) &&
        command.trim() !== '' &&
        allow(rule) &&
        (!isEnvenomCommand(command) || canEnvenomNow(data)) &&
        (!mentions(command, 'attacked') || attackedAlly(data) !== undefined) &&
        rule.when.every((condition) => autopilotConditionHolds(condition, view)) &&
        (profile.id !== 'mage' || !rule.id.startsWith('mg-') || mageSchoolGate(command, view)) &&
        (!(mentions(command, 'matched') || mentions(command, 'weakestOther')) ||
          autopilotTargets(command, view, rule.when) !== '')
      );
    });
    if (chosen !== undefined) return chosen;
  }
  return undefined;
}
