/**
 * Where a window reads the export files from. The source key follows the character in focus: a connected
 * builder on the engine interface reads the private export (HTTP with a pass, else chunks through builder
 * requests); everyone else reads the public Library. A changed key resets every Library store and map load.
 */
import { BuilderClient } from '../session/builder/builderClient';
import type { BuilderSession } from '../session/builder/builderSession';
import { codexPass } from '../session/builder/codexRequests';
import { engineApiUrl } from '../session/engineEndpoints';
import { fetchExportByChunks } from './builderExport';
import type { ExportFetch } from './exportRevision';
import { fetchBuilderExport, fetchLibraryFile, LIBRARY_PASS } from '../session/libraryTransport';

/** The engine address every source uses unless the character plays elsewhere. */
const defaultEngineUrl = engineApiUrl();

export const INVALID_LIBRARY_PASS = 'The game sent an invalid Library pass.';

/** The one way every export file is read. */
export interface LibrarySource {
  readonly private: boolean;
  readonly cacheable?: boolean;
  readonly fetch: ExportFetch;
}

/** A session as the source sees it. */
export interface LibrarySession extends BuilderSession {
  readonly gameApiUrl: string | null;
}

/** Passes are asked again this long before they expire. */
const PASS_MARGIN_SECONDS = 60;

interface SourceState {
  key: string;
  address: string;
  builder: LibrarySession | undefined;
}

const state: SourceState = { key: 'public', address: defaultEngineUrl, builder: undefined };
const keyListeners = new Set<() => void>();
const passes = new Map<string, { pass: string; until: number }>();

const epochOf = (session: LibrarySession) => session.data.epoch ?? 0;

function isBuilder(session: LibrarySession): boolean {
  return session.data.status?.builder === true;
}

function canReadPrivateExport(session: LibrarySession): boolean {
  return (
    session.data.state === 'connected' &&
    isBuilder(session) &&
    session.directApi &&
    typeof session.request === 'function'
  );
}

function sourceKey(builder: LibrarySession | undefined, address: string): string {
  const base = builder ? `builder:${builder.id}:${epochOf(builder)}` : 'public';
  return address === defaultEngineUrl ? base : `${base}:${address}`;
}

/**
 * Follows the window's focused character (or none): called whenever any session's data changes. Listeners
 * hear of it only when the key changes.
 */
export function selectLibrarySource(session: LibrarySession | undefined): void {
  state.address = session?.gameApiUrl ?? defaultEngineUrl;
  state.builder = session && canReadPrivateExport(session) ? session : undefined;
  const key = sourceKey(state.builder, state.address);
  if (key === state.key) return;
  state.key = key;
  for (const listener of [...keyListeners]) listener();
}

export function librarySourceKey(): string {
  return state.key;
}

export function subscribeLibrarySource(listener: () => void): () => void {
  keyListeners.add(listener);
  return () => keyListeners.delete(listener);
}

/** The public Library on the current engine address; cached only for the default address. */
export function publicLibrarySource(): LibrarySource {
  const address = state.address;
  return {
    private: false,
    cacheable: address === defaultEngineUrl,
    fetch: (file, signal) => fetchLibraryFile(file, signal, address),
  };
}

/** A pass for the private export's HTTP path, reused until a minute before it expires. */
export async function libraryPass(session: LibrarySession): Promise<string> {
  const cached = passes.get(session.id);
  if (cached && cached.until > Date.now()) return cached.pass;
  const client = new BuilderClient(session);
  try {
    const { pass, seconds } = await codexPass(client);
    if (typeof pass !== 'string' || !LIBRARY_PASS.test(pass)) throw new Error(INVALID_LIBRARY_PASS);
    const lifetime = typeof seconds === 'number' && Number.isFinite(seconds) ? seconds : 0;
    passes.set(session.id, { pass, until: Date.now() + Math.max(0, lifetime - PASS_MARGIN_SECONDS) * 1000 });
    return pass;
  } finally {
    client.dispose();
  }
}

/** The private export of the selected builder, or the public source when none is selected. */
export function builderLibrarySource(): LibrarySource {
  const session = state.builder;
  if (session === undefined) return publicLibrarySource();
  const epoch = epochOf(session);
  const address = session.gameApiUrl ?? defaultEngineUrl;
  const stillAllowed = () =>
    state.builder === session && epochOf(session) === epoch && canReadPrivateExport(session);
  return {
    private: true,
    cacheable: false,
    fetch: async (file, signal) => {
      try {
        return await fetchBuilderExport(await libraryPass(session), file, signal, address);
      } catch (error) {
        passes.delete(session.id);
        if (signal?.aborted) throw error;
      }
      return fetchExportByChunks(session, file, signal, stillAllowed);
    },
  };
}

/** The character windows a window's source follows. */
export interface SourceCandidates {
  readonly sessions: readonly LibrarySession[];
  readonly focusId: string | null;
  readonly masterId: string | null;
}

/**
 * Keeps the source on the focused character's session, else the master's, else the first, as windows
 * change (`subscribe`) and as any of their sessions' data changes. Gives the function that stops following.
 */
export function followLibrarySource(
  read: () => SourceCandidates,
  subscribe: (changed: () => void) => () => void,
): () => void {
  let offSessions: (() => void)[] = [];
  const select = () => {
    const { sessions, focusId, masterId } = read();
    const chosen =
      sessions.find((s) => s.id === focusId) ?? sessions.find((s) => s.id === masterId) ?? sessions[0];
    selectLibrarySource(chosen);
  };
  const watch = () => {
    for (const off of offSessions) off();
    offSessions = read().sessions.map((session) => session.onData(select));
    select();
  };
  const offWindows = subscribe(watch);
  watch();
  return () => {
    offWindows();
    for (const off of offSessions) off();
    selectLibrarySource(undefined);
  };
}
