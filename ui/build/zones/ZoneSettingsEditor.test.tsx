import { act } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import { caveHead, zoneMeta } from '../../testing/zoneCommandsTesting';
import type { ResetOperation } from './resetOperations';
import { zoneRowOf, type ZoneRow } from './zoneRow';
import { ZoneSettingsEditor } from './ZoneSettingsEditor';

let rendered: Rendered | undefined;

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const headOf = (patch: Partial<ZoneRow> = {}) => zoneRowOf(caveHead(patch)) as ZoneRow;

function show(head = headOf(), meta: Readonly<Record<string, unknown>> = zoneMeta) {
  const apply = vi.fn<(operation: ResetOperation) => void>();
  rendered = renderInPage(<ZoneSettingsEditor head={head} zone={32} meta={meta} apply={apply} />);
  return apply;
}

const field = <T extends HTMLElement = HTMLInputElement>(name: string) =>
  elementOf<T>(`[aria-label="${name}"]`);
const button = (name: string) =>
  Array.from(document.querySelectorAll('button')).find(
    (each) => each.textContent === name,
  ) as HTMLButtonElement;
const check = (label: string) =>
  Array.from(document.querySelectorAll('label'))
    .find((each) => each.textContent === label)
    ?.querySelector('input') as HTMLInputElement;
const choose = (select: HTMLSelectElement, value: string) =>
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
const leave = (input: HTMLInputElement) =>
  act(() => input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true })));

describe('the zone settings editor', () => {
  it('shows the settings read back, the name without its "~"', () => {
    show();
    expect(elementOf('h3').textContent).toBe('Zone 32 settings · rooms 3200–3299');
    expect(field('Zone name').value).toBe('The Glimmer Cave');
    expect(field('Minutes between resets').value).toBe('30');
    expect(field<HTMLSelectElement>('Reset mode').selectedOptions[0].text).toBe(
      'Resets when no players are in it',
    );
    expect([check(' Show obvious exits').checked, check(' Hide from mortal Codex').checked]).toEqual([
      true,
      false,
    ]);
    expect(field('Drop chance percent').value).toBe('8.5');
    expect(button('Rename')).toBeUndefined();
    expect(button('Save forge rule').disabled).toBe(true);
    expect(elementOf('.form-hint').textContent).toBe(
      "A mob's own override (its tier, chance or look) is still set on the mob with medit.",
    );
  });

  it.each<[string, () => void, Record<string, string>, string]>([
    [
      'a rename, trimmed',
      () => {
        typeInto(field('Zone name'), '  The Glimmering Cave ');
        act(() => button('Rename').click());
      },
      { field: 'name', value: 'The Glimmering Cave' },
      'Zone renamed.',
    ],
    [
      'reset minutes, at least 1',
      () => {
        typeInto(field('Minutes between resets'), '0');
        leave(field('Minutes between resets'));
      },
      { field: 'lifespan', value: '1' },
      'Reset time saved.',
    ],
    [
      'the reset mode',
      () => choose(field('Reset mode'), '2'),
      { field: 'mode', value: '2' },
      'Reset mode saved.',
    ],
    [
      'obvious exits',
      () => act(() => check(' Show obvious exits').click()),
      { field: 'autoexits', value: 'off' },
      'Autoexits saved.',
    ],
    [
      'the Codex',
      () => act(() => check(' Hide from mortal Codex').click()),
      { field: 'codexhidden', value: 'on' },
      'Codex visibility saved.',
    ],
    [
      'a forge rule with another look and chance',
      () => {
        choose(field('Forged gear look'), 'verdant');
        typeInto(field('Drop chance percent'), '1x2.5');
        act(() => button('Save forge rule').click());
      },
      { field: 'forge', value: 'verdant 12.5%' },
      'Forged gear rule saved.',
    ],
    [
      'forged gear switched off',
      () => {
        act(() => check(' Mobs here drop forged gear').click());
        act(() => button('Save forge rule').click());
      },
      { field: 'forge', value: 'off' },
      'Forged gear switched off for this zone.',
    ],
  ])('sends %s', (_what, edit, params, success) => {
    const apply = show();
    edit();
    expect(apply.mock.calls).toEqual([[{ params: { op: 'zone', ...params }, success }]]);
  });

  it.each([
    ['0', true],
    ['100.5', true],
    ['100', false],
    ['0.1', false],
  ])('offers to save a chance of %s only within 0.1 to 100 percent', (chance, refused) => {
    show(headOf({ forge: null }));
    act(() => check(' Mobs here drop forged gear').click());
    expect(field('Drop chance percent').value).toBe('8');
    typeInto(field('Drop chance percent'), chance);
    expect(button('Save forge rule').disabled).toBe(refused);
  });

  it("follows the settings read back after a change and drops the builder's old typing", () => {
    show();
    typeInto(field('Zone name'), 'Half typed');
    rendered?.rerender(
      <ZoneSettingsEditor
        head={headOf({ name: 'The Deep Cave~', lifespan: 40 })}
        zone={32}
        meta={zoneMeta}
        apply={vi.fn()}
      />,
    );
    expect(field('Zone name').value).toBe('The Deep Cave');
    expect(field('Minutes between resets').value).toBe('40');
  });

  it('offers the current look when the game lists none', () => {
    show(headOf(), { ...zoneMeta, forge_themes: undefined });
    expect(Array.from(field<HTMLSelectElement>('Forged gear look').options, (option) => option.text)).toEqual(
      ['ember'],
    );
  });
});
