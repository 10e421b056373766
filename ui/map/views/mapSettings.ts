/**
 * The map views' stored settings: the mini map's magnification, the builders' "Show hidden codex items" and
 * whether opening the map pop-out keeps the game focused. Each view rereads them when this window writes
 * them, when another window changes them, and after a settings restore.
 */
import { useStore } from '../../components/useStore';
import { Listeners } from '../../common/listeners';
import { onStoredKeyChange, readStoredJson, writeStoredJson } from '../../foundation/storage';
import { storageKeys, type StorageKey } from '../../foundation/storageKeys';
import { onWindowEvent, raiseWindowEvent, windowEvents } from '../../foundation/windowEvents';

export const MIN_MAP_ZOOM = 0.75;
export const MAX_MAP_ZOOM = 2.5;
export const MAP_ZOOM_STEP = 0.25;

const clampMapZoom = (zoom: number) => Math.min(MAX_MAP_ZOOM, Math.max(MIN_MAP_ZOOM, zoom));

/** The stored magnification, 1 when absent or not a number; kept within 0.75 to 2.5. */
export function readMapZoom(): number {
  const value = readStoredJson(storageKeys.mapZoom, 1);
  return typeof value === 'number' && Number.isFinite(value) ? clampMapZoom(value) : 1;
}

export const readShowHiddenCodex = () => readStoredJson(storageKeys.mapShowHiddenCodex, false) === true;
const readKeepGameFocused = () => readStoredJson(storageKeys.mapKeepGameFocused, true) !== false;

interface StoredSetting<T> {
  readonly onChange: (changed: () => void) => () => void;
  readonly read: () => T;
  readonly write: (value: T) => void;
}

/** A setting views follow; the storage event only reaches other windows, so this window's writes are told too. */
function storedSetting<T>(key: StorageKey, read: () => T, written?: () => void): StoredSetting<T> {
  const writes = new Listeners<[]>();
  return {
    read,
    onChange: (changed) => {
      const stops = [
        onStoredKeyChange(key, changed),
        onWindowEvent(windowEvents.settingsRestored, changed),
        writes.add(changed),
      ];
      return () => stops.forEach((stop) => stop());
    },
    write: (value) => {
      writeStoredJson(key, value);
      writes.emit();
      written?.();
    },
  };
}

const mapZoom = storedSetting(storageKeys.mapZoom, readMapZoom);
const keepGameFocused = storedSetting(storageKeys.mapKeepGameFocused, readKeepGameFocused);
const showHiddenCodex = storedSetting(storageKeys.mapShowHiddenCodex, readShowHiddenCodex, () =>
  raiseWindowEvent(windowEvents.mapHiddenCodexChanged),
);
// Every show-hidden toggle of the window also hears the window event, whoever raised it.
const showHiddenFollowed: StoredSetting<boolean> = {
  ...showHiddenCodex,
  onChange: (changed) => {
    const stops = [
      showHiddenCodex.onChange(changed),
      onWindowEvent(windowEvents.mapHiddenCodexChanged, changed),
    ];
    return () => stops.forEach((stop) => stop());
  },
};

function useStoredSetting<T>(setting: StoredSetting<T>): [T, (value: T) => void] {
  return [useStore(setting, (source) => source.read()), setting.write];
}

/** The mini map's magnification and its writer, which keeps it within 0.75 to 2.5 and stores it at once. */
export function useMapZoom(): [number, (zoom: number) => void] {
  const [zoom] = useStoredSetting(mapZoom);
  return [zoom, (next) => mapZoom.write(clampMapZoom(next))];
}

/** "Show hidden codex items" and its writer, which tells every toggle of this window. */
export const useShowHiddenCodex = () => useStoredSetting(showHiddenFollowed);

/** Whether opening or raising the map pop-out leaves the focus in the game window, and its writer. */
export const useKeepGameFocused = () => useStoredSetting(keepGameFocused);
