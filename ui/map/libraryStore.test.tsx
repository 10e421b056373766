import { describe, expect, it } from 'vitest';
import { renderInPage } from '../testing/testRender';
import type { Codex, LibraryResult, LoadCodexOptions } from './codex';
import { LibraryRefreshRow } from './LibraryRefreshRow';
import { LIBRARY_CANCELED, LibraryStore } from './libraryStore';
import type { LibraryBinding } from './useLibrary';

const codex = (built: number): Codex => ({ built, items: [], mobs: [], zones: [], shops: [], places: [] });

/** A loader whose loads the test settles by hand. */
function manualLoader() {
  const loads: {
    options: LoadCodexOptions;
    resolve: (r: LibraryResult) => void;
    reject: (e: Error) => void;
  }[] = [];
  const load = (_fetch: unknown, options: LoadCodexOptions) =>
    new Promise<LibraryResult>((resolve, reject) => loads.push({ options, resolve, reject }));
  return { load, loads };
}

const fetchFile = () => Promise.resolve('{}');

describe('the Library store', () => {
  it('loads once for every view and shares the snapshot', async () => {
    const { load, loads } = manualLoader();
    const store = new LibraryStore(load, fetchFile);
    const a = {};
    const b = {};
    store.subscribe(a, () => undefined);
    store.subscribe(b, () => undefined);
    const joined = store.refresh(b);
    expect(loads).toHaveLength(1);
    expect(loads[0]?.options.fresh).toBe(false);
    expect(store.state.status).toBe('loading');
    loads[0]?.resolve({ codex: codex(1), provenance: 'connected', warning: '' });
    await joined;
    expect(store.state).toMatchObject({ status: 'ready', provenance: 'connected', codex: { built: 1 } });
    expect(store.canPick(a, store.state.codex)).toBe(true);
    expect(store.canPick({}, store.state.codex)).toBe(false);
    expect(store.canPick(a, codex(1))).toBe(false);
  });

  it('hands a running load to a view that remains when its owner leaves', async () => {
    const { load, loads } = manualLoader();
    const store = new LibraryStore(load, fetchFile);
    const leave = store.subscribe('first', () => undefined);
    store.subscribe('second', () => undefined);
    leave();
    expect(loads[0]?.options.signal?.aborted).toBe(false);
    loads[0]?.resolve({ codex: codex(2), provenance: 'connected', warning: '' });
    await Promise.resolve();
    await Promise.resolve();
    expect(store.state.status).toBe('ready');
    expect(store.canPick('second', store.state.codex)).toBe(true);
  });

  it('tells every view of one owner, and keeps the owner until its last view leaves', async () => {
    const { load, loads } = manualLoader();
    const store = new LibraryStore(load, fetchFile);
    const told: string[] = [];
    const leaveResult = store.subscribe('recipe view', () => told.push('result picker'));
    const leavePart = store.subscribe('recipe view', () => told.push('part picker'));
    leaveResult();
    told.length = 0;
    expect(store.owns('recipe view')).toBe(true);
    expect(loads[0]?.options.signal?.aborted).toBe(false);
    loads[0]?.resolve({ codex: codex(3), provenance: 'connected', warning: '' });
    await Promise.resolve();
    await Promise.resolve();
    expect(told).toEqual(['part picker']);
    store.subscribe('recipe view', () => told.push('tool picker'));
    store.publish({ error: '' });
    expect(told).toEqual(['part picker', 'part picker', 'tool picker']);
    leavePart();
    expect(store.owns('recipe view')).toBe(true);
  });

  it('cancels the load when the last view leaves, and the next view starts a new one', () => {
    const { load, loads } = manualLoader();
    const store = new LibraryStore(load, fetchFile);
    store.subscribe('only', () => undefined)();
    expect(loads[0]?.options.signal?.aborted).toBe(true);
    expect(store.state).toMatchObject({ status: 'canceled', error: LIBRARY_CANCELED });
    store.subscribe('next', () => undefined);
    expect(loads).toHaveLength(2);
  });

  it('keeps the old snapshot visible on a failure and clears everything on reset', async () => {
    const { load, loads } = manualLoader();
    const store = new LibraryStore(load, fetchFile);
    store.subscribe('view', () => undefined);
    loads[0]?.resolve({ codex: codex(3), provenance: 'offline-cache', warning: 'No meta.json.' });
    await store.refresh('view', false);
    expect(store.state).toMatchObject({ provenance: 'offline-cache', error: 'No meta.json.' });
    expect(store.canPick('view', store.state.codex)).toBe(false);
    const failing = store.refresh('view');
    expect(loads[1]?.options.fresh).toBe(true);
    loads[1]?.reject(new Error('The Library export is incomplete.'));
    await failing;
    expect(store.state).toMatchObject({ status: 'error', codex: { built: 3 } });
    store.reset();
    expect(loads[2]?.options.fresh).toBe(false);
    expect(store.state).toMatchObject({ status: 'loading', codex: null, provenance: null, error: '' });
  });
});

const binding = (patch: Partial<LibraryBinding>): LibraryBinding => ({
  codex: null,
  error: '',
  status: 'idle',
  provenance: null,
  private: false,
  refresh: () => Promise.resolve(),
  canPick: () => false,
  canEnter: true,
  ...patch,
});

describe('the refresh row', () => {
  it.each([
    [{ status: 'loading' }, 'Loading a complete Library snapshot…'],
    [
      { status: 'loading', codex: codex(1) },
      'Loading a complete snapshot; previous data remains visible. Suggestions are paused.',
    ],
    [
      { status: 'ready', codex: codex(1), provenance: 'offline-cache', error: 'No meta.json.' },
      'Offline cached Library. Browse or enter a number manually; refresh for verified suggestions. No meta.json.',
    ],
    [
      { status: 'ready', codex: codex(1), provenance: 'connected' },
      'Library loaded from the game. Refresh after world edits.',
    ],
    [
      { status: 'ready', codex: codex(1), provenance: 'connected', private: true },
      'Builder Library: includes codex-hidden zones, rooms, mobs and items. Refresh after world edits.',
    ],
    [
      { status: 'error', codex: codex(1), provenance: 'connected', error: 'Boom.' },
      'Library loaded from the game. Refresh after world edits. Refresh failed. Previous data may be stale. Boom.',
    ],
    [{ status: 'canceled', error: LIBRARY_CANCELED }, `Library has not loaded. ${LIBRARY_CANCELED}`],
  ] as [Partial<LibraryBinding>, string][])('shows %j as its status', (patch, text) => {
    const rendered = renderInPage(<LibraryRefreshRow library={binding(patch)} />);
    expect(rendered.container.querySelector('[role="status"]')?.textContent).toBe(text);
    const button = rendered.container.querySelector('button') as HTMLButtonElement;
    expect(button.textContent).toBe(patch.status === 'loading' ? 'Refreshing Library…' : 'Refresh Library');
    expect((button as HTMLButtonElement).disabled).toBe(patch.status === 'loading');
    rendered.unmount();
  });
});
