import { act, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import type { BuilderMeta } from '../../session/builder/prototypeRequests';
import { settle } from '../../testing/builderTesting';
import { objectMeta, ObjectFormSession, runedBlade } from '../../testing/objectFormTesting';
import { buttonNamed, control } from '../../testing/settingsTesting';
import { renderInPage, type Rendered } from '../../testing/testRender';
import type { ObjectRecord } from '../model/prototypeRecord';
import { ObjectForm } from './ObjectForm';

let rendered: Rendered | undefined;
let latest: ObjectRecord;
let session: ObjectFormSession;

function Host({
  start,
  meta,
  direct,
  disabled,
}: {
  start: ObjectRecord;
  meta: BuilderMeta;
  direct: boolean;
  disabled: boolean;
}) {
  const [draft, setDraft] = useState(start);
  const [client] = useState(() => new BuilderClient(session));
  return (
    <ObjectForm
      draft={draft}
      onDraft={(next) => {
        latest = next;
        setDraft(next);
      }}
      meta={meta}
      client={client}
      direct={direct}
      disabled={disabled}
      onOpenPrototype={() => undefined}
    />
  );
}

async function show(start: ObjectRecord, { meta = objectMeta(), direct = true, disabled = false } = {}) {
  latest = start;
  session = new ObjectFormSession();
  rendered = renderInPage(<Host start={start} meta={meta} direct={direct} disabled={disabled} />);
  await act(async () => {
    for (let round = 0; round < 4; round++) await settle();
  });
}

afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

/** The control named `name` by its aria-label or by the label text above it. */
function field<Control extends HTMLElement = HTMLInputElement>(name: string): Control {
  const caption = [...document.querySelectorAll('.form-field__label')].find(
    (each) => each.textContent === name,
  );
  const wrapping = caption?.closest('label');
  const labelled = wrapping?.control ?? (caption instanceof HTMLLabelElement ? caption.control : null);
  return (labelled as Control | null) ?? control<Control>(name, document);
}
const options = (name: string) =>
  [...field<HTMLSelectElement>(name).options].map((option) => [option.value, option.text, option.disabled]);
const choose = (name: string, value: string) =>
  act(() => {
    const select = field<HTMLSelectElement>(name);
    select.value = value;
    select.dispatchEvent(new Event('change', { bubbles: true }));
  });
const checkbox = (name: string) =>
  [...document.querySelectorAll<HTMLInputElement>('input[type="checkbox"]')].find(
    (box) => box.parentElement?.textContent === name,
  ) as HTMLInputElement;
const chip = (flag: string) => {
  const found = [...document.querySelectorAll<HTMLButtonElement>('.flag-chip')].find(
    (button) => button.textContent === flag,
  );
  if (!found) throw new Error(`No chip ${flag}.`);
  return found;
};
const chipsOf = (group: string) =>
  [...document.querySelectorAll(`[role="group"][aria-label="${group}"] .flag-chip`)].map(
    (each) => each.textContent,
  );
const text = () => document.body.textContent ?? '';

describe('item values', () => {
  it('keeps an attack type the catalogue does not name selected until another is chosen, never to return', async () => {
    await show(runedBlade());
    expect(field<HTMLSelectElement>('Attack type').value).toBe('14');
    expect(options('Attack type')).toEqual([
      ['0', 'Hit', false],
      ['7', 'Bludgeon', false],
      ['11', 'Pierce', false],
      ['3', 'Slash', false],
      ['14', 'Unknown existing value (14) — preserved', true],
    ]);
    choose('Attack type', '3');
    expect(latest.values).toEqual([2, 3, 8, 3]);
    expect(options('Attack type').map(([value]) => value)).toEqual(['0', '7', '11', '3']);
  });

  it.each<[string, number, number]>([
    ['Locked', 5, 13],
    ['Closeable', 5, 4],
    ['Closed', 5, 1],
    ['Pickproof', 0, 2],
  ])('switches the bit of %s in lock flags %i to give %i', async (name, before, after) => {
    await show(runedBlade({ type: 'CONTAINER', values: [50, before, -1, 0] }));
    expect(['Closeable', 'Pickproof', 'Closed', 'Locked'].map((each) => checkbox(each).checked)).toEqual(
      [1, 2, 4, 8].map((bit) => (before & bit) !== 0),
    );
    act(() => checkbox(name).click());
    expect(latest.values).toEqual([50, after, -1, 0]);
  });

  it('shows an unused value as preserved and the hint under a field', async () => {
    await show(runedBlade({ type: 'CONTAINER', values: [50, 0, -1, 7] }));
    expect(text()).toContain('7 (preserved)');
    expect(text()).toContain('The object that opens it; -1 for none.');
  });

  it.each<[string, string]>([
    ['WAND', 'use flask target'],
    ['STAFF', 'use flask'],
  ])('leaves out the charges of a %s and explains named flasks', async (type, command) => {
    await show(runedBlade({ type, values: [30, 5, 4, 0] }));
    const note = [...document.querySelectorAll('.item-values .form-hint')].find((each) =>
      each.textContent?.startsWith('A named flask'),
    );
    expect(note?.querySelector('code')?.textContent).toBe(command);
    expect(() => field('Charges remaining')).toThrow();
  });

  it('offers a wand the catalogue spells, keeping a spell of 0 as it stands', async () => {
    await show(runedBlade({ type: 'WAND', values: [30, 5, 4, 0] }));
    expect(options('Spell')).toEqual([
      ['-1', 'None', false],
      ['0', 'None (existing)', false],
      ['5', 'cure light', false],
      ['31', 'fireblast (not supported by Wand)', true],
      ['12', 'magic missile', false],
    ]);
    choose('Spell', '12');
    expect(latest.values[3]).toBe(12);
    expect(options('Spell').map(([value]) => value)).toEqual(['-1', '5', '31', '12']);
  });

  it.each<[string, ObjectRecord, Partial<BuilderMeta>, string, string[]]>([
    [
      'a game that names no values',
      runedBlade(),
      { object_values: false },
      'Named value choices need the matching game update. Existing item values are preserved.',
      ['Special value 0', 'Damage dice', 'Dice sides', 'Attack type'],
    ],
    [
      'a type the game has no catalogue for',
      runedBlade({ type: 'LIGHT', values: [0, 0, 12, 0] }),
      {},
      'Item choices could not be loaded: No value catalogue for LIGHT items.',
      ['Special value 0', 'Special value 1', 'Hours of light (-1 forever)', 'Special value 3'],
    ],
  ])('falls back to numbers for %s', async (_, item, meta, said, labels) => {
    await show(item, { meta: objectMeta(meta) });
    expect(text()).toContain(said);
    expect(labels.map((label) => field(label).value)).toEqual(item.values.map(String));
  });

  it('asks for no catalogue when the game names no values', async () => {
    await show(runedBlade(), { meta: objectMeta({ object_values: false, object_loads: false }) });
    expect(session.sent).toEqual([]);
  });
});

describe('the second flag set', () => {
  it('lets only the flags the engine saves change on the engine interface', async () => {
    await show(runedBlade());
    expect(chipsOf('More extra flags')).toEqual(['NOSELL', 'UNIQUE', 'NOINVIS', 'SOULBOUND']);
    act(() => chip('NOINVIS').click());
    act(() => chip('SOULBOUND').click());
    expect(latest.extra2).toEqual(['UNIQUE', 'SOULBOUND']);
    expect(chip('SOULBOUND').getAttribute('aria-label')).toBe(
      'SOULBOUND: This flag is preserved but editing is unavailable.',
    );
    act(() => chip('UNIQUE').click());
    act(() => chip('NOSELL').click());
    expect(latest.extra2).toEqual(['SOULBOUND', 'NOSELL']);
  });

  it('offers every catalogue flag but favourites over telnet', async () => {
    await show(runedBlade(), { direct: false });
    expect(chipsOf('More extra flags')).toEqual(['NOSELL', 'UNIQUE', 'NOINVIS']);
    act(() => chip('NOINVIS').click());
    expect(latest.extra2).toEqual(['UNIQUE', 'SOULBOUND', 'NOINVIS']);
  });
});

describe('fields the engine cannot save', () => {
  it.each<[string, boolean, string[], boolean, boolean, boolean]>([
    ['perm locked on the engine interface', true, ['perm'], false, true, true],
    ['spell locked on the engine interface', true, ['spell'], true, false, true],
    ['the profile locked on the engine interface', true, ['mythic_profile'], false, false, false],
    ['everything locked over telnet', false, ['spell', 'perm', 'mythic_profile'], false, false, true],
  ])('%s', async (_, direct, unavailableFields, spellLocked, permLocked, profileEditor) => {
    await show(runedBlade({ unavailableFields, unavailableFieldReasons: {} }), { direct });
    expect(field<HTMLSelectElement>('Spells kept on the wearer 1').disabled).toBe(spellLocked);
    expect(field<HTMLSelectElement>('Permanent affects while worn 1').disabled).toBe(permLocked);
    expect(text().includes('This worn effect is preserved; editing is unavailable.')).toBe(
      spellLocked || permLocked,
    );
    expect(text().includes("Customize this item's six quality rolls")).toBe(profileEditor);
    expect(text().includes('Named Mythic profiles are unavailable in the direct engine.')).toBe(
      !profileEditor,
    );
  });

  it("gives the engine's own reason for a locked field", async () => {
    await show(runedBlade());
    expect(text()).toContain('This engine cannot save permanent affects yet.');
    choose('Spells kept on the wearer 2', 'sanctuary');
    expect(latest.spells).toEqual(['infravision', 'sanctuary', '']);
  });
});

describe('the rest of the form', () => {
  it('keeps counts whole and not below 0, and a bonus within -127 to 127', async () => {
    await show(runedBlade());
    const typeNumber = (name: string, value: string) =>
      act(() => {
        const input = field(name);
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')?.set?.call(input, value);
        input.dispatchEvent(new Event('input', { bubbles: true }));
      });
    typeNumber('Weight', '-4');
    expect(latest.weight).toBe(0);
    typeNumber('Rent per day', '12.7');
    expect(latest.rent).toBe(12);
    typeNumber('Stat bonus 2 amount', '300');
    expect(latest.applies[1]).toEqual({ slot: 1, stat: 'HITROLL', by: 127 });
    choose('Stat bonus 2', 'NONE');
    expect(latest.applies[1]).toEqual({ slot: 1, stat: 'NONE', by: 0 });
  });

  it.each<[string, ObjectRecord, string, string | undefined]>([
    ['a weapon', runedBlade(), 'Action / use text', 'Effective average: 16.5 (including 3 damroll)'],
    ['a note', runedBlade({ type: 'NOTE', applies: [] }), 'Note text (when read)', undefined],
  ])('labels the use text of %s and sums up its balance', async (_, item, label, balance) => {
    await show(item);
    expect(text()).toContain(label);
    const summary = document.querySelector('[aria-label="Live draft balance summary"]')?.textContent;
    if (balance === undefined) expect(summary).toBeUndefined();
    else expect(summary).toContain(balance);
  });

  it('edits several look texts, or the one look of a game that keeps one', async () => {
    await show(runedBlade());
    act(() => buttonNamed('+ Add look / examine description').click());
    expect(latest.looks).toHaveLength(2);
    act(() => buttonNamed('Remove description').click());
    expect(latest.looks).toEqual([{ words: '', text: '' }]);
    rendered?.unmount();
    await show(runedBlade({ looks: undefined, look: 'A plain blade.' }));
    expect(field<HTMLTextAreaElement>('Look at description').value).toBe('A plain blade.');
  });

  it('takes no change while the window is busy', async () => {
    await show(runedBlade(), { disabled: true });
    const controls = ['Keywords', 'Attack type', 'Stat bonus 1', 'Spells kept on the wearer 1'].map((name) =>
      field(name),
    );
    expect(controls.map((each) => each.matches(':disabled'))).toEqual([true, true, true, true]);
    act(() => chip('NOSELL').click());
    expect(latest).toEqual(runedBlade());
  });

  it.each([true, false])('lists where it loads only when the game can tell (%s)', async (loads) => {
    await show(runedBlade(), { meta: objectMeta({ object_loads: loads }) });
    expect(text().includes('Sold in shop #7 by the weaponsmith (#3005)')).toBe(loads);
  });
});
