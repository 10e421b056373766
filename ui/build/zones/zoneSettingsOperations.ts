/**
 * The zone settings editor's changes: each setting is its own "zone" operation of "Builder.Resets.Do", sent
 * at once with the sentence shown when the game accepts it. The fields follow the settings read back after
 * every change.
 */
import type { ResetOperation } from './resetOperations';
import type { ZoneForgeRule } from './zoneRow';
import { chancePercent } from '../loot/dropChances';

export const MAX_ZONE_NAME = 60;

const resetModes = ['Never resets', 'Resets when no players are in it', 'Always resets'];

export const resetModeLabel = (mode: number): string => resetModes[mode] ?? `Reset mode ${mode}`;

const zoneOperation = (field: string, value: string, success: string): ResetOperation => ({
  params: { op: 'zone', field, value },
  success,
});

/** A rename, offered when the name is not blank and differs from the saved one; none otherwise. */
export function renameOperation(saved: string, typed: string): ResetOperation | undefined {
  const name = typed.trim();
  if (name === '' || name === saved.replace(/~$/, '').trim() || [...name].length > MAX_ZONE_NAME)
    return undefined;
  return zoneOperation('name', name, 'Zone renamed.');
}

/** The editor sends at least one minute between resets. */
export const lifespanOperation = (minutes: number): ResetOperation =>
  zoneOperation('lifespan', String(Math.max(1, Math.trunc(minutes))), 'Reset time saved.');

export const modeOperation = (mode: number): ResetOperation =>
  zoneOperation('mode', String(mode), 'Reset mode saved.');

export const autoexitsOperation = (on: boolean): ResetOperation =>
  zoneOperation('autoexits', on ? 'on' : 'off', 'Autoexits saved.');

export const codexHiddenOperation = (hidden: boolean): ResetOperation =>
  zoneOperation('codexhidden', hidden ? 'on' : 'off', 'Codex visibility saved.');

/** The forge chance field's text for a saved rule: its tenths as a percent, "8" for a zone without one. */
export const forgeChanceText = (rule: ZoneForgeRule | null): string =>
  rule ? chancePercent(rule.chance) : '8';

/** The forge form: on or off, the look and the chance as typed (digits and "."). */
export interface ForgeForm {
  on: boolean;
  theme: string;
  chance: string;
}

const tenthsOf = (chance: string): number | undefined =>
  /^\d+(\.\d*)?$|^\.\d+$/.test(chance.trim()) ? Math.round(Number(chance.trim()) * 10) : undefined;

/**
 * "Save forge rule": when the on/off state, the look or the chance in tenths differs from the saved rule, and a
 * rule switched on has a chance from 0.1 to 100 percent; none otherwise.
 */
export function forgeOperation(saved: ZoneForgeRule | null, form: ForgeForm): ResetOperation | undefined {
  if (!form.on)
    return saved === null
      ? undefined
      : zoneOperation('forge', 'off', 'Forged gear switched off for this zone.');
  const tenths = tenthsOf(form.chance);
  if (tenths === undefined || tenths < 1 || tenths > 1000) return undefined;
  if (saved !== null && saved.theme === form.theme && saved.chance === tenths) return undefined;
  return zoneOperation('forge', `${form.theme} ${chancePercent(tenths)}%`, 'Forged gear rule saved.');
}
