/**
 * Random fights: the game composes one for a boss size from a seed. The seed comes from a random source
 * the caller may replace, so a test or a builder can ask for the same fight again.
 */
import { clamp } from '../../common/jsonShape';
import type { BuilderClient } from '../../session/builder/builderClient';
import { generateBossFight } from '../../session/builder/lootRequests';
import { bossSizes } from '../loot/dropChances';
import { generatedFightOf, type GeneratedFight } from './bossBuilderData';

/** The boss sizes a random fight is offered for. */
export const randomFightSizes = bossSizes;

/** A seed the game accepts: a whole number from 0 below 2^31. */
export function fightSeed(random: () => number): number {
  const draw = random();
  return Number.isFinite(draw) ? clamp(Math.floor(draw * 2147483647), 0, 2147483646) : 0;
}

/** A fight the game generates for `partySize`, seeded from `random`. */
export const randomFight = async (
  client: BuilderClient,
  partySize: number,
  random: () => number = Math.random,
): Promise<GeneratedFight> => generatedFightOf(await generateBossFight(client, partySize, fightSeed(random)));
