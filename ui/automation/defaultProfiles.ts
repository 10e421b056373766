/**
 * What a first start puts into the store: the stock triggers, the Everyone profile and the seven class
 * profiles with their requests and starter rules, and the starters whose rules later versions may upgrade.
 */
import { defaultPauseBelow } from './profileNormalisation';
import {
  everyoneId,
  type AutopilotRule,
  type LegacyAutomation,
  type Profile,
  type ProfileRequest,
  type Trigger,
} from './profileRecords';
import {
  druidStarterRules,
  healerStarterRules,
  mageStarterRules,
  monkStarterRules,
  strikerStarterRules,
} from './starterRules';

/** The four alerts every new store starts with; only telling the group about a faded buff is off. */
export function stockTriggers(): Trigger[] {
  return [
    {
      id: 'stock-fade-alert',
      name: 'A watched buff fades: alert me',
      enabled: true,
      stock: true,
      scope: 'all',
      when: { kind: 'buff-fades', buff: '*watched*' },
      actions: [
        { type: 'sound', sound: 'ding' },
        { type: 'banner', text: '%buff has faded on %name' },
      ],
    },
    {
      id: 'stock-fade-gsay',
      name: 'A watched buff fades: tell the group',
      enabled: false,
      stock: true,
      scope: 'all',
      when: { kind: 'buff-fades', buff: '*watched*' },
      actions: [{ type: 'gsay', text: '%buff has faded on me' }],
    },
    {
      id: 'stock-tell',
      name: 'Someone sends a tell: play a sound',
      enabled: true,
      stock: true,
      scope: 'all',
      when: { kind: 'tell' },
      actions: [{ type: 'sound', sound: 'ding' }],
    },
    {
      id: 'stock-low-health',
      name: 'Health drops below 30%: warn me',
      enabled: true,
      stock: true,
      scope: 'all',
      when: { kind: 'health-below', percent: 30 },
      actions: [
        { type: 'sound', sound: 'urgent' },
        { type: 'banner', text: '%name is at %hp of %maxhp hit points' },
      ],
    },
  ];
}

/** Requests from [name, command] pairs; a starter request's id is "rq-" and its name. */
function requestsOf(pairs: readonly (readonly [string, string])[]): ProfileRequest[] {
  return pairs.map(([name, command]) => ({ id: `rq-${name}`, name, command }));
}

function profileOf(
  id: string,
  name: string,
  classes: readonly string[],
  requests: readonly (readonly [string, string])[],
  autopilot: readonly AutopilotRule[],
): Profile {
  return {
    id,
    name,
    classes,
    triggers: [],
    aliases: [],
    requests: requestsOf(requests),
    autopilot,
    pauseBelow: defaultPauseBelow,
  };
}

/** The profile every character runs, holding the triggers and aliases of an earlier store. */
export function everyoneProfile(legacy: Pick<LegacyAutomation, 'triggers' | 'aliases'>): Profile {
  return {
    ...profileOf(everyoneId, 'Everyone', [], [], []),
    triggers: legacy.triggers,
    aliases: legacy.aliases,
  };
}

export function healerStarter(classes: readonly string[] = ['Cleric']): Profile {
  return profileOf(
    'healer',
    'Healer',
    classes,
    [
      ['heal', "cast 'heal' $who"],
      ['sanc', "cast 'sanctuary' $who"],
      ['armor', "cast 'armor' $who"],
      ['bless', "cast 'bless' $who"],
      ['recall', "cast 'word of recall'"],
    ],
    healerStarterRules(),
  );
}

export function monkStarter(classes: readonly string[] = ['Monk']): Profile {
  return profileOf(
    'monk',
    'Monk',
    classes,
    [
      ['heal', 'livingcurrent $who'],
      ['mend', 'lifesreturn $who'],
      ['guard', 'standbefore $who'],
      ['rescue', 'rescue $who'],
    ],
    monkStarterRules(),
  );
}

export function druidStarter(classes: readonly string[] = ['Druid']): Profile {
  return profileOf(
    'druid',
    'Druid',
    classes,
    [
      ['heal', 'sapmend $who'],
      ['rescue', 'rescue $who'],
      ['guard', 'spirit guard $who'],
    ],
    druidStarterRules(),
  );
}

export function mageStarter(classes: readonly string[] = ['Mage']): Profile {
  return { ...profileOf('mage', 'Mage', classes, [], mageStarterRules()), magePreference: 'auto' };
}

/** The profiles of a new store, in the order the lists show them. */
export function defaultProfiles(legacy: Pick<LegacyAutomation, 'triggers' | 'aliases'>): Profile[] {
  return [
    everyoneProfile(legacy),
    healerStarter(),
    profileOf(
      'tank',
      'Tank',
      ['Warrior', 'Paladin'],
      [
        ['rescue', 'rescue $who'],
        ['bash', 'bash'],
      ],
      [],
    ),
    profileOf('caster', 'Caster', ['Magic User'], [['stone', "cast 'stone skin' $who"]], []),
    profileOf('striker', 'Striker', ['Thief', 'Ninja'], [], strikerStarterRules()),
    monkStarter(),
    druidStarter(),
    mageStarter(),
  ];
}

/** A starter profile whose rules a later version may upgrade. */
export interface UpgradeableStarter {
  /** The id of its profile. */
  readonly id: 'healer' | 'monk' | 'druid';
  /** The name the upgrade offer uses. */
  readonly offerName: string;
  /** The id prefix of the client's own rules. */
  readonly rulePrefix: string;
  /** Today's starter profile; its rules are today's starter rules, all switched off. */
  readonly profile: () => Profile;
}

export const starterProfiles: readonly UpgradeableStarter[] = [
  { id: 'healer', offerName: 'Cleric', rulePrefix: 'cl-', profile: healerStarter },
  { id: 'monk', offerName: 'Monk', rulePrefix: 'mk-', profile: monkStarter },
  { id: 'druid', offerName: 'Druid', rulePrefix: 'dr-', profile: druidStarter },
];

/**
 * What identifies a version of a starter's rules: the JSON text of [command, every, conditions] of each rule
 * in order. Ids and switches do not count, so switching rules on or off is not an edit of the rules.
 */
export function starterFingerprint(rules: readonly AutopilotRule[]): string {
  return JSON.stringify(
    rules.map((rule) => [rule.command, rule.every, rule.when.map(({ kind, value }) => ({ kind, value }))]),
  );
}
