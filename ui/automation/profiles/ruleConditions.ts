/**
 * What the rule editor offers for an autopilot condition: the menu of kinds with their labels, which kinds
 * belong to which classes, the values a kind can take for the profile's characters, and the value a newly
 * chosen kind starts with. The offer follows the characters that use the profile: their classes narrow the
 * menu, and what their game status reports (known skills, cooldowns, songs, Mage spells) fills the choices.
 */
import { finiteNumber, isJsonRecord } from '../../common/jsonShape';
import type { GameRecord } from '../../session/sessionData';
import { textConditionKinds } from '../autopilotKinds';
import { assignedProfile } from '../profileAssignment';
import { everyoneId, type Profile, type ProfilesStore } from '../profileRecords';
import type { LoggedInWindow } from './profileWindowProps';
import { classKey } from '../../session/party';

/** The kinds in menu order, with their labels. */
export const conditionLabels: ReadonlyMap<string, string> = new Map([
  ['mana-atleast', 'my mana is at least (points)'],
  ['mana-count-below', 'my mana is below (points)'],
  ['health-atleast', 'my health is at least (points)'],
  ['health-count-below', 'my health is below (points)'],
  ['movement-atleast', 'my movement is at least (points)'],
  ['movement-count-below', 'my movement is below (points)'],
  ['movement-above', 'my movement is above (%)'],
  ['movement-below', 'my movement is below (%)'],
  ['resource-percent-atleast', 'monk/druid: my resource at least (%)'],
  ['resource-percent-below', 'monk/druid: my resource below (%)'],
  ['ability-mana-cost', 'I have enough mana for this ability'],
  ['ability-known', 'I know this ability'],
  ['ability-ready', 'this ability cooldown is ready'],
  ['weapon-can-envenom', 'Thief: I wield a weapon I can envenom'],
  ['i-am-tank', 'I am the designated group tank'],
  ['mana-above', 'my mana is above (%)'],
  ['mana-below', 'my mana is below (%)'],
  ['health-above', 'my health is above (%)'],
  ['shadow-atleast', 'I have at least (Shadow Points)'],
  ['shadow-count-below', 'I have fewer than (Shadow Points)'],
  ['shadow-above', 'Shadow Points above % (legacy)'],
  ['shadow-below', 'Shadow Points below % (legacy)'],
  ['song-playing', 'I am playing this song'],
  ['song-not-playing', 'I know this song and am not playing it'],
  ['health-below', 'my health is below (%)'],
  ['target-above', "my target's health is above (%)"],
  ['target-below', "my target's health is below (%)"],
  ['enemies-atleast', 'enemies fighting us: at least'],
  ['enemies-atmost', 'enemies fighting us: at most'],
  ['enemy-level-atleast', "enemies: an engaged mob's level is at least"],
  ['target-named', "my target's name contains"],
  ['ally-below', 'someone in my group here is below (%)'],
  ['tank-above', "our tank's health is above (%)"],
  ['tank-below', "our tank's health is below (%)"],
  ['ally-attacked', 'enemies attacking someone else in my group: at least'],
  ['missing-affect', 'my effect is absent (e.g. Phantom Clone)'],
  ['has-affect', 'my effect is present (e.g. Phantom Clone)'],
  ['discipline-is', 'Mo, D, W: my discipline, form or stance is'],
  ['resource-atleast', 'Mo, D: my resource at least'],
  ['resource-below', 'monk/druid: my resource below'],
  ['ready', 'monk/druid: this technique is ready'],
  ['companion-is', 'druid: my spirit companion is'],
  ['companion-below', "druid: my companion's health is below (%)"],
  ['level-atleast', 'my level is at least'],
  ['level-below', 'my level is below'],
  ['level-atmost', 'my level is at most'],
  ['weave-is', 'Mo: my next attack bonus is'],
  ['target-missing-effect', 'my target is missing my effect'],
  ['mage-known', 'Mage: I know this ability'],
  ['mage-ready', 'Mage: cooldown is ready'],
  ['mage-mana-cost', 'Mage: I can afford this ability'],
  ['mage-school-is', 'Mage: my attunement is'],
  ['target-missing-mage-effect', 'Mage: my target is missing my effect'],
]);

/** The Shadow Points percentages of older rules: kept editable where saved, never offered anew. */
export const legacyConditionKinds: ReadonlySet<string> = new Set(['shadow-above', 'shadow-below']);

