/**
 * The display settings a settings backup carries besides the stores (`ClientDisplaySettings`): theme, game
 * target, map zoom and focus, the text sizes of the pop-outs and the main window's layout. Two roads lead
 * here. A backup someone hands us is checked strictly (`validateDisplaySettings`): a value out of range
 * refuses the document, since restoring half of it would be a surprise. What this computer has stored is
 * read leniently (`readDisplaySettings`): a value out of range is clamped or dropped, because one odd
 * stored value must never stop the backup of everything else.
 */
import { clamp, finiteNumber, isJsonRecord } from '../../common/jsonShape';
import { defaultLayout, normalizeLayout, type LayoutSettings } from '../layout';
import { readStoredJson } from '../../foundation/storage';
import { popoutSizeKey, storageKeys, type StorageKey } from '../../foundation/storageKeys';
import { normalizeTheme, themeNames, type ThemeName } from '../theme';

export type GameTarget = 'direct' | 'development' | 'telnet';

/** The kinds of window whose game text size a backup carries, in the order a restore writes them. */
export const paneSizeKinds = ['pane', 'chat', 'frames', 'guide', 'map'] as const;
export type PaneSizeKind = (typeof paneSizeKinds)[number];

export interface ClientDisplaySettings {
  readonly theme?: ThemeName;
  readonly target?: GameTarget;
  /** 0.75 to 2.5. */
  readonly mapZoom?: number;
  readonly mapKeepGameFocused?: boolean;
  /** Pixels, 8 to 32. */
  readonly paneFontSizes?: { readonly [Kind in PaneSizeKind]?: number };
  readonly layout?: LayoutSettings;
}

export const displaySettingsTexts = {
  invalid: 'Display and layout settings are invalid.',
  unknownKey: 'Unrecognized client setting.',
  theme: 'Invalid theme.',
  target: 'Invalid connection choice.',
  mapZoom: 'Invalid map zoom.',
  mapFocus: 'Invalid map focus setting.',
  textSize: 'Invalid window text size.',
  layout: 'Invalid window layout.',
  layoutKey: 'Unrecognized layout setting.',
  layoutSwitch: 'Invalid layout switch.',
  layoutSize: 'Invalid layout size.',
  mapPosition: 'Invalid map position.',
  typingMode: 'Invalid typing mode.',
  savedWindows: 'Invalid saved windows.',
  panelOrder: 'Invalid panel order.',
  panelHeights: 'Invalid panel heights.',
} as const;

const targets: readonly GameTarget[] = ['direct', 'development', 'telnet'];
const zoomRange = { min: 0.75, max: 2.5 } as const;
const textSizeRange = { min: 8, max: 32 } as const;
const splitRange = { min: 1, max: 99 } as const;
const panelRange = { min: 40, max: 4000 } as const;
const displayKeys = ['theme', 'layout', 'target', 'mapZoom', 'mapKeepGameFocused', 'paneFontSizes'];
const layoutSwitches = ['chatOpen', 'miniMap', 'partyVisible', 'roomVisible', 'metersVisible'] as const;
const layoutSplits = ['gridCol', 'gridRow'] as const;
const layoutSizes = ['mapHeight', 'dockWidth', 'chatHeight'] as const;
const layoutKeys: readonly string[] = [
  ...layoutSwitches,
  ...layoutSplits,
  ...layoutSizes,
  'mapPosition',
  'inputMode',
  'popouts',
  'dockOrder',
  'dockHeights',
];
const dockSectionNames: readonly string[] = ['map', 'party', 'room', 'meters'];
const reopenedPopout = /^(?:chat|frames|guide|map|room-map|slot:[1-4])$/;

const inRange = (value: unknown, range: { readonly min: number; readonly max: number }): value is number =>
  typeof value === 'number' && Number.isFinite(value) && value >= range.min && value <= range.max;

function refuse(message: string): never {
  throw new Error(message);
}

function validateLayout(value: unknown): LayoutSettings {
  if (!isJsonRecord(value)) refuse(displaySettingsTexts.layout);
  if (Object.keys(value).some((key) => !layoutKeys.includes(key))) refuse(displaySettingsTexts.layoutKey);
  const given = (key: string) => value[key] !== undefined;
  if (layoutSwitches.some((key) => given(key) && typeof value[key] !== 'boolean'))
    refuse(displaySettingsTexts.layoutSwitch);
  if (
    layoutSplits.some((key) => given(key) && !inRange(value[key], splitRange)) ||
    layoutSizes.some((key) => given(key) && !inRange(value[key], panelRange))
  )
    refuse(displaySettingsTexts.layoutSize);
  if (given('mapPosition') && value.mapPosition !== 'top' && value.mapPosition !== 'bottom')
    refuse(displaySettingsTexts.mapPosition);
  if (given('inputMode') && value.inputMode !== 'windows' && value.inputMode !== 'single')
    refuse(displaySettingsTexts.typingMode);
  const popouts = value.popouts;
  if (
    given('popouts') &&
    (!Array.isArray(popouts) ||
      !popouts.every((entry) => typeof entry === 'string' && reopenedPopout.test(entry)))
  )
    refuse(displaySettingsTexts.savedWindows);
  const order = value.dockOrder;
  if (
    given('dockOrder') &&
    (!Array.isArray(order) ||
      order.length !== dockSectionNames.length ||
      new Set(order).size !== order.length ||
      !order.every((entry) => dockSectionNames.includes(entry as string)))
  )
    refuse(displaySettingsTexts.panelOrder);
  const heights = value.dockHeights;
  if (
    given('dockHeights') &&
    (!isJsonRecord(heights) ||
      !Object.entries(heights).every(
        ([section, height]) => dockSectionNames.includes(section) && inRange(height, panelRange),
      ))
  )
    refuse(displaySettingsTexts.panelHeights);
  // Every value was checked above; the normaliser only lays them over the defaults and drops repeated
  // pop-outs, the first kept.
  return normalizeLayout({ ...defaultLayout, ...value });
}

