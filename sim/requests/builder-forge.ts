/**
 * The builder requests of the Forge: its tuning tables page by page, a cell set or put back, the zones' drop
 * rules, the same tables as a revisioned configuration over the engine interface, and the loot history. All
 * read and change the Forge the game's drops use; only implementors may, and over the engine interface only
 * as far as the engine's Forge access allows.
 */
import {
  builderOnly,
  builderResult,
  type AnswerEvent,
  type RequestContext,
  type RequestFamily,
  type RequestOutcome,
} from './family';
import { forgeThemes } from '../game/builder-catalogue';
import { forgeSource, setZoneRule, zoneRules, type ForgeEdit } from '../game/forge';
import { cellRow } from '../game/forge-tables';
import { lootFilterOf, lootPage } from '../game/loot-history';
import type { JsonObject, JsonValue } from '../json';

/** Table cells per page of "Builder.Forge" and "Builder.Forge.Config". */
export const FORGE_ROWS_PER_PAGE = 40;
/** The level of implementors, who alone may see and change the Forge. */
export const IMPLEMENTOR_LEVEL = 40;

const CONFIGURATION_SCOPE = 'prototype-configuration';
const RUNTIME_SCHEMA = 'generic-admin-load-plain-forgeload-common-ring-native-gear-constructors-v14';

/**
 * What the game's runtime does with saved configuration values: the configuration is the live tables, so
 * everything the Forge drives runs on them.
 */
const runtimeAvailability: JsonObject = {
  adminLoad: true,
  savedTuning: true,
  zoneRules: true,
  worldResets: true,
  automaticDrops: true,
  equipRemove: true,
  mythic: true,
  crafting: true,
  rerolls: true,
  rentRestore: true,
  plainForgeLoad: true,
  plainForgeLoadOptions: false,
  repeatedPlainForgeLoad: true,
  qualityForgeLoad: true,
  qualityForgeLoadAdditionalBases: true,
  qualityForgeLoadBodyWristBases: true,
  qualityForgeLoadSameGameFollowups: true,
  qualityForgeLoadCommonBaseFollowups: true,
  generatedCommonRingWearRemove: true,
  crystalFusion: true,
  fusedCrystalEquipRemove: true,
  schema: RUNTIME_SCHEMA,
};

const answer = (...events: AnswerEvent[]): RequestOutcome => ({ ok: true, events });

const isImplementor = (context: RequestContext) =>
  (context.session.character?.level ?? 0) >= IMPLEMENTOR_LEVEL;

/** Whether the engine interface lets this session change the live tables; telnet always does. */
const writable = (context: RequestContext) =>
  context.transport === 'telnet' || context.game.forge.access.write;

/** Runs a Forge request for an implementor builder. */
function forgeAdmin(context: RequestContext, run: () => RequestOutcome): RequestOutcome {
  return builderOnly(context, () =>
    isImplementor(context) ? run() : builderResult(false, 'Only an implementor may work the Forge.'),
  );
}

/** The Forge fields of the builder catalogues for this session. */
export function forgeMeta(context: RequestContext): JsonObject {
  const { game } = context;
  const rules = currentRules(context);
  const engine = context.transport === 'engine';
  return {
    forge_admin: isImplementor(context),
    forge_write_available: writable(context),
    forge_config_available: engine && game.forge.access.configuration,
    forge_source: forgeSource(rules, game.world.def.zones.length),
  };
}

const currentRules = (context: RequestContext) =>
  zoneRules(context.game.world.def.zones, (zone) => context.game.zoneSettings(zone));

const zonesPayload = (context: RequestContext): JsonObject => ({
  rules: currentRules(context).map((rule) => ({ ...rule })),
  themes: forgeThemes,
});

const isPage = (page: JsonValue | undefined): page is number =>
  typeof page === 'number' && Number.isSafeInteger(page) && page >= 0;

function tablePage(context: RequestContext, page: number) {
  const cells = context.game.forge.all();
  const start = page * FORGE_ROWS_PER_PAGE;
  return {
    page,
    rows: cells.slice(start, start + FORGE_ROWS_PER_PAGE).map(cellRow),
    more: start + FORGE_ROWS_PER_PAGE < cells.length,
  };
}

function setCell(context: RequestContext, params: JsonObject): ForgeEdit {
  const { table, key, field, index, value, reset } = params;
  return context.game.forge.set(table, key, field, index, reset === 1 ? 'default' : value);
}

/** Saves or removes a zone rule; a saved change raises the Forge's revision. */
function saveZoneRule(context: RequestContext, params: JsonObject) {
  const done = setZoneRule(context.game.world.def.zones, (zone) => context.game.zoneSettings(zone), params);
  if (done.ok) context.game.forge.revision++;
  return done;
}

const READ_ONLY = 'The Forge is read-only in this engine.';

