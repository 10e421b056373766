import { afterEach, describe, expect, it } from 'vitest';
import { renderInPage, type Rendered } from '../../testing/testRender';
import { AbilityCardView } from './AbilityCardView';
import { readInspectionCard, type AbilityCard, type ItemCard } from './inspectionCard';
import { abilityAnswer } from '../../testing/inspectionTesting';
import { ItemCardView } from './ItemCardView';

let page: Rendered | undefined;
afterEach(() => {
  page?.unmount();
  page = undefined;
});

const sword = {
  name: 'a short sword',
  known: true,
  type: 'weapon',
  minimumLevel: 3,
  weight: 5,
  damageDice: { count: 1, size: 6, average: 3.5 },
  modifiers: [
    { value: 2, label: 'Hit roll' },
    { value: -1, label: 'Charisma' },
  ],
  restrictions: { status: 'available', blockedForYou: ['Requires level 3.'] },
  forge: { status: 'available', qualityRank: 'Fine', material: 'steel', archetype: 'blade' },
  usableBy: ['Warrior', 'Thief'],
  flags: ['NOMAGE', 'GLOW', 'NODROP'],
  flags2: ['TWO_HANDED'],
  spells: ['bless'],
  affects: ['DETECT_INVIS'],
  unavailable: ['rent cost'],
  vnum: 3022,
};

const comparison = {
  slot: 16,
  slotName: 'Wielded',
  replaced: { name: 'a rusty dagger', known: true, usableBy: [] },
  eligibility: { status: 'blocked', reasons: ['Requires level 3.', 'Too heavy.'] },
  modifierDeltas: {
    status: 'available',
    rows: [{ key: 'hitroll', label: 'Hit roll', before: 0, after: 2, delta: 2 }],
  },
  propertyDeltas: {
    status: 'available',
    gained: { flags: ['GLOW', 'NODROP'], flags2: [], spells: ['bless'], affects: [] },
    lost: { flags: ['HUM', 'NORENT'], flags2: [], spells: [], affects: [] },
  },
  projectedStats: {
    status: 'available',
    before: { hitroll: 1, damroll: 2, armorClass: 4 },
    after: { hitroll: 3, damroll: 2 },
    unavailable: ['strength', 'maxhp'],
  },
};

function itemCard(item: object, extra: object = {}): ItemCard {
  return readInspectionCard({ version: 1, item, comparisons: [], ...extra }, false) as ItemCard;
}

/** The texts of the card's paragraphs, headings, list entries and figure rows, in page order. */
function lines(root: HTMLElement): string[] {
  return [...root.querySelectorAll('p, h3, h4, li, dl > div, summary')].map((node) =>
    [...node.childNodes].map((child) => child.textContent).join(node.tagName === 'DIV' ? ': ' : ''),
  );
}

function rows(root: HTMLElement, table = 0): string[][] {
  const found = root.querySelectorAll('table')[table];
  return [...(found?.querySelectorAll('tr') ?? [])].map((row) =>
    [...row.children].map((cell) => cell.textContent ?? ''),
  );
}

