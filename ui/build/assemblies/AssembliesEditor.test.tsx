import { act } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { loafRecipe, midgaard, RecipeGame } from '../../testing/assemblyTesting';
import { settle } from '../../testing/builderTesting';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { AssembliesEditor, type AssembliesEditorProps } from './AssembliesEditor';
import { NOTHING_OPEN, REPLACE_TITLE } from './assemblyTexts';
import { FORGE_BASE_ALERT, PART_TWICE, TOOLS_INVALID } from './checkAssembly';
import { TOOL_ALREADY_IN_RECIPE } from './recipeItems';
import { RECIPE_CHANGED, RECIPE_NUMBER_TAKEN } from './saveAssembly';

let rendered: Rendered | undefined;
let dirty: boolean[];

beforeEach(() => {
  vi.useFakeTimers();
});
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  vi.useRealTimers();
});

const waitForGame = () =>
  act(async () => {
    for (let round = 0; round < 30; round++) await settle();
  });

async function show(game: RecipeGame, patch: Partial<AssembliesEditorProps> = {}) {
  dirty = [];
  rendered = renderInPage(
    <AssembliesEditor
      client={new BuilderClient(game.session)}
      zones={[midgaard]}
      zone={30}
      here={3014}
      onDirty={(value) => dirty.push(value)}
      {...patch}
    />,
  );
  await waitForGame();
}

const button = (text: string) => {
  const found = [...document.querySelectorAll('button')].find((each) => each.textContent === text);
  if (!found) throw new Error(`No button reads ${text}.`);
  return found;
};
const click = async (text: string) => {
  act(() => button(text).click());
  await waitForGame();
};
const rowTitles = () => [...document.querySelectorAll('.recipe-row__title')].map((row) => row.textContent);
const status = () => document.querySelector('.build-status')?.textContent ?? '';
const head = () => document.querySelector('h3')?.textContent ?? '';
const picker = (label: string) => {
  const found = [...document.querySelectorAll('.prototype-picker')].find(
    (each) => each.querySelector('label')?.textContent === label,
  );
  const field = found?.querySelector<HTMLInputElement>('input');
  if (!field) throw new Error(`No picker is labelled ${label}.`);
  return field;
};
/** Types an item number into a picker and leaves it, which takes the number. */
async function pick(label: string, vnum: number) {
  const field = picker(label);
  act(() => field.focus());
  typeInto(field, String(vnum));
  act(() => field.blur());
  act(() => vi.advanceTimersByTime(200));
  await waitForGame();
}
const keywords = () =>
  [...document.querySelectorAll('label')]
    .find((label) => label.textContent?.startsWith('Keywords players type'))
    ?.querySelector('input') as HTMLInputElement;

