/**
 * The builder requests on DG triggers: the game's event, command and field catalogues, the trigger list,
 * a trigger with its source in parts, the builder's open copy written field by field, saving, the game's
 * check, turning on and off, attachments, earlier drafts and the errors scripts met while running. All
 * answer from the world's trigger store; the family's result package is "Builder.Trig.Result".
 */
import {
  builderOnly,
  type AnswerEvent,
  type RequestContext,
  type RequestFamily,
  type RequestOutcome,
} from './family';
import type { Character } from '../game/beings';
import {
  MOBILE_HOST,
  OBJECT_HOST,
  ROOM_HOST,
  triggerCommands,
  triggerEvents,
  triggerFields,
  type TriggerHost,
} from '../game/trigger-catalogue';
import { MAX_ORDER, type Trigger, type TriggerOutcome, type TriggerRevision } from '../game/triggers';
import type { JsonObject, JsonValue } from '../json';

export const TRIGGER_RESULT = 'Builder.Trig.Result';
/** Code points of source per "Builder.Trig.Source" package. */
export const SOURCE_PART = 1_000;
const CATALOGUE_ROWS = 20;
const LIST_ROWS = 50;
const ERROR_ROWS = 10;

const result = (ok: boolean, message: string): RequestOutcome => ({
  ok: true,
  events: [{ package: TRIGGER_RESULT, data: { ok, message } }],
});
const outcome = (done: TriggerOutcome) => result(done.ok, done.message);
const answer = (...events: AnswerEvent[]): RequestOutcome => ({ ok: true, events });

const isWhole = (value: JsonValue | undefined): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value) && value >= 0;

const isHost = (value: JsonValue | undefined): value is TriggerHost =>
  value === MOBILE_HOST || value === OBJECT_HOST || value === ROOM_HOST;

/** One page of rows, and whether more follow. */
function page(pkg: string, field: string, rows: readonly JsonValue[], size: number, params: JsonObject) {
  const at = params['page'] ?? 0;
  if (!isWhole(at)) return result(false, 'Give a page number.');
  const start = at * size;
  return answer({
    package: pkg,
    data: { [field]: rows.slice(start, start + size), more: start + size < rows.length },
  });
}

function forBuilder(context: RequestContext, run: (ch: Character) => RequestOutcome): RequestOutcome {
  return builderOnly(context, () => {
    const ch = context.session.character;
    return ch ? run(ch) : result(false, 'Only a logged-in builder may do that.');
  });
}

/** A request about one trigger number, which must lie in a zone the builder builds in. */
function forTrigger(
  context: RequestContext,
  params: JsonObject,
  run: (ch: Character, vnum: number) => RequestOutcome,
) {
  return forBuilder(context, (ch) => {
    const vnum = params['vnum'];
    if (!isWhole(vnum)) return result(false, 'Give the trigger number.');
    const zone = context.game.world.zoneOf(vnum);
    if (!zone) return result(false, `No zone holds trigger number ${vnum}.`);
    if (!ch.buildsIn(zone.vnum))
      return result(false, `You may not build in zone ${zone.vnum} (${zone.name}).`);
    return run(ch, vnum);
  });
}

/** Why a room or prototype cannot carry the builder's scripts, or nothing. */
function targetProblem(context: RequestContext, ch: Character, host: TriggerHost, target: number) {
  const world = context.game.world;
  const exists =
    host === ROOM_HOST
      ? world.room(target) !== undefined
      : host === MOBILE_HOST
        ? world.mobDefs.has(target)
        : world.itemDefs.has(target);
  const noun = ['mobile', 'object', 'room'][host];
  if (!exists) return `There is no ${noun} ${target}.`;
  const zone = world.zoneOf(target);
  if (zone && !ch.buildsIn(zone.vnum)) return `You may not build in zone ${zone.vnum} (${zone.name}).`;
  return undefined;
}

/** A record's fields, its source in parts and the end mark, under the given package names. */
function withSource(prefix: string, fields: JsonObject, source: string): RequestOutcome {
  const points = Array.from(source);
  const parts: AnswerEvent[] = [];
  for (let at = 0; at < points.length; at += SOURCE_PART)
    parts.push({ package: `${prefix}.Source`, data: { part: points.slice(at, at + SOURCE_PART).join('') } });
  return answer({ package: `${prefix}.Data`, data: fields }, ...parts, {
    package: `${prefix}.Done`,
    data: {},
  });
}

