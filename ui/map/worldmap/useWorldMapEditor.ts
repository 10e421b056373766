/**
 * The shared layout editor's life: loading the shared layout and laying out the whole world as the base,
 * the draft while editing, saving it for everyone, and cancelling. Each start, cancel, change of character
 * or loss of the right to edit starts a new generation, and an answer of an older one is ignored.
 */
import { useCallback, useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useSubscription } from '../../components/useStore';
import { layoutWorldInWorker } from '../layout/layoutInWorker';
import { applyZonePositions } from '../layout/worldLayout';
import type { WorldLayout } from '../layout/worldLayoutTypes';
import type { World } from '../world';
import { beginEdit, saveOf, type WorldMapEdit } from './worldMapEdit';
import { canEditWorldMap, worldMapRequest, type WorldMapEditorSession } from './worldMapRequest';

export const LAYOUT_SAVED = 'Layout saved for everyone.';

export interface WorldMapEditor {
  /** Present while editing. */
  readonly edit: WorldMapEdit | null;
  readonly dirty: boolean;
  readonly busy: boolean;
  readonly showHidden: boolean;
  /** The last failure or the saved note; empty when none. */
  readonly note: string;
  readonly allowed: boolean;
  readonly start: () => void;
  readonly cancel: () => void;
  readonly save: () => void;
  readonly change: (next: (edit: WorldMapEdit) => WorldMapEdit) => void;
  readonly setShowHidden: (show: boolean) => void;
}

const failureText = (failure: unknown) => (failure instanceof Error ? failure.message : String(failure));

/**
 * The editor's status note, kept for the window rather than the view: a save reloads the world, and the
 * Map window shows no world view while the new world is laid out, yet the note must still be there after.
 */
let windowNote = '';
const noteListeners = new Set<() => void>();
function setWindowNote(note: string): void {
  windowNote = note;
  for (const listener of [...noteListeners]) listener();
}
function subscribeNote(listener: () => void): () => void {
  noteListeners.add(listener);
  return () => noteListeners.delete(listener);
}

export function useWorldMapEditor(
  world: World,
  shown: WorldLayout,
  session: WorldMapEditorSession | null | undefined,
  onEditingChange: (editing: boolean) => void,
  onLayoutSaved: () => void,
): WorldMapEditor {
  const [edit, setEdit] = useState<WorldMapEdit | null>(null);
  const [dirty, setDirty] = useState(false);
  const [busy, setBusy] = useState(false);
  const [showHidden, setShowHidden] = useState(false);
  const note = useSubscription(subscribeNote, () => windowNote);
  const generation = useRef(0);
  const editing = useRef(false);
  const allowed = canEditWorldMap(session);

  // The host hears each change of the editing state once, whatever function the parent passes this time.
  const tellHost = useRef(onEditingChange);
  useLayoutEffect(() => {
    tellHost.current = onEditingChange;
  });
  const setEditing = useCallback((next: boolean) => {
    if (editing.current === next) return;
    editing.current = next;
    tellHost.current(next);
  }, []);

  const stop = useCallback(() => {
    generation.current += 1;
    setEdit(null);
    setDirty(false);
    setBusy(false);
    setEditing(false);
  }, [setEditing]);

  // Another character, or the loss of the right to edit, ends the edit and drops its changes.
  useEffect(() => {
    if (!allowed || editing.current || busy) stop();
    // Only the session and its right decide here; `stop` and `busy` follow from them.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [session, allowed]);

  useEffect(() => () => setEditing(false), [setEditing]);

  const start = useCallback(() => {
    const run = ++generation.current;
    setBusy(true);
    setWindowNote('');
    const controller = new AbortController();
    const shownPositions = [...shown.zones.values()].map(({ vnum, x, y }) => ({ zone: vnum, x, y }));
    Promise.all([
      worldMapRequest(session),
      layoutWorldInWorker({ ...world, showHidden: true }, controller.signal),
    ])
      .then(([shared, whole]) => {
        if (run !== generation.current) return;
        const base = applyZonePositions(world, whole, shownPositions);
        setEdit(beginEdit(world, base, shared));
        setDirty(false);
        setShowHidden(false);
        setBusy(false);
        setEditing(true);
      })
      .catch((failure: unknown) => {
        controller.abort();
        if (run !== generation.current) return;
        setBusy(false);
        setWindowNote(failureText(failure));
      });
  }, [session, shown, world, setEditing]);

  const save = useCallback(() => {
    if (!edit || busy) return;
    const run = ++generation.current;
    setBusy(true);
    worldMapRequest(session, saveOf(edit)).then(
      () => {
        if (run !== generation.current) return;
        stop();
        setWindowNote(LAYOUT_SAVED);
        onLayoutSaved();
      },
      (failure: unknown) => {
        if (run !== generation.current) return;
        setBusy(false);
        setWindowNote(failureText(failure));
      },
    );
  }, [edit, busy, session, stop, onLayoutSaved]);

  const change = useCallback((next: (edit: WorldMapEdit) => WorldMapEdit) => {
    setEdit((current) => (current ? next(current) : current));
    setDirty(true);
  }, []);

  const cancel = useCallback(() => {
    stop();
    setWindowNote('');
  }, [stop]);

  return { edit, dirty, busy, showHidden, note, allowed, start, cancel, save, change, setShowHidden };
}
