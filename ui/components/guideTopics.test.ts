// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { guideCategories, guideTopics, type GuideCategory, type GuideTopic } from './guideTopics';

/** [id, how many commands, whether it has an example], section by section, in the guide's order. */
type Expected = readonly [id: string, commands: number, example: boolean];

const expectedSections: readonly (readonly [GuideCategory, readonly Expected[]])[] = [
  [
    'Getting started',
    [
      ['first-steps', 4, true],
      ['vudu', 8, false],
      ['starter-gear', 4, false],
      ['policy', 4, false],
    ],
  ],
  [
    'Staying alive',
    [
      ['food-water', 3, false],
      ['resting', 3, false],
      ['death-and-recovery', 4, false],
      ['renting', 2, false],
      ['recall', 2, false],
      ['toggles', 7, false],
    ],
  ],
  [
    'Combat and progression',
    [
      ['combat-basics', 3, false],
      ['classes', 2, false],
      ['practice', 4, false],
      ['experience', 2, false],
      ['grouping', 3, false],
    ],
  ],
  [
    'Equipment',
    [
      ['equipment', 3, false],
      ['forged-gear', 4, false],
    ],
  ],
  [
    'Exploring',
    [
      ['newbie-areas', 2, false],
      ['movement', 2, false],
      ['midgaard', 0, false],
      ['arwelyo', 0, false],
      ['new-thalos', 0, false],
      ['crystal-caves', 0, false],
      ['froboz-factory', 0, false],
      ['midgaard-zoo', 0, false],
      ['castle-mistamere', 0, false],
      ['training-grounds', 0, false],
      ['cheers', 0, false],
      ['straight-path', 0, false],
      ['underworld', 0, false],
      ['tovas-ascendant', 0, false],
    ],
  ],
  [
    'Using the client',
    [
      ['top-bar', 2, false],
      ['windows', 0, false],
      ['typing', 0, true],
      ['side-panel', 2, false],
      ['client-map', 0, false],
      ['client-library', 0, false],
      ['client-account', 6, false],
      ['chat', 0, false],
      ['settings', 0, false],
      ['backup', 0, false],
      ['community', 0, false],
      ['client-profiles', 0, false],
      ['requests', 3, false],
      ['triggers', 5, true],
      ['aliases', 3, true],
      ['autopilot', 8, false],
      ['multichar-autopilot', 4, false],
      ['lua-scripts', 4, true],
      ['build', 0, false],
      ['review-desk', 0, false],
      ['review-proposals', 0, false],
    ],
  ],
];

const expected = expectedSections.flatMap(([category, rows]) =>
  rows.map(([id, commands, example]) => ({ id, category, commands, example })),
);

/** The command rows a topic must show exactly, in this order. */
const exactCommands: readonly (readonly [string, readonly string[]])[] = [
  [
    'vudu',
    [
      'say corpse',
      'say newbiegear',
      'say heal',
      'say zones',
      'say forge',
      'rent',
      'repeat tutorial',
      'newbieguide',
    ],
  ],
  ['starter-gear', ['newbiegear', 'wear all', 'equipment', 'inventory']],
  ['requests', ['#cleric heal', '#cleric heal Oskel', '#all stand']],
  [
    'multichar-autopilot',
    ['#Bard #autogroup Burst', '#Mage #autogroup Ice', '#Bard #autogroup off', '#Bard #autogroup'],
  ],
];

/** Command rows a topic must include among others. */
const includedCommands: readonly (readonly [string, readonly string[]])[] = [
  ['autopilot', ["cast 'heal' $matched;#wait 2.7s;cast 'heal' $weakestOther", "cast 'heal' Oskel"]],
];

const topic = (id: string): GuideTopic => {
  const found = guideTopics.find((each) => each.id === id);
  if (!found) throw new Error(`no topic ${id}`);
  return found;
};
const commandTexts = (id: string) => (topic(id).commands ?? []).map((each) => each.command);

describe('the guide topics', () => {
  it('are the 52 listed topics, in order, each in its section', () => {
    expect(expected).toHaveLength(52);
    expect(guideTopics.map(({ id, category }) => [id, category])).toEqual(
      expected.map(({ id, category }) => [id, category]),
    );
    expect(new Set(guideTopics.map((each) => each.id)).size).toBe(guideTopics.length);
  });

  it('name their sections in the order the topics first use them', () => {
    expect([...new Set(guideTopics.map((each) => each.category))]).toEqual([...guideCategories]);
    expect(guideCategories).toEqual(expectedSections.map(([category]) => category));
  });

  it.each(guideTopics.map((each) => [each.id]))('%s has an id of lower-case words joined by "-"', (id) => {
    expect(id).toMatch(/^[a-z]+(?:-[a-z]+)*$/);
  });

  it.each(guideTopics.map((each) => [each.id, each]))(
    '%s has one to nine paragraphs of text, and exactly one when it is an area',
    (_id, each) => {
      expect(each.paragraphs.length).toBeGreaterThanOrEqual(1);
      expect(each.paragraphs.length).toBeLessThanOrEqual(each.zone === undefined ? 9 : 1);
      for (const paragraph of each.paragraphs) expect(paragraph.trim()).not.toBe('');
    },
  );

  it.each(expected.map((row) => [row.id, row.commands, row.example] as const))(
    '%s shows %i commands (example: %s)',
    (id, count, example) => {
      const each = topic(id);
      expect(each.commands ?? []).toHaveLength(count);
      expect(each.example !== undefined).toBe(example);
      if (each.example !== undefined) expect(each.example.split('\n').length).toBeGreaterThan(1);
    },
  );

  it.each(guideTopics.filter((each) => each.commands).map((each) => [each.id, each.commands ?? []] as const))(
    '%s has unique command texts, each with a one-line description',
    (_id, commands) => {
      const texts = commands.map((each) => each.command);
      expect(new Set(texts).size).toBe(texts.length);
      for (const { command, description } of commands) {
        expect(command.trim()).toBe(command);
        expect(command).not.toBe('');
        expect(description.trim()).not.toBe('');
        expect(description).not.toMatch(/\n/);
      }
    },
  );

  it.each(exactCommands)('%s shows exactly its telling command rows', (id, commands) => {
    expect(commandTexts(id)).toEqual(commands);
  });

  it.each(includedCommands)('%s includes its telling command rows', (id, commands) => {
    expect(commandTexts(id)).toEqual(expect.arrayContaining([...commands]));
  });

  it('link only to topics that exist, or to the class section, and never to themselves', () => {
    const ids = new Set(guideTopics.map((each) => each.id));
    const broken = guideTopics.flatMap((each) =>
      (each.related ?? [])
        .filter((id) => id === each.id || (id !== 'class-guides' && !ids.has(id)))
        .map((id) => `${each.id} → ${id}`),
    );
    expect(broken).toEqual([]);
  });

  it('offer actions on the novice guide and the starter gear topics only', () => {
    expect(guideTopics.flatMap((each) => (each.action ? [[each.id, each.action]] : []))).toEqual([
      ['vudu', 'newbieguide'],
      ['starter-gear', 'newbiegear'],
    ]);
  });

  it('give each area topic a distinct zone, and zones to the Exploring section only', () => {
    const zoned = guideTopics.filter((each) => each.zone !== undefined);
    expect(zoned.every((each) => each.category === 'Exploring')).toBe(true);
    expect(zoned.every((each) => Number.isInteger(each.zone) && (each.zone ?? 0) > 0)).toBe(true);
    expect(new Set(zoned.map((each) => each.zone)).size).toBe(zoned.length);
  });
});
