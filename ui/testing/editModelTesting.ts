/** Records for tests of the builder's edit model: a room as the game sends it, and edits as plain triples. */
import { ScriptedSession, type EngineAnswer } from './builderTesting';
import type { FieldEdit, RoomRecord } from '../build/model/prototypeRecord';
import type { JsonValue } from '../session/gmcpMessage';

export function stoneRoom(patch: Partial<RoomRecord> = {}): RoomRecord {
  return {
    kind: 'room',
    vnum: 3001,
    zone: 30,
    revision: 7,
    name: 'The Temple Square',
    description: 'Broad steps climb to the temple doors.',
    sector: 'CITY',
    flags: ['INDOORS', 'PEACEFUL'],
    exits: [
      { dir: 'north', to: 3002, key: -1, keywords: '', door: [], description: '', resetState: null },
      {
        dir: 'east',
        to: 3003,
        key: 3090,
        keywords: 'gate iron',
        door: ['ISDOOR', 'PICKPROOF'],
        description: 'An iron gate.',
        resetState: 2,
      },
    ],
    looks: [
      { words: 'statue', text: 'A statue of the founder.' },
      { words: 'steps stairs', text: 'Worn smooth by pilgrims.' },
    ],
    motion: null,
    ...patch,
  };
}

/** Edits as [field, value, label] triples, for tables of expected edits. */
export const triples = (edits: readonly FieldEdit[]) => edits.map((e) => [e.field, e.value, e.label]);

type Packages = readonly (readonly [string, object])[];

/**
 * A session whose game answers each builder message at once with what `play` gives for it (GMCP over
 * telnet, or the same packages carrying the request id over the engine interface), and each direct engine
 * request with what `engine` gives.
 */
export class PlayedSession extends ScriptedSession {
  constructor(
    target: 'telnet' | 'direct',
    private readonly play: (pkg: string, data: Record<string, unknown>) => Packages,
    engine?: EngineAnswer,
  ) {
    super('s1', target, engine);
  }

  override gmcp(pkg: string, data?: JsonValue): void {
    super.gmcp(pkg, data);
    const sent = (data ?? {}) as Record<string, unknown>;
    queueMicrotask(() => this.answer(this.play(pkg, sent) as [string, Record<string, unknown>][]));
  }

  /** The fields of every "Builder.Set" sent, in order. */
  get setFields(): string[] {
    return this.sent.flatMap((m) => (m.pkg === 'Builder.Set' ? [String(m.data.field)] : []));
  }
}

/** An engine reply carrying these events. */
export const engineReply = (events: Packages, extra: Record<string, unknown> = {}) => ({
  ...extra,
  events: events.map(([pkg, data]) => ({ package: pkg, data })),
});
