/**
 * The builder requests on prototypes: reading, editing field by field, creating, copying, deleting, and on the
 * engine interface the atomic batches with their revision checks, the history and the restore. Every answer
 * comes from the world's prototypes as the game holds them.
 */
import {
  builderOnly,
  builderResult,
  type RequestContext,
  type RequestFamily,
  type RequestHandler,
  type RequestOutcome,
} from './family';
import {
  CATALOGUE_PAGE_ROWS,
  damageCategories,
  procedureCatalogue,
  procedureSpells,
} from '../game/procedures';
import { kindWords, prototypeKinds, type PrototypeKind } from '../game/prototype-records';
import type { Operation, Validation } from '../game/prototypes';
import { isJsonObject, type JsonObject, type JsonValue } from '../json';

/** Prototype rows per page of "Builder.List". */
const LIST_ROWS_PER_PAGE = 50;

interface Target {
  kind: PrototypeKind;
  vnum: number;
}

const isWhole = (value: JsonValue | undefined): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value);

function target(params: JsonObject): Target | string {
  const { kind, vnum } = params;
  const known = prototypeKinds.find((k) => k === kind);
  if (!known) return 'The kind must be room, mob or obj.';
  if (!isWhole(vnum) || vnum < 0) return 'The prototype number must be a whole number of 0 or more.';
  return { kind: known, vnum };
}

/** A field value as the game reads it: text as it is, anything else as its JSON. */
const valueText = (value: JsonValue | undefined): string =>
  typeof value === 'string' ? value : typeof value === 'number' ? String(value) : JSON.stringify(value ?? '');

const actor = (context: RequestContext) => context.session.character?.name ?? '';

/** A builder request about one prototype: refused with a sentence when the kind or number is not valid. */
function onPrototype(
  answer: (context: RequestContext, target: Target, params: JsonObject) => RequestOutcome,
): RequestHandler {
  return {
    handle: (context, params) =>
      builderOnly(context, () => {
        const found = target(params);
        return typeof found === 'string' ? builderResult(false, found) : answer(context, found, params);
      }),
  };
}

// Worded as the game words it: the client offers to create a prototype the game says "does not exist".
const missing = ({ kind, vnum }: Target) => {
  const word = kindWords[kind];
  return builderResult(false, `${word.charAt(0).toUpperCase()}${word.slice(1)} ${vnum} does not exist.`);
};

function data(context: RequestContext, { kind, vnum }: Target): RequestOutcome {
  const record = context.game.prototypes.record(kind, vnum, context.transport);
  return record ? { ok: true, events: [{ package: 'Builder.Data', data: record }] } : missing({ kind, vnum });
}

/** One field saved at once; the record as stored comes before the result. */
function setField(context: RequestContext, at: Target, field: string, value: string): RequestOutcome {
  const store = context.game.prototypes;
  const outcome = store.set({ ...at, field, value }, actor(context), context.transport);
  const record = outcome.ok ? store.record(at.kind, at.vnum, context.transport) : undefined;
  return {
    ok: true,
    events: [
      ...(record ? [{ package: 'Builder.Data', data: record }] : []),
      { package: 'Builder.Result', data: { ok: outcome.ok, message: outcome.message } },
    ],
  };
}

function operations(value: JsonValue | undefined): Operation[] | string {
  if (!Array.isArray(value) || value.length === 0) return 'A batch needs a list of operations.';
  const list: Operation[] = [];
  for (const [i, op] of value.entries()) {
    const found = isJsonObject(op) ? target(op) : 'An operation must be a record.';
    if (typeof found === 'string') return `Operation ${i + 1}: ${found}`;
    const field = (op as JsonObject)['field'];
    if (typeof field !== 'string' || field === '') return `Operation ${i + 1} names no field.`;
    list.push({ ...found, field, value: valueText((op as JsonObject)['value']) });
  }
  return list;
}

const refusedBatch = (message: string): Validation => ({
  ok: false,
  errors: [{ message }],
  changes: [],
  revisions: {},
});

function expectedRevisions(value: JsonValue | undefined): Record<string, number> | string {
  if (value === undefined) return {};
  if (!isJsonObject(value)) return 'The expected revisions must map "<kind>:<number>" to a revision.';
  const expected: Record<string, number> = {};
  for (const [key, revision] of Object.entries(value)) {
    const [kind, vnum] = key.split(':');
    if (!prototypeKinds.some((k) => k === kind) || !/^\d+$/.test(vnum ?? '') || !isWhole(revision))
      return `The expected revision "${key}" is not "<kind>:<number>" with a whole revision.`;
    expected[key] = revision;
  }
  return expected;
}

const engineOnly = ['engine'] as const;

