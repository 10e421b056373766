/** The ordered field edits that bring a saved object to its draft, up to its special procedures. */
import { edit, normalizeText, scalarEdit, toggledFlags } from './diffText';
import { lookEdits } from './lookDiff';
import { mythicProfileEdits } from './mythicProfileEdits';
import type { FieldEdit, ObjectRecord } from './prototypeRecord';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';

/** The values a builder edits directly; the game derives the rest. */
const EDITABLE_VALUES = 4;

function lookDescriptionEdits(saved: ObjectRecord, draft: ObjectRecord): FieldEdit[] {
  if (draft.looks !== undefined)
    return lookEdits(saved.looks ?? [], draft.looks, {
      sendBlankText: true,
      removeLabel: (words) => `remove look ${words}`,
      lookLabel: (words) => `look ${words}`,
    });
  if (saved.look === undefined || draft.look === undefined) return [];
  return scalarEdit('look', 'look description', saved.look, draft.look);
}

/**
 * Spells and permanent affects by position; an empty name is none. A position the draft's list no longer
 * reaches is emptied, or the game would keep what the builder removed.
 */
function slotEdits(
  field: 'spell' | 'perm',
  label: string,
  saved: readonly string[],
  draft: readonly string[],
): FieldEdit[] {
  const positions = Math.max(saved.length, draft.length);
  return Array.from({ length: positions }, (_, index) => normalizeText(draft[index])).flatMap(
    (name, index) =>
      name === normalizeText(saved[index])
        ? []
        : [edit(field, `${index + 1} ${name || 'none'}`, `${label} ${index + 1}`)],
  );
}

/** Stat bonuses by position; a saved bonus the draft's list no longer reaches is emptied (stat 0, amount 0). */
function applyEdits(saved: ObjectRecord, draft: ObjectRecord, meta: BuilderMeta): FieldEdit[] {
  const changed = draft.applies.flatMap((apply, index) => {
    const before = saved.applies[index];
    if (before !== undefined && before.stat === apply.stat && before.by === apply.by) return [];
    const stat = Math.max(0, meta.apply.indexOf(apply.stat));
    return [edit('apply', `${apply.slot} ${stat} ${apply.by}`, `stat ${apply.slot + 1}`)];
  });
  const emptied = saved.applies
    .slice(draft.applies.length)
    .map((apply) => edit('apply', `${apply.slot} 0 0`, `stat ${apply.slot + 1}`));
  return [...changed, ...emptied];
}

export function objectEdits(saved: ObjectRecord, draft: ObjectRecord, meta: BuilderMeta): FieldEdit[] {
  return [
    ...(['keywords', 'short', 'long', 'action'] as const).flatMap((field) =>
      scalarEdit(field, field, saved[field], draft[field]),
    ),
    ...lookDescriptionEdits(saved, draft),
    ...(['type', 'minlevel', 'weight', 'cost', 'rent'] as const).flatMap((field) =>
      scalarEdit(field, field, saved[field], draft[field]),
    ),
    ...draft.values
      .slice(0, EDITABLE_VALUES)
      .flatMap((value, index) =>
        String(value) === String(saved.values[index])
          ? []
          : [edit('value', `${index} ${value}`, `value ${index}`)],
      ),
    ...toggledFlags(saved.wear, draft.wear).map((slot) => edit('wear', slot, `wear ${slot}`)),
    ...toggledFlags(saved.extra, draft.extra).map((flag) => edit('extra', flag, `flag ${flag}`)),
    ...toggledFlags(saved.extra2, draft.extra2).map((flag) => edit('extra2', flag, `flag ${flag}`)),
    ...slotEdits('spell', 'spell effect', saved.spells, draft.spells),
    ...slotEdits('perm', 'permanent affect', saved.perms, draft.perms),
    ...applyEdits(saved, draft, meta),
    ...mythicProfileEdits(saved, draft, meta),
  ];
}
