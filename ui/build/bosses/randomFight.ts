/**
 * Random fights: the game composes one for a boss size from a seed. The seed comes from a random source
 * the caller may replace, so a test or a builder can ask for the same fight again.
 */
import { clamp } from '../../common/jsonShape';
import type { BuilderClient } from '../../session/builder/builderClient';
import { generateBossFight } from '../../session/builder/lootRequests';
import { bossSizes, knownBossSize } from '../loot/dropChances';
import type { ProcedureCatalog } from '../loot/procedureCatalog';
import type { MobRecord } from '../model/prototypeRecord';
import { loadGeneratedFight, type BossBuilderContext, type BossBuilderStep } from './bossBuilder';
import { generatedFightOf, type GeneratedFight } from './bossBuilderData';
import type { BossBuilderRow } from './bossBuilderRows';
import { NO_BOSS_SIZE, stageFightEntries } from './buildThisFight';
import { reviewFightSummary } from './generatedFight';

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

const failureOf = (error: unknown): string =>
  error instanceof Error && error.message !== '' ? error.message : 'The game could not generate a fight.';

/** The Boss Builder's rows with a random fight for `partySize` merged in; a failure keeps the rows as they were. */
export async function randomFightStep(
  client: BuilderClient,
  context: BossBuilderContext,
  rows: readonly BossBuilderRow[],
  partySize: number,
  random: () => number = Math.random,
): Promise<BossBuilderStep> {
  try {
    return loadGeneratedFight(context, rows, await randomFight(client, partySize, random));
  } catch (error) {
    return { message: failureOf(error) };
  }
}

/** A review draft with a random fight for its saved boss size staged, and the status that tells what came. */
export async function randomReviewFight(
  client: BuilderClient,
  draft: MobRecord,
  catalog: ProcedureCatalog,
  random: () => number = Math.random,
): Promise<{ readonly draft: MobRecord; readonly status: string } | { readonly alert: string }> {
  if (!knownBossSize(draft.bossSize)) return { alert: NO_BOSS_SIZE };
  let fight: GeneratedFight;
  try {
    fight = await randomFight(client, draft.bossSize, random);
  } catch (error) {
    return { alert: failureOf(error) };
  }
  const staged = stageFightEntries(draft, fight.entries, true, catalog);
  return 'alert' in staged ? staged : { draft: staged.draft, status: reviewFightSummary(fight) };
}
