/**
 * The map views' stored settings: the mini map's magnification and the builders' "Show hidden codex items".
 * Each view rereads them when another window changes them, when this window's show-hidden switch is
 * flipped elsewhere, and after a settings restore.
 */
import { useCallback, useSyncExternalStore } from 'react';
import { Listeners } from '../../common/listeners';
import { onStoredKeyChange, readStoredJson, writeStoredJson } from '../../shell/storage';
import { storageKeys } from '../../shell/storageKeys';
import { onWindowEvent, raiseWindowEvent, windowEvents } from '../../shell/windowEvents';

export const MIN_MAP_ZOOM = 0.75;
export const MAX_MAP_ZOOM = 2.5;
export const MAP_ZOOM_STEP = 0.25;

/** The stored magnification, 1 when absent or not a number; kept within 0.75 to 2.5. */
export function readMapZoom(): number {
  const value = readStoredJson(storageKeys.mapZoom, 1);
  return typeof value === 'number' && Number.isFinite(value)
    ? Math.min(MAX_MAP_ZOOM, Math.max(MIN_MAP_ZOOM, value))
    : 1;
}

export const readShowHiddenCodex = () => readStoredJson(storageKeys.mapShowHiddenCodex, false) === true;

/** Writes of the magnification in this window; the storage event only reaches the others. */
const zoomWrites = new Listeners<[]>();

const subscribeZoom = (changed: () => void) => {
  const stops = [
    onStoredKeyChange(storageKeys.mapZoom, changed),
    onWindowEvent(windowEvents.settingsRestored, changed),
    zoomWrites.add(changed),
  ];
  return () => stops.forEach((stop) => stop());
};

const subscribeShowHidden = (changed: () => void) => {
  const stops = [
    onStoredKeyChange(storageKeys.mapShowHiddenCodex, changed),
    onWindowEvent(windowEvents.settingsRestored, changed),
    onWindowEvent(windowEvents.mapHiddenCodexChanged, changed),
  ];
  return () => stops.forEach((stop) => stop());
};

/** The mini map's magnification and its writer (stored at once). */
export function useMapZoom(): [number, (zoom: number) => void] {
  const zoom = useSyncExternalStore(subscribeZoom, readMapZoom);
  const set = useCallback((next: number) => {
    writeStoredJson(storageKeys.mapZoom, Math.min(MAX_MAP_ZOOM, Math.max(MIN_MAP_ZOOM, next)));
    zoomWrites.emit();
  }, []);
  return [zoom, set];
}

/** "Show hidden codex items" and its writer, which tells every toggle of this window. */
export function useShowHiddenCodex(): [boolean, (on: boolean) => void] {
  const shown = useSyncExternalStore(subscribeShowHidden, readShowHiddenCodex);
  const set = useCallback((on: boolean) => {
    writeStoredJson(storageKeys.mapShowHiddenCodex, on);
    raiseWindowEvent(windowEvents.mapHiddenCodexChanged);
  }, []);
  return [shown, set];
}
