import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { settle } from '../../testing/builderTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import {
  overviewRows,
  zoneMeta,
  ZoneCommandsGame,
  type ChangeAnswer,
} from '../../testing/zoneCommandsTesting';
import { ZonesTable, type ZonesTableProps } from './ZonesTable';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  document.body.innerHTML = '';
});

const settled = async () => {
  await act(settle);
  await act(settle);
};

async function show(
  change?: (params: Record<string, unknown>) => ChangeAnswer,
  patch: Partial<ZonesTableProps> = {},
) {
  const game = new ZoneCommandsGame(null, [], [], overviewRows(), change);
  const props: ZonesTableProps = {
    client: new BuilderClient(game),
    meta: zoneMeta,
    visible: true,
    onOpen: vi.fn(),
    onLoaded: vi.fn(),
    onDirty: vi.fn(),
    onBusy: vi.fn(),
    ...patch,
  };
  rendered = renderInPage(<ZonesTable {...props} />);
  await settled();
  return { game, props };
}

const table = () => elementOf('.zones-table');
const status = () => elementOf('.zones-table__status').textContent;
const field = <T extends HTMLElement = HTMLSelectElement>(name: string) =>
  elementOf<T>(`[aria-label="${name}"]`, table());
const button = (name: string) => {
  const found = Array.from(table().querySelectorAll('button')).find((each) => each.textContent === name);
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};
const choose = (select: HTMLSelectElement, value: string) =>
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
const press = async (name: string) => {
  act(() => button(name).click());
  await settled();
};
const changedZones = () =>
  Array.from(
    table().querySelectorAll('.zones-table__row--changed td:nth-child(2)'),
    (cell) => cell.textContent,
  );

