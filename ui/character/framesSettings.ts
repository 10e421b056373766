/**
 * The frame settings ("frames.v1"): which buffs the party frames watch, what clicks on buff chips and frames
 * send, and which units the side panel shows. Stored values are completed field by field on load, so a record
 * written by an older client or edited by hand still gives a whole settings object.
 */
import { isJsonRecord } from '../common/jsonShape';
import { readStoredJson, writeStoredJson } from '../foundation/storage';
import { storageKeys } from '../foundation/storageKeys';

export type MouseButtonName = 'left' | 'middle' | 'right';

/** Clicking the chip of `buff` with `button` makes `actor` send `command` ("%t" is the member's name). */
export interface BuffClick {
  readonly id: string;
  readonly buff: string;
  readonly actor: string;
  readonly command: string;
  readonly button: MouseButtonName;
}

/** A click on a frame of `area` with exactly these modifiers makes `actor` send `command`. */
export interface ClickRule {
  readonly id: string;
  readonly area: 'party' | 'enemy';
  readonly button: MouseButtonName;
  readonly shift: boolean;
  readonly ctrl: boolean;
  readonly alt: boolean;
  readonly actor: string;
  readonly command: string;
}

export interface FramesSettings {
  readonly buffs: { readonly everyone: readonly string[]; readonly tank: readonly string[] };
  readonly buffShow: 'all' | 'missing';
  readonly buffClicks: readonly BuffClick[];
  readonly rules: readonly ClickRule[];
  readonly dockOpen: boolean;
  readonly hideFriendlyPets: boolean;
  readonly showGuardians: boolean;
  readonly showCompanions: boolean;
  readonly showRoomCompanions: boolean;
  readonly showOtherPets: boolean;
  readonly showGroupPets: boolean;
}

const castClick = (id: string, buff: string, actor: string): BuffClick => ({
  id,
  buff,
  actor,
  command: `cast '${buff}' %t`,
  button: 'left',
});

/** The buff clicks of a first start; the first four are also what the one-time addition of "aid" checks. */
export const defaultBuffClicks: readonly BuffClick[] = [
  castClick('b1', 'bless', 'class:Cleric'),
  castClick('b2', 'armor', 'class:Cleric'),
  castClick('b3', 'sanctuary', 'class:Cleric'),
  castClick('b4', 'stone skin', 'class:Magic User'),
  castClick('b5', 'aid', 'class:Cleric'),
];

const rule = (
  id: string,
  area: ClickRule['area'],
  shift: boolean,
  actor: string,
  command: string,
  button: MouseButtonName = 'left',
): ClickRule => ({ id, area, button, shift, ctrl: false, alt: false, actor, command });

export const defaultClickRules: readonly ClickRule[] = [
  rule('r1', 'party', true, 'class:Cleric', "cast 'heal' %t"),
  rule('r2', 'party', true, 'class:Cleric', "cast 'sanctuary' %t", 'right'),
  rule('r3', 'enemy', false, 'focused', 'kill %t'),
  rule('r4', 'enemy', true, 'class:Warrior', 'bash %t'),
];

export const defaultFrames: FramesSettings = {
  buffs: { everyone: ['bless'], tank: ['sanctuary', 'armor', 'stone skin'] },
  buffShow: 'all',
  buffClicks: defaultBuffClicks,
  rules: defaultClickRules,
  dockOpen: true,
  hideFriendlyPets: true,
  showGuardians: true,
  showCompanions: false,
  showRoomCompanions: true,
  showOtherPets: true,
  showGroupPets: false,
};

const text = (value: unknown, fallback = ''): string => (typeof value === 'string' ? value : fallback);

const buttonOf = (value: unknown): MouseButtonName =>
  value === 'middle' || value === 'right' ? value : 'left';

function textList(value: unknown, fallback: readonly string[]): readonly string[] {
  return Array.isArray(value)
    ? value.filter((entry): entry is string => typeof entry === 'string')
    : fallback;
}

function normalizeBuffClick(value: unknown): BuffClick | undefined {
  if (!isJsonRecord(value)) return undefined;
  return {
    id: text(value.id),
    buff: text(value.buff),
    actor: text(value.actor, 'focused'),
    command: text(value.command),
    button: buttonOf(value.button),
  };
}

function normalizeRule(value: unknown): ClickRule | undefined {
  if (!isJsonRecord(value)) return undefined;
  return {
    id: text(value.id),
    area: value.area === 'enemy' ? 'enemy' : 'party',
    button: buttonOf(value.button),
    shift: value.shift === true,
    ctrl: value.ctrl === true,
    alt: value.alt === true,
    actor: text(value.actor, 'focused'),
    command: text(value.command),
  };
}

function recordList<Item>(
  value: unknown,
  normalize: (entry: unknown) => Item | undefined,
  fallback: readonly Item[],
): readonly Item[] {
  if (!Array.isArray(value)) return fallback;
  return value.map(normalize).filter((entry): entry is Item => entry !== undefined);
}

