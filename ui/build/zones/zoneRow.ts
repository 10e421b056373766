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
