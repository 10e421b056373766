import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ZONE_MAP_NEEDS_ENGINE } from '../../session/builder/directRequests';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { buttonNamed } from '../../testing/builderZoneMapTesting';
import { caveMobs, MapInfoGame } from '../../testing/zoneMapInfoTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { ZoneMapInfoEditor } from './ZoneMapInfoEditor';
import { MAP_INFO_INCOMPLETE, MAP_INFO_STATUS } from './zoneMapInfo';

let rendered: Rendered | undefined;
let client: BuilderClient | undefined;

afterEach(() => {
  rendered?.unmount();
  client?.dispose();
  rendered = undefined;
  client = undefined;
});

async function show(session: ScriptedSession) {
  client = new BuilderClient(session);
  rendered = renderInPage(<ZoneMapInfoEditor client={client} zone={32} zoneName="The Glimmer Cave" />);
  await act(settle);
}

const text = () => document.body.textContent ?? '';
const status = () => elementOf('[role="status"]').textContent;
const button = buttonNamed;
const press = async (name: string) => {
  act(() => button(name).click());
  await act(settle);
};
const choose = async (label: string, value: string) => {
  const select = elementOf<HTMLSelectElement>(`select[aria-label="${label}"]`);
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
  await act(settle);
};
const fields = () => Array.from(document.querySelectorAll<HTMLInputElement>('input[type="number"]'));

