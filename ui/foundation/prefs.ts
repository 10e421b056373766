/**
 * The player's preferences about the client itself (`ClientPrefs`, stored under "prefs.v1"). They are saved
 * whole on every change, reach the other windows through the storage-change event and this window through
 * the window event "mud-prefs".
 *
 * Whatever is stored or restored passes `normalizePrefs` before it is used: a value of the wrong type or out
 * of range falls back to its default (or is clamped), so a hand-edited entry or a backup from elsewhere can
 * never put, say, a text where the interface expects a number.
 */
import { clamp, finiteNumber, isJsonRecord } from '../common/jsonShape';
import { readStoredJson, writeStoredJson } from './storage';
import { storageKeys } from './storageKeys';
import { raiseWindowEvent, windowEvents } from './windowEvents';

/** A position of the combat overlay, as fractions 0 to 1 of the available area. */
export interface CombatHudPosition {
  readonly x: number;
  readonly y: number;
}

/** The optional combat overlay. */
export interface CombatHudSettings {
  readonly enabled: boolean;
  readonly scrolling: boolean;
  /** 0.2 to 1. */
  readonly opacity: number;
  readonly unlocked: boolean;
  /** Hits of at least this much are shown large; a whole number 1 to 1,000,000. */
  readonly largeHit: number;
  readonly positions: { readonly party?: CombatHudPosition; readonly enemies?: CombatHudPosition };
}

export interface ClientPrefs {
  readonly combatHud: CombatHudSettings;
  /** Command stacking character, at most one; empty turns stacking off. */
  readonly separator: string;
  readonly followersShowAll: boolean;
  /** Game text size in pixels, normally one of `fontSizes`. */
  readonly fontSize: number;
  readonly buildMode: boolean;
  readonly keepInput: boolean;
  /** Whole minutes without typing after which the autopilot holds; 0 never holds. */
  readonly autopilotIdle: number;
  readonly popoutsOnTop: boolean;
  readonly chatInput: boolean;
  readonly channelsInMud: boolean;
  readonly triggerNotes: boolean;
  readonly copyOnSelect: boolean;
  readonly flashOverTime: boolean;
  readonly historyButton: boolean;
  readonly linkedPlay: boolean;
  /** Lower-case names of linked characters, at most 4; empty links every character window. */
  readonly linkedNames: readonly string[];
  // Absent until the user first sets them; read them through the functions below.
  readonly alertVolume?: number;
  readonly screenReader?: boolean;
  readonly quietCombat?: boolean;
  readonly autoInspect?: boolean;
}

/** The game text sizes offered, in pixels. */
export const fontSizes: readonly number[] = [11, 12, 12.5, 13, 14, 15, 16, 18, 20, 22, 24, 26, 28, 32];

/** The key storage-change listeners compare with (in its bare and its prefixed form). */
export const prefsStorageKey = storageKeys.prefs;

export const defaultCombatHud: CombatHudSettings = {
  enabled: false,
  scrolling: false,
  opacity: 0.85,
  unlocked: false,
  largeHit: 150,
  positions: {},
};

export const defaultPrefs: ClientPrefs = {
  combatHud: defaultCombatHud,
  separator: ';',
  followersShowAll: false,
  fontSize: 12.5,
  buildMode: false,
  keepInput: false,
  autopilotIdle: 10,
  popoutsOnTop: true,
  chatInput: false,
  channelsInMud: false,
  triggerNotes: true,
  copyOnSelect: false,
  flashOverTime: true,
  historyButton: false,
  linkedPlay: false,
  linkedNames: [],
};

const maxLinkedNames = 4;

function normalizeHudPosition(value: unknown): CombatHudPosition | undefined {
  if (!isJsonRecord(value)) return undefined;
  const x = finiteNumber(value.x);
  const y = finiteNumber(value.y);
  if (x === undefined || y === undefined) return undefined;
  return { x: clamp(x, 0, 1), y: clamp(y, 0, 1) };
}

/** The combat overlay settings of any stored value; the overlay itself shares this. */
export function normalizeCombatHud(value: unknown): CombatHudSettings {
  const stored = isJsonRecord(value) ? value : {};
  const opacity = finiteNumber(stored.opacity);
  const largeHit = finiteNumber(stored.largeHit);
  const positions = isJsonRecord(stored.positions) ? stored.positions : {};
  const party = normalizeHudPosition(positions.party);
  const enemies = normalizeHudPosition(positions.enemies);
  return {
    enabled: stored.enabled === true,
    scrolling: stored.scrolling === true,
    opacity: opacity === undefined ? defaultCombatHud.opacity : clamp(opacity, 0.2, 1),
    unlocked: stored.unlocked === true,
    largeHit: largeHit === undefined ? defaultCombatHud.largeHit : clamp(Math.round(largeHit), 1, 1_000_000),
    positions: { ...(party && { party }), ...(enemies && { enemies }) },
  };
}

