import { act, useState } from 'react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { BuilderClient } from '../../session/builder/builderClient';
import { ScriptedSession, settle } from '../../testing/builderTesting';
import { FixtureBuilderGame } from '../../testing/fixtureBuilderGame';
import { roomMeta, townRecords, townSquare } from '../../testing/roomFormTesting';
import { elementOf, renderInPage, typeInto, type Rendered } from '../../testing/testRender';
import type { RoomRecord } from '../model/prototypeRecord';
import { RoomForm } from './RoomForm';

let rendered: Rendered | undefined;
let client: BuilderClient | undefined;
let drafts: RoomRecord[] = [];

afterEach(() => {
  rendered?.unmount();
  client?.dispose();
  rendered = undefined;
  client = undefined;
  drafts = [];
});

/** The Build window's part: it keeps the draft the form hands back. */
function Window({ initial, builder }: { initial: RoomRecord; builder: BuilderClient }) {
  const [draft, setDraft] = useState(initial);
  return (
    <RoomForm
      draft={draft}
      onDraft={(next) => {
        drafts.push(next);
        setDraft(next);
      }}
      meta={roomMeta}
      client={builder}
      direct={false}
      onOpenPrototype={() => undefined}
    />
  );
}

async function show(initial = townSquare(), session: ScriptedSession = new FixtureBuilderGame(townRecords)) {
  client = new BuilderClient(session);
  rendered = renderInPage(<Window initial={initial} builder={client} />);
  await act(settle);
}

const buttons = () => Array.from(document.querySelectorAll('button'));
const button = (name: string) => {
  const found = buttons().find(
    (each) => each.textContent === name || each.getAttribute('aria-label') === name,
  );
  if (!found) throw new Error(`No button ${name}.`);
  return found;
};
const press = async (name: string) => {
  act(() => button(name).click());
  await act(settle);
};
const field = <Found extends HTMLElement = HTMLInputElement>(label: string): Found => {
  const found = Array.from(document.querySelectorAll('label')).find(
    (each) =>
      each.querySelector('.form-field__label')?.textContent === label || each.textContent?.trim() === label,
  );
  const control = found?.querySelector<Found>('input, select, textarea');
  if (!control) throw new Error(`No field ${label}.`);
  return control;
};
const status = () => elementOf('.exit-status').textContent;
const draft = () => drafts.at(-1) as RoomRecord;
const exit = (dir: string) => draft().exits.find((each) => each.dir === dir);

describe('the room form', () => {
  it('shows the name, description, terrain by name and the offered flags', async () => {
    await show(townSquare({ sector: 'lava_flow' }));
    expect(field('Name').value).toBe('The Town Square');
    expect(field('Name').maxLength).toBe(70);
    expect(field<HTMLTextAreaElement>('Description').rows).toBe(9);
    const terrain = field<HTMLSelectElement>('Terrain');
    expect([terrain.value, Array.from(terrain.options, (option) => option.text)]).toEqual([
      'lava_flow',
      ['Inside', 'City', 'Field', 'Forest', 'Water swim', 'Lava flow'],
    ]);
    const chips = Array.from(document.querySelectorAll('.flag-chip'), (chip) => [
      chip.textContent,
      chip.getAttribute('aria-pressed'),
    ]);
    expect(chips).toEqual([
      ['DARK', 'false'],
      ['DEATH', 'false'],
      ['NO_MOB', 'true'],
      ['INDOORS', 'false'],
      ['PEACEFUL', 'false'],
      ['MOVING', 'true'],
      ['!TRACK', 'false'],
    ]);
  });

  it('hands every edit to the draft: name, terrain and flags', async () => {
    await show();
    typeInto(field('Name'), 'The Old Square');
    act(() => {
      const terrain = field<HTMLSelectElement>('Terrain');
      terrain.value = 'field';
      terrain.dispatchEvent(new Event('change', { bubbles: true }));
    });
    await press('PEACEFUL: Combat cannot be started in this room.');
    await press(
      'NO_MOB: Ordinary mobile wandering will not move a mob into this room; zone resets can still place mobs here.',
    );
    expect([draft().name, draft().sector, draft().flags]).toEqual([
      'The Old Square',
      'field',
      ['MOVING', 'PEACEFUL'],
    ]);
  });

  it('disables every field while the window is busy', async () => {
    client = new BuilderClient(new FixtureBuilderGame(townRecords));
    rendered = renderInPage(
      <RoomForm
        draft={townSquare()}
        onDraft={vi.fn()}
        meta={roomMeta}
        client={client}
        direct={false}
        disabled
        onOpenPrototype={vi.fn()}
      />,
    );
    expect(elementOf<HTMLFieldSetElement>('fieldset.room-form').disabled).toBe(true);
  });
});