function validatePaneSizes(value: unknown): ClientDisplaySettings['paneFontSizes'] {
  const kinds: readonly string[] = paneSizeKinds;
  if (
    !isJsonRecord(value) ||
    !Object.entries(value).every(([kind, size]) => kinds.includes(kind) && inRange(size, textSizeRange))
  )
    refuse(displaySettingsTexts.textSize);
  return Object.fromEntries(paneSizeKinds.flatMap((kind) => (kind in value ? [[kind, value[kind]]] : [])));
}

/**
 * The display settings of a value from outside (a backup), checked in a fixed order; the first problem is
 * thrown as its sentence. The result holds only the keys the value had, the layout completed from the
 * defaults.
 */
export function validateDisplaySettings(value: unknown): ClientDisplaySettings {
  if (!isJsonRecord(value)) refuse(displaySettingsTexts.invalid);
  if (Object.keys(value).some((key) => !displayKeys.includes(key))) refuse(displaySettingsTexts.unknownKey);
  const has = (key: string) => value[key] !== undefined;
  if (has('theme') && !themeNames.some((name) => name === value.theme)) refuse(displaySettingsTexts.theme);
  if (has('target') && !targets.some((target) => target === value.target))
    refuse(displaySettingsTexts.target);
  if (has('mapZoom') && !inRange(value.mapZoom, zoomRange)) refuse(displaySettingsTexts.mapZoom);
  if (has('mapKeepGameFocused') && typeof value.mapKeepGameFocused !== 'boolean')
    refuse(displaySettingsTexts.mapFocus);
  const paneFontSizes = has('paneFontSizes') ? validatePaneSizes(value.paneFontSizes) : undefined;
  const layout = has('layout') ? validateLayout(value.layout) : undefined;
  return {
    ...(has('theme') && { theme: value.theme as ThemeName }),
    ...(has('target') && { target: value.target as GameTarget }),
    ...(has('mapZoom') && { mapZoom: value.mapZoom as number }),
    ...(has('mapKeepGameFocused') && { mapKeepGameFocused: value.mapKeepGameFocused as boolean }),
    ...(paneFontSizes && { paneFontSizes }),
    ...(layout && { layout }),
  };
}

/**
 * This computer's display settings, each from its own storage entry and never refused: a value that
 * cannot be read takes its default, a map zoom out of range is clamped, a text size out of range is left
 * out, and the layout goes through the layout's own normaliser (unknown keys dropped, sizes clamped).
 */
export function readDisplaySettings(): ClientDisplaySettings {
  const storedTarget = readStoredJson(storageKeys.target, 'direct');
  const zoom = finiteNumber(readStoredJson(storageKeys.mapZoom, 1));
  const paneFontSizes: { [Kind in PaneSizeKind]?: number } = {};
  for (const kind of paneSizeKinds) {
    const size = readStoredJson(popoutSizeKey(kind), undefined);
    if (inRange(size, textSizeRange)) paneFontSizes[kind] = size;
  }
  return {
    theme: normalizeTheme(readStoredJson(storageKeys.theme, 'system')),
    target: targets.find((target) => target === storedTarget) ?? 'direct',
    mapZoom: zoom === undefined ? 1 : clamp(zoom, zoomRange.min, zoomRange.max),
    mapKeepGameFocused: readStoredJson(storageKeys.mapKeepGameFocused, true) !== false,
    paneFontSizes,
    layout: normalizeLayout(readStoredJson(storageKeys.layout, {})),
  };
}

/** A storage key and the value a restore gives it; an absent value removes the key. */
export type StorageEntry = readonly [StorageKey, unknown];

/**
 * The storage entries a restore writes for the settings present: theme, layout, target, map zoom and map
 * focus each when present; with text sizes, all five size keys, a kind without a size removed.
 */
export function displaySettingsEntries(settings: ClientDisplaySettings): StorageEntry[] {
  const entries: StorageEntry[] = [];
  if (settings.theme !== undefined) entries.push([storageKeys.theme, settings.theme]);
  if (settings.layout !== undefined) entries.push([storageKeys.layout, settings.layout]);
  if (settings.target !== undefined) entries.push([storageKeys.target, settings.target]);
  if (settings.mapZoom !== undefined) entries.push([storageKeys.mapZoom, settings.mapZoom]);
  if (settings.mapKeepGameFocused !== undefined)
    entries.push([storageKeys.mapKeepGameFocused, settings.mapKeepGameFocused]);
  const sizes = settings.paneFontSizes;
  if (sizes !== undefined) {
    for (const kind of paneSizeKinds) entries.push([popoutSizeKey(kind), sizes[kind]]);
  }
  return entries;
}
