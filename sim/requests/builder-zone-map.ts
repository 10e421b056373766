/**
 * The world map information of a zone, as zedit's map menu edits it: read with the zone's mobiles and the
 * bosses the game suggests, and changed one field at a time. Each change is published at once as a new
 * export revision, so players see it when their map next loads. The engine interface alone answers them.
 */
import {
  builderOnly,
  builderResult,
  type RequestContext,
  type RequestFamily,
  type RequestOutcome,
} from './family';
import { setZoneMapField } from '../game/zone-map-info';
import type { ZoneDef } from '../game/world-types';
import type { JsonObject, JsonValue } from '../json';

const engineOnly = ['engine'] as const;

/** Runs a request on a zone the builder builds in; any other zone is refused with the reason. */
function forZone(
  context: RequestContext,
  params: JsonObject,
  answer: (zone: ZoneDef) => RequestOutcome,
): RequestOutcome {
  return builderOnly(context, () => {
    const vnum = params['zone'];
    if (typeof vnum !== 'number' || !Number.isSafeInteger(vnum))
      return builderResult(false, 'Give the zone number.');
    const zone = context.game.world.def.zones.find((each) => each.vnum === vnum);
    if (!zone) return builderResult(false, `There is no zone ${vnum}.`);
    if (!context.session.character?.buildsIn(vnum))
      return builderResult(false, `You may not build in zone ${vnum} (${zone.name}).`);
    return answer(zone);
  });
}

/** The "Builder.Zone.Map" package: the zone's info as players get it, its mobiles and the suggested bosses. */
function zoneMapEvent(context: RequestContext, zone: ZoneDef): { package: string; data: JsonValue } {
  const described = context.exports.describeZone(zone.vnum);
  const rule = context.game.zoneSettings(zone.vnum).forge;
  const mobs = context.game.world.def.mobs
    .filter((mob) => mob.vnum >= zone.low && mob.vnum <= zone.high)
    .sort((a, b) => a.vnum - b.vnum)
    .map((mob) => ({ vnum: mob.vnum, name: mob.name, level: mob.level }));
  return {
    package: 'Builder.Zone.Map',
    data: {
      zone: zone.vnum,
      info: { ...described?.info, forge: zone.forgeShown ? 'show' : 'hide' },
      mobs,
      suggest: { bosses: described?.suggested ?? [] },
      forge: rule && { theme: rule.theme, chance: rule.chance / 10, cap: rule.cap },
    },
  };
}

export const builderZoneMapRequests: RequestFamily = {
  'Builder.Zone.Map': {
    transports: engineOnly,
    handle: (context, params) =>
      forZone(context, params, (zone) => ({ ok: true, events: [zoneMapEvent(context, zone)] })),
  },
  'Builder.Zone.Map.Set': {
    transports: engineOnly,
    handle: (context, params) =>
      forZone(context, params, (zone) => {
        const { world } = context.game;
        const outcome = setZoneMapField(zone, params['field'], params['value'], {
          mob: (vnum) => world.mobDefs.get(vnum),
          arrange: (change) => context.exports.worldMap.arrange(zone.vnum, change),
        });
        if (outcome.ok) context.exports.republish();
        return {
          ok: true,
          events: [
            { package: 'Builder.Result', data: { ok: outcome.ok, message: outcome.message } },
            zoneMapEvent(context, zone),
          ],
        };
      }),
  },
};
