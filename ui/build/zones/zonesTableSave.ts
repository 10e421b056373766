/**
 * The zones table keeps two copies of the zones' settings: the saved rows as the game last gave them and the
 * staged rows the builder edits. Saving sends the staged differences one by one; each setting the game takes
 * moves into the saved copy, and the first refusal stops the save with the unsent edits still staged.
 */
import type { BuilderClient } from '../../session/builder/builderClient';
import { resetDo } from '../../session/builder/prototypeRequests';
import { GAME_REFUSED_CHANGE } from './resetOperations';
import type { ZoneForgeRule, ZoneRow } from './zoneRow';
import { diffZoneSettings, type ZoneEdit } from './zoneSettingsDiff';

export const ZONE_TABLE_LIMITS = 'Reset minutes must be 0–9999; forged chance must be 0.1–100%.';

export interface ZonesTableCopies {
  readonly saved: readonly ZoneRow[];
  readonly staged: readonly ZoneRow[];
}

/** The rule a zone gets when the table turns forged drops on: the first look of the game, 8 %, cap "ultra". */
export function defaultForgeRule(meta: Readonly<Record<string, unknown>>): ZoneForgeRule {
  const themes = meta.forge_themes;
  const first = Array.isArray(themes) && typeof themes[0] === 'string' ? themes[0] : 'default';
  return { theme: first, chance: 80, cap: 'ultra' };
}

const changedRow = (copies: ZonesTableCopies, zone: number) => ({
  saved: copies.saved.find((row) => row.vnum === zone),
  staged: copies.staged.find((row) => row.vnum === zone),
});

/** Whether every staged change lies within the table's limits: minutes 0 to 9,999, chance 1 to 1,000 tenths. */
export function stagedWithinLimits(copies: ZonesTableCopies, edits: readonly ZoneEdit[]): boolean {
  return edits.every((edit) => {
    const { staged } = changedRow(copies, edit.zone);
    if (!staged) return true;
    if (edit.field === 'lifespan')
      return Number.isInteger(staged.lifespan) && staged.lifespan >= 0 && staged.lifespan <= 9999;
    if (edit.field === 'forge' && staged.forge)
      return Number.isInteger(staged.forge.chance) && staged.forge.chance >= 1 && staged.forge.chance <= 1000;
    return true;
  });
}

const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;

export const saveButtonText = (changes: number): string => `Save ${plural(changes, 'change', 'changes')}`;
export const savingText = (changes: number): string => `Saving ${plural(changes, 'setting', 'settings')}…`;

/** The saved row with one field of the staged row taken over. */
function withField(saved: ZoneRow, staged: ZoneRow, field: string): ZoneRow {
  const key = field as keyof ZoneRow;
  return Object.hasOwn(staged, key) ? { ...saved, [key]: staged[key] } : saved;
}

/** A sentence of the game, without its own full stop, to go inside the table's sentence. */
export const clause = (text: string): string => text.replace(/\.$/, '');

/**
 * Sends the staged changes one by one as "zone" operations. Gives the copies after the save and the status
 * line; the staged copy is never changed, so the edits not sent stay staged.
 */
export async function saveZonesTable(
  client: BuilderClient,
  copies: ZonesTableCopies,
  onStatus: (status: string) => void = () => {},
): Promise<{ saved: ZoneRow[]; staged: ZoneRow[]; status: string }> {
  const edits = diffZoneSettings(copies.saved, copies.staged);
  let saved = [...copies.saved];
  const staged = [...copies.staged];
  if (!stagedWithinLimits(copies, edits)) return { saved, staged, status: ZONE_TABLE_LIMITS };
  onStatus(savingText(edits.length));
  for (const [done, edit] of edits.entries()) {
    let refusal: string | undefined;
    try {
      const outcome = await resetDo(client, edit.zone, { op: 'zone', field: edit.field, value: edit.value });
      if (!outcome.ok) refusal = outcome.message || GAME_REFUSED_CHANGE;
    } catch (error) {
      refusal = error instanceof Error ? error.message : String(error);
    }
    if (refusal !== undefined)
      return {
        saved,
        staged,
        status: `${done} of ${edits.length} settings saved. Zone #${edit.zone} ${edit.field}: ${clause(refusal)}. Unsent edits remain staged.`,
      };
    const { staged: row } = changedRow(copies, edit.zone);
    saved = saved.map((old) => (old.vnum === edit.zone && row ? withField(old, row, edit.field) : old));
  }
  const zones = new Set(edits.map((edit) => edit.zone)).size;
  return { saved, staged, status: `${edits.length} settings saved across ${zones} zones.` };
}
