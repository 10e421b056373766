/**
 * Spirit scouting on the map: whether a character's scan can be shown, its counts per room, and the texts
 * the map shows for them. A scan is shown only while it is fresh and made from the room the character is in.
 */
import type { RoomScout, SessionData } from '../../session/sessionData';

/** How long a scan stays true after it was received. */
export const SCAN_LIFETIME_MS = 7000;

export interface ScoutCounts {
  readonly aggressive: number;
  readonly passive: number;
}

export interface ShownScan {
  readonly source: string;
  readonly counts: ReadonlyMap<number, ScoutCounts>;
}

type ScoutingData = Pick<SessionData, 'state' | 'status' | 'scout'>;

/** The session scouts: connected, and either the scan is active or a druid has a monk companion. */
export function scoutingEnabled(data: ScoutingData): boolean {
  if (data.state !== 'connected') return false;
  if (data.scout?.active === true) return true;
  const status = data.status;
  const className = status?.class;
  const monk = status?.monk;
  const companion =
    typeof monk === 'object' && monk !== null && 'companion' in monk && Boolean(monk.companion);
  return typeof className === 'string' && className.toLowerCase() === 'druid' && companion;
}

const whole = (value: number) => (Number.isFinite(value) && value > 0 ? Math.trunc(value) : 0);

/** The scan is at most 7,000 ms old at `now`, and not from the future. */
export function scanIsFresh(scout: RoomScout | undefined, now: number): boolean {
  if (!scout) return false;
  const age = now - scout.receivedAt;
  return age >= 0 && age <= SCAN_LIFETIME_MS;
}

/** The scan's counts summed per room, or null when scouting is off, the scan inactive or from elsewhere. */
export function readScan(
  scout: RoomScout | undefined,
  enabled: boolean,
  here: number | null,
): ShownScan | null {
  if (!enabled || !scout?.active || here === null || scout.origin !== here) return null;
  const counts = new Map<number, ScoutCounts>();
  for (const room of scout.rooms) {
    if (!Number.isInteger(room.num) || room.num < 0) continue;
    const before = counts.get(room.num) ?? { aggressive: 0, passive: 0 };
    counts.set(room.num, {
      aggressive: before.aggressive + whole(room.aggressive),
      passive: before.passive + whole(room.passive),
    });
  }
  return { source: scout.source ?? '', counts };
}

/** The scan as shown at `now`: read, and fresh. */
export const shownScan = (
  scout: RoomScout | undefined,
  enabled: boolean,
  here: number | null,
  now: number,
) => (scanIsFresh(scout, now) ? readScan(scout, enabled, here) : null);

const by = (source: string) => (source === '' ? '' : ` by ${source}`);
const npcs = ({ aggressive, passive }: ScoutCounts) => `${aggressive} aggressive, ${passive} passive NPCs`;

/** " · spirit scan by <source>: …" for a room's hover text. */
export const roomScanText = (source: string, counts: ScoutCounts) =>
  ` · spirit scan${by(source)}: ${npcs(counts)}`;

/** "; spirit scan by <source>: …" for an exit line's hover text. */
export const exitScanText = (source: string, counts: ScoutCounts) =>
  `; spirit scan${by(source)}: ${npcs(counts)}`;

/** " · spirit scout <source>: …" for a destination's label. */
export const destinationScanText = (source: string, counts: ScoutCounts) =>
  ` · spirit scout${source === '' ? '' : ` ${source}`}: ${npcs(counts)}`;

/** The hover text of a count. */
export const countTitle = (source: string, counts: ScoutCounts) =>
  `Spirit scout${source === '' ? '' : ` ${source}`}: ${npcs(counts)} in adjacent room`;

/** The status line of an enabled scout. */
export function scoutStatus(scan: ShownScan | null): string {
  if (scan === null) return 'Spirit scouting · scan unknown';
  if (scan.counts.size === 0) return 'Spirit scouting · no open rooms';
  const any = [...scan.counts.values()].some((count) => count.aggressive > 0 || count.passive > 0);
  return any ? 'Spirit scouting' : 'Spirit scouting · no NPCs observed';
}
