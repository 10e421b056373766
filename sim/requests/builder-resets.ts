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
import {
  addLine,
  deleteLine,
  insertLine,
  moveLine,
  setField,
  type ZoneEditResult,
  type ZoneEditWorld,
} from '../game/zone-edits';
import { setZoneSetting } from '../game/zone-settings';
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

/**
 * One change of a zone's reset list or settings. The list the periodic reset runs is the one edited here, and
 * "reset" runs it at once.
 */
function resetDo(context: RequestContext, ch: Character, params: JsonObject): RequestOutcome {
  const { zone, op } = params;
  if (!isWhole(zone)) return builderResult(false, 'Give the zone number.');
  const game = context.game;
  const world = game.world;
  const def = world.def.zones.find((z) => z.vnum === zone);
  const list = world.zoneResets(zone);
  if (!def || !list) return builderResult(false, `There is no zone ${zone}.`);
  if (!ch.buildsIn(zone)) return builderResult(false, `You may not build in zone ${zone} (${def.name}).`);
  if (op === 'zone') {
    const done = setZoneSetting(def, game.zoneSettings(zone), params['field'], params['value']);
    // A zone's drop rule is part of the Forge, whose revision every change of it raises.
    if (done.ok && params['field'] === 'forge') game.forge.revision++;
    return builderResult(done.ok, done.message);
  }
  if (op === 'reset') {
    world.reset([zone]);
    return builderResult(true, `Zone ${zone} has been reset.`);
  }
  const edits: ZoneEditWorld = {
    zone: def,
    hasMob: (vnum) => world.mobDefs.has(vnum),
    hasItem: (vnum) => world.itemDefs.has(vnum),
    hasRoom: (vnum) => world.room(vnum) !== undefined,
  };
  const edit = (): ZoneEditResult | undefined => {
    switch (op) {
      case 'set':
        return setField(edits, list, params['line'], params['field'], params['value']);
      case 'add':
        return addLine(edits, list, params['field'], params['value']);
      case 'delete':
        return deleteLine(list, params['line']);
      case 'move':
        return moveLine(list, params['line'], params['to']);
      case 'insert':
        return insertLine(list, params['line'], params['to']);
    }
  };
  const done = edit();
  if (!done)
    return builderResult(
      false,
      typeof op === 'string' ? `The game has no zone operation ${op}.` : 'Give the zone operation.',
    );
  if (done.ok) world.setZoneResets(zone, done.list, done.changed);
  return builderResult(done.ok, done.message);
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
  'Builder.Resets.Do': {
    handle: (context, params) => forBuilder(context, (ch) => resetDo(context, ch, params)),
  },
  'Builder.Loads': { handle: (context, params) => forBuilder(context, (ch) => loads(context, ch, params)) },
};
