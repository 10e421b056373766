/**
 * Staging a copy: the builder names another prototype of the same kind, and its fields become the open
 * prototype's draft until the save asks the game to copy them, or the builder undoes the draft.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import type { PrototypeKind, PrototypeRecord, StagedCopy } from '../model/prototypeRecord';
import { copyPrototype, type CopyMode } from './copyPrototype';
import { copyKindWord } from './kindWords';
import { previewPrototype, typedNumber } from './prototypeReads';

export const DIFFERENT_SOURCE_NEEDED = 'Enter a different existing source number.';
export const COPY_NEEDS_GAME_UPDATE = 'This game update is required before safe prototype copying.';

const copyLabels: Record<PrototypeKind, string> = { room: 'Copy Room', mob: 'Copy Mob', obj: 'Copy Item' };
const statsLabels: Partial<Record<PrototypeKind, string>> = { mob: 'Copy Mob Stats', obj: 'Copy Item Stats' };

/** The copy buttons of a kind: every kind copies all fields, mobiles and objects also their stats alone. */
export function copyActions(kind: PrototypeKind): { mode: CopyMode; label: string }[] {
  const stats = statsLabels[kind];
  return [
    { mode: 'copy', label: copyLabels[kind] },
    ...(stats ? [{ mode: 'copystats' as const, label: stats }] : []),
  ];
}

export const copyDialogTitle = (mode: CopyMode, vnum: number): string =>
  mode === 'copystats' ? `Copy stats into #${vnum}` : `Copy all fields into #${vnum}`;

export const copyDialogText = (kind: PrototypeKind, mode: CopyMode): string =>
  [
    `Choose an existing ${copyKindWord(kind)} to copy from.`,
    mode === 'copystats'
      ? "This item's descriptions stay unchanged."
      : "This replaces the current prototype's fields.",
    'Zone loads and forge settings do not copy.',
    "Room copies preserve this room's exits.",
  ].join(' ');

/**
 * Reads the source the builder typed and stages its fields over `saved`. Throws the sentence to show when
 * the number is not another prototype's, the source cannot be read, or the engine cannot guard the copy
 * with the source's revision.
 */
export async function stageCopy(
  client: BuilderClient,
  saved: PrototypeRecord,
  mode: CopyMode,
  sourceText: string,
): Promise<{ staged: StagedCopy; status: string }> {
  const source = typedNumber(sourceText);
  if (source === undefined || source === saved.vnum) throw new Error(DIFFERENT_SOURCE_NEEDED);
  const record = await previewPrototype(client, saved.kind, source);
  const revision = Number.isSafeInteger(record.revision) ? record.revision : undefined;
  if (client.session.directApi && revision === undefined) throw new Error(COPY_NEEDS_GAME_UPDATE);
  const base = copyPrototype(saved, record, mode);
  const staged: StagedCopy = {
    mode,
    source,
    base,
    ...(revision !== undefined && { sourceRevision: revision }),
  };
  const what = mode === 'copystats' ? 'stats and special procedures' : 'all fields';
  return { staged, status: `Staged ${what} from #${source}. Review or undo before saving.` };
}
