/**
 * The Boss Builder's requests: the shared default list and presets, read and changed against their revision,
 * and the random fights the game generates for a group size. Anyone building may read them and generate a
 * fight; the shared settings change for every builder, so only a builder with rights in every zone changes them.
 */
import {
  builderOnly,
  builderResult,
  type RequestContext,
  type RequestFamily,
  type RequestHandler,
  type RequestOutcome,
} from './family';
import { generateFight, SEED_LIMIT } from '../game/boss-fights';
import type { LayoutChange } from '../game/boss-layouts';
import type { JsonObject, JsonValue } from '../json';

export const NO_SHARED_RIGHTS =
  'Only a builder with rights in every zone may change the shared Boss Builder settings.';

const isWhole = (value: JsonValue | undefined): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value);

const dataOf = (context: RequestContext): RequestOutcome => ({
  ok: true,
  events: [{ package: 'Builder.BossBuilder.Data', data: context.game.bossLayouts.snapshot() }],
});

/** A change of the shared settings: refused with its sentence, else answered with the settings as they now are. */
function sharedChange(change: (context: RequestContext, params: JsonObject) => LayoutChange): RequestHandler {
  return {
    handle: (context, params) =>
      builderOnly(context, () => {
        const ch = context.session.character;
        if (!ch || !context.game.world.def.zones.every((zone) => ch.buildsIn(zone.vnum)))
          return builderResult(false, NO_SHARED_RIGHTS);
        const refused = change(context, params);
        return refused === null ? dataOf(context) : builderResult(false, refused);
      }),
  };
}

/**
 * A fight for the group size asked, scaled by the level of the mobile named by `vnum`, or without one by the
 * level a boss for that group has (three levels a character, at most 39). A fight without a seed takes one
 * from the game's own random source.
 */
function generate(context: RequestContext, params: JsonObject): RequestOutcome {
  const { partySize, seed, vnum } = params;
  if (seed !== undefined && (!isWhole(seed) || seed < 0 || seed > SEED_LIMIT))
    return builderResult(false, `The seed must be a whole number from 0 to ${SEED_LIMIT}.`);
  const mob =
    vnum === undefined ? undefined : isWhole(vnum) ? context.game.world.mobDefs.get(vnum) : undefined;
  if (vnum !== undefined && !mob) return builderResult(false, `There is no mobile ${JSON.stringify(vnum)}.`);
  const size = isWhole(partySize) ? partySize : 0;
  const level = mob?.level ?? Math.min(39, size * 3);
  const fight = generateFight(level, size, isWhole(seed) ? seed : context.game.random.between(0, SEED_LIMIT));
  if (typeof fight === 'string') return builderResult(false, fight);
  return { ok: true, events: [{ package: 'Builder.BossBuilder.GeneratedFight', data: fight }] };
}

export const builderBossRequests: RequestFamily = {
  'Builder.BossBuilder.Get': { handle: (context) => builderOnly(context, () => dataOf(context)) },
  'Builder.BossBuilder.SetDefaults': sharedChange(({ game }, params) =>
    game.bossLayouts.setDefaults(params['defaultProcs'], params['revision']),
  ),
  'Builder.BossBuilder.SavePreset': sharedChange(({ game }, params) =>
    game.bossLayouts.savePreset(params['name'], params['entries'], params['revision']),
  ),
  'Builder.BossBuilder.DeletePreset': sharedChange(({ game }, params) =>
    game.bossLayouts.deletePreset(params['name'], params['revision']),
  ),
  'Builder.BossBuilder.GenerateFight': {
    handle: (context, params) => builderOnly(context, () => generate(context, params)),
  },
};
