/**
 * Turning stored JSON of unknown shape into profile records. The store may have been edited by hand, come
 * from a backup or from another player's export, so every entry is checked: an entry that is not an object
 * is dropped, a field of the wrong type takes its default, and a missing id is drawn anew.
 *
 * A damaged rule must only ever do less than before, never more: a malformed trigger or alias condition
 * becomes one with blank sides and a malformed autopilot condition one of no known kind, both of which never
 * hold, rather than being dropped (which would make the rule fire where it did not).
 */
import { clamp, finiteNumber, isJsonRecord } from '../common/jsonShape';
import { newProfileId } from './profileIds';
import {
  alertSounds,
  highlightColors,
  magePreferences,
  maxScriptLength,
  maxWaitMs,
  textMatches,
  type Alias,
  type AutopilotCondition,
  type AutopilotRule,
  type KeyBinding,
  type LuaScript,
  type PausedGroups,
  type Profile,
  type ProfileRequest,
  type ProfileVariable,
  type Trigger,
  type TriggerAction,
  type TriggerWhen,
  type VariableCondition,
} from './profileRecords';

type JsonRecord = Readonly<Record<string, unknown>>;

/** The pause of a "wait" step whose length is unreadable. */
const defaultWaitMs = 300;
/** Seconds between uses of a rule whose timing is unreadable. */
export const defaultRuleEvery = 2.7;
/** The health percentage below which a profile's autopilot holds, unless stored otherwise. */
export const defaultPauseBelow = 25;

/** The form of a variable name: a letter, then up to 39 letters, digits or underscores. */
export const variableNameForm = /^[A-Za-z][A-Za-z0-9_]{0,39}$/;
const scriptNameForm = /^[A-Za-z][A-Za-z0-9_-]{0,39}$/;
// A colour comes from another player's export too and ends up in a style: only the characters of colour
// names, hex and functional notations ("rgba(230,190,40,.30)", "hsl(40 80% 50% / .3)") may reach it.
const colorForm = /^[#A-Za-z0-9(),.%/ -]{1,64}$/;

function text(value: unknown, fallback = ''): string {
  return typeof value === 'string' ? value : fallback;
}

function optionalText(value: unknown): string | undefined {
  return typeof value === 'string' ? value : undefined;
}

function oneOf<Value extends string>(value: unknown, choices: readonly Value[], fallback: Value): Value {
  return choices.find((choice) => choice === value) ?? fallback;
}

/** The object entries of a stored list, each normalised; anything but a list is empty. */
export function normalizedEntries<Entry>(
  value: unknown,
  normalise: (entry: JsonRecord) => Entry | undefined,
): Entry[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry: unknown) => {
    const normalised = isJsonRecord(entry) ? normalise(entry) : undefined;
    return normalised === undefined ? [] : [normalised];
  });
}

/** The text entries of a stored list, trimmed, without blanks; with `unique`, each listed once. */
function texts(value: unknown, unique = false): string[] {
  if (!Array.isArray(value)) return [];
  const trimmed = value.flatMap((entry: unknown) =>
    typeof entry === 'string' && entry.trim() !== '' ? [entry.trim()] : [],
  );
  return unique ? [...new Set(trimmed)] : trimmed;
}

function idOf(entry: JsonRecord): string {
  return typeof entry.id === 'string' && entry.id !== '' ? entry.id : newProfileId();
}

/** The optional `group` of a trigger, alias or rule, kept only when it is a text. */
function groupOf(entry: JsonRecord): { group?: string } {
  return typeof entry.group === 'string' ? { group: entry.group } : {};
}

function variableCondition(value: unknown): VariableCondition {
  const entry = isJsonRecord(value) ? value : {};
  return { left: text(entry.left), comparison: text(entry.comparison), right: text(entry.right) };
}

/** Stored conditions of a trigger or alias: absent stays absent; a value that is no list never holds. */
function variableConditions(value: unknown): { conditions?: VariableCondition[] } {
  if (value === undefined) return {};
  return { conditions: Array.isArray(value) ? value.map(variableCondition) : [variableCondition(null)] };
}

function triggerWhen(value: unknown): TriggerWhen {
  const never: TriggerWhen = { kind: 'text', match: 'contains', pattern: '' };
  if (!isJsonRecord(value)) return never;
  switch (value.kind) {
    case 'text':
      return {
        kind: 'text',
        match: oneOf(value.match, textMatches, 'contains'),
        pattern: text(value.pattern),
      };
    case 'buff-fades':
      return { kind: 'buff-fades', buff: text(value.buff) };
    case 'health-below': {
      const percent = finiteNumber(value.percent);
      return percent === undefined ? never : { kind: 'health-below', percent: clamp(percent, 1, 99) };
    }
    case 'tell':
      return { kind: 'tell' };
    default:
      // An unknown kind is kept as a pattern that never matches: the trigger stays visible and does nothing.
      return never;
  }
}