/** The kinds that say "yes" rather than take a value. */
export const yesConditionKinds: ReadonlySet<string> = new Set(['weapon-can-envenom', 'i-am-tank']);

const monkDisciplines = ['Mountain', 'Flow', 'Tempest'];
const druidForms = ['Bear', 'Cat', 'Storm'];
const warriorStances = ['Offensive', 'Defensive'];
const monkTechniques = ['perfectform', 'unmoving', 'ebbtide', 'stormbrand', 'kidodge'];
const druidTechniques = ['wildaspect', 'bloodfrenzy', 'bellow', 'summon', 'spiritspecial'];
const schools = ['arcane', 'ice', 'fire', 'lightning'];

/** The values the game uses for the kinds that offer a fixed choice. */
export const conditionValueChoices: Readonly<Record<string, readonly string[]>> = {
  'discipline-is': [...monkDisciplines, ...druidForms, ...warriorStances],
  'weave-is': ['spell', 'melee'],
  'target-missing-effect': ['bleed', 'thunderhead'],
  ready: [...monkTechniques, ...druidTechniques],
  'companion-is': ['gone', 'here'],
  'mage-school-is': schools,
  'mage-ready': ['payoff', 'evocation', 'aegis', 'breach'],
  'target-missing-mage-effect': schools,
};

/** The kinds that count points or enemies rather than a percentage: their value has no maximum. */
export const countConditionKinds: ReadonlySet<string> = new Set([
  'mana-atleast',
  'mana-count-below',
  'health-atleast',
  'health-count-below',
  'movement-atleast',
  'movement-count-below',
  'shadow-atleast',
  'shadow-count-below',
  'enemies-atleast',
  'enemies-atmost',
  'ally-attacked',
  'resource-atleast',
  'resource-below',
]);

/** The kinds that take a level: from 0 to 50. */
const levelKinds: ReadonlySet<string> = new Set([
  'level-atleast',
  'level-below',
  'level-atmost',
  'enemy-level-atleast',
]);

/** The kinds only some classes can use, with those classes as `classKey` gives them. */
export const classConditionKinds: Readonly<Record<string, readonly string[]>> = {
  'shadow-atleast': ['ninja'],
  'shadow-count-below': ['ninja'],
  'song-playing': ['bard'],
  'song-not-playing': ['bard'],
  'discipline-is': ['monk', 'druid', 'warrior'],
  'resource-atleast': ['monk', 'druid'],
  'resource-below': ['monk', 'druid'],
  'resource-percent-atleast': ['monk', 'druid'],
  'resource-percent-below': ['monk', 'druid'],
  ready: ['monk', 'druid'],
  'weapon-can-envenom': ['thief'],
  'weave-is': ['monk'],
  'target-missing-effect': ['druid'],
  'companion-is': ['druid'],
  'companion-below': ['druid'],
  'mage-known': ['mage'],
  'mage-ready': ['mage'],
  'mage-mana-cost': ['mage'],
  'mage-school-is': ['mage'],
  'target-missing-mage-effect': ['mage'],
};

/** Classes are compared as the guide keys them: lower case, letters only, the Magic User as "mage". */
export { classKey };

/** Whom the profile's conditions are for: their classes, and the game status of those logged in. */
export interface ConditionContext {
  readonly classes: readonly string[];
  readonly statuses: readonly GameRecord[];
}

/** A context without classes or statuses: every kind, the fixed value lists. */
export const openContext: ConditionContext = { classes: [], statuses: [] };

/**
 * Everyone is for every logged-in character, of any class. Another profile is for the classes it lists and
 * those of the logged-in characters it is the own profile of, whose status it reads.
 */
export function conditionContext(
  profile: Profile,
  store: ProfilesStore,
  windows: readonly LoggedInWindow[],
): ConditionContext {
  if (profile.id === everyoneId) return { classes: [], statuses: windows.map((window) => window.status) };
  const users = windows.filter(
    (window) => assignedProfile(store, window.name, window.className)?.id === profile.id,
  );
  const classes = [...profile.classes, ...users.map((window) => window.className)]
    .map(classKey)
    .filter((key) => key !== '');
  return { classes: [...new Set(classes)], statuses: users.map((window) => window.status) };
}

/** Whether the kind suits the context: no classes known, a kind for everyone, or one of its classes. */
export function conditionFitsClasses(kind: string, context: ConditionContext): boolean {
  const classes = classConditionKinds[kind];
  return (
    context.classes.length === 0 ||
    classes === undefined ||
    classes.some((each) => context.classes.includes(each))
  );
}

