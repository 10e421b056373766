/**
 * The Forge: the tuning tables forged gear is rolled from, the revision every change of them or of a zone's
 * drop rule raises, what the engine interface may do with them, and the record of every item the game hands
 * out when a mobile dies. The zones' drop rules themselves are kept with each zone's settings.
 */
import { createHash } from 'node:crypto';
import { forgeThemes } from './builder-catalogue';
import { cellKey, defaultForgeCells, type ForgeCell } from './forge-tables';
import type { LootRecord } from './loot-history';
import type { ZoneDef } from './world-types';
import type { ZoneSettings } from './zone-settings';

/** What the engine interface offers: the live tables, only reading them, or the revisioned configuration. */
export interface ForgeAccess {
  readonly write: boolean;
  readonly configuration: boolean;
}

/**
 * The engine interface's Forge access follows the features the engine announces: "builder.forge" implemented
 * makes the live tables writable, "builder.forge_config" implemented serves them as the configuration, and
 * with neither they are read-only.
 */
export function forgeAccess(features: Readonly<Record<string, { readonly status: string }>>): ForgeAccess {
  return {
    write: features['builder.forge']?.status === 'implemented',
    configuration: features['builder.forge_config']?.status === 'implemented',
  };
}

/** The Forge source this game's rules follow; clients that know it trust its tables. */
export const FORGE_SOURCE_COMMIT = '6f1d2c9a4b7e03d58a21c4f9e6b0d7a35c82e1f4';

/** The cap of every zone rule: zone drops never reach the endgame tier. */
export const ZONE_RULE_CAP = 'ultra';

export type ForgeEdit = { ok: true; message: string; cell: ForgeCell } | { ok: false; message: string };

export interface ZoneRule {
  readonly zone: number;
  readonly name: string;
  readonly theme: string;
  readonly chance: number;
  readonly cap: string;
}

export class Forge {
  private readonly cells = new Map<string, ForgeCell>(
    defaultForgeCells().map((c) => [cellKey(c.table, c.key, c.field, c.index), c]),
  );
  /** Raised by every saved cell or zone rule; configuration saves name the revision they were made against. */
  revision = 1;
  /** Without a verified writable Forge the engine interface shows the tables read-only. */
  access: ForgeAccess = { write: false, configuration: false };
  readonly history: LootRecord[] = [];

  all(): ForgeCell[] {
    return [...this.cells.values()];
  }

  cell(table: string, key: string, field: string, index: number): ForgeCell | undefined {
    return this.cells.get(cellKey(table, key, field, index));
  }

  /** The value of a cell the game's own rules read; a missing cell reads 0. */
  value(table: string, key: string, field: string, index = 0): number {
    return this.cell(table, key, field, index)?.value ?? 0;
  }

  /** Sets one cell to `value`, or back to its default when `value` is "default". */
  set(table: unknown, key: unknown, field: unknown, index: unknown, value: unknown): ForgeEdit {
    const found =
      typeof table === 'string' &&
      typeof key === 'string' &&
      typeof field === 'string' &&
      Number.isSafeInteger(index)
        ? this.cell(table, key, field, index as number)
        : undefined;
    if (!found)
      return { ok: false, message: `There is no Forge value ${[table, key, field, index].join(' ')}.` };
    const wanted = value === 'default' ? found.defaultValue : value;
    if (typeof wanted !== 'number' || !Number.isSafeInteger(wanted))
      return { ok: false, message: 'Give a whole number, or reset the value to its default.' };
    if (wanted < found.min || wanted > found.max)
      return { ok: false, message: `${found.key} ${found.field} must be from ${found.min} to ${found.max}.` };
    found.value = wanted;
    this.revision++;
    return { ok: true, message: `${found.key} ${found.field} is now ${wanted}.`, cell: found };
  }
}

/** The zones' drop rules, in zone order. */
export function zoneRules(zones: readonly ZoneDef[], settings: (zone: number) => ZoneSettings): ZoneRule[] {
  return zones.flatMap((zone) => {
    const rule = settings(zone.vnum).forge;
    return rule ? [{ zone: zone.vnum, name: zone.name, ...rule }] : [];
  });
}

export type ZoneRuleEdit = { ok: true; message: string } | { ok: false; message: string };

/** Saves or removes one zone's rule: {zone, theme, chance, cap} or {zone, off: 1}. */
export function setZoneRule(
  zones: readonly ZoneDef[],
  settings: (zone: number) => ZoneSettings,
  params: Readonly<Record<string, unknown>>,
): ZoneRuleEdit {
  const { zone, theme, chance, cap, off } = params;
  const def = zones.find((z) => z.vnum === zone);
  if (!def)
    return {
      ok: false,
      message: Number.isSafeInteger(zone) ? `There is no zone ${String(zone)}.` : 'Give the zone number.',
    };
  const held = settings(def.vnum);
  if (off === 1 || off === true) {
    if (!held.forge) return { ok: false, message: `Zone ${def.vnum} drops no forged gear.` };
    held.forge = null;
    return { ok: true, message: `Zone ${def.vnum} no longer drops forged gear.` };
  }
  if (typeof theme !== 'string' || !forgeThemes.includes(theme))
    return { ok: false, message: `Choose a look of ${forgeThemes.join(', ')}.` };
  if (typeof chance !== 'number' || !Number.isSafeInteger(chance) || chance < 1 || chance > 1000)
    return { ok: false, message: 'The chance must be between 0.1 and 100 percent.' };
  if (cap !== undefined && cap !== ZONE_RULE_CAP)
    return { ok: false, message: `Zone drops reach at most the ${ZONE_RULE_CAP} tier.` };
  held.forge = { theme, chance, cap: ZONE_RULE_CAP };
  return { ok: true, message: `Zone ${def.vnum} saved.` };
}

/** What the game reports of its Forge source: its rules' commit and a digest of the zone rules. */
export function forgeSource(rules: readonly ZoneRule[], capacity: number) {
  const digest = createHash('sha256')
    .update(JSON.stringify(rules.map(({ zone, theme, chance, cap }) => [zone, theme, chance, cap])))
    .digest('hex');
  return {
    semantics: 'D6-only',
    referenceCommit: FORGE_SOURCE_COMMIT,
    zoneConfigSha256: digest,
    zoneRuleCount: rules.length,
    zoneRuleCapacity: capacity,
  };
}
