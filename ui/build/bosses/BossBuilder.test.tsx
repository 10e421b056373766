import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { settle } from '../../testing/builderTesting';
import { bossCatalogAnswer, BossBuilderGame, generatedFight, names, proc } from '../../testing/bossTesting';
import { bossMob } from '../../testing/lootTesting';
import { chooseValue, elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { procedureCatalog } from '../loot/procedureCatalog';
import type { ProcedureEntry, ProcedureList } from '../loot/procedures';
import { BossBuilder } from './BossBuilder';
import { initialDefaultProcs } from './bossBuilderData';

let rendered: Rendered | undefined;
const applied = vi.fn<(specs: ProcedureList) => void>();
const closed = vi.fn<() => void>();

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  applied.mockReset();
  closed.mockReset();
});

const catalog = procedureCatalog(bossCatalogAnswer);
const warden = bossMob();
const ember = bossMob({
  vnum: 3002,
  short: 'the Ember Warden',
  specs: {
    saved: true,
    unnamed: 0,
    list: [proc('forge_drop'), proc('mob_cleave', 30), proc('enrage', 100, 0, 130)],
  },
});
const specsOf = (list: ProcedureEntry[]): ProcedureList => ({ saved: true, unnamed: 0, list });
const wardenSpecs = specsOf([proc('forge_drop'), proc('mob_throw', 25, 0, 60, 140), proc('forge_mythic')]);

async function open(value: ProcedureList = wardenSpecs, game = new BossBuilderGame([warden, ember])) {
  rendered = renderInPage(
    <BossBuilder
      builder={new BuilderClient(game)}
      catalog={catalog}
      value={value}
      vnum={3001}
      name="the Stone Warden"
      mob={warden}
      onApply={applied}
      onClose={closed}
    />,
  );
  await act(settle);
  return game;
}

const text = () => document.body.textContent ?? '';
const status = () => document.querySelector('.boss-builder [role="status"]')?.textContent;
const alertText = () => document.querySelector('.boss-builder [role="alert"]')?.textContent;
const buttons = (label: string) =>
  [...document.querySelectorAll('button')].filter((b) => b.textContent === label);
const button = (label: string) => {
  const [found] = buttons(label);
  if (!found) throw new Error(`No button ${label} is shown.`);
  return found;
};
const press = async (label: string) => {
  act(() => button(label).click());
  await act(settle);
};
const rowNames = (checked?: boolean) =>
  [...document.querySelectorAll('.boss-row')]
    .filter(
      (row) => checked === undefined || row.querySelector<HTMLInputElement>('input')?.checked === checked,
    )
    .map((row) => row.querySelector('code')?.textContent);
const badges = () => [...document.querySelectorAll('.boss-badge')].map((badge) => badge.textContent);
const lastSent = (game: BossBuilderGame) => {
  const { request_id: _id, ...params } = game.sent.at(-1)?.data ?? {};
  return [game.sent.at(-1)?.pkg, params];
};
const choosePreset = (name: string) =>
  chooseValue(elementOf<HTMLSelectElement>('.boss-builder select'), name);
/** The text field named `label` by its aria-label or its label. */
const field = (label: string): HTMLInputElement => {
  const labelled = [...document.querySelectorAll('label')].find((each) => each.textContent === label);
  const found =
    document.querySelector<HTMLInputElement>(`input[aria-label="${label}"]`) ??
    (document.getElementById(labelled?.htmlFor ?? '') as HTMLInputElement | null);
  if (!found) throw new Error(`No field ${label} is shown.`);
  return found;
};
const confirmTitle = () => document.querySelector('[role="alertdialog"] h2')?.textContent;

