/**
 * Copying one saved prototype's fields into another straight away, as a new prototype made as a copy does.
 * The game copies objects and mobiles itself; a room is copied field by field, since its exits stay its own.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import { copyFrom, set, type BuilderMeta } from '../../session/builder/prototypeRequests';
import { diffPrototype } from '../model/prototypeDiff';
import { labelOf } from '../model/saveSteps';
import type { PrototypeKind, RoomRecord } from '../model/prototypeRecord';
import { readPrototype } from './prototypeReads';

/** Copies `source` into `target`; gives the labels of what did not copy. */
export async function copyInto(
  client: BuilderClient,
  kind: PrototypeKind,
  target: number,
  source: number,
  meta: BuilderMeta,
): Promise<string[]> {
  if (kind !== 'room') return copyFrom(client, kind, target, source);
  const saved = (await readPrototype(client, 'room', target)) as RoomRecord;
  const from = (await readPrototype(client, 'room', source)) as RoomRecord;
  const copied: RoomRecord = { ...from, vnum: saved.vnum, zone: saved.zone, exits: saved.exits };
  const failed: string[] = [];
  // Every edit is tried, so that one the game refuses does not keep the others from copying.
  for (const edit of diffPrototype(saved, copied, meta)) {
    const label = labelOf(edit);
    try {
      if (!(await set(client, 'room', target, edit)).ok) failed.push(label);
    } catch {
      failed.push(label);
    }
  }
  return failed;
}
