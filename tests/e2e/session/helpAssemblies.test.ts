/**
 * The help-file editor's and the assemblies editor's rules against the simulator over both transports: a help
 * entry is created with the live checks, saved, read back by the game's help command and deleted, and closing
 * the editor releases it; a recipe is created, saved and deleted, and a recipe changed in the game meanwhile or
 * a number taken meanwhile is refused before anything is overwritten.
 */
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startBuilderWorld } from './builderHarness';
import { polled } from './sessionHarness';
import type { HelpDraft } from '../../../ui/session/builder/helpRequests';
import type { Payload } from '../../../ui/session/builder/builderReplies';

let world: Awaited<ReturnType<typeof startBuilderWorld>>;
let help: typeof import('../../../ui/session/builder/helpRequests');
let sections: typeof import('../../../ui/build/help/helpSections');
let checks: typeof import('../../../ui/build/help/helpChecks');
let cost: typeof import('../../../ui/build/help/helpCost');
let draftRules: typeof import('../../../ui/build/help/helpDraft');
let loot: typeof import('../../../ui/session/builder/lootRequests');
let recipes: typeof import('../../../ui/build/assemblies/assemblyRecipe');
let saving: typeof import('../../../ui/build/assemblies/saveAssembly');
let rules: typeof import('../../../ui/build/assemblies/checkAssembly');

beforeAll(async () => {
  world = await startBuilderWorld();
  help = await import('../../../ui/session/builder/helpRequests');
  sections = await import('../../../ui/build/help/helpSections');
  checks = await import('../../../ui/build/help/helpChecks');
  cost = await import('../../../ui/build/help/helpCost');
  draftRules = await import('../../../ui/build/help/helpDraft');
  loot = await import('../../../ui/session/builder/lootRequests');
  recipes = await import('../../../ui/build/assemblies/assemblyRecipe');
  saving = await import('../../../ui/build/assemblies/saveAssembly');
  rules = await import('../../../ui/build/assemblies/checkAssembly');
});

afterAll(async () => {
  await world?.world.stop();
});

const game = () => world.world.sim.game;