describe('the Boss Builder', () => {
  it('opens on the mob’s list, adds the shared defaults unchecked and never shows the Forge controls', async () => {
    await open();
    expect(document.querySelector('[role="dialog"] h2')?.textContent).toBe('Boss Builder · Mob #3001');
    expect(text()).toContain('the Stone Warden');
    expect(rowNames(true)).toEqual(['mob_throw']);
    expect(rowNames(false)).toEqual(['mob_cleave', 'pzar_maximus', 'area_attack']);
    expect(text()).not.toContain('Loading shared Boss Builder settings…');
  });

  it('reloads the shared settings after a failure and builds the rows from them', async () => {
    const game = new BossBuilderGame();
    game.refusals.set('Builder.BossBuilder.Get', 'The shared settings are being rebuilt.');
    await open(wardenSpecs, game);
    expect(alertText()).toContain('The shared settings are being rebuilt.');
    expect(rowNames()).toEqual(['mob_throw']);
    game.refusals.clear();
    await press('Reload shared settings');
    expect(alertText()).toBeUndefined();
    expect(rowNames(false)).toEqual(['mob_cleave', 'pzar_maximus', 'area_attack']);
  });

  it.each([3, 6, 9, 12])(
    'generates a fight for %i characters and Add All puts the Forge controls last',
    async (size) => {
      const game = await open();
      await press(`Generate random ${size}-char fight`);
      expect(lastSent(game)).toEqual([
        'Builder.BossBuilder.GenerateFight',
        { partySize: size, seed: expect.any(Number) },
      ]);
      expect(status()).toMatch(new RegExp(`^${size}-character fight loaded: 2 phases \\(50% HP\\)`));
      expect(rowNames(true)).toEqual(['mob_phase', 'mob_throw', 'area_attack']);
      expect(badges()).toContain(`Generated ${size}-character fight`);
      await press('Add All');
      expect(names(applied.mock.lastCall?.[0].list ?? [])).toEqual([
        'mob_phase',
        'mob_throw',
        'area_attack',
        'forge_drop',
        'forge_mythic',
      ]);
      expect(closed).toHaveBeenCalled();
    },
  );

  it.each<[string, (game: BossBuilderGame) => void, string]>([
    [
      'the game refuses it',
      (game) => game.refusals.set('Builder.BossBuilder.GenerateFight', 'No fights today.'),
      'No fights today.',
    ],
    [
      'the fight would pass the limit of 64',
      (game) => {
        game.fightFor = () =>
          generatedFight({ entries: Array.from({ length: 63 }, () => proc('mob_throw', 20)) });
      },
      'A mob can have at most 64 procedures, including its Forge controls.',
    ],
  ])('keeps the rows as they were when %s', async (_, prepare, sentence) => {
    const game = new BossBuilderGame([warden]);
    await open(wardenSpecs, game);
    prepare(game);
    await press('Generate random 6-char fight');
    expect(alertText()).toBe(sentence);
    expect(rowNames(true)).toEqual(['mob_throw']);
  });

  it('leaves unchecked rows out of Add All and keeps the Forge controls first', async () => {
    await open();
    act(() => document.querySelector<HTMLInputElement>('[aria-label="Include Cleave row 2"]')?.click());
    await press('Add All');
    expect(names(applied.mock.lastCall?.[0].list ?? [])).toEqual([
      'forge_drop',
      'forge_mythic',
      'mob_throw',
      'mob_cleave',
    ]);
  });

  it('duplicates no row on a mob with 62 procedures and both Forge controls', async () => {
    const full = specsOf([
      proc('forge_drop'),
      ...Array.from({ length: 62 }, () => proc('mob_throw', 20)),
      proc('forge_mythic'),
    ]);
    await open(full);
    expect(buttons('+ Duplicate').every((each) => each.disabled)).toBe(true);
    act(() => document.querySelector<HTMLInputElement>('[aria-label="Include Throw row 1"]')?.click());
    expect(buttons('+ Duplicate').every((each) => !each.disabled)).toBe(true);
  });

  it('loads a preset with its badge', async () => {
    await open();
    choosePreset('Gate warden');
    await press('Load Preset');
    expect(rowNames(true)).toEqual(['mob_throw', 'enrage']);
    expect(badges()).toContain('From preset: Gate warden');
    expect(status()).toBe('Layout loaded into Boss Builder. Add All applies it to the mob draft.');
  });

  it('saves a new preset for every builder with the revision it was made from, and selects it', async () => {
    const game = await open();
    await press('Save this proc layout as a preset');
    typeInto(field('Preset name'), ' Stone duel ');
    await press('Save Preset');
    expect(lastSent(game)).toEqual([
      'Builder.BossBuilder.SavePreset',
      { name: 'Stone duel', entries: [proc('mob_throw', 25, 0, 60, 140)], revision: 3 },
    ]);
    expect(status()).toBe('Preset saved for all builders.');
    expect(document.querySelector<HTMLSelectElement>('.boss-builder select')?.value).toBe('Stone duel');
  });

  it.each<[string, string, boolean]>([
    ['replaces a preset named in another letter case once the builder agrees', 'Replace preset', true],
    ['keeps the preset when the builder declines', 'Cancel', false],
  ])('%s', async (_, answer, sent) => {
    const game = await open();
    choosePreset('Gate warden');
    await press('Save this proc layout as a preset');
    typeInto(field('Preset name'), 'GATE WARDEN');
    await press('Save Preset');
    expect(confirmTitle()).toBe('Replace preset “Gate warden”?');
    const before = game.sent.length;
    await press(answer);
    expect(game.sent.length - before).toBe(sent ? 1 : 0);
    expect(game.shared.presets.map((preset) => preset.name)).toEqual([sent ? 'GATE WARDEN' : 'Gate warden']);
  });

  it('deletes a preset after asking, and a stale revision is refused with the game’s sentence', async () => {
    const game = await open();
    choosePreset('Gate warden');
    await press('Delete');
    expect(confirmTitle()).toBe('Delete preset “Gate warden”?');
    game.shared = { ...game.shared, revision: 9 };
    await press('Delete preset');
    expect(alertText()).toBe('Another builder changed the shared settings first.');
    await press('Delete');
    game.shared = { ...game.shared, revision: 3 };
    await press('Delete preset');
    expect(status()).toBe('Preset deleted.');
    expect(game.shared.presets).toEqual([]);
  });

  it('replaces the checked mechanics with an archetype once the builder agrees', async () => {
    await open();
    await press('Encounter archetypes');
    await press('Load War Brute');
    expect(confirmTitle()).toBe('Load War Brute?');
    await press('Replace mechanics');
    expect(rowNames(true)).toEqual(['mob_throw', 'area_attack', 'pzar_maximus']);
    expect(status()).toBe(
      'War Brute loaded · 4–6 characters, ideal 5, estimated difficulty 2/5. Review the settings, use Add All, then Save the mob.',
    );
    expect(text()).not.toContain('Close library');
  });

  it('reads another mob’s procedures and loads them with its badge', async () => {
    await open();
    await press('Load procs from Mob');
    typeInto(field('Search by mob name or #number'), '#3002');
    expect(buttons('#3002 · the Ember Warden')).toHaveLength(1);
    await press('Preview mob #3002');
    expect(text()).toContain('#3002 · the Ember Warden');
    expect([...document.querySelectorAll('.boss-mob-preview li')].map((li) => li.textContent)).toEqual([
      'Cleave',
      'Enrage',
    ]);
    await press('Load Procs');
    expect(rowNames(true)).toEqual(['mob_cleave', 'enrage']);
    expect(badges()).toContain('From #3002');
  });

  it('saves the initial fifteen as the shared default list and rebuilds the rows from it', async () => {
    const game = await open();
    await press('Customize this list');
    await press('Reset to initial 15');
    await press('Save Default List');
    expect(lastSent(game)).toEqual([
      'Builder.BossBuilder.SetDefaults',
      { defaultProcs: initialDefaultProcs, revision: 3 },
    ]);
    expect(status()).toBe('Shared default list saved.');
    expect(rowNames(true)).toEqual(['mob_throw']);
    expect(rowNames(false)).toContain('enrage');
  });
});
