/**
 * Whether the side panel shows: the `dockOpen` switch of the frame settings ("frames.v1"). Only this switch
 * is read and written here; the rest of the record is kept exactly as stored for the frames' own views.
 */
import { useCallback, useState } from 'react';
import { isJsonRecord } from '../../common/jsonShape';
import { readStoredJson, writeStoredJson } from '../../foundation/storage';
import { storageKeys } from '../../foundation/storageKeys';

/** Shown unless the stored settings say exactly false. */
export function storedDockOpen(): boolean {
  const stored = readStoredJson(storageKeys.frames, {});
  return !isJsonRecord(stored) || stored.dockOpen !== false;
}

/** Stores the switch over whatever else the frame settings hold. */
export function storeDockOpen(open: boolean): void {
  const stored = readStoredJson(storageKeys.frames, {});
  writeStoredJson(storageKeys.frames, { ...(isJsonRecord(stored) ? stored : {}), dockOpen: open });
}

export function useDockOpen(): readonly [boolean, (open: boolean) => void] {
  const [open, setOpen] = useState(storedDockOpen);
  const change = useCallback((next: boolean) => {
    storeDockOpen(next);
    setOpen(next);
  }, []);
  return [open, change] as const;
}
