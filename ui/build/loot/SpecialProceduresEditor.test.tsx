import { act, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { bossMob, procedureCatalogAnswer } from '../../testing/lootTesting';
import { renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import type { ProcedureEntry, ProcedureList } from './procedures';
import { SpecialProceduresEditor, type SpecialProceduresEditorProps } from './SpecialProceduresEditor';

let rendered: Rendered | undefined;
const changes = vi.fn<(value: ProcedureList) => void>();

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
  changes.mockReset();
});

const proc = (name: string, ...values: number[]): ProcedureEntry => {
  const filled = [100, 0, 0, 0, 0, 0, 0, 0].map((fallback, i) => values[i] ?? fallback);
  return [name, ...filled] as ProcedureEntry;
};

/** The editor over a list it keeps, as a form keeps its draft. */
function Owner(props: Partial<SpecialProceduresEditorProps> & { list?: ProcedureEntry[] }) {
  const { list = [], ...rest } = props;
  const [value, setValue] = useState<ProcedureList>({ saved: true, unnamed: 0, list });
  return (
    <SpecialProceduresEditor
      kind="mob"
      value={value}
      catalog={procedureCatalogAnswer}
      onChange={(next) => {
        changes(next);
        setValue(next);
      }}
      {...rest}
    />
  );
}

const show = (props: Parameters<typeof Owner>[0] = {}) => {
  rendered = renderInPage(<Owner {...props} />);
};

const names = () => changes.mock.lastCall?.[0].list.map((entry) => entry[0]);
const lastList = () => changes.mock.lastCall?.[0].list ?? [];
const text = () => document.body.textContent ?? '';
const headings = () => [...document.querySelectorAll('.procedure h4')].map((h) => h.textContent);
const row = (label: string) => {
  const found = [...document.querySelectorAll<HTMLElement>('.procedure')].find(
    (each) => each.querySelector('h4')?.textContent === label,
  );
  if (!found) throw new Error(`No procedure ${label} is shown.`);
  return found;
};