/** One step; an unknown step type does nothing when run, so it is dropped. */
export function normalizeTriggerAction(entry: JsonRecord): TriggerAction | undefined {
  const actor = text(entry.as, 'self');
  switch (entry.type) {
    case 'send':
      return { type: 'send', command: text(entry.command), as: actor };
    case 'gsay':
      return { type: 'gsay', text: text(entry.text) };
    case 'set-variable':
      return { type: 'set-variable', name: text(entry.name), value: text(entry.value), as: actor };
    case 'sound':
      return { type: 'sound', sound: oneOf(entry.sound, alertSounds, 'ding') };
    case 'banner':
      return { type: 'banner', text: text(entry.text) };
    case 'highlight':
      return {
        type: 'highlight',
        color:
          typeof entry.color === 'string' && colorForm.test(entry.color)
            ? entry.color
            : highlightColors.Yellow,
      };
    case 'wait': {
      const ms = finiteNumber(entry.ms);
      return { type: 'wait', ms: ms === undefined ? defaultWaitMs : clamp(ms, 0, maxWaitMs) };
    }
    case 'script': {
      const args = optionalText(entry.args);
      return { type: 'script', name: text(entry.name), ...(args === undefined ? {} : { args }) };
    }
    case 'lua':
      return { type: 'lua', code: text(entry.code) };
    default:
      return undefined;
  }
}

export function normalizeTrigger(entry: JsonRecord): Trigger {
  return {
    id: idOf(entry),
    name: text(entry.name),
    enabled: entry.enabled === true,
    ...(entry.stock === true ? { stock: true } : {}),
    ...groupOf(entry),
    scope: text(entry.scope, 'all'),
    when: triggerWhen(entry.when),
    ...variableConditions(entry.conditions),
    ...(entry.stopWhenBattleEnds === true ? { stopWhenBattleEnds: true } : {}),
    actions: normalizedEntries(entry.actions, normalizeTriggerAction),
  };
}

export function normalizeAlias(entry: JsonRecord): Alias {
  const otherwise = optionalText(entry.otherwise);
  return {
    id: idOf(entry),
    word: text(entry.word),
    expansion: text(entry.expansion),
    ...(otherwise === undefined ? {} : { otherwise }),
    ...variableConditions(entry.conditions),
    ...groupOf(entry),
  };
}

export function normalizeKeyBinding(entry: JsonRecord): KeyBinding {
  return {
    id: idOf(entry),
    combo: text(entry.combo),
    command: text(entry.command),
    actor: text(entry.actor, 'focused'),
  };
}

function normalizeRequest(entry: JsonRecord): ProfileRequest {
  return { id: idOf(entry), name: text(entry.name), command: text(entry.command) };
}

function autopilotCondition(value: unknown): AutopilotCondition {
  if (
    isJsonRecord(value) &&
    typeof value.kind === 'string' &&
    (typeof value.value === 'string' || finiteNumber(value.value) !== undefined)
  ) {
    return { kind: value.kind, value: value.value as string | number };
  }
  return { kind: '', value: '' };
}

export function normalizeAutopilotRule(entry: JsonRecord): AutopilotRule {
  const every = finiteNumber(entry.every);
  const when = entry.when;
  return {
    id: idOf(entry),
    enabled: entry.enabled === true,
    command: text(entry.command),
    every: every ?? defaultRuleEvery,
    // No conditions at all is a rule that always applies; conditions that are no list never hold.
    when:
      when === undefined
        ? []
        : Array.isArray(when)
          ? when.map(autopilotCondition)
          : [autopilotCondition(null)],
    ...groupOf(entry),
  };
}

function normalizeVariable(entry: JsonRecord): ProfileVariable | undefined {
  const { name, value } = entry;
  return typeof name === 'string' && typeof value === 'string' && variableNameForm.test(name)
    ? { name, value }
    : undefined;
}

function normalizeScript(entry: JsonRecord): LuaScript | undefined {
  const { id, name, code } = entry;
  return typeof id === 'string' &&
    typeof name === 'string' &&
    scriptNameForm.test(name) &&
    typeof code === 'string' &&
    code.length <= maxScriptLength
    ? { id, name, code }
    : undefined;
}

function pausedGroups(value: unknown): PausedGroups {
  const groups = isJsonRecord(value) ? value : {};
  return { triggers: texts(groups.triggers, true), aliases: texts(groups.aliases, true) };
}

/**
 * A profile from a stored value of any shape: a missing id is drawn anew, a missing name is "Profile", lists
 * that are not lists are empty, and their entries are normalised (variables and scripts that break the
 * naming rules, and scripts over 64,000 characters, are dropped).
 */
export function normalizeProfile(raw: unknown): Profile {
  const entry = isJsonRecord(raw) ? raw : {};
  const magePreference = magePreferences.find((preference) => preference === entry.magePreference);
  return {
    id: idOf(entry),
    name: text(entry.name, 'Profile'),
    classes: texts(entry.classes),
    triggers: normalizedEntries(entry.triggers, normalizeTrigger),
    aliases: normalizedEntries(entry.aliases, normalizeAlias),
    requests: normalizedEntries(entry.requests, normalizeRequest),
    autopilot: normalizedEntries(entry.autopilot, normalizeAutopilotRule),
    ...(Array.isArray(entry.variables)
      ? { variables: normalizedEntries(entry.variables, normalizeVariable) }
      : {}),
    ...(Array.isArray(entry.scripts) ? { scripts: normalizedEntries(entry.scripts, normalizeScript) } : {}),
    ...(entry.pausedGroups === undefined ? {} : { pausedGroups: pausedGroups(entry.pausedGroups) }),
    ...(magePreference === undefined ? {} : { magePreference }),
    pauseBelow: finiteNumber(entry.pauseBelow) ?? defaultPauseBelow,
  };
}
