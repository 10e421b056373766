/**
 * Making a new prototype in the zone shown: blank, at the number the builder asks for or the next unused
 * one, or as a copy of an existing prototype.
 */
import { reasonSentence } from '../../common/reasonSentence';
import type { BuilderClient } from '../../session/builder/builderClient';
import { REQUEST_REFUSED } from '../../session/builder/builderReplies';
import { create, type BuilderMeta } from '../../session/builder/prototypeRequests';
import type { PrototypeKind, PrototypeRecord } from '../model/prototypeRecord';
import { errorText } from '../model/saveSteps';
import { copyInto } from './copyInto';
import { kindWord } from './kindWords';
import { readPrototype } from './prototypeReads';

export const NO_NUMBER_CREATED = 'The game did not say which number it created.';

export interface CreateRequest {
  readonly kind: PrototypeKind;
  readonly zone: number;
  /** The number asked for; the game picks the next unused one without it. */
  readonly vnum?: number;
  /** The prototype to copy into the new one. */
  readonly source?: number;
}

export interface Created {
  readonly vnum: number;
  /** The new prototype as saved, to open; null when it could not be read. */
  readonly record: PrototypeRecord | null;
  readonly status: string;
}

export const createHint = (kind: PrototypeKind): string =>
  kind === 'room'
    ? 'A copy takes the name, description, sector and flags; exits are not copied.'
    : 'A copy takes fields and assigned special procedures; zone loads and forge settings stay separate.';

/** What the copy into a new prototype came to. */
async function copyStatus(
  client: BuilderClient,
  kind: PrototypeKind,
  vnum: number,
  source: number,
  meta: BuilderMeta,
) {
  try {
    const missed = await copyInto(client, kind, vnum, source, meta);
    return missed.length > 0
      ? `Created #${vnum}, but these did not copy from #${source}: ${missed.join(', ')}.`
      : `Created ${kindWord(kind)} #${vnum} as a copy of #${source}.`;
  } catch (error) {
    return reasonSentence(`Created a blank #${vnum}; the copy from #${source} failed`, errorText(error));
  }
}

/**
 * Creates the prototype and reads it back. Throws the game's refusal when nothing was created; once it
 * exists, a failed copy or read is told in the status instead, since the zone's list has changed.
 */
export async function createPrototype(
  client: BuilderClient,
  request: CreateRequest,
  meta: BuilderMeta,
): Promise<Created> {
  const { kind, zone, vnum: asked, source } = request;
  const reply = await create(client, kind, zone, asked);
  if (!reply.ok) throw new Error(reply.message || REQUEST_REFUSED);
  const { vnum } = reply;
  if (!Number.isSafeInteger(vnum)) throw new Error(NO_NUMBER_CREATED);
  const status =
    source === undefined
      ? `Created ${kindWord(kind)} #${vnum}.`
      : await copyStatus(client, kind, vnum, source, meta);
  try {
    return { vnum, record: await readPrototype(client, kind, vnum), status };
  } catch (error) {
    return { vnum, record: null, status: errorText(error) };
  }
}
