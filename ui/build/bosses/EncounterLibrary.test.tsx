import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { bossCatalogAnswer } from '../../testing/bossTesting';
import { bossMob } from '../../testing/lootTesting';
import { chooseValue, renderInPage, type Rendered } from '../../testing/testRender';
import { procedureCatalog } from '../loot/procedureCatalog';
import type { ProcedureEntry } from '../loot/procedures';
import type { MobRecord } from '../model/prototypeRecord';
import type { EncounterArchetype } from './encounterArchetypes';
import { EncounterLibrary, type EncounterLibraryProps } from './EncounterLibrary';

let rendered: Rendered | undefined;
const loads = vi.fn<(archetype: EncounterArchetype, entries: ProcedureEntry[]) => void>();

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  loads.mockReset();
});

const catalog = procedureCatalog(bossCatalogAnswer);
// Damage dice that average 25 per hit, and 1,000 hit points.
const brute = bossMob({ hitdice: [0, 0, 1000], damdice: [0, 0, 25] });

const show = (props: Partial<EncounterLibraryProps> = {}) => {
  rendered = renderInPage(
    <EncounterLibrary mob={brute} catalog={catalog} onLoad={loads} onClose={() => undefined} {...props} />,
  );
};

const text = () => document.body.textContent ?? '';
const button = (label: string) => {
  const found = [...document.querySelectorAll('button')].find((each) => each.textContent === label);
  if (!found) throw new Error(`No button ${label} is shown.`);
  return found;
};
const selectNamed = (label: string) => {
  const found = [...document.querySelectorAll('label')].find((each) => each.textContent === label);
  return document.getElementById(found?.htmlFor ?? '') as HTMLSelectElement;
};
const choose = (label: string, value: string) => chooseValue(selectNamed(label), value);
const chosenName = () => document.querySelector('.encounter-detail h4')?.textContent;

describe('the encounter library', () => {
  it.each([
    ['2–3', 'Iron Duelist'],
    ['4–6', 'War Brute'],
    ['6–9', 'Siege Titan'],
    ['10–12', 'Dread Colossus'],
  ])('lists the %s group and shows its first archetype', (party, first) => {
    show({ initialParty: '2–3' });
    choose('Suggested group size', party);
    expect(chosenName()).toBe(first);
    expect(document.querySelectorAll('.encounter-card')).toHaveLength(3);
  });

  it('opens at 4–6 characters on the War Brute, and a card chooses another', () => {
    show();
    expect(chosenName()).toBe('War Brute');
    expect(text()).toContain('Moderate · 2/5');
    act(() =>
      button(
        'Relentless HunterDifficulty 3/5 · ideal 6An introduction to target recovery and tank rotation.',
      ).click(),
    );
    expect(chosenName()).toBe('Relentless Hunter');
    expect(text()).toContain('4–6 characters · ideal 6');
  });

  it.each<[string, string, number, [number, number]]>([
    ['gentler', '80', 80, [19, 29]],
    ['standard', '100', 100, [24, 36]],
    ['stronger', '120', 120, [29, 43]],
  ])('loads the War Brute at %s strength with its throw scaled', (_, value, strength, throwRange) => {
    show();
    choose('Damage, healing & shields', value);
    expect(text()).toContain(
      `approximately 1000 base HP and 25.0 damage per base hit, at ${strength}% strength`,
    );
    act(() => button('Load War Brute').click());
    const [archetype, entries] = loads.mock.lastCall ?? [];
    expect(archetype?.id).toBe('war-brute');
    expect(entries?.[0]).toEqual(['mob_throw', 30, 0, ...throwRange, 0, 0, 0, 0]);
  });

  it.each<[string, Partial<EncounterLibraryProps>, string]>([
    [
      'a draft without usable dice',
      { mob: bossMob({ damdice: [2, 0, 0] }) as MobRecord },
      'Open a mob with valid hit-point and damage dice before loading an archetype.',
    ],
    [
      'a game without the archetype’s procedures',
      { catalog: procedureCatalog({ rows: [], cats: [], spells: [] }) },
      'This game needs newer procedures for this archetype: Throw, Area attack, Pzar maximus. Choose another archetype or update the game.',
    ],
  ])('loads nothing for %s and says why', (_, props, sentence) => {
    show(props);
    expect(text()).toContain(sentence);
    expect(button('Load War Brute').disabled).toBe(true);
  });

  it.each([
    [false, 'Loads the Boss Builder layout. Review it, use Add All, then the mob’s Save button.'],
    [true, 'Stages abilities in this review’s draft. Adjust them below, then save here.'],
  ])('tells where a load goes (review draft: %s)', (reviewDraft, sentence) => {
    show({ reviewDraft });
    expect(text()).toContain(sentence);
  });
});
