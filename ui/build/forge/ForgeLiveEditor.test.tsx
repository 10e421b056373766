import { act } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { forgeFixtureZones, ForgeTestGame, settled } from '../../testing/forgeTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { ForgeLiveEditor } from './ForgeLiveEditor';
import { forgeTabs } from './forgeTables';
import { ZONE_CHANCE_OUT_OF_RANGE } from './forgeZoneRules';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const buttonNamed = (name: string, root: ParentNode = document) => {
  const found = [...root.querySelectorAll('button')].find(
    (each) => each.textContent === name || each.getAttribute('aria-label') === name,
  );
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};

const click = (element: HTMLElement) => act(() => element.click());
const cell = (name: string) => elementOf<HTMLInputElement>(`input[aria-label="${name}"]`);
const status = () => elementOf('.forge-actions [role="status"]').textContent;
const footer = () => elementOf('.forge-footer').textContent;

async function opened(game = new ForgeTestGame(), dirty: boolean[] = []) {
  const session = game.session();
  rendered = renderInPage(
    <ForgeLiveEditor
      client={new BuilderClient(session)}
      zones={forgeFixtureZones}
      onDirtyChange={(now) => dirty.push(now)}
    />,
  );
  await settled();
  return { game, session };
}

describe('the live Forge editor', () => {
  it('reads every page of the tables and shows each tab with its help', async () => {
    const { game, session } = await opened();
    const pages = session.sent
      .filter((sent) => sent.pkg === 'Builder.Forge.Get')
      .map((sent) => sent.data.page);
    expect(pages).toEqual([0, 1, 2, 3]);
    expect(footer()).toContain('0 values are changed from the defaults in all.');
    for (const tab of forgeTabs) {
      await click(buttonNamed(tab.label));
      expect(elementOf('.forge-help').textContent).toBe(tab.help);
    }
    await click(buttonNamed('Stats'));
    expect(cell('str cap · mid').value).toBe('3');
    expect(cell('str cap · mid').title).toBe('Default 3. Allowed 0 to 30.');
    expect(document.querySelectorAll('.forge-table tbody tr')).toHaveLength(5);
    expect(game.rows.length).toBeGreaterThan(120);
  });

  it('quietly keeps the rows of sixty pages when the game always claims more', async () => {
    const game = new ForgeTestGame();
    game.endless = true;
    const { session } = await opened(game);
    expect(session.sent.filter((sent) => sent.pkg === 'Builder.Forge.Get')).toHaveLength(60);
    expect(footer()).toMatch(/^A blue cell/);
  });

  it('saves every changed cell, keeps a refused draft with its name in the note, and counts the rest', async () => {
    const dirty: boolean[] = [];
    const { game } = await opened(new ForgeTestGame(), dirty);
    await click(buttonNamed('Stats'));
    typeInto(cell('str cost'), '12a');
    typeInto(cell('dex cost'), '-4');
    expect(cell('str cost').value).toBe('12');
    expect(cell('str cost').className).toContain('forge-unsaved');
    expect(cell('dex cost').getAttribute('aria-invalid')).toBe('true');
    expect(buttonNamed('Save 2 values').disabled).toBe(false);
    expect(dirty.at(-1)).toBe(true);
    await click(buttonNamed('Save 2 values'));
    await settled();
    expect(status()).toBe('Not saved (out of range?): dex cost.');
    expect(cell('dex cost').value).toBe('-4');
    expect(cell('str cost').value).toBe('12');
    expect(cell('str cost').className).toContain('forge-differs');
    expect(game.rows.find((row) => row[1] === 'str' && row[2] === 'cost')?.[4]).toBe(12);
    expect(footer()).toContain('1 value is changed from the defaults in all.');
    typeInto(cell('dex cost'), '11');
    await click(buttonNamed('Save 1 value'));
    await settled();
    expect(status()).toBe('Saved 1 value. New drops use them at once.');
    expect(buttonNamed('No changes').disabled).toBe(true);
    expect(dirty.at(-1)).toBe(false);
  });

  it('puts a cell back to its default with ↺, and shows a refused reset as the note', async () => {
    const game = new ForgeTestGame();
    game.rows = game.rows.map((row) =>
      row[1] === 'str' && row[2] === 'ramp' ? ([...row.slice(0, 4), 7, 2, 0, 20] as never) : row,
    );
    await opened(game);
    await click(buttonNamed('Stats'));
    const reset = buttonNamed('str ramp: Back to the default (2)');
    expect(reset.title).toBe('Back to the default (2)');
    game.refuseSaves = 'The Forge is read-only in this engine.';
    await click(reset);
    await settled();
    expect(status()).toBe('The Forge is read-only in this engine.');
    game.refuseSaves = undefined;
    await click(buttonNamed('str ramp: Back to the default (2)'));
    await settled();
    expect(cell('str ramp').value).toBe('2');
    expect(document.querySelector('[aria-label="str ramp: Back to the default (2)"]')).toBeNull();
  });

  it('shows a failed read of the tables as the note in place of the footer', async () => {
    const game = new ForgeTestGame();
    const answer = game.answer.bind(game);
    game.answer = (pkg, params) =>
      pkg === 'Builder.Forge.Get'
        ? [['Builder.Result', { ok: false, message: 'Only an implementor may work the Forge.' }]]
        : answer(pkg, params);
    await opened(game);
    expect(footer()).toBe('Only an implementor may work the Forge.');
    expect(buttonNamed('No changes').disabled).toBe(true);
  });

  it('drops every draft with "Undo changes"', async () => {
    await opened();
    await click(buttonNamed('Quality'));
    typeInto(cell('fine weight'), '5');
    await click(buttonNamed('Undo changes'));
    expect(cell('fine weight').value).toBe('200000');
  });
});

