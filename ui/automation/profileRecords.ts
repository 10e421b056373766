/**
 * The records of the automation store (`ProfilesStore`, stored under "profiles.v1"): profiles with their
 * triggers, aliases, requests, variables, Lua scripts and autopilot rules, the key bindings shared by every
 * profile, and who uses which profile. Every record here has passed normalisation (`profileNormalisation`),
 * so each field has the type written here whatever the stored text held.
 */

/** Where a trigger applies: "all", "master", or "name:<character>" (compared without case); other texts count as "all". */
export type TriggerScope = string;

/** How a text trigger's pattern is compared with a line. */
export type TextMatch = 'contains' | 'starts' | 'exact' | 'wildcard' | 'regex';

export const textMatches: readonly TextMatch[] = ['contains', 'starts', 'exact', 'wildcard', 'regex'];

/** What makes a trigger run. */
export type TriggerWhen =
  | { readonly kind: 'text'; readonly match: TextMatch; readonly pattern: string }
  /** A buff name, "*watched*" (any buff on the frames' checklists) or "*any*". */
  | { readonly kind: 'buff-fades'; readonly buff: string }
  /** 1 to 99. */
  | { readonly kind: 'health-below'; readonly percent: number }
  | { readonly kind: 'tell' };

/** The alert sounds a trigger can play. */
export type AlertSound = 'ding' | 'alarm' | 'chime' | 'urgent' | 'forge';

export const alertSounds: readonly AlertSound[] = ['ding', 'alarm', 'chime', 'urgent', 'forge'];

/** The highlight colours offered for a line, by name; any CSS colour text is accepted. */
export const highlightColors = {
  Red: 'rgba(220,60,50,.30)',
  Yellow: 'rgba(230,190,40,.30)',
  Green: 'rgba(70,170,80,.30)',
  Blue: 'rgba(70,130,230,.30)',
  Purple: 'rgba(160,90,210,.30)',
} as const;

/** The longest pause of a "wait" step, in milliseconds. */
export const maxWaitMs = 60_000;

/**
 * Who carries out a step or a binding: "self" (the character whose line fired the trigger; steps only),
 * "focused", "master", "class:<Class>" or "name:<character>".
 */
export type ActorText = string;

/** One step of a trigger, run in order. */
export type TriggerAction =
  /** `command` may hold several commands. */
  | { readonly type: 'send'; readonly command: string; readonly as: ActorText }
  | { readonly type: 'gsay'; readonly text: string }
  | { readonly type: 'set-variable'; readonly name: string; readonly value: string; readonly as: ActorText }
  | { readonly type: 'sound'; readonly sound: AlertSound }
  | { readonly type: 'banner'; readonly text: string }
  /** A CSS colour text. */
  | { readonly type: 'highlight'; readonly color: string }
  /** 0 to 60,000 milliseconds. */
  | { readonly type: 'wait'; readonly ms: number }
  /** `name` names a `LuaScript` of the character's profiles. */
  | { readonly type: 'script'; readonly name: string; readonly args?: string }
  | { readonly type: 'lua'; readonly code: string };

/**
 * A comparison of two texts that may hold variable references. `comparison` is "is", "is-not", "below",
 * "at-most", "above" or "at-least"; any other text, like a blank side, never holds.
 */
export interface VariableCondition {
  readonly left: string;
  readonly comparison: string;
  readonly right: string;
}

export interface Trigger {
  readonly id: string;
  /** Free text, may be empty. */
  readonly name: string;
  readonly enabled: boolean;
  /** Only on the stock triggers. */
  readonly stock?: true;
  readonly group?: string;
  readonly scope: TriggerScope;
  readonly when: TriggerWhen;
  readonly conditions?: readonly VariableCondition[];
  readonly stopWhenBattleEnds?: true;
  readonly actions: readonly TriggerAction[];
}

export interface Alias {
  readonly id: string;
  /** The first word it replaces, compared without case. */
  readonly word: string;
  /** Commands separated by ";" or line breaks. */
  readonly expansion: string;
  /** The expansion used when the conditions fail. */
  readonly otherwise?: string;
  readonly conditions?: readonly VariableCondition[];
  readonly group?: string;
}

export interface KeyBinding {
  readonly id: string;
  /** A key name as `keyComboName` makes it. */
  readonly combo: string;
  readonly command: string;
  /** "focused", "master", "class:<Class>" or "name:<character>". */
  readonly actor: ActorText;
}

