/**
 * Who may build where. A character builds in every zone through an all-zone grant, or in the zones granted to
 * it one by one; a zone's owner is recorded apart and builds in the zone it owns. The two kinds of grant stand
 * side by side, so revoking one zone can leave a character building there through its all-zone grant.
 */
import type { CharacterRecord } from './beings';

/** Who gave a right, and when (Unix seconds); a right the game started with has neither. */
export interface Grant {
  readonly grantor: string;
  readonly grantedAt: number;
}

export const STARTING_GRANT: Grant = { grantor: '', grantedAt: 0 };

export class BuildingRights {
  /** The all-zone grant, or null. */
  all: Grant | null;
  /** Zones granted one by one. */
  readonly zones = new Map<number, Grant>();
  /** Zones this character owns. */
  readonly owned = new Map<number, Grant>();

  /** A builder of the accounts file builds in the zones named for it, or in every zone when none are. */
  constructor(record: Pick<CharacterRecord, 'builder' | 'zones'>) {
    this.all = record.builder && record.zones === undefined ? STARTING_GRANT : null;
    if (record.builder) for (const zone of record.zones ?? []) this.zones.set(zone, STARTING_GRANT);
  }

  /** Holds any right at all: such a character is a builder. */
  get any(): boolean {
    return this.all !== null || this.zones.size > 0 || this.owned.size > 0;
  }

  buildsIn(zone: number): boolean {
    return this.all !== null || this.zones.has(zone) || this.owned.has(zone);
  }
}