describe('the live zone drop rules', () => {
  const chance = (rule: HTMLElement) => elementOf<HTMLInputElement>('input', rule);
  const ruleOf = (zone: number) => {
    const found = [...document.querySelectorAll<HTMLElement>('.forge-rule')].find((each) =>
      each.textContent?.includes(`zone ${zone}`),
    );
    if (!found) throw new Error(`No rule for zone ${zone}.`);
    return found;
  };
  const note = () => elementOf('.forge-panel [role="status"]').textContent;

  it.each([
    ['.', ZONE_CHANCE_OUT_OF_RANGE, 25],
    ['1.2.3', ZONE_CHANCE_OUT_OF_RANGE, 25],
    ['0.04', ZONE_CHANCE_OUT_OF_RANGE, 25],
    ['100.1', ZONE_CHANCE_OUT_OF_RANGE, 25],
    ['2.25', 'Zone 31 saved.', 23],
    ['100', 'Zone 31 saved.', 1000],
  ])('saves a chance typed as "%s": %s', async (typed, message, stored) => {
    const { game } = await opened();
    typeInto(chance(ruleOf(31)), typed);
    await click(buttonNamed('Save', ruleOf(31)));
    await settled();
    expect(note()).toBe(message);
    expect(game.rules.find((rule) => rule.zone === 31)?.chance).toBe(stored);
  });

  it('takes a refusal as a failure even when the zone list came with it, and keeps the draft', async () => {
    const game = new ForgeTestGame();
    game.zonesWithRefusal = true;
    game.refuseSaves = 'The Forge is read-only in this engine.';
    const dirty: boolean[] = [];
    await opened(game, dirty);
    typeInto(chance(ruleOf(31)), '4');
    expect(dirty.at(-1)).toBe(true);
    await click(buttonNamed('Save', ruleOf(31)));
    await settled();
    expect(note()).toBe('The Forge is read-only in this engine.');
    expect(chance(ruleOf(31)).value).toBe('4');
    expect(dirty.at(-1)).toBe(true);
  });

  it('removes a rule and adds a zone with the first look at 2%', async () => {
    const { game } = await opened();
    await click(buttonNamed('Remove', ruleOf(32)));
    await settled();
    expect(note()).toBe('Zone 32 no longer drops forged gear.');
    const add = elementOf<HTMLSelectElement>('select[aria-label="Add a zone"]');
    expect([...add.options].map((option) => option.text)).toEqual([
      'Add a zone…',
      'Varnholt (30)',
      'The Glimmer Cave (32)',
    ]);
    act(() => {
      add.value = '30';
      add.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await click(buttonNamed('Add with a 2% chance'));
    await settled();
    expect(game.rules.find((rule) => rule.zone === 30)).toMatchObject({ theme: 'ember', chance: 20 });
    expect(note()).toBe('Zone 30 saved.');
  });

  it('says so when no zone drops forged gear', async () => {
    const game = new ForgeTestGame();
    game.rules = [];
    await opened(game);
    expect(elementOf('.forge-panel').textContent).toContain('No zone drops forged gear yet.');
  });
});