/** The control named `name` inside `root`: by its aria-label, its label or its own text. */
function control<Found extends HTMLElement = HTMLElement>(name: string, root: ParentNode = document): Found {
  const labels = new Map(
    [...root.querySelectorAll('label')].map((label) => [label.htmlFor, label.textContent]),
  );
  for (const element of root.querySelectorAll<HTMLElement>('button, input, select')) {
    const accessible =
      element.getAttribute('aria-label') ??
      (element.id ? labels.get(element.id) : undefined) ??
      element.closest('label')?.textContent ??
      element.textContent;
    if (accessible?.trim() === name) return element as Found;
  }
  throw new Error(`No control is named ${name}.`);
}
const click = (name: string, root?: ParentNode) => act(() => control(name, root).click());
const choose = (select: HTMLSelectElement, value: string) =>
  act(() => {
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
const optionTexts = (select: HTMLSelectElement) =>
  [...select.options].map((option) => `${option.textContent}${option.disabled ? ' [off]' : ''}`);

describe('the special procedures editor', () => {
  const withForge = [
    proc('mob_cleave'),
    proc('forge_drop'),
    proc('mob_throw'),
    proc('forge_mythic'),
    proc('pzar_maximus'),
  ];

  it('hides the Forge controls and keeps them in their places when a procedure moves past them', () => {
    show({ list: withForge });
    expect(headings()).toEqual(['Cleave', 'Throw', 'Pzar maximus']);
    click('Move down', row('Cleave'));
    expect(names()).toEqual(['mob_throw', 'forge_drop', 'mob_cleave', 'forge_mythic', 'pzar_maximus']);
    click('Move up (procedures run top to bottom)', row('Pzar maximus'));
    expect(names()).toEqual(['mob_throw', 'forge_drop', 'pzar_maximus', 'forge_mythic', 'mob_cleave']);
    click('Remove this procedure', row('Throw'));
    expect(names()).toEqual(['forge_drop', 'pzar_maximus', 'forge_mythic', 'mob_cleave']);
    expect(headings()).toEqual(['Pzar maximus', 'Cleave']);
  });

  it.each([
    ['refuses a 65th procedure, the Forge controls counted', 62, true],
    ['adds up to 64 procedures', 61, false],
  ])('%s', (_, plain, full) => {
    const list = [
      ...Array.from({ length: plain }, () => proc('mob_cleave')),
      proc('forge_drop'),
      proc('forge_mythic'),
    ];
    show({ list });
    const add = control<HTMLButtonElement>('Add');
    expect(add.disabled).toBe(full);
    act(() => add.click());
    if (!full) expect(lastList().at(-1)).toEqual(proc('mob_cleave'));
    expect(changes).toHaveBeenCalledTimes(full ? 0 : 1);
  });

  it('finds a procedure to add by name, text or label and starts it as the catalogue says', () => {
    show();
    expect(text()).toContain('None. Add one below.');
    const search = control<HTMLInputElement>('Find a procedure: shop, death, heal, damage, door…');
    const candidates = control<HTMLSelectElement>('Procedure to add');
    expect(optionTexts(candidates)).toEqual(['Cleave', 'Pzar maximus', 'Stop spell', 'Throw']);
    typeInto(search, 'hurt');
    expect(optionTexts(candidates)).toEqual(['Pzar maximus']);
    expect(text()).toContain('Pzar maximus: Heals itself when hurt. Runs: when below half health.');
    click('Add');
    expect(lastList()).toEqual([['pzar_maximus', 100, 1, 0, 0, 0, 0, 0, 0]]);
    typeInto(search, 'bank');
    expect(optionTexts(candidates)).toEqual(['Nothing matches']);
    expect(control<HTMLButtonElement>('Add').disabled).toBe(true);
  });

  it('shows a value outside an argument’s choices as itself until another is chosen', () => {
    show({ list: [proc('mob_throw', 100, 0, 0, 0, 7)] });
    const mode = control<HTMLSelectElement>('Target mode', row('Throw'));
    expect(optionTexts(mode)).toEqual(['Choose a value [off]', 'Current: 7', 'tank', 'random', 'caster']);
    expect(mode.selectedOptions[0].textContent).toBe('Current: 7');
    typeInto(control<HTMLInputElement>('Min damage', row('Throw')), '40');
    expect(lastList()[0]).toEqual(proc('mob_throw', 100, 0, 40, 0, 7));
    expect(mode.selectedOptions[0].textContent).toBe('Current: 7');
    choose(mode, '2');
    expect(lastList()[0]).toEqual(proc('mob_throw', 100, 0, 40, 0, 2));
    expect(optionTexts(mode)).toEqual(['Choose a value [off]', 'tank', 'random', 'caster']);
  });

  it.each([
    [
      'with names',
      procedureCatalogAnswer,
      [
        'None',
        'Existing spell/song #99',
        'bless',
        'fireball',
        'word of recall (not supported in this casting mode) [off]',
      ],
    ],
    ['without names', { ...procedureCatalogAnswer, spells: [] }, undefined],
  ])('picks spells %s', (_, catalog, options) => {
    show({ list: [proc('mob_stop_spell', 100, 0, 99, 4)], catalog });
    const blocked = control<HTMLSelectElement & HTMLInputElement>('Spell', row('Stop spell'));
    expect(text()).toContain('Leave every spell slot empty to block all spells and songs.');
    if (options) {
      expect(optionTexts(blocked)).toEqual(options);
      expect(blocked.value).toBe('99');
      choose(blocked, '12');
      expect(lastList()[0][3]).toBe(12);
    } else {
      expect(blocked.type).toBe('number');
      expect(blocked.value).toBe('99');
      expect(text()).toContain(
        'Spell names are unavailable from this game; the existing number is preserved.',
      );
      typeInto(blocked, '31');
      expect(lastList()[0][3]).toBe(31);
    }
  });

  it('keeps the chance within 1 to 100 and sets the skip flag, damage type and arguments', () => {
    show({ list: [proc('mob_cleave')] });
    const cleave = row('Cleave');
    typeInto(control<HTMLInputElement>('Chance it runs (%)', cleave), '250');
    expect(lastList()[0][1]).toBe(100);
    act(() => control<HTMLInputElement>('When it acts, skip the ones below', cleave).click());
    expect(lastList()[0][2]).toBe(1);
    const damage = control<HTMLSelectElement>('Damage type', cleave);
    expect(optionTexts(damage)).toEqual(['Choose a value [off]', 'Any kind', 'Physical', 'Fire', 'Cold']);
    choose(damage, '2');
    expect(lastList()[0]).toEqual(['mob_cleave', 100, 1, 0, 0, 0, 0, 0, 2]);
    expect(cleave.textContent).toContain('Hits everyone fighting it. Runs: each combat round.');
  });

  it('previews the heal of a mob on its hit dice', () => {
    show({ list: [proc('pzar_maximus', 100, 1, 20, 10)], bossStats: bossMob() });
    expect(row('Pzar maximus').textContent).toContain('≈ 55–111 HP (10–20% of ~555 HP)');
  });

  it.each<[string, Parameters<typeof Owner>[0], string[], string[]]>([
    [
      'a failed catalogue',
      { catalog: undefined, error: 'The game did not answer.', list: [proc('mob_cleave')] },
      ['The list of procedures could not be loaded: The game did not answer.'],
      ["The game's catalog has no procedure by this name.", 'Procedure to add'],
    ],
    [
      'a catalogue still loading',
      { catalog: undefined },
      ['Loading the list of procedures…'],
      ['Procedure to add'],
    ],
    [
      'a procedure the catalogue lacks',
      { list: [proc('mob_vanished')] },
      ["The game's catalog has no procedure by this name."],
      [],
    ],
    [
      'an object without a record',
      { kind: 'obj', value: undefined },
      ["The game did not send this object's procedures. Update the game to edit them here."],
      ['Procedure to add'],
    ],
    [
      'a room',
      { kind: 'room' },
      [
        "Procedures run top to bottom. Saved with the form's Save button, and they take effect at once for every copy of this room in the game.",
      ],
      [],
    ],
  ])('tells of %s', (_, props, shown, absent) => {
    show(props);
    for (const sentence of shown) expect(text()).toContain(sentence);
    for (const sentence of absent) expect(text()).not.toContain(sentence);
  });

  it.each<[string, Parameters<typeof Owner>[0], boolean]>([
    ['a mob with a builder client', { kind: 'mob' }, true],
    ['a mob without a builder client', { kind: 'mob', builder: undefined }, false],
    ['a mob without its draft', { kind: 'mob', bossStats: undefined }, false],
    ['an object', { kind: 'obj' }, false],
  ])('offers the Boss Builder to %s, which opens over the list', (_, props, offered) => {
    const builder = new BuilderClient(new ScriptedSession());
    show({ builder, bossStats: bossMob(), ...props });
    const button = [...document.querySelectorAll('button')].find((b) => b.textContent === '⚔ Boss Builder');
    expect(button !== undefined).toBe(offered);
    act(() => button?.click());
    const title = document.querySelector('[role="dialog"] h2')?.textContent;
    expect(title).toBe(offered ? 'Boss Builder · Mob #3001' : undefined);
    builder.dispose();
  });
});

describe('item spells of a casting device', () => {
  const device = [proc('device_cast_spell', 100, 0, 12, 30)];
  const notes = () => row('Device cast spell').textContent ?? '';

  it.each([
    ['a staff reads staff-mode spells', 'STAFF', 'STAFF'],
    ['a wand reads wand-mode spells', 'WAND', 'WAND'],
    ['any other item reads wand-mode spells', 'SCROLL', 'WAND'],
  ])('%s', async (_, itemType, mode) => {
    const session = new ScriptedSession();
    const builder = new BuilderClient(session);
    show({ kind: 'obj', list: device, builder, namedValues: true, itemType });
    expect(notes()).toContain('Loading item spells…');
    await act(settle);
    expect(session.sent.map((m) => [m.pkg, m.data.type])).toEqual([['Builder.ObjectValues', mode]]);
    await act(async () => {
      session.answer([
        [
          'Builder.ObjectValues',
          {
            type: mode,
            page: 0,
            fields: [1, 2, 3, 4],
            spells: [
              [12, 'light', true],
              [13, 'gate', false],
            ],
            more: false,
          },
        ],
      ]);
      await settle();
    });
    expect(notes()).toContain(
      'Uses staff mode for staves and wand mode for other item types; charged items spend one charge.',
    );
    expect(optionTexts(control<HTMLSelectElement>('Spell', row('Device cast spell')))).toEqual([
      'None',
      'gate (not supported in this casting mode) [off]',
      'light',
    ]);
    builder.dispose();
  });

  it('drops the spells of an item type the form has left', async () => {
    const session = new ScriptedSession();
    const builder = new BuilderClient(session);
    const props = { kind: 'obj', list: device, builder, namedValues: true } as const;
    show({ ...props, itemType: 'STAFF' });
    await act(settle);
    rendered?.rerender(<Owner {...props} itemType="WAND" />);
    const answer = async (type: string, name: string) =>
      act(async () => {
        session.answer([
          [
            'Builder.ObjectValues',
            { type, page: 0, fields: [1, 2, 3, 4], spells: [[12, name, true]], more: false },
          ],
        ]);
        await settle();
      });
    await answer('STAFF', 'staff light');
    expect(notes()).toContain('Loading item spells…');
    expect(session.sent.map((m) => m.data.type)).toEqual(['STAFF', 'WAND']);
    await answer('WAND', 'wand light');
    const picker = control<HTMLSelectElement>('Spell', row('Device cast spell'));
    expect(optionTexts(picker)).toEqual(['None', 'wand light']);
    builder.dispose();
  });

  it('shows why item spells are missing and keeps the number', async () => {
    const session = new ScriptedSession();
    const builder = new BuilderClient(session);
    show({ kind: 'obj', list: device, builder, namedValues: true, itemType: 'WAND' });
    await act(settle);
    await act(async () => {
      session.answer([['Builder.ObjectValues', { type: 'WAND', page: 0, fields: [1], more: false }]]);
      await settle();
    });
    expect(notes()).toContain('The game sent an incomplete item catalog.');
    expect(control<HTMLInputElement>('Spell', row('Device cast spell')).value).toBe('12');
    rendered?.unmount();
    show({ kind: 'obj', list: device, builder, namedValues: false, itemType: 'WAND' });
    expect(notes()).toContain('This game does not provide named item spells.');
    builder.dispose();
  });
});