describe('the item card', () => {
  it('shows every fact of a known item', () => {
    page = renderInPage(<ItemCardView card={itemCard(sword)} />);
    expect(lines(page.container)).toEqual([
      'Inspect item',
      'a short sword',
      'weapon · Level 3',
      'Weight: 5',
      'Weapon dice: 1d6 · base average 3.5',
      '+2 Hit roll',
      '-1 Charisma',
      'Requires level 3.',
      'Quality Fine · steel · blade',
      'Classes: Warrior, Thief',
      'Glowing · Cannot drop · two handed',
      'Grants: bless',
      'Abilities: detect invis',
      'Unavailable: rent cost',
      'No wearable slot comparison is available.',
    ]);
    expect(page.container.querySelector('.inspection-warning')?.textContent).toBe('Requires level 3.');
  });

  it.each<[string, object, string[]]>([
    [
      'an unidentified item',
      { name: 'a dull ring', known: false, type: 'worn' },
      ['a dull ring', 'Unidentified. Carry the item or use Identify to reveal its properties.'],
    ],
    [
      'restrictions and forge the game could not tell',
      {
        name: 'a cap',
        restrictions: { status: 'unavailable', reason: 'Not logged in.' },
        forge: { status: 'unavailable' },
        armorRating: 2,
      },
      [
        'a cap',
        'Armor rating: 2',
        'Restrictions unavailable: Not logged in.',
        'Forge details unavailable: The game has no supported Forge profile for this item.',
        'No mortal classes',
      ],
    ],
  ])('shows %s', (_, item, expected) => {
    page = renderInPage(<ItemCardView card={itemCard(item)} />);
    expect(lines(page.container).slice(1, -1)).toEqual(expected);
  });

  it('shows a worn item with its slot from the answer, or from the comparison of its slot, or none', () => {
    page = renderInPage(<ItemCardView card={itemCard(sword, { worn: { slot: 16, slotName: 'Wielded' } })} />);
    expect(lines(page.container)[0]).toBe('Equipped: Wielded');
    page.rerender(<ItemCardView card={itemCard(sword, { comparisons: [comparison] })} wornSlot={16} />);
    expect(lines(page.container)[0]).toBe('Equipped: Wielded');
    page.rerender(<ItemCardView card={itemCard(sword)} wornSlot={3} />);
    expect(lines(page.container)[0]).toBe('Equipped item');
    expect(page.container.querySelector('select')).toBeNull();
  });

  it('compares with what is worn in the chosen slot', () => {
    const second = {
      ...comparison,
      slot: 17,
      slotName: 'Held',
      replaced: null,
      eligibility: { status: 'unknown', reasons: ['Not measured.'] },
    };
    page = renderInPage(<ItemCardView card={itemCard(sword, { comparisons: [comparison, second] })} />);
    const text = lines(page.container);
    const from = text.indexOf('Choose one replacement. Each matching slot is compared separately.');
    expect(text.slice(from + 1)).toEqual([
      'Replace · Wielded',
      'a rusty dagger',
      'No mortal classes',
      'Cannot wear: Requires level 3. · Too heavy.',
      'Item bonus changes',
      'Before character caps and ticks; these are item modifiers.',
      'Property changes',
      '+ Glowing',
      'Cannot drop',
      '+ bless',
      '− Humming',
      'Removes: Cannot rent',
      'Character projection',
      'All supported stats',
      'Not projected: Strength, Maximum health',
    ]);
    expect(rows(page.container, 0)).toEqual([
      ['Bonus', 'Worn', 'Candidate', 'Change'],
      ['Hit roll', '0', '2', '+2'],
    ]);
    expect(rows(page.container, 1)).toEqual([
      ['Stat', 'Before', 'After', 'Change'],
      ['Hit roll', '1', '3', '+2'],
      ['Armor class', '4', 'Unknown', 'Unknown'],
    ]);
    expect(rows(page.container, 2).map((row) => row[0])).toEqual([
      'Stat',
      'Hit roll',
      'Damage roll',
      'Armor class',
    ]);
    const choice = page.container.querySelector('select') as HTMLSelectElement;
    expect([...choice.options].map((option) => option.text)).toEqual(['Wielded', 'Held']);
    choice.value = 'Held';
    choice.dispatchEvent(new Event('change', { bubbles: true }));
    const held = lines(page.container);
    expect(held.slice(held.indexOf('Replace · Held'), held.indexOf('Replace · Held') + 3)).toEqual([
      'Replace · Held',
      'Empty slot',
      'Eligibility unavailable: Not measured.',
    ]);
  });

  it.each<[string, object, string[]]>([
    [
      'nothing to compare',
      {
        modifierDeltas: { status: 'available', rows: [] },
        propertyDeltas: { status: 'available', gained: {}, lost: {} },
        projectedStats: { status: 'available', before: { hitroll: 1 }, after: { hitroll: 1 } },
      },
      ['No item bonus changes.', 'Character projection', 'No supported stat changes.', 'All supported stats'],
    ],
    [
      'comparisons the game could not make',
      {
        modifierDeltas: { status: 'unavailable' },
        propertyDeltas: { status: 'unavailable', reason: 'Unknown flags.' },
        projectedStats: { status: 'unavailable', reasons: ['No stats.', 'Asleep.'] },
      },
      [
        'Item bonus comparison unavailable.',
        'Property changes',
        'Property changes unavailable: Unknown flags.',
        'Character projection',
        'Unavailable: No stats. · Asleep.',
      ],
    ],
    [
      'comparisons unavailable without reasons',
      {
        modifierDeltas: { status: 'unavailable', reason: 'The game keeps its bonuses.' },
        propertyDeltas: { status: 'unavailable' },
        projectedStats: { status: 'unavailable' },
      },
      [
        'The game keeps its bonuses.',
        'Property changes',
        'Property changes unavailable.',
        'Character projection',
        'Unavailable.',
      ],
    ],
  ])('says so for %s', (_, deltas, expected) => {
    const card = itemCard(sword, {
      comparisons: [{ ...comparison, eligibility: { status: 'allowed', reasons: [] }, ...deltas }],
    });
    page = renderInPage(<ItemCardView card={card} />);
    const text = lines(page.container);
    expect(
      text.slice(text.indexOf('Before character caps and ticks; these are item modifiers.') + 1),
    ).toEqual(expected);
  });
});

describe('the ability card', () => {
  const ability = (patch: object = {}) =>
    readInspectionCard({ ...abilityAnswer, ...patch }, true) as AbilityCard;

  it('shows what the ability asks of the class', () => {
    page = renderInPage(<AbilityCardView card={ability()} />);
    expect(lines(page.container)).toEqual([
      'spell',
      'bless',
      'Cleric · Level 10',
      'Required level: 5',
      'Proficiency: 75%',
      'Mana: 5',
      'Position: Standing',
      'Targets: yourself, an ally',
      'A blessing that steadies the hand.',
      'Known by: Cleric 5.',
    ]);
  });

  it('warns a class that may not use it, and says what the game could not tell', () => {
    const card = ability({
      ownClass: { name: 'Thief', level: 2, proficiency: 0, eligible: false },
      cost: { status: 'unavailable', reason: 'Skills cost no mana.' },
      requirements: {},
      guide: { status: 'unavailable' },
      coverage: {},
    });
    page = renderInPage(<AbilityCardView card={card} />);
    expect(lines(page.container)).toEqual([
      'spell',
      'bless',
      'Thief · Level 2',
      'Required level: Unavailable for your class',
      'Proficiency: 0%',
      'Mana: Skills cost no mana.',
      'Position: Unavailable',
      'Targets: Unavailable',
      "Your class or level does not meet this ability's requirement.",
      'Guide text unavailable.',
    ]);
  });
});
