/** A zone's settings as the game sends them: the head of its reset list, or one row of the zones table. */

/** A zone's forged-gear drop rule: a theme name, the chance in tenths of a percent, a cap name. */
export interface ZoneForgeRule {
  theme: string;
  chance: number;
  cap: string;
}

export interface ZoneRow {
  /** Table rows only. */
  vnum?: number;
  /** May end with "~", which is never shown. */
  name: string;
  low: number;
  high: number;
  /** Minutes between resets. */
  lifespan: number;
  /** Reset mode index. */
  mode: number;
  /** Shown obvious exits; the game sends a truth value or 0/1. */
  autoexits: boolean | number;
  /** Hidden from the mortal Library; a truth value or 0/1. */
  codexhidden: boolean | number;
  forge: ZoneForgeRule | null;
}

const isWhole = (value: unknown): value is number => Number.isSafeInteger(value);
const isSwitch = (value: unknown): value is boolean | number =>
  typeof value === 'boolean' || value === 0 || value === 1;

function forgeRuleOf(value: unknown): ZoneForgeRule | null | undefined {
  if (value === null || value === undefined) return null;
  if (typeof value !== 'object') return undefined;
  const { theme, chance, cap } = value as Record<string, unknown>;
  if (typeof theme !== 'string' || !isWhole(chance)) return undefined;
  return { theme, chance, cap: typeof cap === 'string' ? cap : '' };
}

/**
 * A zone's settings as the game sent them, or undefined when a field the zone tools show is missing or of the
 * wrong kind. Switches the game leaves out read as off.
 */
export function zoneRowOf(value: unknown): ZoneRow | undefined {
  if (typeof value !== 'object' || value === null) return undefined;
  const {
    vnum,
    name,
    low,
    high,
    lifespan,
    mode,
    autoexits = 0,
    codexhidden = 0,
    forge,
  } = value as Record<string, unknown>;
  const rule = forgeRuleOf(forge);
  const wholes = [low, high, lifespan, mode].every(isWhole);
  if (
    typeof name !== 'string' ||
    !wholes ||
    !isSwitch(autoexits) ||
    !isSwitch(codexhidden) ||
    rule === undefined
  )
    return undefined;
  return {
    ...(isWhole(vnum) && { vnum }),
    name,
    low: low as number,
    high: high as number,
    lifespan: lifespan as number,
    mode: mode as number,
    autoexits,
    codexhidden,
    forge: rule,
  };
}
