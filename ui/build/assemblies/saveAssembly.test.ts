// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { AssemblyRecipe } from './assemblyRecipe';
import { canSaveAssembly, saveAssembly } from './saveAssembly';
import { BuilderClient } from '../../session/builder/builderClient';
import { loafRecipe, midgaard } from '../../testing/assemblyTesting';
import { PlayedSession } from '../../testing/editModelTesting';

/**
 * A game holding `recipes` that saves a recipe as asked; `refuse` makes it refuse the save with that message.
 */
function game(recipes: AssemblyRecipe[], refuse?: string) {
  const held = new Map(recipes.map((recipe) => [recipe.id, recipe]));
  const list = () => ['Builder.Assembly.List', { recipes: [...held.values()] }] as const;
  const session = new PlayedSession('telnet', (pkg, data) => {
    if (pkg === 'Builder.Assembly.List') return [list()];
    if (pkg === 'Builder.Assembly.Get') return [['Builder.Assembly.Data', { ...held.get(Number(data.id)) }]];
    if (refuse) return [['Builder.Result', { ok: false, message: refuse }]];
    const { request_id: _id, ...payload } = data as Record<string, unknown> & { id: number };
    const stored = { ...loafRecipe(), ...payload, tools: [] };
    held.set(stored.id, stored);
    return [['Builder.Assembly.Data', stored], list(), ['Builder.Result', { ok: true }]];
  });
  return {
    session,
    client: new BuilderClient(session),
    sent: () => session.sent.map((message) => message.pkg),
  };
}

describe('saving a recipe', () => {
  const saved = loafRecipe();
  const draft = loafRecipe({ keywords: 'Bread Loaf', room: 3005, tools: [] });

  it('reads a saved recipe again and saves the draft when the game still holds it as opened', async () => {
    const played = game([loafRecipe({ resultName: 'renamed meanwhile' }), loafRecipe({ id: 8 })]);
    const answer = await saveAssembly(played.client, draft, saved);
    expect(played.sent()).toEqual(['Builder.Assembly.Get', 'Builder.Assembly.Save']);
    expect(played.session.sent[1].data).toMatchObject({
      id: 7,
      keywords: 'bread loaf',
      room: 3005,
      tools: [],
    });
    expect(answer.recipe).toMatchObject({ id: 7, keywords: 'bread loaf', room: 3005 });
    expect(answer.recipes.map((recipe) => recipe.id)).toEqual([7, 8]);
  });

  it('refuses a recipe changed in the game meanwhile and sends no save', async () => {
    const played = game([loafRecipe({ parts: [saved.parts[0]] })]);
    await expect(saveAssembly(played.client, draft, saved)).rejects.toThrow(
      'This recipe changed in the game. Reopen it before saving; your draft is kept.',
    );
    expect(played.sent()).toEqual(['Builder.Assembly.Get']);
  });

  it('saves a new recipe whose number is still free', async () => {
    const played = game([loafRecipe({ id: 8 })]);
    const answer = await saveAssembly(played.client, draft, null);
    expect(played.sent()).toEqual(['Builder.Assembly.List', 'Builder.Assembly.Save']);
    expect(answer.recipes.map((recipe) => recipe.id)).toEqual([8, 7]);
  });

  it('refuses a new recipe whose number another builder took meanwhile', async () => {
    const played = game([loafRecipe({ keywords: 'their recipe' })]);
    await expect(saveAssembly(played.client, draft, null)).rejects.toThrow(
      'This recipe number is now in use. Open a new recipe before saving.',
    );
    expect(played.sent()).toEqual(['Builder.Assembly.List']);
  });

  it('shows every broken rule in one line and asks the game nothing', async () => {
    const played = game([saved]);
    const broken = loafRecipe({ keywords: '', result: 41010 });
    await expect(saveAssembly(played.client, broken, saved)).rejects.toThrow(
      'Enter recipe keywords of 1–60 characters without ~ or new lines. Forge base items cannot be assembly results.',
    );
    expect(played.sent()).toEqual([]);
  });

  it("gives the game's refusal of the save", async () => {
    const played = game([saved], 'You may not build in that zone.');
    await expect(saveAssembly(played.client, draft, saved)).rejects.toThrow(
      'You may not build in that zone.',
    );
  });
});

describe('whether a draft may be saved', () => {
  it.each<[string, AssemblyRecipe | null, boolean]>([
    ['no draft', null, false],
    ['an editable draft making an item of a builder zone', loafRecipe(), true],
    ['a draft the game marks read only', loafRecipe({ editable: false }), false],
    ['a draft making an item outside the builder zones', loafRecipe({ result: 5000 }), false],
    ['a draft without a result yet', loafRecipe({ result: 0 }), false],
  ])('%s: %s', (_, draft, savable) => {
    expect(canSaveAssembly(draft, [midgaard])).toBe(savable);
  });
});