export interface ProfileVariable {
  /** A letter followed by up to 39 letters, digits or underscores. */
  readonly name: string;
  readonly value: string;
}

/** What this character does when another window asks it by name ("#cl heal"). */
export interface ProfileRequest {
  readonly id: string;
  /** The word the other window sends. */
  readonly name: string;
  /** The command run here, with $who, $me and $1 to $9. */
  readonly command: string;
}

export interface LuaScript {
  readonly id: string;
  /** A letter followed by up to 39 letters, digits, underscores or hyphens; unique without case in a profile. */
  readonly name: string;
  /** At most `maxScriptLength` characters. */
  readonly code: string;
}

export const maxScriptLength = 64_000;

/**
 * One condition of an autopilot rule. `kind` is one of `autopilotConditionKinds`; a stored kind outside them
 * never holds. `value` is a text for the text kinds and a number for the others.
 */
export interface AutopilotCondition {
  readonly kind: string;
  readonly value: number | string;
}

export interface AutopilotRule {
  readonly id: string;
  readonly enabled: boolean;
  /** One or more commands, with the autopilot's $-words. */
  readonly command: string;
  /** Seconds the character pauses after using the rule; a rule runs only with at least 0.5. */
  readonly every: number;
  readonly when: readonly AutopilotCondition[];
  readonly group?: string;
}

/** The attunement the autopilot assumes for a Mage. */
export type MagePreference = 'auto' | 'arcane' | 'ice' | 'fire' | 'lightning';

export const magePreferences: readonly MagePreference[] = ['auto', 'arcane', 'ice', 'fire', 'lightning'];

/** Trigger and alias groups that do not run, each trimmed, non-empty and listed once. */
export interface PausedGroups {
  readonly triggers: readonly string[];
  readonly aliases: readonly string[];
}

export interface Profile {
  /** "everyone" applies to every character; the seeded profiles have fixed ids. */
  readonly id: string;
  readonly name: string;
  /** Characters of these classes (compared without case) get the profile when nobody assigned them one. */
  readonly classes: readonly string[];
  readonly triggers: readonly Trigger[];
  readonly aliases: readonly Alias[];
  readonly requests: readonly ProfileRequest[];
  readonly autopilot: readonly AutopilotRule[];
  /** Starting values of the profile's variables. */
  readonly variables?: readonly ProfileVariable[];
  readonly scripts?: readonly LuaScript[];
  readonly pausedGroups?: PausedGroups;
  readonly magePreference?: MagePreference;
  /** The autopilot of this profile does nothing while health is below this percentage. */
  readonly pauseBelow: number;
}

/** The id of the profile every character runs. */
export const everyoneId = 'everyone';

/** An assignment that gives a character no profile of its own. */
export const noProfile = 'none';

export interface ProfilesStore {
  /** In the order lists show them. */
  readonly profiles: readonly Profile[];
  /** Shared by every profile. */
  readonly keys: readonly KeyBinding[];
  /** Lower-cased character name to a profile id or "none". */
  readonly assigned: Readonly<Record<string, string>>;
  /** Lower-cased character name to whether its autopilot is on. */
  readonly auto: Readonly<Record<string, boolean>>;
  /** Markers of the starter profiles already added or refreshed once. */
  readonly seeded: readonly string[];
  /** Starter id to the `starterFingerprint` of the starter rules whose upgrade offer the user answered. */
  readonly starterAnswers: Readonly<Record<string, string>>;
  /**
   * Starter id to the `starterFingerprint` of the rules this client last wrote into that starter profile. A
   * starter is refreshed silently only while its rules still equal these; any edit goes through the offer.
   */
  readonly starterSeeds: Readonly<Record<string, string>>;
}

/** An earlier automation store ("automation.v1"), read once to seed the Everyone profile, never written. */
export interface LegacyAutomation {
  readonly triggers: readonly Trigger[];
  readonly aliases: readonly Alias[];
  readonly keys: readonly KeyBinding[];
}

/** The value of a stored name-keyed map for one name: own entries only, so "constructor" names nobody. */
export function entryOf<Value>(map: Readonly<Record<string, Value>>, key: string): Value | undefined {
  return Object.hasOwn(map, key) ? map[key] : undefined;
}