const revisionFields = (r: TriggerRevision) => ({
  revision: r.revision,
  name: r.name,
  host: r.host,
  events: r.events,
  numeric: r.numeric,
  argument: r.argument,
});

function get(context: RequestContext, vnum: number): RequestOutcome {
  const trigger = context.game.triggers.get(vnum);
  const draft = trigger?.draft;
  const zone = context.game.world.zoneOf(vnum)?.vnum ?? 0;
  const fields = {
    vnum,
    zone,
    name: draft?.name ?? '',
    host: draft?.host ?? ROOM_HOST,
    events: draft?.events ?? 0,
    numeric: draft?.numeric ?? 100,
    argument: draft?.argument ?? '',
    draft_revision: draft?.revision ?? 0,
    active_revision: trigger?.active?.revision ?? 0,
  };
  return withSource('Builder.Trig', fields, draft?.source ?? '');
}

function list(context: RequestContext, ch: Character, params: JsonObject): RequestOutcome {
  const rows = context.game.triggers
    .all()
    .filter((t) => ch.buildsIn(context.game.world.zoneOf(t.vnum)?.vnum ?? -1))
    .map((t) => ({
      vnum: t.vnum,
      name: t.draft?.name ?? '',
      host: t.draft?.host ?? ROOM_HOST,
      active: t.active !== undefined,
      events: t.draft?.events ?? 0,
      attachments: t.attachments.length,
    }));
  return page('Builder.Trig.List', 'rows', rows, LIST_ROWS, params);
}

/** Runs a request on a trigger that has been saved. */
function onSaved(context: RequestContext, params: JsonObject, run: (vnum: number) => RequestOutcome) {
  return forTrigger(context, params, (_ch, vnum) =>
    context.game.triggers.get(vnum)?.draft ? run(vnum) : result(false, `There is no trigger #${vnum}.`),
  );
}

function field(context: RequestContext, params: JsonObject): RequestOutcome {
  return forTrigger(context, params, (ch, vnum) => {
    const { field: name, value } = params;
    if (typeof name !== 'string' || typeof value !== 'string')
      return result(false, 'Give the field and its value as text.');
    return outcome(context.game.triggers.setField(ch.name, vnum, name, value));
  });
}

function attach(context: RequestContext, params: JsonObject): RequestOutcome {
  return forTrigger(context, params, (ch, vnum) => {
    const { host, target, order = 0 } = params;
    if (!isHost(host) || !isWhole(target))
      return result(false, 'Give the host, 0, 1 or 2, and the target number.');
    if (!isWhole(order) || order > MAX_ORDER)
      return result(false, `The order is a whole number from 0 to ${MAX_ORDER}.`);
    const problem = targetProblem(context, ch, host, target);
    if (problem) return result(false, problem);
    return outcome(context.game.triggers.attach(vnum, host, target, order));
  });
}

function detach(context: RequestContext, params: JsonObject): RequestOutcome {
  return forTrigger(context, params, (_ch, vnum) => {
    const { host, target } = params;
    if (!isHost(host) || !isWhole(target))
      return result(false, 'Give the host, 0, 1 or 2, and the target number.');
    return outcome(context.game.triggers.detach(vnum, host, target));
  });
}

function on(context: RequestContext, params: JsonObject): RequestOutcome {
  return forBuilder(context, () => {
    const { host, target } = params;
    if (!isHost(host) || !isWhole(target))
      return result(false, 'Give the host, 0, 1 or 2, and the target number.');
    const rows = context.game.triggers.on(host, target).map(({ trigger, order }) => ({
      vnum: trigger.vnum,
      name: trigger.draft?.name ?? '',
      active: trigger.active !== undefined,
      order,
    }));
    return answer({ package: 'Builder.Trig.On', data: { host, target, rows } });
  });
}

function historyGet(context: RequestContext, params: JsonObject): RequestOutcome {
  return onSaved(context, params, (vnum) => {
    const revision = params['revision'];
    if (!isWhole(revision)) return result(false, 'Give the revision number.');
    const found = context.game.triggers.revision(vnum, revision);
    if (!found) return result(false, `Trigger #${vnum} has no revision ${revision}.`);
    return withSource('Builder.Trig.History', { vnum, ...revisionFields(found) }, found.source);
  });
}

const withVnum =
  (run: (context: RequestContext, params: JsonObject, ch: Character, vnum: number) => RequestOutcome) =>
  (context: RequestContext, params: JsonObject) =>
    forTrigger(context, params, (ch, vnum) => run(context, params, ch, vnum));