describe('the world-map information editor', () => {
  it("shows the zone's information, its bosses, forged loot and the preview players get", async () => {
    const game = new MapInfoGame();
    await show(game.session);
    expect(text()).toContain('World map info · what players see when they hover this zone');
    expect(text()).toContain('Avg level: 5 · Range 3–8 (auto-calculated from killable mob spawns)');
    expect(fields().map((field) => field.value)).toEqual(['3', '8']);
    expect(text()).toContain('the goblin chieftain L8 #3263');
    expect(
      Array.from(elementOf('select[aria-label="Add a boss from this zone"]').children, (o) => o.textContent),
    ).toEqual(['Add a boss from this zone…', 'a cave spider (L3, #3260)', 'a goblin (L4, #3262)']);
    expect(text()).toContain('Frost style · 2.5% per kill');
    expect(elementOf('.zone-card').textContent).not.toContain('Forged loot');
    expect(elementOf('.zone-card').textContent).toContain('The Glimmer Cave');
    expect(text()).not.toContain('Use suggested');
    expect(status()).toBe(MAP_INFO_STATUS);
  });

  it.each<[string, () => Promise<void>, [string, string], string]>([
    [
      'saves an override',
      async () => {
        typeInto(fields()[0], '5');
        typeInto(fields()[1], '12');
        await press('Save override');
      },
      ['levels', '5 12'],
      'Display range override saved.',
    ],
    ['removes a boss', () => press('Remove the goblin chieftain'), ['bosses', 'none'], 'Boss removed.'],
    [
      'adds a boss after the others',
      async () => {
        await choose('Add a boss from this zone', '3262');
        await press('Add');
      },
      ['bosses', '3263 3262'],
      'Boss added.',
    ],
    [
      'saves the trimmed description',
      async () => {
        typeInto(elementOf('textarea'), '  Bats~ everywhere.  ');
        await press('Save description');
      },
      ['about', 'Bats  everywhere.'],
      'Description saved.',
    ],
    ['clears the description', () => press('Clear'), ['about', 'none'], 'Description cleared.'],
    [
      'chooses an artwork',
      () => choose('Zone artwork style', 'volcano'),
      ['artwork', 'volcano'],
      'Artwork saved.',
    ],
    [
      'goes back to the outline',
      () => choose('Zone artwork style', 'none'),
      ['artwork', 'none'],
      'Artwork saved.',
    ],
    [
      'shows the forged loot line',
      async () => {
        act(() => elementOf<HTMLInputElement>('input[type="checkbox"]').click());
        await act(settle);
      },
      ['forge', 'show'],
      'The forged loot line is shown.',
    ],
    [
      'places the zone',
      () => choose('Placement on the world map', 'shelf'),
      ['place', 'shelf'],
      'Placement saved.',
    ],
  ])('%s and says so', async (_case, change, sent, said) => {
    const game = new MapInfoGame();
    await show(game.session);
    await change();
    expect(game.changes()).toEqual([sent]);
    expect(status()).toBe(said);
  });

  it('takes what the game sends back as the new state', async () => {
    const game = new MapInfoGame();
    await show(game.session);
    await choose('Placement on the world map', 'hidden');
    expect(elementOf('.zone-card').textContent).toContain('Hidden from world map');
    act(() => elementOf<HTMLInputElement>('input[type="checkbox"]').click());
    await act(settle);
    expect(elementOf('.zone-card').textContent).toContain('Frost style · 2.5% per kill');
    typeInto(fields()[0], '5');
    typeInto(fields()[1], '12');
    await press('Save override');
    expect(text()).toContain('Override 5–12. Average and actual mob extremes stay calculated by the game.');
    await press('Use automatic');
    expect(game.changes().at(-1)).toEqual(['levels', 'auto']);
    expect(status()).toBe('Automatic range restored.');
    expect(fields().map((field) => field.value)).toEqual(['3', '8']);
    await press('Remove the goblin chieftain');
    expect(text()).toContain('Bosses' + 'none');
    await press('Use suggested (1)');
    expect(game.changes().at(-1)).toEqual(['bosses', 'auto']);
    expect(status()).toBe('Suggested bosses saved.');
  });

  it.each<[string, [string, string], boolean]>([
    ['an override from 9 to 8', ['9', '8'], true],
    ['an override above 40', ['30', '41'], true],
    ['an override from 1 to 40', ['1', '40'], false],
  ])('with %s, Save override is %s disabled', async (_case, [low, high], disabled) => {
    await show(new MapInfoGame().session);
    typeInto(fields()[0], low);
    typeInto(fields()[1], high);
    expect(button('Save override').disabled).toBe(disabled);
  });

  it("shows the game's refusal, keeps the information, and stops at eight bosses and in a town", async () => {
    const game = new MapInfoGame();
    game.refuse = 'A zone names at most 8 bosses.';
    game.info = {
      ...game.info,
      bosses: Array.from({ length: 8 }, (_, i) => ({ ...caveMobs.goblin, vnum: 3270 + i })),
    };
    await show(game.session);
    await choose('Add a boss from this zone', '3260');
    expect(button('Add').disabled).toBe(true);
    await press('Remove a goblin');
    expect(status()).toBe('A zone names at most 8 bosses.');
    expect(text()).toContain('a goblin L4 #3277');

    rendered?.unmount();
    game.info = { ...game.info, town: true };
    await show(game.session);
    expect(text()).toContain('Avg level: Main town (immune to mob level difficulty)');
    expect(fields()).toEqual([]);
  });

  it.each<[string, () => ScriptedSession, string]>([
    ['a session off the engine interface', () => new ScriptedSession(), ZONE_MAP_NEEDS_ENGINE],
    [
      'a refusal',
      () =>
        new ScriptedSession('s1', 'direct', async () => ({
          events: [
            { package: 'Builder.Result', data: { ok: false, message: 'You may not build in zone 32.' } },
          ],
        })),
      'You may not build in zone 32.',
    ],
    [
      'an answer without information',
      () =>
        new ScriptedSession('s1', 'direct', async () => ({
          events: [{ package: 'Builder.Zone.Map', data: {} }],
        })),
      MAP_INFO_INCOMPLETE,
    ],
  ])('shows the error in place of its fields for %s', async (_case, session, error) => {
    await show(session());
    expect(elementOf('h3').textContent).toBe('World map info');
    expect(elementOf('.form-error').textContent).toBe(error);
    expect(document.querySelector('select')).toBeNull();
  });
});
