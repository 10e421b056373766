import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { settle } from '../../testing/builderTesting';
import { bossCatalogAnswer, BossBuilderGame, names, proc } from '../../testing/bossTesting';
import { bossMob } from '../../testing/lootTesting';
import { chooseValue, elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import { procedureCatalog } from '../loot/procedureCatalog';
import type { MobRecord } from '../model/prototypeRecord';
import { BuildThisFight } from './BuildThisFight';

let rendered: Rendered | undefined;
const changes = vi.fn<(draft: MobRecord) => void>();
const busy = vi.fn<(busy: boolean) => void>();

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  changes.mockReset();
  busy.mockReset();
});

const catalog = procedureCatalog(bossCatalogAnswer);
const specs = {
  saved: true,
  unnamed: 0,
  list: [proc('forge_drop'), proc('mob_cleave', 30), proc('forge_mythic')],
};
const boss = (patch: Partial<MobRecord> = {}) =>
  bossMob({ bossSize: 6, specs, damdice: [0, 0, 25], ...patch });

async function show(draft: MobRecord, game = new BossBuilderGame()) {
  rendered = renderInPage(
    <BuildThisFight
      builder={new BuilderClient(game)}
      draft={draft}
      catalog={catalog}
      onChange={changes}
      onBusyChange={busy}
    />,
  );
  await act(settle);
  return game;
}

const text = () => document.body.textContent ?? '';
const status = () => document.querySelector('[role="status"]')?.textContent;
const alertText = () => document.querySelector('[role="alert"]')?.textContent;
const press = async (label: string) => {
  const button = [...document.querySelectorAll('button')].find((each) => each.textContent === label);
  if (!button) throw new Error(`No button ${label} is shown.`);
  act(() => button.click());
  await act(settle);
};
const staged = () => names(changes.mock.lastCall?.[0].specs?.list ?? []);
const choosePreset = (name: string) =>
  chooseValue(elementOf<HTMLSelectElement>('.build-this-fight select'), name);

describe('build this fight', () => {
  it('stages a random fight for the saved boss size, the Forge controls last, and reports busy meanwhile', async () => {
    const game = await show(boss());
    await press('Randomize procs for 6 characters');
    expect(game.sent.at(-1)?.pkg).toBe('Builder.BossBuilder.GenerateFight');
    expect(game.sent.at(-1)?.data.partySize).toBe(6);
    expect(staged()).toEqual(['mob_phase', 'mob_throw', 'area_attack', 'forge_drop', 'forge_mythic']);
    expect(status()).toMatch(
      /^6-character fight loaded: .* Review the abilities below, then save changes here\.$/,
    );
    expect(busy.mock.calls).toEqual([[true], [false]]);
  });

  it.each<[string, MobRecord, string, string]>([
    [
      'a draft without a boss size',
      boss({ bossSize: null }),
      'Randomize procs for selected characters',
      'Save a group size before generating a random fight.',
    ],
    [
      'a draft the game sent no procedures for',
      boss({ specs: undefined }),
      'Randomize procs for 6 characters',
      'The game did not supply this mob’s procedures.',
    ],
  ])('stages nothing for %s and says why', async (_, draft, label, sentence) => {
    await show(draft);
    await press(label);
    expect(alertText()).toBe(sentence);
    expect(changes).not.toHaveBeenCalled();
  });

  it('stages a shared preset as it is, after the Forge controls', async () => {
    await show(boss());
    choosePreset('Gate warden');
    expect(text()).toContain('Gate warden · 2 procs');
    await press('Use preset in this draft');
    expect(staged()).toEqual(['forge_drop', 'forge_mythic', 'mob_throw', 'enrage']);
    expect(status()).toBe('Preset “Gate warden” staged. Review and save here.');
  });

  it.each<[number | null, string]>([
    [3, 'Iron Duelist'],
    [6, 'War Brute'],
    [9, 'Siege Titan'],
    [12, 'Dread Colossus'],
    [null, 'War Brute'],
  ])('opens the suggested layouts for a boss size of %s at %s', async (bossSize, first) => {
    await show(boss({ bossSize }));
    await press('Suggested proc layouts');
    expect(document.querySelector('.encounter-detail h4')?.textContent).toBe(first);
    expect(text()).toContain('Stages abilities in this review’s draft.');
  });

  it('stages a suggested layout in place of the draft’s mechanics and closes the library', async () => {
    await show(boss());
    await press('Suggested proc layouts');
    await press('Load War Brute');
    expect(staged()).toEqual(['mob_throw', 'area_attack', 'pzar_maximus', 'forge_drop', 'forge_mythic']);
    expect(status()).toBe('War Brute staged. Review the abilities below, then save here.');
    expect(document.querySelector('.encounter-library')).toBeNull();
  });

  it('shows why the shared presets could not be read', async () => {
    const game = new BossBuilderGame();
    game.refusals.set('Builder.BossBuilder.Get', 'Only implementors read the shared presets.');
    await show(boss(), game);
    expect(alertText()).toBe('Only implementors read the shared presets.');
  });
});
