/**
 * The shape of the main window (`LayoutSettings`, stored under "layout.v1"): which docked panels are open,
 * their sizes, the split of the character-window grid, the typing mode and the pop-outs to reopen at the
 * next start. Only the main window and a settings restore write it.
 */
import { clamp, finiteNumber, isJsonRecord } from '../common/jsonShape';
import { readStoredJson, writeStoredJson } from '../foundation/storage';
import { storageKeys } from '../foundation/storageKeys';

/** The sections of the side panel. */
export type DockSection = 'map' | 'party' | 'room' | 'meters';

export const dockSections: readonly DockSection[] = ['map', 'party', 'room', 'meters'];

/** A pop-out reopened at start: a fixed kind, or the character window in grid slot 1 to 4. */
export type ReopenedPopout = 'chat' | 'frames' | 'guide' | 'map' | 'room-map' | `slot:${1 | 2 | 3 | 4}`;

export interface LayoutSettings {
  readonly chatOpen: boolean;
  readonly miniMap: boolean;
  /** Pixels, 40 to 4,000. */
  readonly mapHeight: number;
  /** Older form of the side-panel order: "bottom" puts the map second. */
  readonly mapPosition: 'top' | 'bottom';
  readonly partyVisible: boolean;
  readonly roomVisible: boolean;
  /** Absent counts as shown. */
  readonly metersVisible?: boolean;
  /** A command line in each character window, or one shared command box. */
  readonly inputMode: 'windows' | 'single';
  readonly popouts: readonly ReopenedPopout[];
  /** Pixels, 40 to 4,000. */
  readonly dockWidth: number;
  /** Pixels, 40 to 4,000. */
  readonly chatHeight: number;
  /** Percent of the grid width taken by the first column, 1 to 99. */
  readonly gridCol: number;
  /** Percent of the grid height taken by the first row, 1 to 99. */
  readonly gridRow: number;
  /** Every section once, in display order. */
  readonly dockOrder?: readonly DockSection[];
  /** Section heights in pixels, 40 to 4,000. */
  readonly dockHeights?: { readonly [Section in DockSection]?: number };
}

export const defaultLayout: LayoutSettings = {
  chatOpen: true,
  miniMap: true,
  mapHeight: 260,
  mapPosition: 'top',
  partyVisible: true,
  roomVisible: true,
  inputMode: 'windows',
  popouts: [],
  dockWidth: 232,
  chatHeight: 168,
  gridCol: 50,
  gridRow: 50,
};

/** The range every stored panel size must meet (the interactive resizers keep tighter bounds). */
export const panelSizeRange = { min: 40, max: 4000 } as const;

/** The range of the grid split, in percent. */
export const gridSplitRange = { min: 1, max: 99 } as const;

const reopenedPopout = /^(?:chat|frames|guide|map|room-map|slot:[1-4])$/;

function size(value: unknown, fallback: number, range: { min: number; max: number }): number {
  const number = finiteNumber(value);
  return number === undefined ? fallback : clamp(number, range.min, range.max);
}

function isDockSection(value: unknown): value is DockSection {
  return (dockSections as readonly unknown[]).includes(value);
}

function normalizePopouts(value: unknown): ReopenedPopout[] {
  if (!Array.isArray(value)) return [];
  const kept = value.filter(
    (entry): entry is ReopenedPopout => typeof entry === 'string' && reopenedPopout.test(entry),
  );
  return [...new Set(kept)];
}

function normalizeDockOrder(value: unknown): DockSection[] | undefined {
  if (!Array.isArray(value) || value.length !== dockSections.length) return undefined;
  const sections = value.filter(isDockSection);
  return new Set(sections).size === dockSections.length ? sections : undefined;
}

function normalizeDockHeights(value: unknown): LayoutSettings['dockHeights'] {
  if (!isJsonRecord(value)) return undefined;
  const heights: { [Section in DockSection]?: number } = {};
  for (const section of dockSections) {
    const height = finiteNumber(value[section]);
    if (height !== undefined) heights[section] = clamp(height, panelSizeRange.min, panelSizeRange.max);
  }
  return heights;
}

/**
 * A layout from any stored or restored value, field by field over the defaults: switches must be true or
 * false, sizes are clamped to their ranges, texts must be one of their values; pop-outs keep the valid
 * entries once each; a side-panel order that is not every section exactly once, and heights of unknown
 * sections, are dropped.
 */
export function normalizeLayout(value: unknown): LayoutSettings {
  const stored = isJsonRecord(value) ? value : {};
  const switchOf = (name: 'chatOpen' | 'miniMap' | 'partyVisible' | 'roomVisible'): boolean => {
    const stated = stored[name];
    return typeof stated === 'boolean' ? stated : defaultLayout[name];
  };
  const dockOrder = normalizeDockOrder(stored.dockOrder);
  const dockHeights = normalizeDockHeights(stored.dockHeights);
  return {
    chatOpen: switchOf('chatOpen'),
    miniMap: switchOf('miniMap'),
    mapHeight: size(stored.mapHeight, defaultLayout.mapHeight, panelSizeRange),
    mapPosition: stored.mapPosition === 'bottom' ? 'bottom' : 'top',
    partyVisible: switchOf('partyVisible'),
    roomVisible: switchOf('roomVisible'),
    ...(typeof stored.metersVisible === 'boolean' && { metersVisible: stored.metersVisible }),
    inputMode: stored.inputMode === 'single' ? 'single' : 'windows',
    popouts: normalizePopouts(stored.popouts),
    dockWidth: size(stored.dockWidth, defaultLayout.dockWidth, panelSizeRange),
    chatHeight: size(stored.chatHeight, defaultLayout.chatHeight, panelSizeRange),
    gridCol: size(stored.gridCol, defaultLayout.gridCol, gridSplitRange),
    gridRow: size(stored.gridRow, defaultLayout.gridRow, gridSplitRange),
    ...(dockOrder && { dockOrder }),
    ...(dockHeights && { dockHeights }),
  };
}

/** The stored layout, normalised; the defaults when nothing usable is stored. */
export function loadLayout(): LayoutSettings {
  return normalizeLayout(readStoredJson(storageKeys.layout, {}));
}

/** `change` laid over `current`, normalised, and stored whole. Returns the new layout. */
export function saveLayoutChange(current: LayoutSettings, change: Partial<LayoutSettings>): LayoutSettings {
  const next = normalizeLayout({ ...current, ...change });
  writeStoredJson(storageKeys.layout, next);
  return next;
}
