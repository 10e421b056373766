/**
 * The builder requests on the game's help files and crafting recipes. Help requests act on the one entry the
 * builder holds open and answer "Builder.Help.Result"; recipe requests answer "Builder.Result" and the recipe
 * list as the game holds it afterwards.
 */
import {
  builderOnly,
  builderResult,
  type AnswerEvent,
  type RequestContext,
  type RequestFamily,
  type RequestHandler,
  type RequestOutcome,
} from './family';
import { recipeFaults, recipeMissing, recipeView, type Recipe, type RecipeWorld } from '../game/assemblies';
import type { Character } from '../game/beings';
import { findAbility } from '../game/classes';
import { abilityDefaults, type HelpEntry } from '../game/help-files';
import { isJsonObject, type JsonObject, type JsonValue } from '../json';

/** Code points per "Builder.Help.Body" package. */
export const HELP_BODY_PART = 1000;

const isWhole = (value: JsonValue | undefined): value is number =>
  typeof value === 'number' && Number.isSafeInteger(value);

/** A builder request with the builder's character. */
function forBuilder(answer: (context: RequestContext, ch: Character, params: JsonObject) => RequestOutcome) {
  return {
    handle: (context, params) =>
      builderOnly(context, () => {
        const ch = context.session.character;
        return ch
          ? answer(context, ch, params)
          : builderResult(false, 'Only a logged-in builder may do that.');
      }),
  } satisfies RequestHandler;
}

const helpResult = (ok: boolean, message: string): RequestOutcome => ({
  ok: true,
  events: [{ package: 'Builder.Help.Result', data: { ok, message } }],
});

/** Help files belong to the whole game, so only a builder of every zone edits them. */
function forHelpEditor(
  answer: (context: RequestContext, ch: Character, params: JsonObject) => RequestOutcome,
) {
  return forBuilder((context, ch, params) =>
    ch.builder && ch.record.zones === undefined
      ? answer(context, ch, params)
      : helpResult(false, 'Only a builder of every zone may edit the help files.'),
  );
}

const levelsOf = (entry: HelpEntry) => [...entry.levels];
const indexRow = (entry: HelpEntry) => ({
  name: entry.keywords,
  skill: entry.levels.some((level) => level > 0),
  levels: levelsOf(entry),
});

function helpList(context: RequestContext, params: JsonObject): RequestOutcome {
  const cursor = params['page'] ?? 0;
  if (!isWhole(cursor) || cursor < 0) return helpResult(false, 'Give the index position to list from.');
  const { entries, more, next } = context.game.help.page(cursor);
  const data: JsonObject =
    params['details'] === true
      ? { entries: entries.map(indexRow), more, next }
      : { names: entries.map((entry) => entry.keywords), more, next };
  return { ok: true, events: [{ package: 'Builder.Help.List', data }] };
}

function helpGet(context: RequestContext, ch: Character, params: JsonObject): RequestOutcome {
  const name = params['name'];
  if (typeof name !== 'string') return helpResult(false, 'Give the help topic to open.');
  const opened = context.game.help.openEntry(ch.name, name, params['force_new'] === true);
  if (typeof opened === 'string') return helpResult(false, opened);
  const { entry, isNew } = opened;
  const points = [...entry.body];
  const parts: AnswerEvent[] = [];
  for (let at = 0; at < points.length; at += HELP_BODY_PART)
    parts.push({
      package: 'Builder.Help.Body',
      data: { part: points.slice(at, at + HELP_BODY_PART).join('') },
    });
  return {
    ok: true,
    events: [
      {
        package: 'Builder.Help.Data',
        data: {
          tag: entry.tag,
          keywords: entry.keywords,
          levels: levelsOf(entry),
          cost: entry.cost,
          is_new: isNew,
        },
      },
      ...parts,
      { package: 'Builder.Help.Done', data: { tag: entry.tag } },
    ],
  };
}

function helpDefaults(params: JsonObject): RequestOutcome {
  const name = params['name'];
  // Tags write blanks as underscores, and the editor asks by the tag when there is one.
  const ability = typeof name === 'string' ? findAbility(name.replace(/_/g, ' ')) : undefined;
  if (!ability) return helpResult(false, `No class ability is called ${String(name ?? '')}.`);
  return {
    ok: true,
    events: [{ package: 'Builder.Help.Defaults', data: { defaults: abilityDefaults(ability) } }],
  };
}

function helpField(context: RequestContext, ch: Character, params: JsonObject): RequestOutcome {
  const { field, value, index } = params;
  if (typeof field !== 'string' || typeof value !== 'string')
    return helpResult(false, 'Give the help field and its value as text.');
  if (index !== undefined && !isWhole(index))
    return helpResult(false, 'The class index must be a whole number.');
  const done = context.game.help.setField(ch.name, field, value, index);
  return helpResult(done.ok, done.message);
}

const helpAct = (act: 'save' | 'remove' | 'release') =>
  forHelpEditor((context, ch) => {
    if (act !== 'release') {
      const done = context.game.help[act](ch.name);
      return helpResult(done.ok, done.message);
    }
    const released = context.game.help.release(ch.name);
    return helpResult(true, released ? 'Help entry released.' : 'You had no help entry open.');
  });

