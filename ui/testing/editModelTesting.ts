/** Records for tests of the builder's edit model: a room as the game sends it, and edits as plain triples. */
import type { FieldEdit, RoomRecord } from '../build/model/prototypeRecord';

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