type SwitchName = {
  [Name in keyof ClientPrefs]-?: ClientPrefs[Name] extends boolean ? Name : never;
}[keyof ClientPrefs];

function normalizeSeparator(value: unknown): string {
  return typeof value === 'string' && Array.from(value).length <= 1 ? value : defaultPrefs.separator;
}

function normalizeLinkedNames(value: unknown): string[] {
  if (!Array.isArray(value)) return [];
  const names = value
    .filter((name): name is string => typeof name === 'string')
    .map((name) => name.trim().toLowerCase())
    .filter((name) => name !== '');
  return [...new Set(names)].slice(0, maxLinkedNames);
}

/**
 * Preferences from any stored or restored value, field by field over the defaults: switches must be true or
 * false; the text size is clamped to the offered range (a size between the offered steps is kept); the idle
 * time is whole minutes, not negative; the separator is at most one character; linked names are the first
 * four distinct texts, lower-cased; the volume is a whole number 0 to 100. Fields the client does not know
 * are dropped. The four optional fields stay absent unless they hold a valid value.
 */
export function normalizePrefs(value: unknown): ClientPrefs {
  const stored = isJsonRecord(value) ? value : {};
  const switchOf = (name: SwitchName): boolean => {
    const stated = stored[name];
    return typeof stated === 'boolean' ? stated : defaultPrefs[name];
  };
  const fontSize = finiteNumber(stored.fontSize);
  const idle = finiteNumber(stored.autopilotIdle);
  const volume = finiteNumber(stored.alertVolume);
  const optionalSwitch = (name: 'screenReader' | 'quietCombat' | 'autoInspect') =>
    typeof stored[name] === 'boolean' ? { [name]: stored[name] } : {};
  return {
    combatHud: normalizeCombatHud(stored.combatHud),
    separator: normalizeSeparator(stored.separator),
    followersShowAll: switchOf('followersShowAll'),
    fontSize:
      fontSize === undefined
        ? defaultPrefs.fontSize
        : clamp(fontSize, fontSizes[0], fontSizes[fontSizes.length - 1]),
    buildMode: switchOf('buildMode'),
    keepInput: switchOf('keepInput'),
    autopilotIdle: idle === undefined ? defaultPrefs.autopilotIdle : Math.max(0, Math.round(idle)),
    popoutsOnTop: switchOf('popoutsOnTop'),
    chatInput: switchOf('chatInput'),
    channelsInMud: switchOf('channelsInMud'),
    triggerNotes: switchOf('triggerNotes'),
    copyOnSelect: switchOf('copyOnSelect'),
    flashOverTime: switchOf('flashOverTime'),
    historyButton: switchOf('historyButton'),
    linkedPlay: switchOf('linkedPlay'),
    linkedNames: normalizeLinkedNames(stored.linkedNames),
    ...(volume !== undefined && { alertVolume: clamp(Math.round(volume), 0, 100) }),
    ...optionalSwitch('screenReader'),
    ...optionalSwitch('quietCombat'),
    ...optionalSwitch('autoInspect'),
  };
}

/** The stored preferences, normalised; the defaults when nothing usable is stored. */
export function loadPrefs(): ClientPrefs {
  return normalizePrefs(readStoredJson(storageKeys.prefs, null));
}

/**
 * Stores the whole record and tells this window's views through "mud-prefs", also when storage refused
 * the write: the views then show the change for this visit.
 */
export function savePrefs(prefs: ClientPrefs): void {
  writeStoredJson(storageKeys.prefs, normalizePrefs(prefs));
  raiseWindowEvent(windowEvents.prefs);
}

/** Master volume of game sounds, music and alert tones, 0 to 100. */
export const alertVolumeOf = (prefs: ClientPrefs): number => prefs.alertVolume ?? 100;

/** Screen-reader play mode: off unless chosen. */
export const screenReaderOn = (prefs: ClientPrefs): boolean => prefs.screenReader === true;

/** Routine weapon hits and misses are not spoken: off unless chosen. */
export const quietCombatOn = (prefs: ClientPrefs): boolean => prefs.quietCombat === true;

/** Item cards on hover: on unless turned off. */
export const autoInspectOn = (prefs: ClientPrefs): boolean => prefs.autoInspect !== false;

/** Sets the document's "--term-size", from which every game text view takes its size. */
export function applyTermSize(fontSize: number): void {
  document.documentElement.style.setProperty('--term-size', `${fontSize}px`);
}