/** Complete settings from anything stored: each missing or malformed field takes its default. */
export function normalizeFrames(value: unknown): FramesSettings {
  const stored = isJsonRecord(value) ? value : {};
  const buffs = isJsonRecord(stored.buffs) ? stored.buffs : {};
  const flag = (name: keyof FramesSettings, fallback: boolean) =>
    typeof stored[name] === 'boolean' ? (stored[name] as boolean) : fallback;
  const showCompanions = flag('showCompanions', defaultFrames.showCompanions);
  return {
    buffs: {
      everyone: textList(buffs.everyone, defaultFrames.buffs.everyone),
      tank: textList(buffs.tank, defaultFrames.buffs.tank),
    },
    buffShow: stored.buffShow === 'all' ? 'all' : 'missing',
    buffClicks: recordList(stored.buffClicks, normalizeBuffClick, defaultBuffClicks),
    rules: recordList(stored.rules, normalizeRule, defaultClickRules),
    dockOpen: flag('dockOpen', defaultFrames.dockOpen),
    hideFriendlyPets: flag('hideFriendlyPets', defaultFrames.hideFriendlyPets),
    showGuardians: flag('showGuardians', defaultFrames.showGuardians),
    showCompanions,
    showRoomCompanions: flag('showRoomCompanions', defaultFrames.showRoomCompanions),
    showOtherPets: flag('showOtherPets', defaultFrames.showOtherPets),
    // Older settings had one switch for every non-player member; pets follow it until set on their own.
    showGroupPets: flag('showGroupPets', showCompanions),
  };
}

const sameClick = (a: BuffClick, b: BuffClick) =>
  a.id === b.id && a.buff === b.buff && a.actor === b.actor && a.command === b.command;

/** True when `click` is one of the default clicks exactly as shipped (its button included). */
export const isDefaultBuffClick = (click: BuffClick): boolean =>
  defaultBuffClicks.some((shipped) => sameClick(shipped, click) && shipped.button === click.button);

/** The settings with "aid" added once, for players whose default clicks predate it and are untouched. */
function withAidClick(settings: FramesSettings): FramesSettings | undefined {
  const namesAid = settings.buffClicks.some((click) => click.buff.trim().toLowerCase() === 'aid');
  const untouched = defaultBuffClicks
    .slice(0, 4)
    .every((shipped) => settings.buffClicks.some((click) => sameClick(shipped, click)));
  if (namesAid || !untouched) return undefined;
  return { ...settings, buffClicks: [...settings.buffClicks, defaultBuffClicks[4]] };
}

const flagSet = (key: typeof storageKeys.framesAidDefault | typeof storageKeys.framesBuffTimersDefault) =>
  readStoredJson(key, null) === 1;

/**
 * The stored settings, completed; the defaults when nothing (or nothing readable) is stored. A stored record
 * goes through two one-time changes, each remembered by its own flag so a player's later choice stands:
 * buff timers are shown, and the "aid" click is added to untouched default clicks.
 */
export function loadFrames(): FramesSettings {
  const stored = readStoredJson(storageKeys.frames, undefined);
  if (stored === undefined) return defaultFrames;
  let settings = normalizeFrames(stored);
  if (!flagSet(storageKeys.framesBuffTimersDefault)) {
    settings = { ...settings, buffShow: 'all' };
    writeStoredJson(storageKeys.frames, settings);
    writeStoredJson(storageKeys.framesBuffTimersDefault, 1);
  }
  if (!flagSet(storageKeys.framesAidDefault)) {
    const added = withAidClick(settings);
    if (added !== undefined) {
      settings = added;
      writeStoredJson(storageKeys.frames, settings);
    }
    writeStoredJson(storageKeys.framesAidDefault, 1);
  }
  return settings;
}

/**
 * Stores the settings the player has chosen; a storage error loses them silently. Both one-time changes are
 * marked as made: they are for records of older clients, and must not undo a choice made here (a first
 * "only what is missing", a removed "aid" click) at the next start.
 */
export function saveFrames(settings: FramesSettings): void {
  writeStoredJson(storageKeys.frames, settings);
  writeStoredJson(storageKeys.framesBuffTimersDefault, 1);
  writeStoredJson(storageKeys.framesAidDefault, 1);
}

/**
 * A fresh id of `prefix` ("b" for buff clicks, "r" for rules) and the current milliseconds, not among
 * `taken`. Two added within one millisecond would otherwise share an id, and editing one would edit both.
 */
export function newFramesId(
  prefix: 'b' | 'r',
  taken: readonly { readonly id: string }[],
  now: number,
): string {
  const used = new Set(taken.map((item) => item.id));
  let stamp = now;
  while (used.has(`${prefix}${stamp}`)) stamp += 1;
  return `${prefix}${stamp}`;
}