describe('the zones table', () => {
  it('reads the zones and shows each with its settings', async () => {
    const { props } = await show();
    expect(props.onLoaded).toHaveBeenCalledWith([
      expect.objectContaining({ vnum: 32 }),
      expect.objectContaining({ vnum: 12 }),
      expect.objectContaining({ vnum: 31 }),
    ]);
    const cells = (zone: number) =>
      Array.from(elementOf(`[aria-label="Select zone ${zone}"]`).closest('tr')?.cells ?? [], (cell) => {
        const control = cell.querySelector('input:not([type="checkbox"]), select');
        if (control instanceof HTMLSelectElement) return control.selectedOptions[0]?.text;
        if (control instanceof HTMLInputElement) return control.value || control.placeholder;
        return cell.textContent;
      });
    expect(cells(32)).toEqual([
      '',
      '#32',
      'The Glimmer Cave #3200–3299',
      '30',
      'Resets when no players are in it',
      'On',
      'Off',
      'On',
      'ember',
      '8.5',
      'Commands →',
    ]);
    expect(cells(12)).toEqual([
      '',
      '#12',
      'Millbrook #1200–1299',
      '15',
      'Always resets',
      'On',
      'Off',
      'Off',
      'off',
      'off',
      'Commands →',
    ]);
    expect(table().textContent).toContain('3 zones · 0 selected');
    expect(button('Save 0 changes').disabled).toBe(true);
  });

  it('stages edits, marks the changed rows, and saves them field by field', async () => {
    const { game, props } = await show();
    typeInto(field<HTMLInputElement>('Reset minutes, zone 12'), '20');
    choose(field('Hide from Codex, zone 12'), '1');
    choose(field('Gear look, zone 12'), 'frost');
    choose(field('Forged drops, zone 31'), 'off');
    expect(changedZones()).toEqual(['#12', '#31']);
    expect(props.onDirty).toHaveBeenLastCalledWith(true);
    expect(button('Commands →').disabled).toBe(true);
    expect(button('Commands →').title).toBe('Save or discard staged settings before leaving this table');
    await press('Save 4 changes');
    expect(game.changes()).toEqual([
      { zone: 12, op: 'zone', field: 'lifespan', value: '20' },
      { zone: 12, op: 'zone', field: 'codexhidden', value: 'on' },
      { zone: 12, op: 'zone', field: 'forge', value: 'frost 8%' },
      { zone: 31, op: 'zone', field: 'forge', value: 'off' },
    ]);
    expect(status()).toBe('4 settings saved across 2 zones.');
    expect(changedZones()).toEqual([]);
    expect(props.onDirty).toHaveBeenLastCalledWith(false);
  });

  it('stops at the first refusal and keeps what was not sent staged', async () => {
    const { game } = await show((change) =>
      change.field === 'mode' ? { ok: false, message: 'That reset mode is not known.' } : { ok: true },
    );
    typeInto(field<HTMLInputElement>('Reset minutes, zone 32'), '45');
    choose(field('Reset type, zone 32'), '2');
    choose(field('Show exits, zone 31'), '1');
    await press('Save 3 changes');
    expect(game.changes()).toHaveLength(2);
    expect(status()).toBe(
      '1 of 3 settings saved. Zone #32 mode: That reset mode is not known. Unsent edits remain staged.',
    );
    expect(changedZones()).toEqual(['#32', '#31']);
    expect(button('Save 2 changes').disabled).toBe(false);
  });

  it.each<[string, string, string]>([
    ['reset minutes past 9,999', 'Reset minutes, zone 32', '10000'],
    ['a chance under 0.1 %', 'Chance %, zone 32', '0.04'],
  ])('sends nothing for %s', async (_what, name, typed) => {
    const { game } = await show();
    typeInto(field<HTMLInputElement>(name), typed);
    act(() => button('Save 1 change').click());
    await settled();
    expect(game.changes()).toEqual([]);
    expect(status()).toBe('Reset minutes must be 0–9999; forged chance must be 0.1–100%.');
  });

  it('accepts 0 reset minutes', async () => {
    const { game } = await show();
    typeInto(field<HTMLInputElement>('Reset minutes, zone 12'), '0');
    await press('Save 1 change');
    expect(game.changes()).toEqual([{ zone: 12, op: 'zone', field: 'lifespan', value: '0' }]);
  });

  it('stages the bulk settings on the selected zones and discards them', async () => {
    await show();
    act(() => elementOf<HTMLInputElement>('[aria-label="Select zone 12"]').click());
    act(() => elementOf<HTMLInputElement>('[aria-label="Select zone 31"]').click());
    expect(table().textContent).toContain('3 zones · 2 selected');
    const bulk = elementOf('.zones-table__bulk');
    expect(bulk.querySelector('legend')?.textContent).toBe('Set on 2 selected zones');
    const bulkField = (label: string) =>
      Array.from(bulk.querySelectorAll('label'))
        .find((each) => each.querySelector('span')?.textContent === label)
        ?.querySelector('input, select') as HTMLInputElement & HTMLSelectElement;
    typeInto(bulkField('Reset minutes'), '60');
    choose(bulkField('Forged drops'), 'On');
    typeInto(bulkField('Chance %'), '2.5');
    await press('Stage on selected');
    expect(status()).toBe(
      'Staged bulk settings for 2 zones. Review the highlighted rows, then Save or Discard.',
    );
    expect(changedZones()).toEqual(['#12', '#31']);
    expect(field<HTMLInputElement>('Chance %, zone 12').value).toBe('2.5');
    expect(field<HTMLSelectElement>('Gear look, zone 31').value).toBe('frost');
    expect(button('Refresh').disabled).toBe(true);
    await press('Discard');
    expect(status()).toBe('Unsaved zone changes discarded.');
    expect(changedZones()).toEqual([]);
  });

  it('finds zones by name or number and selects those shown', async () => {
    await show();
    typeInto(field<HTMLInputElement>('Find zone by name or number'), 'LIBRARY');
    expect(table().querySelectorAll('tbody tr')).toHaveLength(1);
    await press('Select shown');
    expect(table().textContent).toContain('1 zones · 1 selected');
    await press('Clear selection');
    expect(table().textContent).toContain('1 zones · 0 selected');
  });

  it("opens a zone's commands and refreshes what the game holds", async () => {
    const { game, props } = await show();
    await press('Commands →');
    expect(props.onOpen).toHaveBeenCalledWith(32);
    game.overview = overviewRows().slice(1);
    await press('Refresh');
    expect(status()).toBe('Zone settings refreshed.');
    expect(table().querySelectorAll('tbody tr')).toHaveLength(2);
    expect(props.onLoaded).toHaveBeenCalledTimes(2);
  });

  it("leaves a save that ends after the character changed out of the new character's table", async () => {
    const { game, props } = await show();
    typeInto(field<HTMLInputElement>('Reset minutes, zone 12'), '20');
    game.silent = true;
    act(() => button('Save 1 change').click());
    await settled();
    const next = new ZoneCommandsGame(null, [], [], overviewRows().slice(0, 1));
    rendered?.rerender(<ZonesTable {...props} client={new BuilderClient(next)} />);
    await settled();
    await act(async () => {
      game.answer([['Builder.Result', { ok: true, message: '' }]]);
      await settle();
    });
    expect(table().querySelectorAll('tbody tr')).toHaveLength(1);
    expect(status()).toBe('');
    expect(button('Save 0 changes').disabled).toBe(true);
  });

  it.each<[string, () => ZoneCommandsGame, string]>([
    [
      'still reading',
      () => Object.assign(new ZoneCommandsGame(null, []), { silent: true }),
      'Reading zone settings…',
    ],
    [
      'refused',
      () => new ZoneCommandsGame(null, [], [], 'Unknown builder request.'),
      'Zone settings unavailable: Unknown builder request. The game may need its server update.',
    ],
  ])('says when the zones are %s', async (_what, game, text) => {
    rendered = renderInPage(
      <ZonesTable client={new BuilderClient(game())} meta={zoneMeta} visible onOpen={vi.fn()} />,
    );
    await settled();
    expect(status()).toBe(text);
  });
});
