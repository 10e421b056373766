/**
 * The heavy half of a world load: parsing and checking the served "world.json", its digest, and the last
 * good copy in the browser database. A large export takes the window's thread for seconds here (the parse,
 * the checks of every room, and the clone of the whole object into the database), so the window hands this
 * to a worker (`worldExport.worker`); tests and windows without workers run the same desk in place.
 */
import { readCodexRecord, writeCodexRecord } from '../foundation/codexDatabase';
import { parseExportJson } from './exportChecks';
import { isJsonRecord, isWhole } from '../common/jsonShape';
import { parseWorld, type World, type WorldRoom } from './world';

export const MAP_INCOMPLETE = 'The map export is incomplete.';

const CACHE_KEY = 'world';

/** 64 lower-case hex digits: the SHA-256 of the text's UTF-8 bytes. */
export async function digestText(text: string): Promise<string> {
  const digest = await crypto.subtle.digest('SHA-256', new TextEncoder().encode(text));
  return Array.from(new Uint8Array(digest), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

export type WorldExportRequest =
  /** Parse and check a served "world.json"; the desk keeps it for a later "store". */
  | { readonly kind: 'parse'; readonly text: string; readonly built: number; readonly showHidden: boolean }
  /** Keep the last parsed export as the stored copy. */
  | { readonly kind: 'store' }
  /** The stored copy as a world, when there is a usable one. */
  | { readonly kind: 'stored'; readonly showHidden: boolean };

export type WorldExportAnswer =
  { readonly ok: true; readonly world?: World } | { readonly ok: false; readonly error: string };

/** Answers one request at a time; the answer to "parse" and "stored" carries the world. */
export type WorldExportDesk = (request: WorldExportRequest) => Promise<WorldExportAnswer>;

async function storedWorld(showHidden: boolean): Promise<World | undefined> {
  const record = await readCodexRecord(CACHE_KEY);
  if (!isJsonRecord(record) || !isWhole(record.built) || record.built < 0 || !isJsonRecord(record.raw))
    return undefined;
  let world: World;
  try {
    world = parseWorld(record.raw, record.built, showHidden);
  } catch {
    // A copy that no longer reads is no copy.
    return undefined;
  }
  return { ...world, contentRevision: await digestText(JSON.stringify(record.raw)) };
}

/** A desk for one load: it remembers the export it parsed last, for "store". */
export function createWorldExportDesk(): WorldExportDesk {
  let parsed: { built: number; raw: Record<string, unknown> } | undefined;
  const answer = async (request: WorldExportRequest): Promise<World | undefined> => {
    switch (request.kind) {
      case 'parse': {
        parsed = undefined;
        const digest = digestText(request.text);
        digest.catch(() => undefined);
        const raw = parseExportJson('world.json', request.text);
        if (!isJsonRecord(raw) || !Array.isArray(raw.rooms) || !Array.isArray(raw.zones))
          throw new Error(MAP_INCOMPLETE);
        const world = parseWorld(raw, request.built, request.showHidden);
        parsed = { built: request.built, raw };
        return { ...world, contentRevision: await digest };
      }
      case 'store':
        if (parsed) await writeCodexRecord(CACHE_KEY, parsed);
        return undefined;
      case 'stored':
        return storedWorld(request.showHidden);
    }
  };
  return async (request) => {
    try {
      const world = await answer(request);
      return world ? { ok: true, world } : { ok: true };
    } catch (error) {
      return { ok: false, error: error instanceof Error ? error.message : String(error) };
    }
  };
}

// --- a world crossing from the worker to the window --------------------------------------------------

/**
 * A world crosses to the window in parts of this many rooms, each its own message: the window reads each
 * message in a task of its own, and one structured copy of 20,000 rooms with their exits took longer to
 * read there than parsing the whole export.
 */
export const ROOMS_PER_PART = 500;

/** A world without its rooms, which follow in parts. */
export type WorldShell = Omit<World, 'rooms' | 'byZone'>;

/** What the worker posts: room parts, then the answer, which for a world carries only its shell. */
export type WorldExportMessage =
  | { readonly rooms: readonly WorldRoom[] }
  | { readonly ok: true; readonly shell?: WorldShell }
  | { readonly ok: false; readonly error: string };

/** Posts an answer as the window reads it: a world's rooms in parts, in the order of its room map. */
export function postAnswer(answer: WorldExportAnswer, post: (message: WorldExportMessage) => void): void {
  if (!answer.ok || !answer.world) {
    post(answer.ok ? { ok: true } : answer);
    return;
  }
  const { rooms, byZone: _byZone, ...shell } = answer.world;
  const list = [...rooms.values()];
  for (let start = 0; start < list.length; start += ROOMS_PER_PART)
    post({ rooms: list.slice(start, start + ROOMS_PER_PART) });
  post({ ok: true, shell });
}

/**
 * Puts a posted world together again, part by part. The room map of a parsed world holds each number's
 * last room in file order, and each zone's list holds the same rooms in the same order, so both follow from
 * the rooms in map order.
 */
export function worldAssembly(): {
  add(rooms: readonly WorldRoom[]): void;
  finish(shell: WorldShell): World;
} {
  let rooms = new Map<number, WorldRoom>();
  let byZone = new Map<number, WorldRoom[]>();
  return {
    add(part) {
      for (const room of part) {
        rooms.set(room.vnum, room);
        const list = byZone.get(room.zone);
        if (list) list.push(room);
        else byZone.set(room.zone, [room]);
      }
    },
    finish(shell) {
      const world: World = { ...shell, rooms, byZone };
      rooms = new Map();
      byZone = new Map();
      return world;
    },
  };
}