describe('the exit editor', () => {
  it('offers all ten directions and pairs each exit with the way back once its destination is read', async () => {
    await show();
    expect(Array.from(document.querySelectorAll('.exit-dir'), (each) => each.textContent)).toEqual([
      'north #3002',
      'east #3005',
      'south No exit',
      'west No exit',
      'up #3020',
      'down #3030',
      'northeast No exit',
      'southeast No exit',
      'southwest No exit',
      'northwest No exit',
    ]);
    const seen: string[] = [status() ?? ''];
    for (const dir of ['east', 'south', 'up', 'down']) {
      await press(buttons().find((each) => each.textContent?.startsWith(`${dir} `))?.textContent ?? '');
      seen.push(status() ?? '');
    }
    expect(seen).toEqual([
      'north · Two-way matched · Market Street',
      'east · Door/key mismatch · The Smithy',
      'south · No exit',
      'up · Asymmetric · The Bell Tower',
      'down · One-way',
    ]);
  });

  it('shows an exit\'s fields, with its key named or "Key not found"', async () => {
    await show(
      townSquare({
        exits: [...townSquare().exits, { dir: 'west', to: 3002, key: 9999, keywords: '', door: [] }],
      }),
    );
    await press('east #3005');
    expect([
      field('Destination room (−1 removes)').value,
      field('Key object (−1 none)').value,
      field('Door keywords').value,
      field<HTMLSelectElement>('Boot/reset door state').value,
      field('Has door').checked,
      field('Pickproof').checked,
      field('Dig/update both ways').checked,
      field<HTMLTextAreaElement>('Exit look description').value,
    ]).toEqual(['3005', '3010', 'door oak', '2', true, true, false, 'A heavy oak door, banded with iron.']);
    expect(
      document.getElementById(field('Key object (−1 none)').getAttribute('aria-describedby') ?? '')
        ?.textContent,
    ).toBe('an iron key');
    await press('west #3002');
    expect(elementOf('.exit-editor').textContent).toContain('Key not found');
  });

  it('clears the key and the door reset with the door, and keeps the order of the directions', async () => {
    await show();
    await press('east #3005');
    act(() => field('Has door').click());
    expect(exit('east')).toMatchObject({ door: ['PICKPROOF'], key: -1, resetState: null });
    await press('south No exit');
    act(() => field('Destination room (−1 removes)').focus());
    typeInto(field('Destination room (−1 removes)'), '3009');
    expect(draft().exits.map((each) => [each.dir, each.to])).toEqual([
      ['north', 3002],
      ['east', 3005],
      ['south', 3009],
      ['up', 3020],
      ['down', 3030],
    ]);
    expect(exit('south')).toEqual({
      dir: 'south',
      to: 3009,
      key: -1,
      keywords: '',
      door: [],
      description: '',
      resetState: null,
    });
  });

  it('stages a reciprocal sync only where the destination leads back, and removes an exit', async () => {
    await show();
    await press('up #3020');
    expect(button('Sync door, key and reset to reciprocal').disabled).toBe(true);
    await press('east #3005');
    await press('Sync door, key and reset to reciprocal');
    expect(exit('east')?.syncReciprocal).toBe(true);
    expect(button('Reciprocal sync staged').disabled).toBe(true);
    await press('Remove exit');
    expect(exit('east')).toBeUndefined();
    expect([
      button('east No exit').getAttribute('aria-pressed'),
      status(),
      button('Remove exit').disabled,
    ]).toEqual(['true', 'east · No exit', true]);
  });

  it('drops a destination answer that comes after another direction was chosen', async () => {
    const session = new ScriptedSession();
    await show(townSquare(), session);
    expect(status()).toBe('north · Checking reciprocal…');
    act(() => button('east #3005').click());
    const [market] = townRecords.filter((record) => record.vnum === 3002);
    await act(async () => {
      session.answer([['Builder.Data', { ...market }]]);
      await settle();
    });
    expect(status()).toBe('east · Checking reciprocal…');
  });
});

