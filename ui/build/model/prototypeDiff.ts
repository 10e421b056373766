/**
 * The ordered field edits that bring a saved prototype to its draft. Saving sends only these, so an edit
 * appears exactly when the game's stored value would change, and always in the order the game expects.
 */
import { edit } from './diffText';
import { mobEdits } from './mobDiff';
import { objectEdits } from './objectDiff';
import type { FieldEdit, PrototypeRecord } from './prototypeRecord';
import { roomEdits } from './roomDiff';
import { procedureListText, type ProcedureEntry } from '../loot/procedures';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';

/** Fields the engine takes one by one after a batch has committed, never inside it. */
export const DEFERRED_FIELDS: readonly string[] = ['specs', 'forge', 'mythic'];

export const isDeferred = (edit: FieldEdit): boolean => DEFERRED_FIELDS.includes(edit.field);

/** The mobile's Forge procedures follow its Forge rule and Mythic drops, which have their own edits. */
const FORGE_PROCEDURES = ['forge_drop', 'forge_mythic'];

function specsEdits(saved: PrototypeRecord, draft: PrototypeRecord): FieldEdit[] {
  if (draft.specs === undefined) return [];
  const compared = (list: readonly ProcedureEntry[] = []) =>
    procedureListText(
      draft.kind === 'mob' ? list.filter(([name]) => !FORGE_PROCEDURES.includes(name)) : list,
    );
  if (compared(saved.specs?.list) === compared(draft.specs.list)) return [];
  return [edit('specs', procedureListText(draft.specs.list), 'special procedures')];
}

function kindEdits(saved: PrototypeRecord, draft: PrototypeRecord, meta: BuilderMeta): FieldEdit[] {
  if (saved.kind === 'room' && draft.kind === 'room') return roomEdits(saved, draft);
  if (saved.kind === 'mob' && draft.kind === 'mob') return mobEdits(saved, draft, meta);
  if (saved.kind === 'obj' && draft.kind === 'obj') return objectEdits(saved, draft, meta);
  throw new Error('The saved prototype does not match this editor.');
}

/**
 * The edits from `saved` to `draft`. Throws "Update the game before saving paired Mythic stats." when an
 * object's paired Mythic stats changed and the game cannot store them.
 */
export function diffPrototype(
  saved: PrototypeRecord,
  draft: PrototypeRecord,
  meta: BuilderMeta,
): FieldEdit[] {
  const edits = kindEdits(saved, draft, meta);
  const specs = specsEdits(saved, draft);
  const at = draft.kind === 'mob' ? edits.findIndex((e) => e.field === 'forge' || e.field === 'mythic') : -1;
  return at < 0 ? [...edits, ...specs] : [...edits.slice(0, at), ...specs, ...edits.slice(at)];
}
