import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import type { Codex } from '../codex';
import { libraryStores } from '../libraryStore';
import type { LibraryItem } from './codexIndex';
import { LibraryWindow } from './LibraryWindow';
import { buttonStarting, click, control, enter, results, testCodex } from '../../testing/libraryTesting';

let rendered: Rendered | undefined;
const show = (codex: Codex | null = testCodex()) => {
  libraryStores.builder.publish({
    codex,
    status: 'ready',
    provenance: codex ? 'connected' : null,
    error: '',
  });
  rendered = renderInPage(<LibraryWindow onClose={() => undefined} />);
};
beforeEach(() => localStorage.clear());
afterEach(() => {
  rendered?.unmount();
  rendered = undefined;
});

const tabs = () => [...document.querySelectorAll('[role="tab"]')].map((tab) => tab.textContent);
const heading = () => document.querySelector('.library-detail-head h3')?.textContent;
const windowText = () => document.querySelector('[role="dialog"][aria-label="Library"]')?.textContent ?? '';

describe('the Library window', () => {
  it('opens on the items with the search field focused and the counts in the tabs', () => {
    show();
    expect(tabs()).toEqual(['Items (10)', 'Mobs (4)']);
    expect(document.activeElement).toBe(control('Search items by name'));
    expect(results().count).toBe('10 items');
    expect(windowText()).toContain('Pick an item to see its stats and where to get it.');
  });

  it.each<[string, [string, string][], string[]]>([
    ['by text', [['Search items by name', 'long sword']], ['a sword']],
    ['by slot', [['Slot', 'HEAD']], ['a leather cap']],
    ['by type', [['Type', 'CONTAINER']], ['a small box', 'an iron chest']],
    [
      'by class',
      [
        ['Class', 'Warrior'],
        ['Type', 'ARMOR'],
      ],
      [],
    ],
    ['by most of a stat', [['Sort', 'HIT']], ['a ruby ring', 'a leather cap']],
    ['by zone', [['Zone', '4']], ['a ruby ring', 'a small box', 'an iron chest']],
    [
      'by max level, ignoring text that is no number',
      [
        ['Max level', '2x'],
        ['Type', 'WEAPON'],
      ],
      ['a sword', 'a forged blade'],
    ],
    [
      'by max level',
      [
        ['Max level', '10'],
        ['Type', 'WEAPON'],
      ],
      ['a forged blade'],
    ],
  ])('finds items %s', (_case, fields, rows) => {
    show();
    for (const [name, value] of fields) enter(name, value);
    expect(results().rows).toEqual(rows);
  });

  it('finds mobiles by level and zone, with the zone shared by both tabs', () => {
    show();
    enter('Zone', '1');
    click('Mobs (4)');
    expect(results().rows).toEqual(['an overlap guard', 'Hilda the shopkeeper']);
    enter('Min level', '10');
    expect(results().rows).toEqual(['Hilda the shopkeeper']);
    expect(windowText()).toContain('Pick a mob to see its stats and what it carries.');
  });

  it('opens a mobile from an item page and an item from a mobile page, each in its tab', () => {
    show();
    enter('Search items by name', 'sword');
    click(buttonStarting('a sword'));
    expect(heading()).toBe('a sword');
    expect(windowText()).toContain('Weapon · Weapon · level 20 · #1001');
    expect(windowText()).toContain('2d6 (avg 7.0), +2 damroll, +1 hitroll');
    expect(windowText()).toContain('Cannot useMagic User');
    expect(windowText()).toContain('FlagsNodrop, Glow');
    click('Carried by a goblin (Forest)');
    expect(document.querySelector('[role="tab"][aria-selected="true"]')?.textContent).toBe('Mobs (4)');
    expect(heading()).toBe('a goblin');
    expect(windowText()).toContain('Level 5 · defined in Forest · #201');
    expect(windowText()).toContain('Hit points6d8+20');
    expect(windowText()).toContain('Damage1d6Armor');
    expect(windowText()).toContain(`Gold${(1500).toLocaleString()}`);
    expect(windowText()).toContain('Loads in2 rooms (210, 211)');
    click(buttonStarting('Drops on death: a wolf pelt'));
    expect(document.querySelector('[role="tab"][aria-selected="true"]')?.textContent).toBe('Items (10)');
    expect(heading()).toBe('a wolf pelt');
  });

  it.each<[string, string, string]>([
    [
      'a forged base item',
      'a forged blade',
      'A forged base item: it drops with rolled stats in zones that have forge drops.',
    ],
    [
      'an item without sources',
      'a stone',
      'Not placed by any zone reset. It may come from a quest, a builder, or special code.',
    ],
  ])('tells where to get %s', (_case, name, sentence) => {
    show();
    click(buttonStarting(name));
    expect(windowText()).toContain(sentence);
  });

  it('tells of hidden treasure on a mobile page', () => {
    show();
    click('Mobs (4)');
    expect(document.querySelector('.library-row-text')?.textContent).toBe('2 known items');
    click(buttonStarting('a cave troll'));
    expect(windowText()).toContain(
      'Hidden treasureThis foe may guard a rare reward worth seeking. Ask a Bard to use Know History to uncover its story and details.',
    );
    expect(windowText()).toContain('Loads in2 rooms (310, 999)');
  });

  it('shows the first 250 of 300 matches', () => {
    const many: LibraryItem[] = Array.from({ length: 290 }, (_, index) => ({
      vnum: 5000 + index,
      name: `a pebble ${index}`,
    }));
    show(testCodex(many));
    expect(results().count).toBe(`${(300).toLocaleString()} items, showing the first 250`);
    expect(results().rows).toHaveLength(250);
  });

  it('lists at most 60 sources and counts the rest', () => {
    const crowded: LibraryItem = {
      vnum: 6000,
      name: 'a common coin',
      sources: Array.from({ length: 64 }, (_, index) => ({ how: 'room' as const, vnum: 100 + index })),
    };
    show(testCodex([crowded]));
    click(buttonStarting('a common coin'));
    expect(document.querySelectorAll('.library-detail .library-links li')).toHaveLength(60);
    expect(windowText()).toContain('…and 4 more.');
  });

  it('says why there is nothing to show without a snapshot', () => {
    libraryStores.builder.publish({
      codex: null,
      status: 'error',
      error: 'The Library revision is invalid.',
    });
    rendered = renderInPage(<LibraryWindow onClose={() => undefined} />);
    expect(tabs()).toEqual(['Items', 'Mobs']);
    expect(windowText()).toContain('The library could not be loaded: The Library revision is invalid.');
  });
});