const sorted = (names: Iterable<string>) => [...new Set(names)].sort((a, b) => a.localeCompare(b));
const textsOf = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((item): item is string => typeof item === 'string') : [];
const recordOf = (value: unknown): GameRecord => (isJsonRecord(value) ? value : {});

/** One name list from every status of the context. */
function reported(context: ConditionContext, names: (status: GameRecord) => Iterable<string>): string[] {
  return sorted(context.statuses.flatMap((status) => [...names(status)]));
}

const songs = (status: GameRecord) =>
  (Array.isArray(status.bardSongs) ? status.bardSongs : []).flatMap((song: unknown) => {
    const name = recordOf(song).name;
    return typeof name === 'string' ? [name] : [];
  });
const knownSkills = (status: GameRecord) => textsOf(status.knownSkills);
const cooldowns = (status: GameRecord) => Object.keys(recordOf(status.abilityCooldowns));
const affordable = (status: GameRecord) =>
  Object.entries(recordOf(status.abilityCosts)).flatMap(([name, cost]) => {
    const value = finiteNumber(cost);
    return value !== undefined && value >= 0 ? [name] : [];
  });
const mageSpells = (status: GameRecord) => textsOf(recordOf(status.mage).known);

/** The given names when the characters report any, else the fallback. */
const orElse = (names: readonly string[], fallback: readonly string[]) =>
  names.length > 0 ? names : fallback;

/** The values offered for the kind: what the characters report, narrowed by class, else the fixed list. */
export function conditionChoices(
  kind: string,
  context: ConditionContext,
  fixed: readonly string[] = conditionValueChoices[kind] ?? [],
): readonly string[] {
  const has = (key: string) => context.classes.includes(key);
  const abilities = () =>
    orElse(reported(context, knownSkills), has('cleric') ? ['merciful judgment'] : fixed);
  switch (kind) {
    case 'song-playing':
    case 'song-not-playing':
      return orElse(reported(context, songs), fixed);
    case 'ability-known':
      return abilities();
    case 'ability-ready':
      return orElse(reported(context, cooldowns), abilities());
    case 'ability-mana-cost':
      return orElse(reported(context, affordable), fixed);
  }
  if (context.classes.length === 0) return fixed;
  switch (kind) {
    case 'discipline-is':
      return [
        ...(has('monk') ? monkDisciplines : []),
        ...(has('druid') ? druidForms : []),
        ...(has('warrior') ? warriorStances : []),
      ];
    case 'ready':
      return [...(has('monk') ? monkTechniques : []), ...(has('druid') ? druidTechniques : [])];
    case 'mage-known':
    case 'mage-mana-cost':
      return orElse(reported(context, mageSpells), fixed);
    default:
      return fixed;
  }
}

/** The effect a new "absent" or "present" condition names: the class's own buff where it has one. */
export function defaultAffectName(kind: string, context: ConditionContext): string {
  if (context.classes.includes('thief')) return 'envenom';
  if (context.classes.includes('ninja')) return 'phantom clone';
  return kind === 'missing-affect' ? 'stone body' : 'phantom clone';
}

/** The value a condition takes when its kind is chosen. */
export function defaultConditionValue(kind: string, context: ConditionContext): number | string {
  const [first] = conditionChoices(kind, context);
  if (first !== undefined) return first;
  if (kind === 'missing-affect' || kind === 'has-affect') return defaultAffectName(kind, context);
  if (textConditionKinds.has(kind)) return '';
  if (yesConditionKinds.has(kind)) return 1;
  if (kind === 'resource-atleast' || kind === 'resource-below') return 3;
  if (levelKinds.has(kind)) return 15;
  if (countConditionKinds.has(kind)) return kind === 'ally-attacked' ? 1 : 2;
  return 50;
}

/** The largest value a number kind takes; none for the counts. */
export function conditionMaximum(kind: string): number | undefined {
  if (levelKinds.has(kind)) return 50;
  return countConditionKinds.has(kind) ? undefined : 100;
}

/** A condition's number from its field: negative or no number gives 0, fractions are cut, then capped. */
export function conditionNumber(text: string, maximum: number | undefined): number {
  const value = Math.trunc(Number.parseFloat(text));
  if (!Number.isFinite(value) || value < 0) return 0;
  return maximum === undefined ? value : Math.min(maximum, value);
}
