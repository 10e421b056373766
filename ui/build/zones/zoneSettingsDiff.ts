/** The zone edits that bring the saved rows of the zones table to the rows the builder staged. */
import type { ZoneForgeRule, ZoneRow } from './zoneRow';
import { chancePercent } from '../loot/dropChances';

export interface ZoneEdit {
  readonly zone: number;
  readonly field: string;
  readonly value: string;
}

const onOff = (value: unknown): string => (value ? 'on' : 'off');

/** The cap is not part of the rule the table edits, so a cap alone never makes an edit. */
const forgeChanged = (saved: ZoneForgeRule | null, draft: ZoneForgeRule | null): boolean =>
  (saved === null) !== (draft === null) ||
  (saved !== null && draft !== null && (saved.theme !== draft.theme || saved.chance !== draft.chance));

/** Per staged row with a saved row of the same number, in order: lifespan, mode, autoexits, codexhidden, forge. */
export function diffZoneSettings(savedRows: readonly ZoneRow[], draftRows: readonly ZoneRow[]): ZoneEdit[] {
  return draftRows.flatMap((draft) => {
    const saved = savedRows.find((row) => row.vnum !== undefined && row.vnum === draft.vnum);
    if (saved === undefined || draft.vnum === undefined) return [];
    const zone = draft.vnum;
    const edits: ZoneEdit[] = [];
    if (saved.lifespan !== draft.lifespan)
      edits.push({ zone, field: 'lifespan', value: String(draft.lifespan) });
    if (saved.mode !== draft.mode) edits.push({ zone, field: 'mode', value: String(draft.mode) });
    // Truth values compare as truth: the game's 1 and a staged true are the same setting.
    if (Boolean(saved.autoexits) !== Boolean(draft.autoexits))
      edits.push({ zone, field: 'autoexits', value: onOff(draft.autoexits) });
    if (Boolean(saved.codexhidden) !== Boolean(draft.codexhidden))
      edits.push({ zone, field: 'codexhidden', value: onOff(draft.codexhidden) });
    if (forgeChanged(saved.forge, draft.forge))
      edits.push({
        zone,
        field: 'forge',
        value: draft.forge ? `${draft.forge.theme} ${chancePercent(draft.forge.chance)}%` : 'off',
      });
    return edits;
  });
}
