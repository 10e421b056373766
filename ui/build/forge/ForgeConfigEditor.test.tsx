import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { forgeFixtureZones, ForgeTestGame, settled } from '../../testing/forgeTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { forgeRuntimeDescription, forgeRuntimeRecords, PLAIN_FORGELOAD_HINT } from './forgeConfig';
import { ForgeConfigEditor } from './ForgeConfigEditor';
import { ROW_DRAFTS_INVALID, ZONE_CHANCE_INVALID } from './forgeConfigStore';
import { forgeTabs } from './forgeTables';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const schemas = [...forgeRuntimeRecords.keys()];
const v14 = schemas.at(-1);

/** The runtime description of an engine of `schema`, generation inactive without one. */
const runtimeOf = (schema: string | undefined) =>
  forgeRuntimeDescription({
    scope: 'prototype-configuration',
    generationActive: schema !== undefined,
    runtimeEffectsAvailable: schema !== undefined,
    ...(schema && { runtimeAvailability: forgeRuntimeRecords.get(schema) }),
    revision: 0,
  });

const buttonNamed = (name: string, root: ParentNode = document) => {
  const found = [...root.querySelectorAll('button')].find(
    (each) => each.textContent === name || each.getAttribute('aria-label') === name,
  );
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};
const click = async (element: HTMLElement) => {
  act(() => element.click());
  await settled();
};
const cell = (name: string) => elementOf<HTMLInputElement>(`input[aria-label="${name}"]`);
const note = () => elementOf('.forge-note').textContent;
const ruleOf = (zone: number) => {
  const found = [...document.querySelectorAll<HTMLElement>('.forge-rule')].find((each) =>
    each.textContent?.includes(`zone ${zone}`),
  );
  if (!found) throw new Error(`No rule for zone ${zone}.`);
  return found;
};
const choose = (select: HTMLSelectElement, value: string) =>
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });

async function opened(game = new ForgeTestGame()) {
  const reports = { dirty: [] as boolean[], busy: [] as boolean[] };
  const session = game.session('direct');
  rendered = renderInPage(
    <ForgeConfigEditor
      client={new BuilderClient(session)}
      zones={forgeFixtureZones}
      onDirtyChange={(dirty) => reports.dirty.push(dirty)}
      onBusyChange={(busy) => reports.busy.push(busy)}
    />,
  );
  expect(document.body.textContent).toContain('Loading prototype Forge configuration…');
  await settled();
  return { game, session, reports };
}