describe('the assemblies editor', () => {
  it.each<[string, AssembliesEditorProps['zone'], string, string[]]>([
    ['All', 30, 'All', ['#7 · bread loafMAKE', '#9 · iron nailsMAKE']],
    ['This Zone', 30, 'This Zone', ['#7 · bread loafMAKE']],
    ['MIX', 30, 'MIX', []],
    ['All, finding a part by name', 30, 'All', ['#9 · iron nailsMAKE']],
  ])('lists the recipes shown by %s', async (_case, zone, chip, titles) => {
    await show(new RecipeGame(), { zone });
    expect(document.querySelector('.build-count')?.textContent).toBe('2 recipes');
    if (_case.includes('finding'))
      typeInto(document.querySelector('input[type="search"]') as HTMLInputElement, 'IRON BAR');
    await click(chip);
    expect(rowTitles()).toEqual(titles);
    expect(document.body.textContent).toContain(NOTHING_OPEN);
  });

  it("offers the chosen zone's filter only with a zone chosen, and marks read-only rows", async () => {
    await show(new RecipeGame(), { zone: -1 });
    expect(button('This Zone').disabled).toBe(true);
    expect([...document.querySelectorAll('.recipe-row__line')].map((line) => line.textContent)).toEqual([
      'Result #3010 · a loaf of bread',
      'Zone 30 · 2 parts · 1 tools',
      'Result #5010 · a handful of nails',
      'Zone 50 · 1 parts · 0 tools · read only',
    ]);
  });

  it.each<[string, number | 'new', string, string]>([
    ['a listed recipe', 7, 'Assembly #7 MAKE Saved', ''],
    ['a new recipe', 'new', 'Assembly #10 MAKE New draft', ''],
    ['a recipe the game does not hold', 42, '', 'Assembly #42 does not exist.'],
  ])('opens %s it was asked for once the list arrives', async (_case, initialRecipe, heading, message) => {
    await show(new RecipeGame(), { initialRecipe });
    expect(head()).toBe(heading);
    if (message) expect(document.body.textContent).toContain(message);
  });

  it('builds a new recipe from the items it reads and saves it', async () => {
    const game = new RecipeGame();
    await show(game, { initialRecipe: 'new' });
    typeInto(keywords(), '  Healing Draught ');
    await pick('Result item', 3011);
    expect(document.body.textContent).toContain(
      'Player command: mix Healing Draught · Mage / Thaumaturgy · UNIQUE result',
    );
    await click('+ Add part');
    await pick('Part 1', 3002);
    expect(document.body.textContent).toContain('NOPURGE — kept, not consumed');
    await click('+ Add tool');
    await pick('Tool 1', 3020);
    const room = document.querySelector<HTMLInputElement>(
      '[aria-label="Required crafting room"]',
    ) as HTMLInputElement;
    act(() => room.focus());
    typeInto(room, 'bak');
    expect([...document.querySelectorAll('.room-picker [role="option"]')].map((o) => o.textContent)).toEqual([
      '#3005 · The Bakery',
    ]);
    act(() => room.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));
    expect(room.value).toBe('3005 · The Bakery');
    expect(dirty.at(-1)).toBe(true);
    await click('Save assembly');
    expect(status()).toBe('Assembly saved.');
    expect(game.recipes.get(10)).toMatchObject({
      keywords: 'healing draught',
      result: 3011,
      parts: [{ vnum: 3002, quantity: 1 }],
      tools: [{ vnum: 3020 }],
      room: 3005,
    });
    expect(head()).toBe('Assembly #10 MAKE Saved');
    expect(rowTitles()).toHaveLength(3);
    expect(dirty.at(-1)).toBe(false);
  });

  it.each<[string, (game: RecipeGame) => void, string]>([
    [
      'a recipe changed in the game meanwhile',
      (game) => game.recipes.set(7, loafRecipe({ room: 3005 })),
      RECIPE_CHANGED,
    ],
    ['rules broken all at once', () => undefined, `${PART_TWICE} ${TOOLS_INVALID}`],
  ])('refuses to save %s and keeps the draft', async (_case, meanwhile, message) => {
    const game = new RecipeGame();
    await show(game, { initialRecipe: 7 });
    typeInto(keywords(), 'bread loaves');
    if (_case.startsWith('rules')) {
      await click('+ Add part');
      await pick('Part 3', 3001);
      await click('+ Add tool');
      act(() => button('Remove tool 1').click());
      await click('+ Add tool');
    }
    meanwhile(game);
    const sent = game.sent.length;
    await click('Save assembly');
    expect(status()).toBe(message);
    expect(keywords().value).toBe('bread loaves');
    expect(game.sent.slice(sent)).not.toContain('Builder.Assembly.Save');
  });

  it('refuses a new recipe whose number was taken meanwhile, and a Forge base item as its result', async () => {
    const game = new RecipeGame();
    await show(game, { initialRecipe: 'new' });
    typeInto(keywords(), 'ingot');
    await pick('Result item', 41010);
    expect(document.querySelector('[role="alert"]')?.textContent).toBe(FORGE_BASE_ALERT);
    expect(document.body.textContent).toContain(
      'Choose a result item in one of your builder zones before saving.',
    );
    expect(button('Save assembly').disabled).toBe(true);
    await pick('Result item', 3010);
    await click('+ Add part');
    await pick('Part 1', 3001);
    game.recipes.set(10, loafRecipe({ id: 10 }));
    await click('Save assembly');
    expect(status()).toBe(RECIPE_NUMBER_TAKEN);
  });

  it('asks before replacing a draft with changes, refuses a tool twice, and deletes after asking', async () => {
    const game = new RecipeGame();
    await show(game, { initialRecipe: 7 });
    await click('+ Add tool');
    await pick('Tool 2', 3020);
    expect(status()).toBe(TOOL_ALREADY_IN_RECIPE);
    typeInto(keywords(), 'rye loaf');
    await click(
      '#9 · iron nailsMAKEResult #5010 · a handful of nailsZone 50 · 1 parts · 0 tools · read only',
    );
    expect(document.querySelector('[role="alertdialog"]')?.textContent).toContain(REPLACE_TITLE);
    await click('Cancel');
    expect(keywords().value).toBe('rye loaf');
    await click('Undo');
    expect(keywords().value).toBe('bread loaf');
    await click('Delete assembly');
    expect(document.querySelector('[role="alertdialog"]')?.textContent).toContain('Delete assembly #7?');
    const confirm = [...document.querySelectorAll('[role="alertdialog"] button')].find(
      (each) => each.textContent === 'Delete assembly',
    ) as HTMLButtonElement;
    act(() => confirm.click());
    await waitForGame();
    expect(document.body.textContent).toContain('Assembly deleted.');
    expect(game.recipes.has(7)).toBe(false);
    expect(rowTitles()).toEqual(['#9 · iron nailsMAKE']);
  });

  it('shows a read-only recipe without its delete button, and copies an editable one into a new recipe', async () => {
    const game = new RecipeGame();
    await show(game, { initialRecipe: 9 });
    expect(document.body.textContent).toContain('This recipe is read only for this character.');
    expect(() => button('Delete assembly')).toThrow();
    await click('+ New recipe');
    const from = document.querySelector<HTMLSelectElement>(
      '[aria-label="Copy recipe from"]',
    ) as HTMLSelectElement;
    expect([...from.options].map((option) => option.textContent)).toEqual([
      'Copy from a recipe…',
      '#7 · bread loaf (MAKE)',
    ]);
    act(() => {
      from.value = '7';
      from.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await click('Copy fields into #10');
    await click('Discard changes and continue');
    expect(status()).toBe('Copied into recipe #10. Save when ready.');
    expect(keywords().value).toBe('bread loaf');
    expect(head()).toBe('Assembly #10 MAKE New draft');
  });

  it('says the assemblies are unavailable when the list cannot be read', async () => {
    const game = new RecipeGame();
    const send = game.session.gmcp.bind(game.session);
    game.session.gmcp = (pkg, data) => {
      if (pkg !== 'Builder.Assembly.List') return send(pkg, data);
      game.session.sent.push({ pkg, data: data as Record<string, unknown> });
      queueMicrotask(() =>
        game.session.answer([['Builder.Result', { ok: false, message: 'Unknown request.' }]]),
      );
    };
    await show(game);
    expect(document.body.textContent).toContain(
      'Assemblies unavailable: Unknown request. The game may need an update.',
    );
    expect(document.querySelector('.build-count')?.textContent).toBe('0 recipes');
  });
});
