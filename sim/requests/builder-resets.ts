/**
 * The builder requests on zone resets: a zone's settings and reset commands page by page, and where a mobile
 * or object is loaded. Both read the reset lists the game runs.
 */
import {
  builderOnly,
  builderResult,
  type RequestContext,
  type RequestFamily,
  type RequestOutcome,
} from './family';
import type { Character } from '../game/beings';
import { mobLoads, objectLoads, resetRows, zoneHead } from '../game/reset-views';
import type { JsonObject, JsonValue } from '../json';

/** Reset command rows per page of "Builder.Resets". */
export const RESET_ROWS_PER_PAGE = 10;

const isWhole = (value: JsonValue | undefined): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value);

/** Runs a request for a logged-in builder with its character. */
function forBuilder(context: RequestContext, answer: (ch: Character) => RequestOutcome): RequestOutcome {
  return builderOnly(context, () => {
    const ch = context.session.character;
    return ch ? answer(ch) : builderResult(false, 'Only a logged-in builder may do that.');
  });
}

function resets(context: RequestContext, ch: Character, params: JsonObject): RequestOutcome {
  const { zone, page } = params;
  if (!isWhole(zone) || !isWhole(page) || page < 0)
    return builderResult(false, 'Give the zone number and a page number.');
  const def = context.game.world.def.zones.find((z) => z.vnum === zone);
  const list = context.game.world.zoneResets(zone);
  if (!def || !list) return builderResult(false, `There is no zone ${zone}.`);
  if (!ch.buildsIn(zone)) return builderResult(false, `You may not build in zone ${zone} (${def.name}).`);
  const rows = resetRows(context.game, list);
  const start = page * RESET_ROWS_PER_PAGE;
  const data = {
    head: zoneHead(context.game, def),
    rows: rows.slice(start, start + RESET_ROWS_PER_PAGE),
    more: start + RESET_ROWS_PER_PAGE < rows.length,
  };
  return { ok: true, events: [{ package: 'Builder.Resets', data }] };
}

function loads(context: RequestContext, ch: Character, params: JsonObject): RequestOutcome {
  const { kind, vnum } = params;
  if ((kind !== 'obj' && kind !== 'mob') || !isWhole(vnum))
    return builderResult(false, 'Give the kind, obj or mob, and the prototype number.');
  const world = context.game.world;
  if (kind === 'obj' && !world.itemDefs.has(vnum)) return builderResult(false, `There is no object ${vnum}.`);
  if (kind === 'mob' && !world.mobDefs.has(vnum)) return builderResult(false, `There is no mobile ${vnum}.`);
  const data = kind === 'obj' ? objectLoads(context.game, ch, vnum) : mobLoads(context.game, ch, vnum);
  return { ok: true, events: [{ package: 'Builder.Loads', data }] };
}

export const builderResetRequests: RequestFamily = {
  'Builder.Resets': { handle: (context, params) => forBuilder(context, (ch) => resets(context, ch, params)) },
  'Builder.Loads': { handle: (context, params) => forBuilder(context, (ch) => loads(context, ch, params)) },
};
