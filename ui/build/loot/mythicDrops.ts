/**
 * A boss's named Mythic drops. Games that allow several keep the list in `mythics`; older ones hold one drop
 * in `mythic`, which every writer keeps equal to the list's first entry.
 */
import type { MobRecord, MythicDrop } from '../model/prototypeRecord';

export const mobMythicDrops = (mob: Pick<MobRecord, 'mythic' | 'mythics'>): MythicDrop[] =>
  mob.mythics ?? (mob.mythic ? [mob.mythic] : []);