const saved =
  (run: (context: RequestContext, params: JsonObject, vnum: number) => RequestOutcome) =>
  (context: RequestContext, params: JsonObject) =>
    onSaved(context, params, (vnum) => run(context, params, vnum));

/** A saved trigger's rows of one kind, page by page. */
const triggerRows =
  (pkg: string, rowsOf: (trigger: Trigger) => readonly object[], size: number) =>
  (context: RequestContext, params: JsonObject) =>
    onSaved(context, params, (vnum) => {
      const trigger = context.game.triggers.get(vnum) as Trigger;
      return page(
        pkg,
        'rows',
        rowsOf(trigger).map((row) => ({ ...row }) as JsonObject),
        size,
        params,
      );
    });

const catalogue =
  (pkg: string, field: string, rows: readonly JsonValue[]) => (context: RequestContext, params: JsonObject) =>
    forBuilder(context, () => page(pkg, field, rows, CATALOGUE_ROWS, params));

const handlers: Record<string, (context: RequestContext, params: JsonObject) => RequestOutcome> = {
  'Builder.Trig.Catalog': catalogue(
    'Builder.Trig.Catalog',
    'events',
    triggerEvents.map((e) => ({ ...e })),
  ),
  'Builder.Trig.Commands': catalogue(
    'Builder.Trig.Commands',
    'commands',
    triggerCommands.map((c) => ({ ...c })),
  ),
  'Builder.Trig.Fields': catalogue(
    'Builder.Trig.Fields',
    'fields',
    triggerFields.map((f) => ({ ...f })),
  ),
  'Builder.Trig.List': (context, params) => forBuilder(context, (ch) => list(context, ch, params)),
  'Builder.Trig.Get': withVnum((context, _params, _ch, vnum) => get(context, vnum)),
  'Builder.Trig.Field': field,
  'Builder.Trig.Source.Clear': withVnum((context, _params, ch, vnum) =>
    outcome(context.game.triggers.clearSource(ch.name, vnum)),
  ),
  'Builder.Trig.Source.Append': withVnum((context, params, ch, vnum) => {
    const part = params['part'];
    if (typeof part !== 'string') return result(false, 'Give the part of the source as text.');
    return outcome(context.game.triggers.appendSource(ch.name, vnum, part));
  }),
  'Builder.Trig.Save': withVnum((context, _params, ch, vnum) =>
    outcome(context.game.triggers.save(ch.name, vnum)),
  ),
  'Builder.Trig.Validate': withVnum((context, _params, ch, vnum) => {
    const issues = context.game.triggers.validate(ch.name, vnum);
    return answer({
      package: 'Builder.Trig.Diagnostics',
      data: { vnum, errors: issues.length, issues: issues.map((i) => ({ ...i })) },
    });
  }),
  'Builder.Trig.Enable': withVnum((context, _params, _ch, vnum) =>
    outcome(context.game.triggers.enable(vnum)),
  ),
  'Builder.Trig.Disable': withVnum((context, _params, _ch, vnum) =>
    outcome(context.game.triggers.disable(vnum)),
  ),
  'Builder.Trig.Attach': attach,
  'Builder.Trig.Detach': detach,
  'Builder.Trig.On': on,
  'Builder.Trig.Attachments': triggerRows('Builder.Trig.Attachments', (t) => t.attachments, LIST_ROWS),
  'Builder.Trig.Errors': triggerRows('Builder.Trig.Errors', (t) => t.errors, ERROR_ROWS),
  'Builder.Trig.History': saved((context, _params, vnum) => {
    const rows = (context.game.triggers.get(vnum)?.history ?? []).map((r) => ({
      revision: r.revision,
      name: r.name,
    }));
    return answer({ package: 'Builder.Trig.History', data: { vnum, rows } });
  }),
  'Builder.Trig.History.Get': historyGet,
  'Builder.Trig.History.Restore': saved((context, params, vnum) => {
    const revision = params['revision'];
    if (!isWhole(revision)) return result(false, 'Give the revision number.');
    return outcome(context.game.triggers.restore(vnum, revision));
  }),
  'Builder.Trig.Abort': (context) =>
    forBuilder(context, (ch) => outcome(context.game.triggers.abort(ch.name))),
};

export const builderTriggerRequests: RequestFamily = Object.fromEntries(
  Object.entries(handlers).map(([method, handle]) => [method, { handle }]),
);
