/**
 * Deleting a prototype once the builder has seen what depends on it. On the engine interface the deleted
 * prototype's snapshot stays in its revision history; over telnet the game removes it from its area file.
 */
import { statusName } from '../../session/sessionData';
import type { BuilderClient } from '../../session/builder/builderClient';
import { remove, uses } from '../../session/builder/prototypeRequests';
import type { PrototypeKind, PrototypeRecord } from '../model/prototypeRecord';
import type { PrototypeUses } from './deleteConsequences';
import { kindWord } from './kindWords';

/** A prototype about to be deleted, with what uses it. */
export interface DeleteCheck {
  readonly kind: PrototypeKind;
  readonly vnum: number;
  /** The room's name, or the mobile's or object's short name. */
  readonly name: string;
  readonly uses: PrototypeUses;
}

export interface Deletion {
  readonly deleted: boolean;
  readonly status: string;
}

export const DELETE_TOOLTIP = 'Delete this from the game, with the zone commands that load it';

export const nameOf = (check: Pick<DeleteCheck, 'name'>): string => check.name.trim() || '(unnamed)';

export const deleteTitle = (check: DeleteCheck): string => `Delete ${kindWord(check.kind)} #${check.vnum}?`;

export const deleteBlockedTitle = (kind: PrototypeKind): string => `This ${kindWord(kind)} cannot be deleted`;

/** What the confirmation says happens to the prototype itself, on each transport. */
export const deleteEffect = (directApi: boolean): string =>
  directApi
    ? 'is removed from the local engine at once. You can restore its saved prototype snapshot from revision history. Separate reset and exit cleanup will stay removed.'
    : 'is removed from the game and its area file at once. This cannot be undone.';

/** Asks the game what depends on the prototype. */
export async function checkDelete(client: BuilderClient, record: PrototypeRecord): Promise<DeleteCheck> {
  const name = record.kind === 'room' ? record.name : record.short;
  return {
    kind: record.kind,
    vnum: record.vnum,
    name: String(name ?? ''),
    uses: await uses(client, record.kind, record.vnum),
  };
}

export async function deletePrototype(
  client: BuilderClient,
  check: Pick<DeleteCheck, 'kind' | 'vnum'>,
): Promise<Deletion> {
  const { session } = client;
  const reply = await remove(client, check.kind, check.vnum);
  if (!reply.ok) {
    const who = statusName(session.data) ?? 'this character';
    return {
      deleted: false,
      status: reply.message || `Not deleted. The game's reply is in ${who}'s window.`,
    };
  }
  const status = session.directApi
    ? `Deleted #${check.vnum}. You can review its saved deletion and restore the prototype snapshot; separate reset and exit cleanup will remain in place.`
    : `Deleted #${check.vnum}.`;
  return { deleted: true, status };
}
