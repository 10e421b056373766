import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { forgeFixtureZones, ForgeTestGame, settled } from '../../testing/forgeTesting';
import { elementOf, renderInPage, type Rendered } from '../../testing/testRender';
import { FORGE_REFERENCE_COMMIT, type ForgeMeta } from './forgeMode';
import { ForgeReadOnlyView } from './ForgeReadOnlyView';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const meta = (zoneRuleCount: unknown): ForgeMeta => ({
  forge_admin: true,
  forge_write_available: false,
  forge_source: {
    semantics: 'D6-only',
    referenceCommit: FORGE_REFERENCE_COMMIT,
    zoneConfigSha256: null,
    zoneRuleCount,
    zoneRuleCapacity: 3,
  },
});

const tab = (name: string) => {
  const found = [...document.querySelectorAll<HTMLElement>('[role="tab"]')].find(
    (each) => each.textContent === name,
  );
  if (!found) throw new Error(`No tab ${name}.`);
  act(() => found.click());
};

const tableRows = () =>
  [...document.querySelectorAll('.forge-table tbody tr')].map((row) =>
    [...row.children].map((cell) => cell.textContent),
  );

const view = (game: ForgeTestGame, forgeMeta: ForgeMeta | null = meta(2)) => (
  <ForgeReadOnlyView client={new BuilderClient(game.session())} zones={forgeFixtureZones} meta={forgeMeta} />
);

describe('the read-only Forge view', () => {
  it.each([
    [2, ' The source parser reports 2 zone rules.'],
    ['2', ''],
    [null, ''],
  ])('reports the engine source with a zone rule count of %o', async (count, tail) => {
    rendered = renderInPage(view(new ForgeTestGame(), meta(count)));
    expect(elementOf('.forge-hint').textContent).toBe('Loading read-only Forge data…');
    await settled();
    expect(elementOf('[role="status"]').textContent).toBe(
      'Read-only Forge view. Forge catalog and zone settings are available to inspect. Editing is not ported in the direct engine.' +
        tail,
    );
  });

  it('shows the zone drops, every table and the zone overview without a single edit control', async () => {
    const game = new ForgeTestGame();
    game.rows = game.rows.map((row) =>
      row[1] === 'dex' && row[2] === 'ramp' ? [...row.slice(0, 4), 5, 2, 0, 20] : row,
    ) as typeof game.rows;
    rendered = renderInPage(view(game));
    await settled();
    expect(document.body.textContent).toContain(
      'The engine returned 2 zone-drop rules through the C-compatible Forge.Zones response. The zone overview is a separate paged view of all 3 zones visible to this builder.',
    );
    expect(tableRows()).toEqual([
      ['The Whispering Forest (31)', 'verdant', '2.5%'],
      ['The Glimmer Cave (32)', 'shadow', '0.5%'],
    ]);
    tab('Stats');
    const ramp = elementOf('.forge-differs');
    expect([ramp.textContent, ramp.title]).toEqual(['5', 'Default 2. Allowed 0 to 20.']);
    expect(document.body.textContent).toContain('This direct-engine view cannot change them.');
    tab('Zone overview');
    expect(tableRows()).toEqual([
      ['Varnholt (30)', '3001–3099', '15 min', '2', 'On', 'Off'],
      ['The Whispering Forest (31)', '3101–3199', '10 min', '2', 'On', 'verdant, 2.5%'],
      ['The Glimmer Cave (32)', '3201–3299', '20 min', '1', 'Off', 'Off'],
    ]);
    expect(document.querySelectorAll('input, select, textarea, button:not([role="tab"])')).toHaveLength(0);
  });

  it('says so when the response holds no zone drops, and shows a failed read', async () => {
    const game = new ForgeTestGame();
    game.rules = [];
    rendered = renderInPage(view(game));
    await settled();
    expect(document.body.textContent).toContain('The engine returned 0 zone-drop rules');
    expect(document.body.textContent).toContain('No zone drops forged gear in this response.');
    const session = game.session();
    session.gmcp = () =>
      session.receive('Builder.Result', { ok: false, message: 'Only an implementor may work the Forge.' });
    rendered.rerender(
      <ForgeReadOnlyView client={new BuilderClient(session)} zones={forgeFixtureZones} meta={null} />,
    );
    await settled();
    expect(elementOf('[role="alert"]').textContent).toBe(
      'Could not read native Forge data: Only an implementor may work the Forge.',
    );
  });

  it('reads again for another client and drops the answers of the one before', async () => {
    const first = new ForgeTestGame();
    const second = new ForgeTestGame();
    second.rules = [];
    rendered = renderInPage(view(first));
    rendered.rerender(view(second));
    await settled();
    expect(document.body.textContent).toContain('The engine returned 0 zone-drop rules');
  });
});