describe.each([['telnet'], ['direct']] as const)('help files and recipes over %s', (target) => {
  it('creates a help entry with the live checks, saves it, reads it in play and deletes it', async () => {
    const { session, client } = await world.builderOf(target);
    const names = (await help.helpIndex(client)).map((entry) => String(entry.name));
    expect(names).toEqual([...names].sort((a, b) => a.localeCompare(b)));
    expect(names).toEqual(expect.arrayContaining(['COMBAT', 'KICK']));
    for (const name of ['combat', 'kick']) {
      const seeded = (await help.helpGet(client, name)) as Payload & HelpDraft;
      const links = checks
        .helpRuleChecks(seeded.body, names)
        .filter((check) => check.code !== 'missingUsage');
      expect(links.filter((check) => !check.ok)).toEqual([]);
    }
    const topic = `smelting ${target}`;

    const opened = (await help.helpGet(client, topic, true)) as Payload & HelpDraft;
    expect(opened).toMatchObject({ tag: topic, is_new: true, body: '' });
    let body = 'Melts ore into bars at a forge. Each bar costs €2 of fuel.\n';
    body = sections.setHelpSection(body, 'Usage', 'smelt <ore> / smelt all');
    body = sections.setHelpSection(body, 'See also', 'combat, kick');
    const found = checks.helpRuleChecks(body, names);
    expect(found.filter((check) => !check.ok)).toEqual([]);
    const draft: HelpDraft = {
      ...opened,
      keywords: topic.toUpperCase(),
      levels: [0, 0, 0, 12],
      cost: cost.formatHelpCost(cost.parseHelpCost('30 moves')),
      body,
    };
    expect(draftRules.helpChanged(opened, draft)).toBe(true);
    await expect(help.helpSave(client, { ...draft, cost: '€'.repeat(43) })).rejects.toThrow(
      help.HELP_COST_TOO_LONG,
    );
    expect(await help.helpSave(client, draft)).toEqual({
      ok: true,
      message: `Help entry ${topic} saved and re-indexed.`,
    });
    expect(game().help.find(topic)).toMatchObject({ cost: '30 Movement Points (V)', body });
    const entry = (await help.helpIndex(client)).find((row) => row.name === topic.toUpperCase());
    expect(entry && draftRules.helpIndexBadge(entry)).toBe('Skill: W12');
    expect(await help.helpDefaults(client, 'kick')).toEqual({
      levels: [0, 0, 4, 1, 0, 0, 0, 0, 0, 0],
      cost: '',
    });

    const again = (await help.helpGet(client, topic)) as Payload & HelpDraft;
    expect(again).toMatchObject({ is_new: false, body, levels: [0, 0, 0, 12, 0, 0, 0, 0, 0, 0] });
    expect(draftRules.helpChanged(again, { ...draft, is_new: false })).toBe(false);
    expect(await help.helpDelete(client)).toEqual({
      ok: true,
      message: `Help entry ${topic} deleted and re-indexed.`,
    });
    expect(game().help.find(topic)).toBeUndefined();
    await expect(help.helpDelete(client)).rejects.toThrow('You have no help entry open.');
    client.dispose();
    session.disconnect();
  });

  it('releases the open entry when the editor closes', async () => {
    const { session, client } = await world.builderOf(target);
    await help.helpGet(client, 'bank');
    expect(game().help.opened('Vorhal')?.tag).toBe('bank');
    session.gmcp('Builder.Help.Abort', {});
    await polled(() => game().help.opened('Vorhal') === undefined);
    await expect(
      help.helpSave(client, { tag: 'bank', keywords: 'BANK', cost: '', body: 'x' }),
    ).rejects.toThrow('You have no help entry open.');
    client.dispose();
    session.disconnect();
  });

  it('creates, saves and deletes a recipe, and refuses one changed or taken in the game meanwhile', async () => {
    const { session, client } = await world.builderOf(target);
    const listed = async () =>
      (await loot.assemblyList(client)).map((row) => recipes.recipeOf(row as Payload));
    const before = await listed();
    expect(before.find((recipe) => recipe.id === 1)).toMatchObject({
      verb: 'MAKE',
      zone: 32,
      editable: true,
    });

    const fresh = recipes.recipeOf(await loot.assemblyGet(client, 'new'));
    const draft = {
      ...fresh,
      keywords: '  Glitter Ring ',
      result: 3225,
      parts: [{ vnum: 3221, quantity: 2, name: '', nopurge: false }],
      tools: [{ vnum: 3220, name: '' }],
      room: 3206,
    };
    await expect(saving.saveAssembly(client, { ...draft, result: 41010 }, null)).rejects.toThrow(
      rules.RESULT_IS_FORGE_BASE,
    );
    const saved = await saving.saveAssembly(client, draft, null);
    expect(saved.recipe).toMatchObject({
      id: fresh.id,
      keywords: 'glitter ring',
      resultName: 'a goblin signet ring',
    });
    expect(saved.recipes.map((recipe) => recipe.id)).toEqual([
      ...before.map((recipe) => recipe.id),
      fresh.id,
    ]);
    expect(game().recipes.get(fresh.id)).toMatchObject({ keywords: 'glitter ring', room: 3206 });

    game().recipes.put({ ...recipes.assemblyPayload(saved.recipe), room: 0 });
    await expect(
      saving.saveAssembly(client, { ...saved.recipe, keywords: 'ring' }, saved.recipe),
    ).rejects.toThrow(saving.RECIPE_CHANGED);
    expect(game().recipes.get(fresh.id)).toMatchObject({ keywords: 'glitter ring', room: 0 });

    const next = recipes.recipeOf(await loot.assemblyGet(client, 'new'));
    game().recipes.put({ ...recipes.assemblyPayload(saved.recipe), id: next.id });
    await expect(saving.saveAssembly(client, { ...draft, id: next.id }, null)).rejects.toThrow(
      saving.RECIPE_NUMBER_TAKEN,
    );
    for (const id of [fresh.id, next.id]) await loot.assemblyDelete(client, id);
    expect((await listed()).map((recipe) => recipe.id)).toEqual(before.map((recipe) => recipe.id));
    await expect(loot.assemblyDelete(client, fresh.id)).rejects.toThrow(
      `Assembly #${fresh.id} does not exist.`,
    );
    client.dispose();
    session.disconnect();
  });
});