const recipeWorld = (context: RequestContext): RecipeWorld => {
  const world = context.game.world;
  return {
    item: (vnum) => world.itemDefs.get(vnum),
    roomName: (vnum) => world.room(vnum)?.def.name,
    zoneOf: (vnum) => world.zoneOf(vnum),
  };
};

const view = (context: RequestContext, ch: Character, recipe: Recipe) =>
  recipeView(recipeWorld(context), recipe, (zone) => ch.buildsIn(zone));

const recipeList = (context: RequestContext, ch: Character): AnswerEvent => ({
  package: 'Builder.Assembly.List',
  data: { recipes: context.game.recipes.all().map((recipe) => view(context, ch, recipe)) },
});

function assemblyGet(context: RequestContext, ch: Character, params: JsonObject): RequestOutcome {
  const id = params['id'];
  const book = context.game.recipes;
  if (id === 'new') {
    const draft: Recipe = { id: book.nextId(), keywords: '', result: 0, parts: [], tools: [], room: 0 };
    return {
      ok: true,
      events: [{ package: 'Builder.Assembly.Data', data: { ...view(context, ch, draft), editable: true } }],
    };
  }
  if (!isWhole(id)) return builderResult(false, 'Give the recipe number, or new.');
  const recipe = book.get(id);
  if (!recipe) return builderResult(false, `Assembly #${id} does not exist.`);
  return { ok: true, events: [{ package: 'Builder.Assembly.Data', data: view(context, ch, recipe) }] };
}

/** The save's parameters as a recipe, or the sentence saying what is malformed. */
function recipeOf(params: JsonObject): Recipe | string {
  const { id, keywords, result, parts, tools, room } = params;
  if (!isWhole(id) || id < 1) return 'The recipe number must be a whole number of 1 or more.';
  if (typeof keywords !== 'string') return 'Give the recipe keywords as text.';
  if (!Array.isArray(parts) || !parts.every(isJsonObject))
    return 'Give the parts as a list of {vnum, quantity}.';
  if (!Array.isArray(tools)) return 'Give the tools as a list of object numbers.';
  return {
    id,
    keywords: keywords.trim().toLowerCase(),
    result: isWhole(result) ? result : 0,
    parts: parts.map((part) => ({
      vnum: isWhole(part['vnum']) ? part['vnum'] : 0,
      quantity: isWhole(part['quantity']) ? part['quantity'] : 0,
    })),
    tools: tools.map((tool) => (isWhole(tool) ? tool : 0)),
    room: isWhole(room) ? room : -1,
  };
}

/** Whether the builder may change what the game holds under this number and what it would hold. */
function refusedZone(context: RequestContext, ch: Character, vnum: number): string | undefined {
  const zone = context.game.world.zoneOf(vnum);
  if (!zone) return `Object ${vnum} lies in no zone.`;
  return ch.buildsIn(zone.vnum) ? undefined : `You may not build in zone ${zone.vnum} (${zone.name}).`;
}

function assemblySave(context: RequestContext, ch: Character, params: JsonObject): RequestOutcome {
  const recipe = recipeOf(params);
  if (typeof recipe === 'string') return builderResult(false, recipe);
  const faults = recipeFaults(recipe);
  if (faults.length > 0) return builderResult(false, faults.join(' '));
  const missing = recipeMissing(recipeWorld(context), recipe);
  if (missing) return builderResult(false, missing);
  const book = context.game.recipes;
  const before = book.get(recipe.id);
  const refused =
    (before && refusedZone(context, ch, before.result)) ?? refusedZone(context, ch, recipe.result);
  if (refused) return builderResult(false, refused);
  book.put(recipe);
  return {
    ok: true,
    events: [
      { package: 'Builder.Result', data: { ok: true, message: `Assembly #${recipe.id} saved.` } },
      { package: 'Builder.Assembly.Data', data: view(context, ch, recipe) },
      recipeList(context, ch),
    ],
  };
}

function assemblyDelete(context: RequestContext, ch: Character, params: JsonObject): RequestOutcome {
  const id = params['id'];
  if (!isWhole(id)) return builderResult(false, 'Give the recipe number.');
  const book = context.game.recipes;
  const recipe = book.get(id);
  if (!recipe) return builderResult(false, `Assembly #${id} does not exist.`);
  const refused = refusedZone(context, ch, recipe.result);
  if (refused) return builderResult(false, refused);
  book.remove(id);
  return {
    ok: true,
    events: [
      { package: 'Builder.Result', data: { ok: true, message: `Assembly #${id} deleted.` } },
      recipeList(context, ch),
    ],
  };
}

export const builderHelpAssemblyRequests: RequestFamily = {
  'Builder.Help.List': forHelpEditor((context, _ch, params) => helpList(context, params)),
  'Builder.Help.Get': forHelpEditor(helpGet),
  'Builder.Help.Defaults': forHelpEditor((_context, _ch, params) => helpDefaults(params)),
  'Builder.Help.Field': forHelpEditor(helpField),
  'Builder.Help.Save': helpAct('save'),
  'Builder.Help.Delete': helpAct('remove'),
  'Builder.Help.Abort': helpAct('release'),
  'Builder.Assembly.List': forBuilder((context, ch) => ({ ok: true, events: [recipeList(context, ch)] })),
  'Builder.Assembly.Get': forBuilder(assemblyGet),
  'Builder.Assembly.Save': forBuilder(assemblySave),
  'Builder.Assembly.Delete': forBuilder(assemblyDelete),
};