export const builderPrototypeRequests: RequestFamily = {
  'Builder.Get': onPrototype(data),
  'Builder.Preview': onPrototype(data),
  'Builder.Set': onPrototype((context, at, params) => {
    const field = params['field'];
    if (typeof field !== 'string' || field === '') return builderResult(false, 'Name the field to change.');
    return setField(context, at, field, valueText(params['value']));
  }),
  'Builder.Specs.Set': onPrototype((context, at, params) =>
    setField(context, at, 'specs', valueText(params['list'])),
  ),
  'Builder.List': {
    handle: (context, params) =>
      builderOnly(context, () => {
        const { kind, zone, page } = params;
        const known = prototypeKinds.find((k) => k === kind);
        if (!known || !isWhole(zone) || !isWhole(page) || page < 0)
          return builderResult(false, 'Give the kind, the zone and a page number.');
        const all = context.game.prototypes.inZone(known, zone);
        const start = page * LIST_ROWS_PER_PAGE;
        const rows = all
          .slice(start, start + LIST_ROWS_PER_PAGE)
          .map((proto) => [proto.def.vnum, proto.def.name, []]);
        return {
          ok: true,
          events: [
            { package: 'Builder.List', data: { rows, more: start + LIST_ROWS_PER_PAGE < all.length } },
          ],
        };
      }),
  },
  'Builder.Specs.Catalog': {
    handle: (context, params) =>
      builderOnly(context, () => {
        const page = params['page'];
        if (!isWhole(page) || page < 0) return builderResult(false, 'The page is not valid.');
        const start = page * CATALOGUE_PAGE_ROWS;
        const rows = procedureCatalogue
          .slice(start, start + CATALOGUE_PAGE_ROWS)
          .map((row) => ({ ...row, args: [...row.args] }));
        const more = start + CATALOGUE_PAGE_ROWS < procedureCatalogue.length;
        const catalogue = { rows, more, ...(!more && { cats: damageCategories, spells: procedureSpells }) };
        return { ok: true, events: [{ package: 'Builder.Specs.Catalog', data: catalogue }] };
      }),
  },
  'Builder.New': {
    handle: (context, params) =>
      builderOnly(context, () => {
        const { kind, zone, vnum, creationToken } = params;
        const known = prototypeKinds.find((k) => k === kind);
        const token = typeof creationToken === 'string' ? creationToken : undefined;
        const reply = (result: { ok: boolean; vnum: number; message: string }): RequestOutcome => ({
          ok: true,
          events: [
            {
              package: 'Builder.New',
              data: { ...result, ...(token !== undefined && { creationToken: token }) },
            },
          ],
        });
        if (!known || !isWhole(zone))
          return reply({ ok: false, vnum: -1, message: 'Give the kind and the zone.' });
        if (vnum !== undefined && (!isWhole(vnum) || vnum < 0))
          return reply({ ok: false, vnum: -1, message: 'The number must be a whole number of 0 or more.' });
        return reply(context.game.prototypes.create(known, zone, vnum, token, actor(context)));
      }),
  },
  'Builder.Uses': onPrototype((context, at) => {
    const uses = context.game.prototypes.uses(at.kind, at.vnum);
    return uses ? { ok: true, events: [{ package: 'Builder.Uses', data: { ...uses } }] } : missing(at);
  }),
  'Builder.Delete': onPrototype((context, at) => ({
    ok: true,
    events: [
      { package: 'Builder.Deleted', data: context.game.prototypes.remove(at.kind, at.vnum, actor(context)) },
    ],
  })),
  'Builder.Validate': {
    transports: engineOnly,
    handle: (context, params) =>
      builderOnly(context, () => {
        const ops = operations(params['operations']);
        const validation =
          typeof ops === 'string'
            ? refusedBatch(ops)
            : context.game.prototypes.validate(ops, context.transport);
        return { ok: true, data: { validation: { ...validation } } };
      }),
  },
  'Builder.Batch': {
    transports: engineOnly,
    handle: (context, params) =>
      builderOnly(context, () => {
        const ops = operations(params['operations']);
        const expected = expectedRevisions(params['expectedRevisions']);
        if (typeof ops === 'string' || typeof expected === 'string') {
          const problem = typeof ops === 'string' ? ops : String(expected);
          return { ok: true, data: { committed: false, validation: { ...refusedBatch(problem) } } };
        }
        const { committed, validation } = context.game.prototypes.commit(
          ops,
          expected,
          actor(context),
          context.transport,
        );
        return { ok: true, data: { committed, validation: { ...validation } } };
      }),
  },
  'Builder.History': {
    transports: engineOnly,
    ...onPrototype((context, at) => {
      const { history, revision } = context.game.prototypes.history(at.kind, at.vnum);
      return { ok: true, data: { history, revision } };
    }),
  },
  'Builder.Revert': {
    transports: engineOnly,
    ...onPrototype((context, at, params) => {
      const { revision, expectedRevision } = params;
      if (!isWhole(revision) || !isWhole(expectedRevision))
        return builderResult(false, 'Give the revision to restore and the revision you have seen.');
      const store = context.game.prototypes;
      const outcome = store.revert(at.kind, at.vnum, revision, expectedRevision, actor(context));
      const record = outcome.ok ? store.record(at.kind, at.vnum, context.transport) : undefined;
      return {
        ok: true,
        events: [
          { package: 'Builder.Result', data: outcome },
          ...(record ? [{ package: 'Builder.Data', data: record }] : []),
        ],
      };
    }),
  },
};
