import { builderOnly, builderResult as result, refuse, type RequestFamily } from './family';
import { transfer } from '../game/commands/movement';
import { builderMeta } from '../game/builder-catalogue';
import { forgeMeta } from './builder-forge';
import { zoneHead } from '../game/reset-views';
import type { JsonObject } from '../json';

/** Zone rows per page of "Builder.ZoneOverview". */
export const ZONE_ROWS_PER_PAGE = 50;
const TRAVEL_LEVEL = 31;

/**
 * The builder requests of world travel and the zone lists, answered from the game's own world: the zones a
 * builder may open, with the catalogues, and stepping straight to a room or a mobile.
 */
export const builderWorldRequests: RequestFamily = {
  'Builder.Zones': {
    handle: (context) =>
      builderOnly(context, () => {
        const world = context.game.world.def;
        // The world map information is edited through requests only the engine interface answers.
        const meta: JsonObject = {
          ...builderMeta(),
          ...forgeMeta(context),
          zone_map: context.transport === 'engine',
        };
        return {
          ok: true,
          events: [
            {
              package: 'Builder.Zones',
              data: {
                zones: world.zones.map((z) => ({ vnum: z.vnum, name: z.name, low: z.low, high: z.high })),
                here: context.session.character?.room.vnum ?? -1,
              },
            },
            { package: 'Builder.Meta', data: meta },
          ],
        };
      }),
  },
  'Builder.ZoneOverview': {
    handle: (context, params) =>
      builderOnly(context, () => {
        const page = params['page'];
        if (typeof page !== 'number' || !Number.isInteger(page) || page < 0)
          return refuse('The page is not valid.');
        const world = context.game.world.def;
        const rows = world.zones.map((zone) => {
          const inZone = (vnum: number) => vnum >= zone.low && vnum <= zone.high;
          return {
            ...zoneHead(context.game, zone),
            rooms: world.rooms.filter((r) => inZone(r.vnum)).length,
            mobs: world.mobs.filter((m) => inZone(m.vnum)).length,
            objs: world.items.filter((i) => inZone(i.vnum)).length,
          };
        });
        const start = page * ZONE_ROWS_PER_PAGE;
        const data = {
          rows: rows.slice(start, start + ZONE_ROWS_PER_PAGE),
          more: start + ZONE_ROWS_PER_PAGE < rows.length,
        };
        return { ok: true, events: [{ package: 'Builder.ZoneOverview', data }] };
      }),
  },
  'Builder.Travel': {
    handle: (context, params) =>
      builderOnly(context, () => {
        const ch = context.session.character;
        if (!ch || ch.level < TRAVEL_LEVEL) return result(false, 'Only an immortal may travel.');
        const { kind, vnum } = params;
        if (typeof vnum !== 'number' || !Number.isInteger(vnum)) return result(false, 'Which number?');
        const world = context.game.world;
        const target =
          kind === 'room'
            ? world.room(vnum)
            : kind === 'mob'
              ? [...world.rooms.values()].find((room) => room.mobs.some((mob) => mob.def.vnum === vnum))
              : undefined;
        if (!target)
          return result(
            false,
            kind === 'mob' ? `No mobile ${vnum} is in the world.` : `There is no room ${vnum}.`,
          );
        transfer(context.game, ch, target);
        return result(true, `You travel to ${target.def.name}.`);
      }),
  },
};