describe('the room motion', () => {
  it.each<[string, number, string[]]>([
    ['adds MOVING for a destination', 5, ['NO_MOB', 'MOVING']],
    ['removes MOVING when turned off', 0, ['NO_MOB']],
  ])('%s', async (_case, destination, flags) => {
    await show(townSquare({ flags: ['NO_MOB'], motion: null }));
    expect([
      field('Destination room (0 off)').value,
      field('Interval (seconds)').value,
      field('Ignore flying').checked,
    ]).toEqual(['0', '15', false]);
    act(() => field('Destination room (0 off)').focus());
    typeInto(field('Destination room (0 off)'), '5');
    typeInto(field('Destination room (0 off)'), String(destination));
    expect(draft().flags).toEqual(flags);
    expect(draft().motion).toEqual({
      destination,
      interval: 15,
      ignoreFly: false,
      ignoreBoat: false,
      text: '',
    });
  });

  it('keeps the whole motion on every change and marks an interval out of range', async () => {
    await show();
    act(() => field('Ignore boats').click());
    act(() => field('Interval (seconds)').focus());
    typeInto(field('Interval (seconds)'), '4000');
    expect(draft().motion).toEqual({
      destination: 3002,
      interval: 4000,
      ignoreFly: true,
      ignoreBoat: true,
      text: 'The market crowd jostles you north.',
    });
    expect(field('Interval (seconds)').getAttribute('aria-invalid')).toBe('true');
  });
});

describe('the things to look at', () => {
  it('shows each look without its final line feed, and adds and removes looks', async () => {
    await show();
    const texts = () =>
      Array.from(document.querySelectorAll<HTMLTextAreaElement>('.room-look textarea'), (each) => each.value);
    expect(texts()).toEqual([
      'NO CARTS AFTER DARK\n  -- the Watch',
      'Dry for years; coins glint in the dust.',
    ]);
    await press('Add something to look at');
    expect(draft().looks).toHaveLength(3);
    await press('Remove this');
    expect(draft().looks.map((look) => look.words)).toEqual(['fountain', '']);
  });

  it.each<[string, Partial<RoomRecord>, string[], string[]]>([
    [
      'an empty list',
      { looks: [] },
      [
        'Nothing yet. Add a sign, a painting, a desk: anything the description mentions that a player might look at.',
      ],
      ['This room has more than could be sent'],
    ],
    [
      'a list the game cut short',
      { looks_cut: true },
      [
        "This room has more than could be sent; the rest are still in the game and are not touched. A player types look sign with any one of the keywords. Saved with the form's Save button.",
      ],
      ['Nothing yet.'],
    ],
  ])('explain %s', async (_case, patch, present, absent) => {
    await show(townSquare(patch));
    const text = elementOf('.room-looks').textContent ?? '';
    for (const each of present) expect(text).toContain(each);
    for (const each of absent) expect(text).not.toContain(each);
  });
});
