// The simulator playing the game's own world with one synthetic zone of 20,000 rooms beside it, and Aldric
// standing in the middle of that zone: the world export a character window meets is 2.5 MB with one floor
// of nearly 20,000 rooms around the character.
import { withSyntheticWorld } from '../../../sim/export/synthetic';
import { defaultAccountsPath, loadAccounts } from '../../../sim/game/accounts';
import { varnholtWorld } from '../../../sim/game/world-data';
import { startSim, type Sim } from '../../../sim/sim';

export const HUGE_ZONE_ROOMS = 20_000;

export interface HugeZoneGame {
  readonly sim: Sim;
  /** The room Aldric logs in to, a plain ground-floor room in the middle of the huge zone. */
  readonly room: number;
  readonly zoneName: string;
}

export async function startHugeZoneGame(): Promise<HugeZoneGame> {
  const world = withSyntheticWorld(varnholtWorld, { zones: 1, rooms: HUGE_ZONE_ROOMS });
  const zone = world.zones.at(-1);
  if (!zone) throw new Error('The synthetic world has no zone.');
  const ground = world.rooms.filter((room) => room.zone === zone.vnum && room.floor === 0 && !room.deathtrap);
  const middle = ground[Math.floor(ground.length / 2)];
  if (!middle) throw new Error('The huge zone has no ground-floor room.');
  const accounts = loadAccounts(defaultAccountsPath).map((account) =>
    account.name === 'Aldric' ? { ...account, room: middle.vnum } : account,
  );
  const sim = await startSim({ telnetPort: 0, enginePort: 0, roundMs: 0, world, accounts });
  return { sim, room: middle.vnum, zoneName: zone.name };
}