const live: RequestFamily = {
  'Builder.Forge.Get': {
    handle: (context, params) =>
      forgeAdmin(context, () =>
        isPage(params['page'])
          ? answer({ package: 'Builder.Forge', data: tablePage(context, params['page']) })
          : builderResult(false, 'Give a page number.'),
      ),
  },
  'Builder.Forge.Set': {
    handle: (context, params) =>
      forgeAdmin(context, () => {
        if (!writable(context)) return builderResult(false, READ_ONLY);
        const done = setCell(context, params);
        if (!done.ok) return builderResult(false, done.message);
        return answer(
          { package: 'Builder.Forge.Row', data: { row: cellRow(done.cell) } },
          { package: 'Builder.Result', data: { ok: true, message: done.message } },
        );
      }),
  },
  'Builder.Forge.Zones': {
    handle: (context) =>
      forgeAdmin(context, () => answer({ package: 'Builder.Forge.Zones', data: zonesPayload(context) })),
  },
  'Builder.Forge.Zone': {
    handle: (context, params) =>
      forgeAdmin(context, () => {
        if (!writable(context)) return builderResult(false, READ_ONLY);
        const done = saveZoneRule(context, params);
        if (!done.ok) return builderResult(false, done.message);
        return answer(
          { package: 'Builder.Forge.Zones', data: zonesPayload(context) },
          { package: 'Builder.Result', data: { ok: true, message: done.message } },
        );
      }),
  },
};

/** The head every configuration reply carries. */
const configHead = (context: RequestContext): JsonObject => ({
  scope: CONFIGURATION_SCOPE,
  generationActive: true,
  runtimeEffectsAvailable: true,
  runtimeAvailability: { ...runtimeAvailability },
  revision: context.game.forge.revision,
});

/**
 * Runs a configuration request: engine interface only, for an implementor, on an engine that keeps the
 * configuration, and refused when it names a revision older than the current one.
 */
function configuration(
  context: RequestContext,
  params: JsonObject,
  revisionRequired: boolean,
  run: () => RequestOutcome,
): RequestOutcome {
  return forgeAdmin(context, () => {
    if (!context.game.forge.access.configuration)
      return builderResult(false, 'This engine keeps no prototype Forge configuration.');
    const revision = params['revision'];
    if (revision === undefined && revisionRequired)
      return builderResult(false, 'Give the configuration revision.');
    if (revision !== undefined && revision !== context.game.forge.revision)
      return builderResult(
        false,
        `The Forge configuration is at revision ${context.game.forge.revision} now; reload before saving.`,
      );
    return run();
  });
}

const engineOnly = ['engine'] as const;

const configured: RequestFamily = {
  'Builder.Forge.Config.Get': {
    transports: engineOnly,
    handle: (context, params) =>
      configuration(context, params, false, () =>
        isPage(params['page'])
          ? answer({
              package: 'Builder.Forge.Config',
              data: { ...configHead(context), ...tablePage(context, params['page']) },
            })
          : builderResult(false, 'Give a page number.'),
      ),
  },
  'Builder.Forge.Config.Zones': {
    transports: engineOnly,
    handle: (context, params) =>
      configuration(context, params, false, () =>
        answer({
          package: 'Builder.Forge.Config.Zones',
          data: { ...configHead(context), ...zonesPayload(context) },
        }),
      ),
  },
  'Builder.Forge.Config.Set': {
    transports: engineOnly,
    handle: (context, params) =>
      configuration(context, params, true, () => {
        const done = setCell(context, params);
        if (!done.ok) return builderResult(false, done.message);
        return answer(
          { package: 'Builder.Forge.Config.Row', data: { ...configHead(context), row: cellRow(done.cell) } },
          { package: 'Builder.Result', data: { ok: true, message: done.message } },
        );
      }),
  },
  'Builder.Forge.Config.Zone': {
    transports: engineOnly,
    handle: (context, params) =>
      configuration(context, params, true, () => {
        const done = saveZoneRule(context, params);
        if (!done.ok) return builderResult(false, done.message);
        return answer(
          {
            package: 'Builder.Forge.Config.Zones',
            data: { ...configHead(context), ...zonesPayload(context) },
          },
          { package: 'Builder.Result', data: { ok: true, message: done.message } },
        );
      }),
  },
};

const history: RequestFamily = {
  'Builder.Forge.History': {
    transports: engineOnly,
    handle: (context, params) =>
      forgeAdmin(context, () => {
        const filter = lootFilterOf(params);
        if (typeof filter === 'string') return builderResult(false, filter);
        const page = lootPage(context.game.forge.history, filter);
        return answer({ package: 'Builder.Forge.History', data: page as unknown as JsonObject });
      }),
  },
};

export const builderForgeRequests: RequestFamily = { ...live, ...configured, ...history };