describe('the prototype Forge configuration editor', () => {
  it.each<[string, string | undefined, string, string, boolean]>([
    ['inactive', undefined, 'Zone drops', 'Saved zone rules have no runtime effects.', false],
    ['v1', schemas[0], 'Stats', 'Saved generic tuning affects supported admin LOAD objects only.', false],
    [
      'v4',
      schemas[3],
      'Stats',
      'Saved generic tuning affects supported admin LOAD and plain FORGELOAD',
      true,
    ],
    ['v14', v14, 'Zone drops', forgeTabs[0]?.help ?? '', false],
    ['v14', v14, 'Tiers', 'Saved tuning takes effect at once for every forged item the game makes.', false],
  ])('tells what a %s runtime does on the %s tab', async (_name, schema, tab, hint, plain) => {
    const game = new ForgeTestGame();
    game.schema = schema;
    await opened(game);
    await click(buttonNamed(tab));
    expect(elementOf('.forge-runtime').textContent).toBe(runtimeOf(schema));
    expect(elementOf('.forge-help').textContent).toContain(hint);
    expect(document.body.textContent?.includes(PLAIN_FORGELOAD_HINT)).toBe(plain);
  });

  it('keeps invalid drafts unsent, then saves the rows against the revision and reports dirty and busy', async () => {
    const { game, session, reports } = await opened();
    await click(buttonNamed('Stats'));
    expect(elementOf('.forge-table thead th').textContent).toBe('Stat');
    expect(document.body.textContent).toContain('Stats. Hover a value for its default and allowed range.');
    expect(buttonNamed('Save draft values').disabled).toBe(true);
    typeInto(cell('str cost'), '12a');
    expect(cell('str cost').getAttribute('aria-invalid')).toBe('true');
    expect(reports.dirty.at(-1)).toBe(true);
    await click(buttonNamed('Save draft values'));
    expect(note()).toBe(ROW_DRAFTS_INVALID);
    expect(session.requests.filter((sent) => sent.pkg === 'Builder.Forge.Config.Set')).toHaveLength(0);
    typeInto(cell('str cost'), '12');
    expect(cell('str cost').hasAttribute('aria-invalid')).toBe(false);
    await click(buttonNamed('Save draft values'));
    expect(session.requests.find((sent) => sent.pkg === 'Builder.Forge.Config.Set')?.data).toMatchObject({
      table: 'stat',
      key: 'str',
      field: 'cost',
      value: 12,
      revision: 4,
    });
    expect(game.rows.find((row) => row[1] === 'str' && row[2] === 'cost')?.[4]).toBe(12);
    expect(note()).toBe(`Saved 1 prototype value. ${runtimeOf(v14)}`);
    expect([reports.dirty.at(-1), reports.busy.includes(true), reports.busy.at(-1)]).toEqual([
      false,
      true,
      false,
    ]);
    await click(buttonNamed('str cost: Reset saved prototype value to 10'));
    expect(cell('str cost').value).toBe('10');
  });

  it('keeps the drafts when the engine refuses a save made against an older revision', async () => {
    const { game } = await opened();
    await click(buttonNamed('Quality'));
    typeInto(cell('fine weight'), '150000');
    game.revision += 1;
    await click(buttonNamed('Save draft values'));
    expect(note()).toBe(
      'The Forge configuration is at revision 5 now; reload before saving. Unsaved drafts are kept.',
    );
    expect(cell('fine weight').value).toBe('150000');
    await click(buttonNamed('Reload saved values'));
    expect(cell('fine weight').value).toBe('150000');
    await click(buttonNamed('Save draft values'));
    expect(game.rows.find((row) => row[1] === 'fine' && row[2] === 'weight')?.[4]).toBe(150000);
  });

  it.each([
    ['2.25', ZONE_CHANCE_INVALID, 25],
    ['abc', ZONE_CHANCE_INVALID, 25],
    ['0', ZONE_CHANCE_INVALID, 25],
    ['3.5', 'Saved zone 31 prototype configuration.', 35],
  ])('saves a zone chance drafted as "%s"', async (typed, message, stored) => {
    const { game } = await opened();
    typeInto(elementOf<HTMLInputElement>('input[aria-label="Zone 31 chance"]'), typed);
    await click(buttonNamed('Save zone draft', ruleOf(31)));
    expect(note()).toContain(message);
    expect(game.rules.find((rule) => rule.zone === 31)?.chance).toBe(stored);
  });

  it('drafts a removal and a new zone rule, and undoes a zone draft', async () => {
    const { game } = await opened();
    await click(buttonNamed('Remove', ruleOf(32)));
    expect(ruleOf(32).textContent).toContain('zone 32 · removal drafted');
    await click(buttonNamed('Undo zone draft', ruleOf(32)));
    expect(ruleOf(32).textContent).not.toContain('removal drafted');
    await click(buttonNamed('Remove', ruleOf(32)));
    await click(buttonNamed('Save zone draft', ruleOf(32)));
    expect(game.rules.map((rule) => rule.zone)).toEqual([31]);
    choose(elementOf<HTMLSelectElement>('select[aria-label="Prototype zone to add"]'), '30');
    await click(buttonNamed('Draft a zone rule'));
    expect(ruleOf(30).textContent).toContain('Varnholt');
    await click(buttonNamed('Save zone draft', ruleOf(30)));
    expect(game.rules.find((rule) => rule.zone === 30)).toMatchObject({ theme: 'ember', chance: 20 });
  });

  it('says it could not load and offers a reload when the engine keeps no configuration', async () => {
    const game = new ForgeTestGame();
    game.request = () => ({
      events: [
        {
          package: 'Builder.Result',
          data: { ok: false, message: 'This engine keeps no prototype Forge configuration.' },
        },
      ],
    });
    await opened(game);
    expect(document.body.textContent).toContain(
      'Could not load prototype Forge configuration. Use Reload saved values to retry.',
    );
    expect(note()).toBe('This engine keeps no prototype Forge configuration.');
    expect(buttonNamed('Reload saved values').disabled).toBe(false);
  });
});
