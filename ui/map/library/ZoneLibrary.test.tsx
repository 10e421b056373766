import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { libraryStores } from '../libraryStore';
import { buttonStarting, click, control, enter, results, testCodex } from '../../testing/libraryTesting';
import { ZoneLibrary, type ZoneLibraryProps } from './ZoneLibrary';

// A totem carried in the Forest and in Town links from Town to a Forest mobile.
const codex = testCodex([
  {
    vnum: 1011,
    name: 'a goblin totem',
    sources: [
      { how: 'carried', vnum: 201 },
      { how: 'carried', vnum: 150 },
    ],
  },
]);
const roomNames = new Map([[105, "Hilda's Shop"]]);

let rendered: Rendered | undefined;
beforeEach(() =>
  libraryStores.public.publish({ codex, status: 'ready', provenance: 'connected', error: '' }),
);
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

function panel(patch: Partial<ZoneLibraryProps> = {}) {
  const onRooms = vi.fn();
  const props: ZoneLibraryProps = {
    zoneVnum: 1,
    onRooms,
    roomName: (vnum) => roomNames.get(vnum),
    resetToken: 0,
    publicOnly: true,
    ...patch,
  };
  rendered = renderInPage(<ZoneLibrary {...props} />);
  return {
    onRooms,
    rerender: (next: Partial<ZoneLibraryProps>) => rendered?.rerender(<ZoneLibrary {...props} {...next} />),
  };
}

const tabs = () => [...document.querySelectorAll('[role="tab"]')].map((tab) => tab.textContent);
const selectedTab = () => document.querySelector('[role="tab"][aria-selected="true"]')?.textContent;
const heading = () => document.querySelector('.library-detail-head h3')?.textContent;
const panelText = () => document.querySelector('[aria-label="Zone library"]')?.textContent ?? '';

describe('the zone Library panel', () => {
  it.each([
    [
      'a zone with places',
      1,
      ['Mobs', 'Items', 'Key Locations'],
      'Obtainable in Town.',
      ['an overlap guard', 'Hilda the shopkeeper'],
    ],
    ['a zone without places', 4, ['Mobs', 'Items'], 'Obtainable in Cave.', ['a cave troll']],
    ['a zone not in the snapshot', 77, ['Mobs', 'Items'], 'Obtainable in this zone.', []],
  ])('lists %s', (_case, zoneVnum, shownTabs, obtainable, mobs) => {
    panel({ zoneVnum });
    expect(tabs()).toEqual(shownTabs);
    expect(panelText()).toContain(obtainable);
    expect(results().rows).toEqual(mobs);
  });

  it("searches the zone's items and lights a mobile's load rooms, but not an item's", () => {
    const { onRooms } = panel({ zoneVnum: 4 });
    click('Items');
    expect(results().rows).toEqual(['a ruby ring', 'a small box', 'an iron chest']);
    enter('Search zone items', 'box');
    expect(results()).toEqual({ count: '1 items', rows: ['a small box'] });
    click(buttonStarting('a small box'));
    expect(heading()).toBe('a small box');
    expect(onRooms.mock.calls).toEqual([[null, true]]);
    click('Mobs');
    click(buttonStarting('a cave troll'));
    expect(onRooms.mock.calls.at(-1)).toEqual([[310, 999], false]);
    expect(panelText()).not.toContain('no listed source');
  });

  it('follows links on a back stack and closes back to where it began', () => {
    const { onRooms } = panel({ zoneVnum: 1 });
    click('Items');
    enter('Search zone items', 'totem');
    click(buttonStarting('a goblin totem'));
    click('Carried by a goblin (Forest)');
    expect(selectedTab()).toBe('Mobs');
    expect(heading()).toBe('a goblin');
    expect(panelText()).toContain('This linked entry has no listed source in the displayed zone.');
    expect(onRooms.mock.calls.at(-1)).toEqual([[210, 211], false]);
    click(buttonStarting('Carries: a sword'));
    expect(heading()).toBe('a sword');
    expect(onRooms.mock.calls.at(-1)).toEqual([null, false]);

    click('← Back');
    expect(heading()).toBe('a goblin');
    expect(onRooms.mock.calls.at(-1)).toEqual([[210, 211], false]);
    click('← Back');
    expect(heading()).toBe('a goblin totem');
    expect(control<HTMLInputElement>('Search zone items').value).toBe('totem');
    expect(document.body.textContent).not.toContain('← Back');

    click('Carried by a goblin (Forest)');
    click('Close mob details');
    expect(heading()).toBeUndefined();
    expect(control<HTMLInputElement>('Search zone items').value).toBe('totem');
    expect(results().rows).toEqual(['a goblin totem']);
    expect(onRooms.mock.calls.at(-1)).toEqual([null, true]);
  });

  it('shows key locations by kind and lights the chosen one with picking', () => {
    const { onRooms } = panel({ zoneVnum: 1 });
    click('Key Locations');
    expect(panelText()).toContain('Click a place to light it up on the map and see the walking route.');
    expect([...document.querySelectorAll('.library-places h4')].map((h) => h.textContent)).toEqual([
      'Bank',
      'Shops',
    ]);
    expect([...document.querySelectorAll('.library-places .library-link')].map((b) => b.textContent)).toEqual(
      ['Bank of Town#110', "Hilda's storeHilda's Shop", 'Smithy counter#120'],
    );
    click(buttonStarting('Bank of Town'));
    expect(onRooms.mock.calls.at(-1)).toEqual([[110], true]);
    expect(heading()).toBe('Bank of Town');
    click('Close location details');
    expect(onRooms.mock.calls.at(-1)).toEqual([null, true]);
    expect(heading()).toBeUndefined();
  });

  it('clears the selection, the place and the stack on a new reset token', () => {
    const { onRooms, rerender } = panel({ zoneVnum: 2 });
    click(buttonStarting('a goblin'));
    click(buttonStarting('Carries: a sword'));
    rerender({ zoneVnum: 2, resetToken: 1 });
    expect(heading()).toBeUndefined();
    expect(document.body.textContent).not.toContain('← Back');
    expect(onRooms.mock.calls.at(-1)).toEqual([null, true]);
  });

  it('says why there is nothing to show without a snapshot', () => {
    libraryStores.public.publish({
      codex: null,
      status: 'error',
      error: 'The Library export is incomplete.',
    });
    panel();
    expect(panelText()).toContain('The library could not be loaded: The Library export is incomplete.');
    expect(tabs()).toEqual([]);
  });
});
